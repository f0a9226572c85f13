#!/usr/bin/env bash
# Velnor on a real X server with real X input: a Shift-drag on the slider marks a range, the text
# under the slider changes, and the range shows as the selection in the slider's channel.
#
#   velnor_range_e2e.sh <velnor-binary> <output-dir>
set -uo pipefail

velnor=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2"
e2e_display

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

launch "$velnor"
window=$(main_window "Untitled - Velnor") || exit 1
view_origin "$window"
# The slider: client 20,40 to 360,100 of the view, with a one-pixel border; the thumb starts at 0,
# at the left end of the channel.
slider_x=$((VIEW_X + 20))
slider_y=$((VIEW_Y + 40))
thumb_y=$((slider_y + 30))
start_x=$((slider_x + 13))
end_x=$((slider_x + 13 + 200))
mid_x=$(((start_x + end_x) / 2))
channel_y=$((slider_y + 28))
text_line=(340 20 "$((VIEW_X + 80))" "$((VIEW_Y + 120))")

import -window root "$E2E_WORK/before.png" || fail "no screenshot"
text_before=$(convert "$E2E_WORK/before.png" -crop "${text_line[0]}x${text_line[1]}+${text_line[2]}+${text_line[3]}" +repage rgb:- | md5sum)
before=$(pixel "$E2E_WORK/before.png" "$mid_x" "$channel_y")
[[ $before != "0,0,128" ]] || fail "the channel showed the selection before the drag"

xdotool mousemove "$start_x" "$thumb_y" keydown shift mousedown 1
for ((x = start_x; x <= end_x; x += 20)); do
    xdotool mousemove "$x" "$thumb_y"
done
xdotool mousemove "$end_x" "$thumb_y" mouseup 1 keyup shift

# Once the view has repainted, the text line at 80,120 of the view has changed and between the
# ends of the range the channel is filled with the selection colour.
shot=$E2E_OUT/velnor-range.png
range_shown() {
    import -window root "$shot" || return 1
    [[ $(convert "$shot" -crop "${text_line[0]}x${text_line[1]}+${text_line[2]}+${text_line[3]}" +repage rgb:- | md5sum) != "$text_before" &&
        $(pixel "$shot" "$mid_x" "$channel_y") == "0,0,128" ]]
}
wait_until 5 range_shown ||
    fail "within 5 s of the drag the text under the slider did not change or the channel at the middle of the range is $(pixel "$shot" "$mid_x" "$channel_y"), not the selection colour"

echo "PASS: a Shift-drag marked a range on Velnor's slider (screenshot $shot)"
