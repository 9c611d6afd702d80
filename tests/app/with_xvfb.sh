#!/bin/sh
# Runs a command on a private Xvfb display whose number the server picks
# itself (-displayfd), so that test runs at the same time never race for
# one, as they can with xvfb-run -a. -noreset: a bare X server resets when
# its last client leaves and refuses connections meanwhile; a desktop's
# server always has its window manager connected.
#   with_xvfb.sh COMMAND [ARGUMENT...]
set -eu
folder=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$folder/display" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$folder"' EXIT
tries=0
until grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
status=0
DISPLAY=:$(cat "$folder/display") "$@" || status=$?
exit $status
