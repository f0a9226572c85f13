#!/bin/bash
# Time from exec to the first frame of the three programs under a Wayland compositor, on the
# Wayland backend and on SDL's Wayland driver, in one session of weston drawing into a private
# Xvfb (as the end-to-end tests run it; SDL 2.26 crashes on weston's headless backend): each
# run starts the program with WINSYS_EXIT_AFTER_FIRST_FRAME, which ends it once its first frame is
# shown (on the Wayland backend, once the compositor has asked for the next one), and takes the
# time until it has exited. Prints one markdown table of medians.
#
#   bench/wayland_first_frame.sh [build directory]      (default: build/default beside this folder)
#
# RUNS (default 15) runs of each program on each backend after one warm-up, the programs and
# backends in turn. Exit status: 0 when it measured, 2 when it could not run.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${1:-$here/../build/default}/bin
runs=${RUNS:-15}

error() {
    echo "wayland_first_frame: $*" >&2
    exit 2
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || error "RUNS must be a positive whole number, not \"$runs\""
for program in tavrin tavrin2 velnor; do
    [[ -x $bin/$program ]] || error "no $bin/$program: build first"
done
command -v weston >/dev/null || error "weston is needed (scripts/setup.sh installs it)"

# shellcheck source=../tests/e2e/xvfb_session.sh
source "$here/../tests/e2e/xvfb_session.sh"
work=$(mktemp -d) || error "cannot create a scratch directory"
weston_pid=
trap '[[ -z $weston_pid ]] || { kill "$weston_pid"; wait "$weston_pid"; } 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT
trap 'exit 2' INT TERM
unset E2E_WINDOW_MANAGER WAYLAND_DISPLAY
start_xvfb "$work/xvfb.log" || error "no X server for weston to draw into"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -m 700 "$XDG_RUNTIME_DIR" || error "cannot create $XDG_RUNTIME_DIR"
socket=wayland-bench
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$work/weston.ini"
DISPLAY=$XVFB_DISPLAY weston --backend=x11-backend.so --socket="$socket" --width=1000 --height=740 \
    --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 200; i++)); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || error "weston did not start: $(cat "$work/weston.log")"
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || error "weston did not start within 10 s"
cd "$work" || error "cannot enter $work"

# One run: milliseconds from exec to the program's exit after its first frame.
run() {
    local program=$1 backend=$2 began ended
    began=$EPOCHREALTIME
    env -u DISPLAY WAYLAND_DISPLAY="$socket" WINSYS_BACKEND="$backend" WINSYS_EXIT_AFTER_FIRST_FRAME=1 \
        timeout 10 "$bin/$program" >"$work/run.log" 2>&1 || error "$program on $backend failed: $(cat "$work/run.log")"
    ended=$EPOCHREALTIME
    echo "$(((${ended/./} - ${began/./}) / 10)) $program $backend" >>"$work/results"
}

for program in tavrin tavrin2 velnor; do
    for backend in wayland sdl; do
        run "$program" "$backend"
    done
done
: >"$work/results"
for ((r = 0; r < runs; r++)); do
    for program in tavrin tavrin2 velnor; do
        for backend in wayland sdl; do
            run "$program" "$backend"
        done
    done
done

printf 'weston %s on Xvfb; exec to first frame, median of %d runs\n\n' \
    "$(weston --version 2>/dev/null | awk '{print $2}')" "$runs"
echo "| program | Wayland backend | SDL on Wayland | SDL / Wayland |"
echo "|---|---|---|---|"
awk '
    { v[$2 " " $3] = v[$2 " " $3] " " $1 }
    function median(list,    n, xs, i, j, t) {
        n = split(substr(list, 2), xs, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (xs[j] + 0 < xs[i] + 0) { t = xs[i]; xs[i] = xs[j]; xs[j] = t }
        return ((n % 2) ? xs[(n + 1) / 2] : (xs[n / 2] + xs[n / 2 + 1]) / 2) / 100
    }
    END {
        split("tavrin tavrin2 velnor", programs, " ")
        for (i = 1; i <= 3; ++i) {
            w = median(v[programs[i] " wayland"]); s = median(v[programs[i] " sdl"])
            printf "| %s | %.1f ms | %.1f ms | %.1fx |\n", programs[i], w, s, s / w
        }
    }' "$work/results"
