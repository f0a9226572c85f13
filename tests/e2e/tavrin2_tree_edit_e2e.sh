#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: the tree opened by its button, a double-click
# on a tree line and on a list row each shows its box, and a label edited in place in each
# panel shows its new text. What the boxes say is read from the message trace.
#
#   tavrin2_tree_edit_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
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
    [[ -n ${DISPLAY:-} ]] && import -window root "$out/tavrin2_failure.png" 2>/dev/null
    exit 1
}

start_xvfb "$work/xvfb.log" || fail "no X server"
export DISPLAY=$XVFB_DISPLAY
export XDG_CONFIG_HOME=$work/config
trace=$work/trace.txt
(cd "$work" && WINSYS_TRACE=$trace exec "$tavrin2") &
app_pid=$!
window=$(wait_for_window "$app_pid" "Untitled - Tavrin2" 20) || fail "Tavrin2's window did not appear"

# The view's client area starts below the menu bar and inside the view's two-pixel edge. The
# tree is at 300,40 of it with rows of 18 pixels inside its one-pixel border, each level 19
# pixels further in; the list's rows are 17 pixels high below its header.
geometry=$(window_geometry "$window") || fail "no geometry of Tavrin2's window"
read -r X Y W H <<<"$geometry"
menu_height=19
view_x=$((X + 2))
view_y=$((Y + menu_height + 2))
tree_x=$((view_x + 301))
tree_y=$((view_y + 41))
row_height=18
indent=19
tree_geometry=258x318+$tree_x+$tree_y

# A point on the label of the tree's line `row`, at `depth`.
tree_label() { echo $((tree_x + 41 + $2 * indent + 8)) $((tree_y + $1 * row_height + row_height / 2)); }
list_row() { echo $((view_x + 20 + 1 + 24 + 10)) $((view_y + 40 + 1 + 18 + $1 * 17 + 8)); }

shot() {
    sleep 0.5
    import -window root "$work/screen.png" || fail "no screenshot"
    convert "$work/screen.png" -crop "$tree_geometry" +repage "$out/tavrin2_tree_$1.png"
    convert "$work/screen.png" -crop "${W}x${H}+${X}+${Y}" +repage "$out/tavrin2_window_$1.png"
}
differs() {
    [[ $(compare -metric AE "$out/tavrin2_tree_$1.png" "$out/tavrin2_tree_$2.png" null: 2>&1) != 0 ]]
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
double_click_at() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 60 1; }

# The box now up: captioned "Tavrin2", its text as the trace saw its static created; closed
# with Enter.
answer_box() {
    local text=$1 i
    wait_for_window "$app_pid" "Tavrin2" 10 >/dev/null || fail "no box for \"$text\""
    for ((i = 0; i < 40; i++)); do
        grep -qF "WM_CREATE class=\"Static\" text=\"$text\"" "$trace" && break
        sleep 0.05
    done
    grep -qF "WM_CREATE class=\"Static\" text=\"$text\"" "$trace" || fail "the box does not say \"$text\""
    xdotool key Return
    for ((i = 0; i < 100; i++)); do
        if ! xdotool search --onlyvisible --name "^Tavrin2\$" >/dev/null 2>&1; then
            wait_for_keyboard
            return 0
        fi
        sleep 0.05
    done
    fail "the box \"$text\" did not close"
}
# Keys go to the main window again once the X focus is back on it (a window manager gives it
# back on its own time).
wait_for_keyboard() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && return 0
        sleep 0.05
    done
    fail "the keyboard did not come back to Tavrin2's window"
}
expect_trace() {
    local i
    for ((i = 0; i < 40; i++)); do
        grep -qF "$1" "$trace" && return 0
        sleep 0.05
    done
    fail "not in the trace: $1"
}

shot start
# The root's plus button opens it.
click_at $((tree_x + 9)) $((tree_y + row_height / 2))
shot open
differs start open || fail "the root's button did not open the tree"

# A double-click on Marie shows "Marie", then opens her; one on her age line shows it alone.
# shellcheck disable=SC2046
double_click_at $(tree_label 2 1)
answer_box "Marie"
# shellcheck disable=SC2046
double_click_at $(tree_label 4 2)
answer_box "Age: 24"
shot marie_open

# The box gave the focus back to the view: a first click gives it to the tree, and a later
# one on the selected line's label, after the double-click time, edits it.
# shellcheck disable=SC2046
click_at $(tree_label 4 2)
sleep 1
# shellcheck disable=SC2046
click_at $(tree_label 4 2)
answer_box "Begin Tree View Editing"
sleep 0.3
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "Age: 25"
xdotool key Return
expect_trace 'TVM_SETITEMA'
expect_trace 'text="Age: 25"'
shot edited
differs marie_open edited || fail "the edited tree line looks as before"

# The list: a double-click on John describes his row; then his name is edited.
# shellcheck disable=SC2046
double_click_at $(list_row 0)
answer_box 'NAME:\tJohn\nID:\t176498\nAGE:\t46\nGENDER: M'
# shellcheck disable=SC2046
click_at $(list_row 0)
sleep 1
# shellcheck disable=SC2046
click_at $(list_row 0)
answer_box "Begin List View Editing"
sleep 0.3
xdotool type --delay 20 "Jack"
xdotool key Return
# The description reads the list's cells: the new name shows there.
sleep 1
# shellcheck disable=SC2046
double_click_at $(list_row 0)
answer_box 'NAME:\tJack\nID:\t176498\nAGE:\t46\nGENDER: M'
shot both_panels
echo "PASS: the tree opens, double-clicks show their boxes, labels edited in both panels"
