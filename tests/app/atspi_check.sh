#!/bin/sh
# The window read through AT-SPI: a private D-Bus session (whose
# accessibility bus and registry start on demand), a private Xvfb display,
# the window with Qt's AT-SPI bridge on, and atspi_tree.py to read it.
#   atspi_check.sh PARCYL
# Inside the session this script runs itself again with "--inside".
set -eu
here=$(dirname "$0")
if [ "${1:-}" != --inside ]; then
    # A runtime folder of its own: the accessibility bus puts its socket
    # there, and one left by an earlier session must not be found.
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    status=0
    XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$here/with_xvfb.sh" "$0" --inside "$1" || status=$?
    exit $status
fi
exec /usr/bin/python3 "$here/atspi_tree.py" "$2"
