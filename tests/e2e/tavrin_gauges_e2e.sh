#!/usr/bin/env bash
# Tavrin on a real X server with real X input: a click on the view sets the progress bar
# stepping and the next click stops it, a drag of the slider and its wheel change the readout,
# the spinner's arrows change the number in the edit field and bring it back, and the edit
# field's context menu deletes the number and undoes that.
#
#   tavrin_gauges_e2e.sh <tavrin-binary> <output-dir>
set -uo pipefail

tavrin=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2"
e2e_display

trace=$E2E_WORK/trace.txt
WINSYS_TRACE=$trace launch "$tavrin"
window=$(main_window "Untitled - Tavrin") || exit 1
view_origin "$window"
# The parts of the screen that show the gauges, from the view's own rectangles.
bar=("$((VIEW_X + 20))" "$((VIEW_Y + 40))" 340 40)
readout=("$((VIEW_X + 330))" "$((VIEW_Y + 120))" 70 40)
edit=("$((VIEW_X + 20))" "$((VIEW_Y + 200))" 80 40)

# How many of the view's messages of this kind the trace holds.
view_messages() {
    grep -c "^disp AfxFrameOrView#59648 $1" "$trace"
}

# A click where no control is starts the timer: the bar moves on every 250 ms, again and again.
xdotool mousemove "$((VIEW_X + 450))" "$((VIEW_Y + 300))" click 1
for step in first second; do
    at=$(screen_part "${bar[@]}")
    wait_for_part_change "${bar[@]}" "$at" 5 || fail "the progress bar did not make its $step step within 5 s of the click"
done

# The second click stops it. That nothing moves any more can only be watched: no tick and no
# change of the bar over three periods of the timer, once a paint still due has been made.
ups=$(view_messages WM_LBUTTONUP)
xdotool click 1
wait_until 5 eval '(($(view_messages WM_LBUTTONUP) > ups))' || fail "the second click did not reach the view"
ticks=$(view_messages WM_TIMER)
sleep 0.3
at=$(screen_part "${bar[@]}")
sleep 0.75
[[ $(screen_part "${bar[@]}") == "$at" ]] || fail "the progress bar went on moving after the second click"
(($(view_messages WM_TIMER) == ticks)) || fail "the timer went on ticking after the second click"

# The slider's thumb starts at 0, at the left end of its channel; dragged to the right, the
# readout shows the new position.
readout_before=$(screen_part "${readout[@]}")
thumb_x=$((VIEW_X + 20 + 9))
thumb_y=$((VIEW_Y + 120 + 20))
xdotool mousemove "$thumb_x" "$thumb_y" mousedown 1
for ((x = thumb_x; x <= thumb_x + 140; x += 20)); do
    xdotool mousemove "$x" "$thumb_y"
done
xdotool mouseup 1
wait_for_part_change "${readout[@]}" "$readout_before" 5 || fail "the readout did not change when the slider was dragged"

# The drag left the focus on the slider, so the wheel turns it: a notch towards the user (the
# wheel's lower button) and back.
dragged=$(screen_part "${readout[@]}")
xdotool click 5
wait_for_part_change "${readout[@]}" "$dragged" 5 || fail "the readout did not change when the wheel turned the slider"
xdotool click 4
wait_until 5 eval '[[ $(screen_part "${readout[@]}") == "$dragged" ]]' ||
    fail "the wheel turned back did not bring the readout back"

# The spinner stands at the edit field's right edge: twice its up arrow, then twice its down
# arrow, which brings the number back to 5.
five=$(screen_part "${edit[@]}")
spin_x=$((VIEW_X + 120 - 9))
xdotool mousemove "$spin_x" "$((VIEW_Y + 200 + 8))" click --repeat 2 --delay 100 1
wait_for_part_change "${edit[@]}" "$five" 5 || fail "the edit field did not change under the spinner's up arrow"
xdotool mousemove "$spin_x" "$((VIEW_Y + 240 - 8))" click --repeat 2 --delay 100 1
wait_until 5 eval '[[ $(screen_part "${edit[@]}") == "$five" ]]' ||
    fail "the spinner's down arrow did not bring the edit field back to 5"

# A right click on the edit field opens its menu at the pointer, over the view below the field;
# each choice is a letter. Select All, then Delete empties the field; Undo brings the 5 back.
menu=("$((VIEW_X + 60))" "$((VIEW_Y + 245))" 60 60)
closed=$(screen_part "${menu[@]}")
choose_in_edit_menu() {
    xdotool mousemove "$((VIEW_X + 60))" "$((VIEW_Y + 220))" click 3
    wait_for_part_change "${menu[@]}" "$closed" 5 || fail "no menu came up at a right click on the edit field"
    [[ $1 != a ]] || import -window root "$E2E_OUT/tavrin-edit-menu.png" || fail "no screenshot of the menu"
    xdotool type "$1"
    wait_until 5 eval '[[ $(screen_part "${menu[@]}") == "$closed" ]]' || fail "the edit field's menu did not close at \"$1\""
}
# Without the focus the field shows neither caret nor selection, so its pixels tell what it
# holds: a press and release on the slider's thumb, where the drag and the wheel left it, takes
# the focus and moves nothing.
leave_edit() {
    xdotool mousemove "$((thumb_x + 140))" "$thumb_y" click 1
}
choose_in_edit_menu a
choose_in_edit_menu d
leave_edit
wait_for_part_change "${edit[@]}" "$five" 5 || fail "Delete in the edit field's menu left the number there"
choose_in_edit_menu u
leave_edit
wait_until 5 eval '[[ $(screen_part "${edit[@]}") == "$five" ]]' || fail "Undo in the edit field's menu did not bring the 5 back"
import -window root "$E2E_OUT/tavrin-gauges.png" || fail "no screenshot"

echo "PASS: Tavrin's gauges answered a click, a drag, the wheel, the spinner and the edit field's menu (screenshots $E2E_OUT/tavrin-gauges.png, $E2E_OUT/tavrin-edit-menu.png)"
