#!/usr/bin/env bash
# Tavrin's edit field typed into with real X input: characters that have no key on the layout
# (an input tool binds a key to each for a moment), and a layout switched while the program
# runs, which takes effect at the next key.
#
#   keyboard_text_e2e.sh <tavrin-binary> <output-dir>
set -uo pipefail

tavrin=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2"
e2e_display
command -v setxkbmap >/dev/null || fail "setxkbmap is not installed"

trace=$E2E_WORK/trace.txt
WINSYS_TRACE=$trace launch "$tavrin"
window=$(main_window "Untitled - Tavrin") || exit 1
view_origin "$window"

# What the edit field was told, in order: "KEYDOWN 'Y'" and "CHAR 'y'" lines.
edit_heard() {
    grep -a '^disp Edit#103 WM_\(KEYDOWN\|CHAR\) ' "$trace" | sed -n "s/^disp Edit#103 WM_\([A-Z]*\) [a-z]*=\('[^']*'\|U+[0-9A-F]*\).*/\1 \2/p"
}
# Waits until the edit field has been told `expected` (lines, in order) since `from` lines.
expect_heard() {
    local from=$1 expected=$2 what=$3
    wait_until 5 eval '[[ $(edit_heard | tail -n +$((from + 1)) | grep "^CHAR") == "$expected" ]]' ||
        fail "$what: the edit field heard
$(edit_heard | tail -n +$((from + 1)))"
}

# The field holds "5"; a click puts the caret in it.
xdotool mousemove "$((VIEW_X + 40))" "$((VIEW_Y + 215))" click 1
wait_until 5 eval 'grep -q "Edit#103 WM_SETFOCUS" "$trace"' || fail "the edit field did not take the keyboard"

# Letters of other scripts: the US layout has no key for them.
from=$(edit_heard | wc -l)
xdotool type --delay 60 'aé漢ж'
expect_heard "$from" "CHAR 'a'
CHAR 'é'
CHAR '漢'
CHAR 'ж'" "letters without a key of their own"
echo "ok: a letter with no key on the layout types (é, 漢, ж)"

# The German layout chosen while the program runs: its Y and Z keys are the US Z and Y.
setxkbmap -layout de || fail "setxkbmap cannot switch the layout"
from=$(edit_heard | wc -l)
xdotool type --delay 60 'yz'
expect_heard "$from" "CHAR 'y'
CHAR 'z'" "the German layout chosen"
[[ $(edit_heard | tail -n +$((from + 1)) | grep "^KEYDOWN" | head -n 2) == "KEYDOWN 'Y'
KEYDOWN 'Z'" ]] || fail "the keys under the German layout were not told as Y and Z: $(edit_heard | tail -n 4)"
setxkbmap -layout us
from=$(edit_heard | wc -l)
xdotool type --delay 60 'yz'
expect_heard "$from" "CHAR 'y'
CHAR 'z'" "the US layout chosen again"
echo "ok: a layout switched while the program runs takes effect at the next key"
echo "PASS: every key types, in the layout of the moment"
