#!/usr/bin/env bash
# Velnor on a real X server with real X input: a Shift-drag on the slider marks a range, the text
# under the slider changes, and the range shows as the selection in the slider's channel.
#
#   velnor_range_e2e.sh <velnor-binary> <output-dir>
set -uo pipefail

velnor=$1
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

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

start_xvfb "$work/xvfb.log" || fail "no X server"
export DISPLAY=$XVFB_DISPLAY
export XDG_CONFIG_HOME=$work/config
(cd "$work" && exec "$velnor") &
app_pid=$!
window=$(wait_for_window "$app_pid" "Untitled - Velnor" 20) || fail "Velnor's window did not appear"

# The view's client area starts below the menu bar and inside the view's two-pixel edge.
geometry=$(window_geometry "$window") || fail "no geometry of Velnor's window"
read -r X Y _ _ <<<"$geometry"
menu_height=19
view_x=$((X + 2))
view_y=$((Y + menu_height + 2))
# The slider: client 20,40 to 360,100 of the view, with a one-pixel border; the thumb starts at 0,
# at the left end of the channel.
slider_x=$((view_x + 20))
slider_y=$((view_y + 40))
thumb_y=$((slider_y + 30))
start_x=$((slider_x + 13))
end_x=$((slider_x + 13 + 200))

wait_until_drawn "$window" 10 || fail "Velnor's window showed nothing within 10 s"
import -window root "$work/before.png" || fail "no screenshot"

xdotool mousemove "$start_x" "$thumb_y" keydown shift mousedown 1
for ((x = start_x; x <= end_x; x += 20)); do
    xdotool mousemove "$x" "$thumb_y"
    sleep 0.03
done
xdotool mousemove "$end_x" "$thumb_y" mouseup 1 keyup shift

# Once the view has repainted, the text line at 80,120 of the view has changed and between the
# ends of the range the channel is filled with the selection colour; before the drag it was not.
text_line="340x20+$((view_x + 80))+$((view_y + 120))"
text_before=$(convert "$work/before.png" -crop "$text_line" +repage rgb:- | md5sum)
mid_x=$(((start_x + end_x) / 2))
channel_y=$((slider_y + 28))
before=$(pixel "$work/before.png" "$mid_x" "$channel_y")
for ((i = 0; i < 100; i++)); do
    import -window root "$out/velnor-range.png" || fail "no screenshot"
    text_after=$(convert "$out/velnor-range.png" -crop "$text_line" +repage rgb:- | md5sum)
    after=$(pixel "$out/velnor-range.png" "$mid_x" "$channel_y")
    [[ $text_before == "$text_after" || $after != "0,0,128" ]] || break
    sleep 0.05
done
[[ $text_before != "$text_after" ]] || fail "the text under the slider did not change"
[[ $after == "0,0,128" ]] || fail "the channel at the middle of the range is $after, not the selection colour"
[[ $before != "$after" ]] || fail "the channel showed the selection before the drag"

echo "PASS: a Shift-drag marked a range on Velnor's slider (screenshot $out/velnor-range.png)"
