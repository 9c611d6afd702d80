#!/bin/sh
# A design file named on the command line, as a file manager passes it
# through the desktop entry's %f, opens in the workshop window: the window's
# title names the file. Run on a display (with_xvfb.sh):
#   design_file_option_check.sh PARCYL PARCYL_CALC
set -eu
parcyl=$1
parcyl_calc=$2
work=$(mktemp -d)
trap 'kill $window_process 2>/dev/null || true; rm -rf "$work"' EXIT
window_process=
"$parcyl_calc" project --output "$work/желоб.parcyl" --f-over-d 0.45 1000 2000 1420
# Settings and recovery copies of a user of its own: nothing to offer back.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    "$parcyl" "$work/желоб.parcyl" 2>"$work/log" &
window_process=$!
tries=0
until tree=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null) &&
      echo "$tree" | grep -q 'QUIRA' && echo "$tree" | grep -q 'желоб.parcyl — Изготовление антенны'; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || { echo "FAIL: no workshop window titled with the file: $(cat "$work/log")" >&2; exit 1; }
    sleep 0.1
done
echo "the design file opened in the workshop window"
