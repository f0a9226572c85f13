#!/usr/bin/env bash
# Velnor's File menu over two runs, with real X input, by mouse and by the keyboard (Alt and
# the arrows, mnemonics, Ctrl+O): in the first run Save As writes an empty file and Open takes
# another, both go to the recent-file list and stay in the settings file when File > Exit ends
# the program; in the second the list is in the menu, and its entries open their files.
#
#   velnor_file_e2e.sh <velnor-binary> <output-dir> <settings_check>
set -uo pipefail

velnor=$1
check=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" cc
e2e_display
[[ -x $check ]] || fail "$check is not an executable program"
close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"

trace=$E2E_WORK/trace.txt
settings=$XDG_CONFIG_HOME/winsys/registry.reg
printf 'some words\n' >"$E2E_WORK/second.txt"

caption_is() { [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]]; }
expect_caption() {
    wait_until 5 caption_is "$1" || fail "the caption is \"$(xdotool getwindowname "$window")\", not \"$1\""
}
# dialog <title>: waits for the file dialog and types a name into it; Enter confirms.
dialog() {
    wait_for_window "$APP_PID" "$1" 10 >/dev/null || fail "no dialog \"$1\""
    xdotool type --delay 20 "$2"
    xdotool key Return
}
# The File menu's window, opened with a click on the menu bar.
file_menu_by_mouse() {
    local popup
    xdotool mousemove --window "$window" 16 10 click 1
    wait_until 5 eval 'popup=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$window" | head -n 1); [[ -n $popup ]]' ||
        fail "the File menu did not open under the click"
    echo "$popup"
}
# click_item <popup> <command>: moves the pointer up the open menu from its bottom until the
# program highlights the item of that command, and clicks it. A highlight is told in the trace
# at once; an item that is not highlighted within 0.15 s is none or not the one.
click_item() {
    local popup=$1 command=$2 x y width height row i
    read -r x y width height <<<"$(window_geometry "$popup")" || fail "no geometry of the menu"
    for ((row = height - 4; row > 2; row -= 4)); do
        xdotool mousemove "$((x + 30))" "$((y + row))"
        for ((i = 0; i < 3; i++)); do
            if [[ $(grep "WM_MENUSELECT" "$trace" | tail -n 1) == *"item=$command "* ]]; then
                xdotool click 1
                return 0
            fi
            sleep 0.05
        done
    done
    fail "no item of the File menu is the command $command"
}
# recent <n> <path>: the settings file holds the path as the n-th recent file.
expect_recent() {
    grep -qxF "\"File$1\"=\"$2\"" "$settings" || fail "the settings do not hold $2 as recent file $1: $(cat "$settings")"
}

# ---- the first run: Save As, Open, then File > Exit by mouse ----
WINSYS_TRACE=$trace launch "$velnor"
window=$(main_window "Untitled - Velnor") || exit 1
# The menu opens on its first item: Save As is the fourth.
xdotool key alt+f Down Down Down Return
dialog "Save As" first.txt
expect_caption "first.txt - Velnor"
[[ -f $E2E_WORK/first.txt && ! -s $E2E_WORK/first.txt ]] || fail "Save As did not write first.txt as an empty file"
xdotool key ctrl+o
dialog "Open" second.txt
expect_caption "second.txt - Velnor"
[[ $(cat "$E2E_WORK/second.txt") == "some words" ]] || fail "opening second.txt changed it"
click_item "$(file_menu_by_mouse)" 57665 || exit 1
wait_for_exit "File > Exit"
"$check" "$settings" || fail "the settings file does not parse"
expect_recent 1 "$E2E_WORK/second.txt"
expect_recent 2 "$E2E_WORK/first.txt"
echo "ok: Save As wrote an empty file, Open took another, and the settings keep both"

# ---- the second run: the recent files in the menu ----
WINSYS_TRACE=$trace launch "$velnor"
window=$(main_window "Untitled - Velnor") || exit 1
popup=$(file_menu_by_mouse) || exit 1
import -window root "$E2E_OUT/velnor-recent-files.png" || fail "no screenshot"
click_item "$popup" 57617 || exit 1
expect_caption "first.txt - Velnor"
# File > New by its mnemonic, then F10 alone for the menu bar, Down to open File and four more
# to the first recent file; the pointer stays clear of the menu, which would follow it.
xdotool mousemove --window "$window" 400 300
xdotool key alt+f n
expect_caption "Untitled - Velnor"
xdotool key F10 Down Down Down Down Down Return
expect_caption "first.txt - Velnor"
"$close_request" "$window" || fail "could not ask Velnor's window to close"
wait_for_exit "its window was asked to close"
"$check" "$settings" || fail "the settings file does not parse"
expect_recent 1 "$E2E_WORK/first.txt"
expect_recent 2 "$E2E_WORK/second.txt"
echo "PASS: Velnor's File menu over two runs, by mouse and keyboard (screenshot $E2E_OUT/velnor-recent-files.png)"
