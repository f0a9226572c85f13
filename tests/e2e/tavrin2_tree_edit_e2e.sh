#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: the tree opened by its button, a double-click
# on a tree line and on a list row each shows its box, and a label edited in place in each
# panel shows its new text. What the boxes say is read from the message trace.
#
#   tavrin2_tree_edit_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" compare
e2e_display

source "$here/tavrin2_session.sh"

# The tree is at 300,40 of the view with rows of 18 pixels inside its one-pixel border, each
# level 19 pixels further in.
tree_x=$((VIEW_X + 301))
tree_y=$((VIEW_Y + 41))
row_height=18
indent=19
tree_geometry=258x318+$tree_x+$tree_y

# A point on the label of the tree's line `row`, at `depth`.
tree_label() { echo $((tree_x + 41 + $2 * indent + 8)) $((tree_y + $1 * row_height + row_height / 2)); }

# shot <name>: the tree as it is now in <output-dir>/tavrin2_tree_<name>.png, the window in
# tavrin2_window_<name>.png.
shot() {
    import -window root "$E2E_WORK/screen.png" || fail "no screenshot"
    convert "$E2E_WORK/screen.png" -crop "$tree_geometry" +repage "$E2E_OUT/tavrin2_tree_$1.png"
    convert "$E2E_WORK/screen.png" -crop "${W}x${H}+${X}+${Y}" +repage "$E2E_OUT/tavrin2_window_$1.png"
}
differs() {
    pictures_differ "$E2E_OUT/tavrin2_tree_$1.png" "$E2E_OUT/tavrin2_tree_$2.png"
}
# shot_changed <name> <from>: waits until the tree no longer looks as in the shot <from>.
shot_changed() {
    local name=$1 from=$2
    wait_until 5 eval 'shot "$name"; differs "$from" "$name"'
}
shot start
# The root's plus button opens it.
click_at $((tree_x + 9)) $((tree_y + row_height / 2))
shot_changed open start || fail "the root's button did not open the tree"

# A double-click on Marie shows "Marie", then opens her; one on her age line shows it alone.
# shellcheck disable=SC2046
double_click_at $(tree_label 2 1)
answer_box "Marie"
# shellcheck disable=SC2046
double_click_at $(tree_label 4 2)
answer_box "Age: 24"
shot_changed marie_open open || fail "Marie's line did not open"

# The box gave the focus back to the view: a first click gives it to the tree, and a later
# one on the selected line's label edits it.
# shellcheck disable=SC2046
slow_second_click_at $(tree_label 4 2)
answer_box "Begin Tree View Editing"
wait_for_edit_field
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "Age: 25"
xdotool key Return
expect_trace 'TVM_SETITEMA'
expect_trace 'text="Age: 25"'
shot_changed edited marie_open || fail "the edited tree line looks as before"

# The list: a double-click on John describes his row; then his name is edited.
# shellcheck disable=SC2046
double_click_at $(list_row 0)
answer_box 'NAME:\tJohn\nID:\t176498\nAGE:\t46\nGENDER: M'
# shellcheck disable=SC2046
slow_second_click_at $(list_row 0)
answer_box "Begin List View Editing"
wait_for_edit_field
xdotool type --delay 20 "Jack"
xdotool key Return
expect_trace 'text="Jack"'
# The description reads the list's cells: the new name shows there. The double-click time
# passes first, so that its first click does not pair with the click that began the edit.
sleep 0.6
# shellcheck disable=SC2046
double_click_at $(list_row 0)
answer_box 'NAME:\tJack\nID:\t176498\nAGE:\t46\nGENDER: M'
shot both_panels
import -window root "$E2E_OUT/tavrin2-panels.png" || fail "no screenshot"
echo "PASS: the tree opens, double-clicks show their boxes, labels edited in both panels"
