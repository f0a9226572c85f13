#!/usr/bin/env bash
# A program on a real X server, on a private session bus of its own with the accessibility bus
# and registry on it and assistive technologies switched on: the accessibility client finds the
# application, prints its tree and finds in it the frame, where the X server shows the window,
# and the objects named. With ACCESS_SWITCH_ON=late, assistive technologies are switched on only
# once the program shows its window, and it must follow. With ACCESS_FOCUS=<role>=<name>, that
# object is then given the focus through the bus, and the bus must say it has it.
#
#   access_e2e.sh <program-binary> <output-dir> <frame-title> [<role>=<name>...]
#
# The whole test runs inside dbus-run-session, which ends the session bus when it is done; the
# bus launcher (with the accessibility bus it runs) and the registry are ended by the test.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_session.sh"
private_session_bus "$@"

program=$1
out_arg=$2
title=$3
shift 3
# shellcheck source=../e2e/xvfb_session.sh
source "$here/../e2e/xvfb_session.sh"
e2e_session "$out_arg"
e2e_display
start_atspi || fail "the accessibility bus did not start"

[[ ${ACCESS_SWITCH_ON:-} == late ]] || switch_atspi true
launch "$program"
window=$(main_window "$title") || exit 1
[[ ${ACCESS_SWITCH_ON:-} != late ]] || switch_atspi true
# The frame stands where the X server shows the window's content.
geometry=$(window_geometry "$window") || fail "no geometry of the window"
tree=$E2E_WORK/tree.txt
focus=()
[[ -z ${ACCESS_FOCUS:-} ]] || focus=(--focus "$ACCESS_FOCUS")
/usr/bin/python3 "$here/atspi_tree.py" "$(basename "$program")" "$title" "$@" --frame-at "${geometry// /,}" \
    "${focus[@]}" >"$tree" 2>&1
status=$?
cat "$tree"
((status == 0)) || fail "the accessibility tree lacks what it must hold"
