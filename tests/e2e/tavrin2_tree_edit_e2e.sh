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

trace=$E2E_WORK/trace.txt
WINSYS_TRACE=$trace launch "$tavrin2"
window=$(main_window "Untitled - Tavrin2") || exit 1
read -r X Y W H <<<"$(window_geometry "$window")" || fail "no geometry of Tavrin2's window"
view_origin "$window"
# The tree is at 300,40 of the view with rows of 18 pixels inside its one-pixel border, each
# level 19 pixels further in; the list's rows are 17 pixels high below its header.
tree_x=$((VIEW_X + 301))
tree_y=$((VIEW_Y + 41))
row_height=18
indent=19
tree_geometry=258x318+$tree_x+$tree_y

# A point on the label of the tree's line `row`, at `depth`.
tree_label() { echo $((tree_x + 41 + $2 * indent + 8)) $((tree_y + $1 * row_height + row_height / 2)); }
list_row() { echo $((VIEW_X + 20 + 1 + 24 + 10)) $((VIEW_Y + 40 + 1 + 18 + $1 * 17 + 8)); }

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
click_at() { xdotool mousemove "$1" "$2" click 1; }
double_click_at() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 60 1; }
# A click on the selected line's label edits it only when it is no double-click with the click
# that selected it: the user waits longer than the double-click time of 500 ms.
slow_second_click_at() {
    click_at "$1" "$2"
    sleep 0.6
    click_at "$1" "$2"
}

trace_has() { grep -qF -- "$1" "$trace"; }
expect_trace() {
    wait_until 2 trace_has "$1" || fail "not in the trace: $1"
}
count_in_trace() { grep -cF -- "$1" "$trace"; }

# Keys go to the main window again once the X focus is back on it (a window manager gives it
# back on its own time).
keyboard_back() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
box_gone() { ! xdotool search --onlyvisible --name "^Tavrin2\$" >/dev/null 2>&1; }

# The box now up: captioned "Tavrin2", its text as the trace saw its static created; closed
# with Enter.
answer_box() {
    local text=$1
    wait_for_window "$APP_PID" "Tavrin2" 10 >/dev/null || fail "no box for \"$text\""
    expect_trace "WM_CREATE class=\"Static\" text=\"$text\""
    xdotool key Return
    wait_until 5 box_gone || fail "the box \"$text\" did not close"
    wait_until 5 keyboard_back || fail "the keyboard did not come back to Tavrin2's window"
}

# The edit field over a label, once it has the keyboard.
edits=0
wait_for_edit_field() {
    wait_until 5 eval '(($(count_in_trace "Edit#0 WM_SETFOCUS") > edits))' || fail "no edit field took the keyboard"
    edits=$(count_in_trace "Edit#0 WM_SETFOCUS")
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
