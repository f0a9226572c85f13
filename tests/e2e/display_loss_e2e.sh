#!/usr/bin/env bash
# The X server going away under a program, as when a desktop session ends: at a random instant
# of each of several moments (idle, in a drag, with a menu, the About box, a message box or a
# file dialog open, during exit, and together with SIGTERM), many times. Each time the program must end within a
# second, not by a signal (no crash, no core), leave a settings file that the store parses, and
# keep the file it was started on as its first recent file.
#
#   display_loss_e2e.sh <bin-dir> <output-dir> <settings_check> [program...]
#                                           (default: tavrin tavrin2 velnor)
#
# E2E_LOSS_RUNS (default 2) is how many times each moment is tried for each program. Prints one
# line a run and a table of the outcomes; the logs of failed runs stay in <output-dir>.
set -uo pipefail

readonly END_LIMIT_MS=1000

# The moments each program can be brought to: Velnor's File menu also opens files, and so
# shows message boxes and the file dialog.
moments_of() {
    case $1 in
    velnor) echo idle drag menu about message_box file_dialog exit sigterm ;;
    *) echo idle drag menu about exit sigterm ;;
    esac
}

[[ $# -ge 3 ]] || { echo "usage: $0 <bin-dir> <output-dir> <settings_check> [program...]" >&2; exit 2; }
bin=$(cd "$1" 2>/dev/null && pwd) || { echo "FAIL: no folder $1" >&2; exit 1; }
out_arg=$2
check=$3
shift 3
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(tavrin tavrin2 velnor)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
e2e_session "$out_arg" cc
out=$E2E_OUT
work=$E2E_WORK
runs=${E2E_LOSS_RUNS:-2}
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "E2E_LOSS_RUNS must be a positive whole number, not \"$runs\""
[[ -x $check ]] || fail "$check is not an executable program"

run_tag=loss-$(IFS=-; echo "${programs[*]}")
close_request="$work/close_request"
build_close_request "$close_request" "$work/cc.log" || fail "cannot build the close-request helper: $(cat "$work/cc.log")"
# A crash must show as the signal that ended the program, not leave a core file behind.
ulimit -c 0

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# A random pause of up to `1` ms, so that the loss falls at a different instant each time.
jitter() {
    local ms=$((RANDOM % ($1 + 1)))
    sleep "$(printf '0.%03d' "$ms")"
}

# visible_other_than <window>: a shown window of the program other than the main one.
visible_other_than() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$1" | head -n 1
}

# wait_for_popup <main>: returns once the program shows a second window (a menu).
wait_for_popup() {
    local i
    for ((i = 0; i < 100; i++)); do
        [[ -n $(visible_other_than "$1") ]] && return 0
        sleep 0.05
    done
    return 1
}

# keys_then_window <title> <key...>: presses the keys, and waits for the window they open.
keys_then_window() {
    local title=$1
    shift
    xdotool key "$@" || return 1
    wait_for_window "$APP_PID" "$title" 10 >/dev/null || return 1
    jitter 100
}

# bring_about <moment> <main> <name>: puts the program into the moment; the server is then lost.
bring_about() {
    local moment=$1 main=$2 name=$3 x
    case $moment in
    idle | sigterm) jitter 300 ;;
    drag)
        xdotool mousemove --window "$main" 120 120 mousedown 1 || return 1
        for ((x = 130; x <= 200; x += 10)); do
            xdotool mousemove --window "$main" "$x" 130 || return 1
        done
        jitter 50
        ;;
    menu)
        xdotool mousemove --window "$main" 16 10 click 1 || return 1
        wait_for_popup "$main" || return 1
        jitter 100
        ;;
    about) keys_then_window "About $name" alt+h Return ;;
    # The second recent file is not there: opening it brings up a message box.
    message_box) keys_then_window "$name" alt+f 2 ;;
    file_dialog) keys_then_window "Open" alt+f o ;;
    exit)
        # The program takes a few milliseconds to end once asked to close.
        "$close_request" "$main" || return 1
        jitter 5
        ;;
    esac
}

declare -A outcomes=()
failures=0
total=0

# one_run <program> <moment> <run>: prints the run's line; counts its outcome.
one_run() {
    local program=$1 moment=$2 run=$3 name binary log settings main status ended_ms start_ms outcome problems=""
    name=$(app_name "$program") || fail "unknown program $program"
    binary="$bin/$program"
    [[ -x $binary ]] || fail "$binary is not an executable program"
    rm -rf "$work/config" "$work/notes.txt"
    mkdir -p "$work/config/winsys" || fail "cannot create $work/config/winsys"
    printf 'some words\n' >"$work/notes.txt"
    # A recent file that is not there, behind the one the program is started on.
    printf '%s\n' 'winsys settings 1' '' \
        "[HKEY_CURRENT_USER\\Software\\Local Applications\\$name\\Recent File List]" \
        "\"File1\"=\"$work/gone.txt\"" >"$work/config/winsys/registry.reg"
    log="$work/program.log"
    settings="$work/config/winsys/registry.reg"

    start_xvfb "$work/xvfb.log" || fail "no X server to run on"
    (cd "$work" && DISPLAY=$XVFB_DISPLAY XDG_CONFIG_HOME="$work/config" exec "$binary" notes.txt) >"$log" 2>&1 &
    APP_PID=$!
    export DISPLAY=$XVFB_DISPLAY
    main=$(wait_for_window "$APP_PID" "notes.txt - $name" 20) || fail "$program did not show its window"
    wait_until_drawn "$main" 10 || fail "$program's window showed nothing within 10 s"
    bring_about "$moment" "$main" "$name" || fail "$program: could not bring about the moment \"$moment\""

    # The server goes away: ended as a session ends it, or now and then killed outright.
    local signal=TERM
    ((run % 2 == 0)) && signal=KILL
    start_ms=$(now_ms)
    if [[ $moment == sigterm ]]; then
        kill -TERM "$APP_PID" && kill -"$signal" "$XVFB_PID"
    else
        kill -"$signal" "$XVFB_PID"
    fi
    { wait "$XVFB_PID"; } 2>/dev/null
    XVFB_PID=
    while kill -0 "$APP_PID" 2>/dev/null && (($(now_ms) - start_ms < END_LIMIT_MS + 1000)); do
        sleep 0.01
    done
    ended_ms=$(($(now_ms) - start_ms))
    if kill -0 "$APP_PID" 2>/dev/null; then
        problems+=" still running after ${ended_ms} ms ($(ps -o pcpu= -p "$APP_PID")% CPU);"
        kill -KILL "$APP_PID" 2>/dev/null
    fi
    wait "$APP_PID"
    status=$?
    APP_PID=
    stop_xvfb

    ((ended_ms <= END_LIMIT_MS)) || problems+=" ended after ${ended_ms} ms;"
    if ((status > 128)); then
        problems+=" ended by signal $((status - 128));"
    elif ((status != 0)) && ! grep -q '^lost the connection to the display' "$log"; then
        problems+=" status $status without saying the display was lost;"
    fi
    if [[ ! -f $settings ]]; then
        problems+=" no settings file;"
    else
        "$check" "$settings" >"$work/check.log" 2>&1 || problems+=" the settings do not parse: $(cat "$work/check.log");"
        grep -qF "\"File1\"=\"$work/notes.txt\"" "$settings" || problems+=" the recent-file list lost the file;"
    fi

    case $status in
    0) outcome="ended normally" ;;
    1) outcome="display lost, status 1" ;;
    *) outcome="status $status" ;;
    esac
    ((total++))
    outcomes["$program $moment: $outcome"]=$((${outcomes["$program $moment: $outcome"]:-0} + 1))
    if [[ -n $problems ]]; then
        ((failures++))
        local kept="$out/$run_tag-$program-$moment-$run"
        mkdir -p "$kept" && cp "$log" "$work/xvfb.log" "$kept/" 2>/dev/null
        [[ -f $settings ]] && cp "$settings" "$kept/"
        echo "FAILED: $program, $moment, run $run (server $signal): $outcome in $ended_ms ms:$problems (logs in $kept)"
    else
        echo "ok: $program, $moment, run $run (server $signal): $outcome in $ended_ms ms"
    fi
}

for program in "${programs[@]}"; do
    for moment in $(moments_of "$program"); do
        for ((run = 1; run <= runs; run++)); do
            one_run "$program" "$moment" "$run"
        done
    done
done

echo "--- $total runs${E2E_WINDOW_MANAGER:+ under $E2E_WINDOW_MANAGER}; outcomes:"
for key in "${!outcomes[@]}"; do
    echo "  $key: ${outcomes[$key]}"
done | sort
((failures == 0)) || fail "$failures of $total runs went wrong"
echo "PASS"
