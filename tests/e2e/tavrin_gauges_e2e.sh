#!/usr/bin/env bash
# Tavrin on a real X server with real X input: a click on the view sets the progress bar
# stepping, a drag of the slider changes the readout, and the spinner's arrows change the
# number in the edit field.
#
#   tavrin_gauges_e2e.sh <tavrin-binary> <output-dir>
set -uo pipefail

tavrin=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
mkdir -p "$out"

app_pid=
work=$(mktemp -d)
cleanup() {
    [[ -n $app_pid ]] && stop_process "$app_pid"
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A checksum of the pixels of a part of a screenshot: <file> <x> <y> <width> <height>.
part() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage rgb:- | md5sum
}

start_xvfb "$work/xvfb.log" || fail "no X server"
export DISPLAY=$XVFB_DISPLAY
export XDG_CONFIG_HOME=$work/config
(cd "$work" && exec "$tavrin") &
app_pid=$!
window=$(wait_for_window "$app_pid" "Untitled - Tavrin" 20) || fail "Tavrin's window did not appear"

# The view's client area starts below the menu bar and inside the view's two-pixel edge; the
# rectangles below are the view's own.
geometry=$(window_geometry "$window") || fail "no geometry of Tavrin's window"
read -r X Y _ _ <<<"$geometry"
menu_height=19
view_x=$((X + 2))
view_y=$((Y + menu_height + 2))
bar=("$((view_x + 20))" "$((view_y + 40))" 340 40)
readout=("$((view_x + 330))" "$((view_y + 120))" 70 40)
edit=("$((view_x + 20))" "$((view_y + 200))" 80 40)

sleep 0.5
import -window root "$work/start.png" || fail "no screenshot"

# A click where no control is starts the timer: the bar moves on every 250 ms.
xdotool mousemove "$((view_x + 450))" "$((view_y + 300))" click 1
sleep 0.4
import -window root "$work/stepping1.png" || fail "no screenshot"
sleep 1
import -window root "$work/stepping2.png" || fail "no screenshot"
[[ $(part "$work/stepping1.png" "${bar[@]}") != $(part "$work/stepping2.png" "${bar[@]}") ]] ||
    fail "the progress bar did not move in a second after the click"
# The second click stops it.
xdotool click 1
sleep 0.4
import -window root "$work/stopped1.png" || fail "no screenshot"
sleep 0.6
import -window root "$work/stopped2.png" || fail "no screenshot"
[[ $(part "$work/stopped1.png" "${bar[@]}") == $(part "$work/stopped2.png" "${bar[@]}") ]] ||
    fail "the progress bar went on moving after the second click"

# The slider's thumb starts at 0, at the left end of its channel; dragged to the right, the
# readout shows the new position.
thumb_x=$((view_x + 20 + 9))
thumb_y=$((view_y + 120 + 20))
xdotool mousemove "$thumb_x" "$thumb_y" mousedown 1
for ((x = thumb_x; x <= thumb_x + 140; x += 20)); do
    xdotool mousemove "$x" "$thumb_y"
    sleep 0.03
done
xdotool mouseup 1
sleep 0.4
import -window root "$work/dragged.png" || fail "no screenshot"
[[ $(part "$work/start.png" "${readout[@]}") != $(part "$work/dragged.png" "${readout[@]}") ]] ||
    fail "the readout did not change when the slider was dragged"

# The spinner stands at the edit field's right edge: twice its up arrow, then twice its down
# arrow, which brings the number back.
spin_x=$((view_x + 120 - 9))
up_y=$((view_y + 200 + 8))
down_y=$((view_y + 240 - 8))
xdotool mousemove "$spin_x" "$up_y" click 1 sleep 0.1 click 1
sleep 0.4
import -window root "$work/up.png" || fail "no screenshot"
[[ $(part "$work/dragged.png" "${edit[@]}") != $(part "$work/up.png" "${edit[@]}") ]] ||
    fail "the edit field did not change under the spinner's up arrow"
xdotool mousemove "$spin_x" "$down_y" click 1 sleep 0.1 click 1
sleep 0.4
import -window root "$out/tavrin-gauges.png" || fail "no screenshot"
[[ $(part "$work/dragged.png" "${edit[@]}") == $(part "$out/tavrin-gauges.png" "${edit[@]}") ]] ||
    fail "the spinner's down arrow did not bring the edit field back to 5"

echo "PASS: Tavrin's gauges answered a click, a drag and the spinner (screenshot $out/tavrin-gauges.png)"
