#!/bin/bash
# A program started as a user starts it, on a private X server through SDL, and closed from its
# window's close box, under valgrind's memcheck: no invalid access, no use of uninitialised
# memory and no leak but those of system libraries named in the suppression file.
#
#   valgrind_x11.sh <program-binary> <output-dir> <suppression-file>
#
# Leaves valgrind's report in <output-dir>/<program>-valgrind.log.
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -eq 3 ]] || { echo "usage: $0 <program-binary> <output-dir> <suppression-file>" >&2; exit 2; }
program=$(basename "$1")
binary=$(cd "$(dirname "$1")" && pwd)/$program
suppressions=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
out=$2
[[ -x $binary ]] || fail "$binary is not an executable program"
[[ -f $suppressions ]] || fail "no suppression file $suppressions"
for tool in valgrind xdotool cc; do
    command -v "$tool" >/dev/null || fail "$tool is needed (Debian packages valgrind, xdotool, gcc)"
done
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)
# shellcheck source=../e2e/xvfb_session.sh
source "$here/xvfb_session.sh"
name=$(app_name "$program") || fail "unknown program $program"
mkdir -p "$out" || fail "cannot create $out"
out=$(cd "$out" && pwd)
work="$out/$program-valgrind"
report="$out/$program-valgrind.log"
close_request="$out/close_request-$program-valgrind"

program_pid=
cleanup() {
    [[ -z $program_pid ]] || stop_process "$program_pid"
    stop_xvfb
    rm -f "$close_request"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

build_close_request "$close_request" "$out/close_request-$program-valgrind.log" ||
    fail "cannot build the close-request helper"
rm -rf "$work"
mkdir -p "$work/config" || fail "cannot create $work"
start_xvfb "$out/xvfb-$program-valgrind.log" || fail "no X server to run on"
export DISPLAY=$XVFB_DISPLAY XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY

(cd "$work" && exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --num-callers=30 --suppressions="$suppressions" --log-file="$report" "$binary") &
program_pid=$!

# Under valgrind the program starts many times slower than it does alone.
window=$(wait_for_window "$program_pid" "Untitled - $name" 90) || fail "no window \"Untitled - $name\" (see $report)"
wait_until_drawn "$window" 30 || fail "the window was never drawn"
"$close_request" "$window" || fail "could not ask the window to close"
for ((i = 0; i < 1200; i++)); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail "$program was still running 60 s after its window was asked to close"
wait "$program_pid"
status=$?
program_pid=
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:" "$report"
[[ $status -eq 0 ]] || fail "$program ended with status $status under valgrind (see $report)"
echo "PASS: $program started and closed under valgrind with no error"
