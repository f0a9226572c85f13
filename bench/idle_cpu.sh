#!/bin/bash
# CPU used by the demo while it sits idle on screen with its 250 ms timer running.
#
#   idle_cpu.sh <windemo> [seconds]
#
# Starts the demo on a private Xvfb, waits for its window and one more second, then reads
# its user+system time from /proc/<pid>/stat before and after `seconds` (default 10).
# Prints the CPU used as a percentage of one core, and the wake-ups per second.
# Exit status: 0 when below 0.5 %, 1 when not, 2 when something could not be run.
set -u

readonly GOAL_PERCENT=0.5
readonly TITLE="Window System Demo"

error() {
    echo "idle_cpu: $*" >&2
    exit 2
}

[[ $# -eq 1 || $# -eq 2 ]] || { echo "usage: $0 <windemo> [seconds]" >&2; exit 2; }
demo=$1
seconds=${2:-10}
[[ -x $demo ]] || error "$demo is not an executable program"
[[ $seconds =~ ^[1-9][0-9]*$ ]] || error "seconds must be a positive whole number, not \"$seconds\""
command -v xdotool >/dev/null || error "xdotool is needed (Debian package xdotool)"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tests/e2e/xvfb_session.sh
source "$here/../tests/e2e/xvfb_session.sh"

work=$(mktemp -d) || error "cannot create a scratch directory"
demo_pid=
cleanup() {
    [[ -z $demo_pid ]] || stop_process "$demo_pid"
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

start_xvfb "$work/xvfb.log" || error "no X server to run on"
export DISPLAY=$XVFB_DISPLAY
unset WAYLAND_DISPLAY

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
wait_for_window "$demo_pid" "$TITLE" 20 >/dev/null
case $? in
0) ;;
2) cat "$work/demo.log" >&2; error "the demo ended before showing its window" ;;
*) cat "$work/demo.log" >&2; error "no window named \"$TITLE\" within 20 s" ;;
esac
sleep 1

# "ticks switches": user+system clock ticks and voluntary context switches (each one a
# wake-up from waiting) of the demo so far. The fields of stat are counted after the
# closing parenthesis of the program's name, which may itself hold spaces.
usage() {
    local stat rest ticks switches
    stat=$(<"/proc/$demo_pid/stat") || return 1
    rest=${stat##*) }
    read -r -a fields <<<"$rest"
    ticks=$((fields[11] + fields[12]))  # utime and stime, fields 14 and 15 of the whole line
    switches=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$demo_pid/status") || return 1
    echo "$ticks $switches"
}

read -r ticks_before switches_before <<<"$(usage)" || true
[[ -n ${ticks_before:-} ]] || error "the demo ended while starting"
sleep "$seconds"
read -r ticks_after switches_after <<<"$(usage)" || true
[[ -n ${ticks_after:-} ]] || { cat "$work/demo.log" >&2; error "the demo ended while idle"; }

awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    -v wakeups=$((switches_after - switches_before)) -v goal="$GOAL_PERCENT" -v name="$(basename "$demo")" '
    BEGIN {
        percent = ticks / hz / s * 100
        printf "%s idle for %d s: %.2f %% of one core (%d ticks of 1/%d s), %.1f wake-ups/s (goal: below %.1f %%)\n",
               name, s, percent, ticks, hz, wakeups / s, goal
        met = percent < goal
        print met ? "goal met" : "goal NOT met"
        exit met ? 0 : 1
    }'
