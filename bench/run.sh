#!/bin/bash
# The three programs side by side with their floors and a peer toolkit, in one session on a
# private Xvfb: time to the first frame, peak memory, CPU and wake-ups while idle with a 250 ms
# timer, and input to drawing for a drag of a slider. Prints one markdown table of medians with
# the ratios to the bare SDL2 floor, the bare XCB floor and FLTK, then the goals.
#
#   bench/run.sh [build directory]      (default: build/default beside this folder)
#
# Builds and installs nothing: what cmake did not build (bare_xcb and winbench without the xcb
# development files, fltk_tavrin without FLTK) is left out and named. Settings from the
# environment: RUNS first frames of each program after one warm-up (default 15), each run both
# with the font matches cached and as a new user's first start, IDLE_ROUNDS idle windows of
# IDLE_SECONDS each (2 of 10 s), MOVES slider moves per drag (60), DRAGS drags of each program
# (3). Every measurement takes the programs in turn, one run each.
# Exit status: 0 when it measured, 2 when it could not run.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${1:-$here/../build/default}/bin
runs=${RUNS:-15}
idle_rounds=${IDLE_ROUNDS:-2}
idle_seconds=${IDLE_SECONDS:-10}
moves=${MOVES:-60}
drags=${DRAGS:-3}

error() {
    echo "run: $*" >&2
    exit 2
}

for setting in "runs=$runs" "idle_rounds=$idle_rounds" "idle_seconds=$idle_seconds" "moves=$moves" "drags=$drags"; do
    [[ ${setting#*=} =~ ^[1-9][0-9]*$ ]] || error "${setting%%=*} must be a positive whole number, not \"${setting#*=}\""
done
[[ -x $bin/winbench ]] || error "no $bin/winbench: build first (cmake --preset default && cmake --build --preset default); it needs the xcb, xcb-shm, xcb-damage and xcb-xtest development files"

# The programs measured: name, then where Tavrin's view is clicked to start its timer, then the
# slider's thumb and how far a move drags it, in the top-level's coordinates (the window's
# border and menu bar included); "-" where a program has none.
programs=()
clicks=()
thumbs=()
skipped=()
add() {
    if [[ -x $bin/$1 ]]; then
        programs+=("$1")
        clicks+=("$2")
        thumbs+=("$3")
    else
        skipped+=("$1 ($4)")
    fi
}
add tavrin 452,321 31,160,15 "not built"
add tavrin2 - - "not built"
add velnor - 31,90,15 "not built"
add bare_sdl - - "not built"
add bare_xcb - - "not built: no xcb development files"
add fltk_tavrin 452,321 35,161,15 "not built: no FLTK (libfltk1.3-dev)"
[[ -x $bin/tavrin && -x $bin/bare_sdl ]] || error "tavrin and bare_sdl are needed in $bin"

# shellcheck source=../tests/e2e/xvfb_session.sh
source "$here/../tests/e2e/xvfb_session.sh"
work=$(mktemp -d) || error "cannot create a scratch directory"
trap 'stop_xvfb; rm -rf "$work"' EXIT
trap 'exit 2' INT TERM
unset E2E_WINDOW_MANAGER WAYLAND_DISPLAY
start_xvfb "$work/xvfb.log" || error "no X server to run on"
export DISPLAY=$XVFB_DISPLAY
# The programs keep their settings and caches here, not in the user's: the font matches the
# warm-up leaves in the cache are there for every later run but the fresh ones.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
cd "$work" || error "cannot enter $work"

# One measurement: winbench's key=value line, appended to results/<program>.
measure() {
    local name=$1 line
    shift
    line=$("$bin/winbench" "$@" "$bin/$name" 2>"$work/winbench.log") || {
        cat "$work/winbench.log" >&2
        error "$name could not be measured"
    }
    echo "$line" >>"$work/results.$name"
}

# A first frame as a new user's first start: settings and cache folders of the run's own,
# empty, so that nothing a run before it left is found. Its key is fresh_first_frame_ms.
measure_fresh() {
    local name=$1 line
    rm -rf "$work/fresh" && mkdir -p "$work/fresh/config" "$work/fresh/cache" || error "cannot create $work/fresh"
    line=$(XDG_CONFIG_HOME=$work/fresh/config XDG_CACHE_HOME=$work/fresh/cache \
        "$bin/winbench" first-frame "$bin/$name" 2>"$work/winbench.log") || {
        cat "$work/winbench.log" >&2
        error "$name could not be measured on a fresh start"
    }
    echo "${line/first_frame_ms=/fresh_first_frame_ms=}" >>"$work/results.$name"
}

echo "first frames: ${#programs[@]} programs, one warm-up and $runs runs each, warm and fresh, in turn" >&2
for name in "${programs[@]}"; do
    "$bin/winbench" first-frame "$bin/$name" >/dev/null 2>"$work/winbench.log" || {
        cat "$work/winbench.log" >&2
        error "$name could not be started"
    }
done
for ((r = 0; r < runs; r++)); do
    for name in "${programs[@]}"; do
        measure "$name" first-frame
        measure_fresh "$name"
    done
done
rm -rf "$work/fresh"

echo "idle: $idle_rounds rounds of $idle_seconds s each" >&2
for ((r = 0; r < idle_rounds; r++)); do
    for i in "${!programs[@]}"; do
        click=()
        [[ ${clicks[i]} == - ]] || click=(--click "${clicks[i]}")
        measure "${programs[i]}" idle --seconds "$idle_seconds" "${click[@]}"
        if [[ ${#click[@]} -gt 0 && $(tail -n 1 "$work/results.${programs[i]}") == *" drawings=0 "* ]]; then
            error "${programs[i]} drew nothing while idle: the click at ${clicks[i]} did not start its timer"
        fi
    done
done

echo "input: $drags drags of $moves moves each" >&2
for ((r = 0; r < drags; r++)); do
    for i in "${!programs[@]}"; do
        [[ ${thumbs[i]} == - ]] || measure "${programs[i]}" input --drag "${thumbs[i]}" --moves "$moves"
    done
done

# Medians of each key over a program's runs: "key value" lines. Input latency is already a
# median of its moves in each drag; the median of the drags is taken.
medians() {
    awk '
        { for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[2] ~ /^[0-9.]+$/) v[kv[1]] = v[kv[1]] " " kv[2] } }
        END {
            for (k in v) {
                n = split(substr(v[k], 2), xs, " ")
                for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (xs[j] + 0 < xs[i] + 0) { t = xs[i]; xs[i] = xs[j]; xs[j] = t }
                print k, (n % 2) ? xs[(n + 1) / 2] : (xs[n / 2] + xs[n / 2 + 1]) / 2
            }
        }' "$work/results.$1"
}
for name in "${programs[@]}"; do
    medians "$name" | sed "s/^/$name /"
done >"$work/medians"

echo
printf 'On Xvfb %s, %s; %s; first frame, warm and fresh: median of %d runs each; idle and peak RSS: median of %d windows of %d s; input: median of %d drags of %d moves.\n\n' \
    "$XVFB_DISPLAY" "$(nproc) cores" "load average $(cut -d' ' -f1-3 /proc/loadavg)" "$runs" "$idle_rounds" "$idle_seconds" "$drags" "$moves"
timed=()
for i in "${!programs[@]}"; do
    [[ ${clicks[i]} == - ]] || timed+=("${programs[i]}")
done
awk -v order="${programs[*]}" -v timed=" ${timed[*]} " '
    { m[$1, $2] = $3 }
    function has(p, k) { return (p, k) in m }
    function ratio(p, q, k) { return has(p, k) && has(q, k) && m[q, k] > 0 ? sprintf("%.2fx", m[p, k] / m[q, k]) : "-" }
    function value(p, k, format, scale) { return has(p, k) ? sprintf(format, m[p, k] * scale) : "-" }
    END {
        n = split(order, names, " ")
        print "| program | first frame | / SDL | / XCB | / FLTK | fresh first frame | / SDL | peak RSS | / SDL | / XCB | / FLTK | idle CPU | wake-ups/s | / FLTK | input -> damage | / FLTK |"
        print "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
        for (i = 1; i <= n; ++i) {
            p = names[i]
            printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", p,
                value(p, "first_frame_ms", "%.2f ms", 1), ratio(p, "bare_sdl", "first_frame_ms"),
                ratio(p, "bare_xcb", "first_frame_ms"), ratio(p, "fltk_tavrin", "first_frame_ms"),
                value(p, "fresh_first_frame_ms", "%.2f ms", 1), ratio(p, "bare_sdl", "fresh_first_frame_ms"),
                value(p, "peak_rss_kb", "%.1f MiB", 1 / 1024), ratio(p, "bare_sdl", "peak_rss_kb"),
                ratio(p, "bare_xcb", "peak_rss_kb"), ratio(p, "fltk_tavrin", "peak_rss_kb"),
                value(p, "cpu_percent", "%.3f %%", 1), value(p, "wakeups_per_s", "%.2f", 1),
                index(timed, " " p " ") ? ratio(p, "fltk_tavrin", "cpu_percent") : "-",
                value(p, "input_ms", "%.3f ms", 1), ratio(p, "fltk_tavrin", "input_ms")
        }
    }' "$work/medians"

echo
echo "First frame: with the font matches cached, as every start after a user's first; fresh: each run with settings and cache folders of its own, empty, as a new user's first start."
echo "Idle with a 250 ms timer stepping the bar (a click on the window starts it): ${timed[*]}; the others have no timer, and the idle ratio is given only between programs with one. Tavrin2 and the floors have no slider."
if [[ ${#skipped[@]} -gt 0 ]]; then
    echo "Skipped: ${skipped[*]}."
fi

echo
echo "Goals:"
awk -v order="${programs[*]}" '
    { m[$1, $2] = $3 }
    function has(p, k) { return (p, k) in m }
    function verdict(ok) { return ok ? "met" : "NOT met" }
    END {
        n = split(order, names, " ")
        fltk = has("fltk_tavrin", "first_frame_ms")
        for (i = 1; i <= n; ++i) {
            p = names[i]
            if (p !~ /^tavrin2?$|^velnor$/) continue
            line = sprintf("  %-8s first frame <= 0.8x SDL floor: %s", p, verdict(m[p, "first_frame_ms"] <= 0.8 * m["bare_sdl", "first_frame_ms"]))
            if (fltk) {
                line = line sprintf("; below FLTK: %s", verdict(m[p, "first_frame_ms"] < m["fltk_tavrin", "first_frame_ms"]))
                line = line sprintf("; peak RSS <= FLTK: %s", verdict(m[p, "peak_rss_kb"] <= m["fltk_tavrin", "peak_rss_kb"]))
            }
            if (has(p, "input_ms"))
                line = line sprintf("; input -> damage <= 0.56 ms: %s", verdict(m[p, "input_ms"] <= 0.56))
            print line
        }
        if (has("tavrin", "cpu_percent")) {
            line = sprintf("  tavrin   idle with the timer: <= 4 wake-ups/s: %s", verdict(m["tavrin", "wakeups_per_s"] <= 4))
            if (fltk)
                line = line sprintf("; CPU <= FLTK: %s", verdict(m["tavrin", "cpu_percent"] <= m["fltk_tavrin", "cpu_percent"]))
            print line
        }
    }' "$work/medians"
