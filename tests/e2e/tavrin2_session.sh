# Sourced by the end-to-end scripts of Tavrin2 once their X session is up: starts Tavrin2 with
# the message trace on, finds its window and view, and gives what the scripts click and read
# with.
trace=$E2E_WORK/trace.txt
WINSYS_TRACE=$trace launch "$tavrin2"
window=$(main_window "Untitled - Tavrin2") || exit 1
read -r X Y W H <<<"$(window_geometry "$window")" || fail "no geometry of Tavrin2's window"
view_origin "$window"

# A point on the label of the list's row `row`; the list's rows are 17 pixels high below its
# header.
list_row() { echo $((VIEW_X + 20 + 1 + 24 + 10)) $((VIEW_Y + 40 + 1 + 18 + $1 * 17 + 8)); }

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
