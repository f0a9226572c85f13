#!/bin/bash
# A program started with WINSYS_EXIT_AFTER_FIRST_FRAME ends by itself right after drawing its
# first frame, as the start-up benchmark runs it: each time, that frame must have reached the
# server before the program is gone. The benchmark's own tool, winbench, starts the program and
# watches the server's drawing through the Damage extension; it fails a run in which the
# program's window is drawn nothing, or after which the program does not exit. The server is
# made to fall behind its clients, as on a busy machine: it shares one processor with them at
# the lowest priority, so a program runs on to its exit before the server reads what it sent.
#
#   first_frame_e2e.sh <winbench> <bin-dir> <output-dir> [program...]
#                                           (default: tavrin tavrin2 velnor)
#
# E2E_FIRST_FRAME_RUNS (default 20) is how many times each program is started. winbench takes
# any top-level window for the program's, so the server is a bare one whatever
# E2E_WINDOW_MANAGER says.
set -uo pipefail

[[ $# -ge 3 ]] || { echo "usage: $0 <winbench> <bin-dir> <output-dir> [program...]" >&2; exit 2; }
winbench=$1
bin=$2
out_arg=$3
shift 3
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(tavrin tavrin2 velnor)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
e2e_session "$out_arg"
runs=${E2E_FIRST_FRAME_RUNS:-20}
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "E2E_FIRST_FRAME_RUNS must be a positive whole number, not \"$runs\""
[[ -x $winbench ]] || fail "$winbench is not an executable program"
unset E2E_WINDOW_MANAGER
e2e_display
cpu=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
renice -n 19 -p "$XVFB_PID" >/dev/null && taskset -pc "$cpu" "$XVFB_PID" >/dev/null ||
    fail "cannot put the server behind its clients on processor $cpu"

for program in "${programs[@]}"; do
    [[ -x $bin/$program ]] || fail "$bin/$program is not an executable program"
    for ((run = 1; run <= runs; run++)); do
        taskset -c "$cpu" "$winbench" first-frame "$bin/$program" >/dev/null 2>"$E2E_WORK/winbench.log" ||
            fail "run $run of $program: $(cat "$E2E_WORK/winbench.log")"
    done
    echo "ok: $program: $runs of $runs first frames reached the server, and the program exited after each"
done
