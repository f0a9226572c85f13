#!/usr/bin/env bash
# Velnor ending while another program holds the settings lock and never lets go: the exit waits
# for it at most 2 seconds, then leaves the settings file as it was and says so once. Closed by
# the user, it says so in a box (and one line on stderr); ended by SIGTERM, as a session ends it,
# or with its display gone, in the line alone. A second SIGTERM or the display going away
# during the wait ends the wait at once.
#
#   settings_lock_e2e.sh <velnor-binary> <output-dir>
set -uo pipefail

velnor=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" cc flock
e2e_display
close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"

settings=$XDG_CONFIG_HOME/winsys/registry.reg
lock=$settings.lock
readonly REFUSAL="the settings could not be saved to $settings (another program is holding its lock)"
# The wait's bound, and what a loaded machine may add to it. A wait ended at once ends well
# before its bound would have ended it, with time to spare for a loaded machine.
readonly WAIT_LIMIT_MS=2000 SLACK_MS=2000 AT_ONCE_MS=1500

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

HOLDER_PID=
release_lock() {
    [[ -n $HOLDER_PID ]] || return 0
    kill "$HOLDER_PID" 2>/dev/null
    wait "$HOLDER_PID" 2>/dev/null
    HOLDER_PID=
}
trap 'e2e_cleanup; release_lock' EXIT

# start_on <file>: Velnor on that file, its window shown; sets `window`.
start_on() {
    printf 'some words\n' >"$E2E_WORK/$1"
    launch "$velnor" "$1"
    window=$(main_window "$1 - Velnor") || exit 1
}

# The program is waiting for the lock once it has the lock file open.
waiting_for_lock() {
    local fd
    for fd in /proc/"$APP_PID"/fd/*; do
        [[ $(readlink "$fd" 2>/dev/null) == "$lock" ]] && return 0
    done
    return 1
}

# expect_refused_once <what>: the program said once that the settings could not be saved, and
# the settings file is as it was.
expect_refused_once() {
    local told
    told=$(grep -cF "$REFUSAL" "$APP_LOG")
    [[ $told -eq 1 ]] || fail "after $1 the program said $told times, not once, that the settings could not be saved"
    cmp -s "$settings" "$E2E_WORK/settings.before" || fail "after $1 the settings file changed: $(cat "$settings")"
}

# lose_display <what> <most-ms>: the server goes away; the program must end with status 1
# within that time, saying the display was lost and, once, that the settings were not saved.
lose_display() {
    local lost_ms
    lost_ms=$(now_ms)
    stop_xvfb
    wait_for_exit "$1" 1
    waited_ms=$(($(now_ms) - lost_ms))
    ((waited_ms <= $2)) || fail "after $1 Velnor took $waited_ms ms to end"
    grep -q '^lost the connection to the display' "$APP_LOG" || fail "Velnor did not say the display was lost"
    expect_refused_once "$1"
}

# ---- the settings as the first run leaves them ----
start_on first.txt
"$close_request" "$window" || fail "could not ask Velnor's window to close"
wait_for_exit "the first run's window was asked to close"
grep -qF "\"File1\"=\"$E2E_WORK/first.txt\"" "$settings" || fail "the first run did not keep first.txt in $settings"
cp "$settings" "$E2E_WORK/settings.before"

# The other program: one process, which holds the lock until it is ended.
(exec 9>"$lock" && flock --exclusive 9 && exec sleep 600) &
HOLDER_PID=$!
wait_until 5 eval '! flock --exclusive --nonblock "$lock" true' || fail "the other program did not take the lock"

# ---- closed by the user: a box once the wait is over ----
start_on second.txt
closed_ms=$(now_ms)
"$close_request" "$window" || fail "could not ask Velnor's window to close"
box=$(wait_for_window "$APP_PID" "Velnor" $(((WAIT_LIMIT_MS + SLACK_MS) / 1000))) ||
    fail "no box saying the settings could not be saved within $((WAIT_LIMIT_MS + SLACK_MS)) ms of the close"
waited_ms=$(($(now_ms) - closed_ms))
wait_until_drawn "$box" 10 || fail "the box showed nothing"
import -window "$box" "$E2E_OUT/settings-lock-box.png" 2>/dev/null
xdotool key Return
wait_for_exit "the box was answered"
expect_refused_once "a close"
echo "ok: closed while the lock was held, Velnor waited $waited_ms ms, said so in a box and ended with the settings as they were"

# ---- ended by SIGTERM: the line alone, within the bound ----
start_on second.txt
ended_ms=$(now_ms)
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM while the lock was held"
waited_ms=$(($(now_ms) - ended_ms))
((waited_ms <= WAIT_LIMIT_MS + SLACK_MS)) || fail "ended by SIGTERM, Velnor took $waited_ms ms to end"
expect_refused_once "SIGTERM"
echo "ok: ended by SIGTERM while the lock was held, Velnor ended after $waited_ms ms, said so on stderr alone"

# ---- a second SIGTERM during the wait ends it at once ----
start_on second.txt
kill -TERM "$APP_PID"
wait_until 5 waiting_for_lock || fail "after SIGTERM Velnor did not wait for the lock"
again_ms=$(now_ms)
kill -TERM "$APP_PID"
wait_for_exit "a second SIGTERM during the wait"
waited_ms=$(($(now_ms) - again_ms))
((waited_ms < AT_ONCE_MS)) || fail "Velnor went on waiting $waited_ms ms after the second SIGTERM"
expect_refused_once "a second SIGTERM"
echo "ok: a second SIGTERM ended the wait, and Velnor $waited_ms ms later"

# ---- the display going away during the wait of a close ends it at once, and no box is tried ----
start_on second.txt
"$close_request" "$window" || fail "could not ask Velnor's window to close"
wait_until 5 waiting_for_lock || fail "asked to close, Velnor did not wait for the lock"
lose_display "the display went away during the wait" $AT_ONCE_MS
echo "ok: the display going away ended the wait, and Velnor $waited_ms ms later, with status 1"

# ---- the display going away while the lock is held: the list waits, without a window, and
# what could not be saved is told on stderr ----
e2e_display
start_on second.txt
lose_display "the display went away while the lock was held" $((WAIT_LIMIT_MS + SLACK_MS))
echo "ok: the display went away while the lock was held; Velnor ended after $waited_ms ms, with status 1"
echo "PASS"
