#!/usr/bin/env bash
# The accessibility bus goes away under a program that an accessibility client is reading: the
# program says so in one line on stderr and goes on as before, and closes as always.
#
#   bus_loss_e2e.sh <program-binary> <output-dir> <frame-title>
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_session.sh"
private_session_bus "$@"

program=$1
title=$3
# shellcheck source=../e2e/xvfb_session.sh
source "$here/../e2e/xvfb_session.sh"
e2e_session "$2" cc
close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"
e2e_display
start_atspi || fail "the accessibility bus did not start"
switch_atspi true

launch "$program"
window=$(main_window "$title") || exit 1
/usr/bin/python3 "$here/atspi_tree.py" "$(basename "$program")" "$title" >"$E2E_WORK/tree.txt" 2>&1 ||
    fail "the client did not find the program: $(cat "$E2E_WORK/tree.txt")"

# The launcher takes its accessibility bus with it.
stop_atspi
wait_until 30 grep -q "accessibility bus went away" "$APP_LOG" || fail "the program did not see the bus go"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended with the accessibility bus"
# Still working: it answers a close as always.
"$close_request" "$window" || fail "could not ask the window to close"
wait_for_exit "its window was asked to close"
lines=$(grep -c . "$APP_LOG")
((lines == 1)) || fail "the program said $lines lines, not one: $(cat "$APP_LOG")"
echo "ok: the accessibility bus went away; the program said \"$(cat "$APP_LOG")\" and went on"
