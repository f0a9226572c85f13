#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: John's name in the list edited in place to
# Arabic, Hindi, Chinese and a family emoji, typed as X key events, becomes the item's label.
# The pictures it leaves show the field while typing and the list afterwards.
#
#   tavrin2_scripts_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" compare
e2e_display

source "$here/tavrin2_session.sh"

# Arabic "salaam", Hindi "namaste", Chinese "zhongwen", a family: man, ZWJ, woman, ZWJ, girl.
label="سلام नमस्ते 中文 👨‍👩‍👧"

# A first click selects John's row, a second one after the double-click time edits its label.
# shellcheck disable=SC2046
slow_second_click_at $(list_row 0)
answer_box "Begin List View Editing"
wait_for_edit_field
xdotool key ctrl+a BackSpace
xdotool type --delay 40 "$label"
import -window root "$E2E_WORK/screen.png" || fail "no screenshot"
convert "$E2E_WORK/screen.png" -crop "${W}x${H}+${X}+${Y}" +repage "$E2E_OUT/tavrin2-scripts-editing.png"
xdotool key Return
expect_trace "text=\"$label\""
sleep 0.3
import -window root "$E2E_WORK/screen.png" || fail "no screenshot"
convert "$E2E_WORK/screen.png" -crop "${W}x${H}+${X}+${Y}" +repage "$E2E_OUT/tavrin2-scripts-report.png"
# The list view shows whole labels.
click_at $((X + 47)) $((Y + 319))
sleep 0.5
import -window root "$E2E_OUT/tavrin2-scripts.png" || fail "no screenshot"
echo "PASS: a list label edited to Arabic, Hindi, Chinese and an emoji"
