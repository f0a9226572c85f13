#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: John's name in the list edited in place to
# Arabic, Hindi, Chinese and a family emoji, typed as X key events, shows in the list shaped,
# in its order and in colour.
#
#   tavrin2_scripts_e2e.sh <tavrin2-binary> <output-dir>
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
list_row() { echo $((VIEW_X + 20 + 1 + 24 + 10)) $((VIEW_Y + 40 + 1 + 18 + $1 * 17 + 8)); }
click_at() { xdotool mousemove "$1" "$2" click 1; }
trace_has() { grep -qF -- "$1" "$trace"; }
expect_trace() {
    wait_until 2 trace_has "$1" || fail "not in the trace: $1"
}
count_in_trace() { grep -cF -- "$1" "$trace"; }
keyboard_back() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
box_gone() { ! xdotool search --onlyvisible --name "^Tavrin2\$" >/dev/null 2>&1; }
answer_box() {
    wait_for_window "$APP_PID" "Tavrin2" 10 >/dev/null || fail "no box for \"$1\""
    expect_trace "WM_CREATE class=\"Static\" text=\"$1\""
    xdotool key Return
    wait_until 5 box_gone || fail "the box \"$1\" did not close"
    wait_until 5 keyboard_back || fail "the keyboard did not come back to Tavrin2's window"
}

# Arabic "salaam", Hindi "namaste", Chinese "zhongwen", a family: man, ZWJ, woman, ZWJ, girl.
label="سلام नमस्ते 中文 👨‍👩‍👧"

# A first click selects John's row, a second one after the double-click time edits its label.
# shellcheck disable=SC2046
click_at $(list_row 0)
sleep 0.6
# shellcheck disable=SC2046
click_at $(list_row 0)
answer_box "Begin List View Editing"
wait_until 5 eval '(($(count_in_trace "Edit#0 WM_SETFOCUS") > 0))' || fail "no edit field took the keyboard"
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
