#!/bin/sh
# The desktop entry's workshop action opens the workshop window beside the
# main window: its Exec line, run with the built program, shows both. Run
# on a display (with_xvfb.sh):
#   workshop_option_check.sh PARCYL DESKTOP_ENTRY
set -eu
parcyl=$1
entry=$2
arguments=$(sed -n '/^\[Desktop Action workshop\]/,/^\[/s/^Exec=parcyl//p' "$entry")
[ -n "$arguments" ] || { echo "FAIL: $entry has no workshop action" >&2; exit 1; }
log=$(mktemp)
# shellcheck disable=SC2086 # the Exec line's arguments, split as a launcher does
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$parcyl" $arguments 2>"$log" &
window_process=$!
trap 'kill $window_process 2>/dev/null || true; rm -f "$log"' EXIT
tries=0
# The titles are read in a UTF-8 locale, whatever the caller's.
until tree=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null) &&
      echo "$tree" | grep -q 'QUIRA' && echo "$tree" | grep -q 'Изготовление антенны'; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || { echo "FAIL: the two windows did not appear: $(cat "$log")" >&2; exit 1; }
    sleep 0.1
done
echo "both windows are open"
