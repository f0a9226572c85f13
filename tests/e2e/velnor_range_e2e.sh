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

source "$here/velnor_slider.sh"

launch "$velnor"
window=$(main_window "Untitled - Velnor") || exit 1
view_origin "$window"
slider_points
import -window root "$E2E_WORK/before.png" || fail "no screenshot"
before=$(pixel "$E2E_WORK/before.png" "${CHANNEL[@]}")
[[ $before != "0,0,128" ]] || fail "the channel showed the selection before the drag"

shift_drag
# Once the view has repainted, the text line has changed and between the ends of the range the
# channel is filled with the selection colour.
shot=$E2E_OUT/velnor-range.png
wait_until 5 range_shown "$shot" ||
    fail "within 5 s of the drag the text under the slider did not change or the channel at the middle of the range is $(pixel "$shot" "${CHANNEL[@]}"), not the selection colour"

echo "PASS: a Shift-drag marked a range on Velnor's slider (screenshot $shot)"
