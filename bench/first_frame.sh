#!/bin/bash
# Time to the first frame: how long the demo takes from exec until its first frame is on
# screen and it has exited, against a bare SDL2 program doing the same, in one session.
#
#   first_frame.sh <windemo> <bare_sdl> [runs]
#
# The two are run alternately, `runs` times each (default 20) after one unmeasured run
# each, on a private Xvfb. Prints median and mean of each and their ratios.
# Exit status: 0 when the demo's median is within 1.3x of the bare program's, 1 when it is
# not, 2 when something could not be run.
set -u

readonly GOAL_RATIO=1.3
readonly RUN_LIMIT_S=10

error() {
    echo "first_frame: $*" >&2
    exit 2
}

[[ $# -eq 2 || $# -eq 3 ]] || { echo "usage: $0 <windemo> <bare_sdl> [runs]" >&2; exit 2; }
demo=$1
bare=$2
runs=${3:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || error "runs must be a positive whole number, not \"$runs\""
for program in "$demo" "$bare"; do
    [[ -x $program ]] || error "$program is not an executable program"
done
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../tests/e2e/xvfb_session.sh
source "$here/../tests/e2e/xvfb_session.sh"

work=$(mktemp -d) || error "cannot create a scratch directory"
trap 'stop_xvfb; rm -rf "$work"' EXIT
trap 'exit 2' INT TERM

start_xvfb "$work/xvfb.log" || error "no X server to run on"
export DISPLAY=$XVFB_DISPLAY
unset WAYLAND_DISPLAY

# Wall time of one run in microseconds, from just before exec to its exit. The clock is
# bash's own, so no extra process is started inside the measured time.
time_run() {
    local log=$1 start end
    shift
    start=${EPOCHREALTIME/./}
    WINSYS_EXIT_AFTER_FIRST_FRAME=1 timeout -k 1 "$RUN_LIMIT_S" "$@" >"$log" 2>&1
    local status=$?
    end=${EPOCHREALTIME/./}
    if [[ $status -ne 0 ]]; then
        echo "first_frame: $* exited with status $status:" >&2
        cat "$log" >&2
        return 1
    fi
    echo $((end - start))
}

time_run "$work/run.log" "$demo" >/dev/null || exit 2
time_run "$work/run.log" "$bare" >/dev/null || exit 2
demo_times=()
bare_times=()
for ((i = 0; i < runs; i++)); do
    t=$(time_run "$work/run.log" "$demo") || exit 2
    demo_times+=("$t")
    t=$(time_run "$work/run.log" "$bare") || exit 2
    bare_times+=("$t")
done

# "median mean" in milliseconds of the microsecond times given.
summary() {
    printf '%s\n' "$@" | sort -n | awk '
        { t[NR] = $1; sum += $1 }
        END {
            median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%.2f %.2f\n", median / 1000, sum / NR / 1000
        }'
}

read -r demo_median demo_mean <<<"$(summary "${demo_times[@]}")"
read -r bare_median bare_mean <<<"$(summary "${bare_times[@]}")"
printf 'first frame, %d runs each on Xvfb %s\n' "$runs" "$XVFB_DISPLAY"
printf '  %-10s median %8.2f ms   mean %8.2f ms\n' "$(basename "$demo")" "$demo_median" "$demo_mean"
printf '  %-10s median %8.2f ms   mean %8.2f ms\n' "$(basename "$bare")" "$bare_median" "$bare_mean"
awk -v dm="$demo_median" -v dn="$demo_mean" -v bm="$bare_median" -v bn="$bare_mean" -v goal="$GOAL_RATIO" '
    BEGIN {
        printf "  ratio      median %8.2fx     mean %8.2fx   (goal: median within %.1fx)\n", dm / bm, dn / bn, goal
        met = dm / bm <= goal
        print met ? "  goal met" : "  goal NOT met"
        exit met ? 0 : 1
    }'
