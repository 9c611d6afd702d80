#!/bin/sh
# The window's X11 class is the desktop entry's StartupWMClass, so that a
# desktop groups the running window under the entry and its icon. Run on a
# display (with_xvfb.sh):
#   window_class_check.sh PARCYL DESKTOP_ENTRY
set -eu
parcyl=$1
entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || { echo "FAIL: $entry has no StartupWMClass" >&2; exit 1; }
log=$(mktemp)
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$parcyl" 2>"$log" &
window_process=$!
trap 'kill $window_process 2>/dev/null || true; rm -f "$log"' EXIT
# The title is read in a UTF-8 locale, whatever the caller's.
tries=0
until id=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep 'QUIRA' | awk '{print $1}' | head -n 1) &&
      [ -n "$id" ]; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || { echo "FAIL: the window did not appear: $(cat "$log")" >&2; exit 1; }
    sleep 0.1
done
class=$(xprop -id "$id" WM_CLASS)
echo "$class"
[ "$class" = "WM_CLASS(STRING) = \"$expected\", \"$expected\"" ] ||
    { echo "FAIL: the window's class is not \"$expected\"" >&2; exit 1; }
