# Sourced by the end-to-end test and the benchmarks: a private Xvfb server of their own.
#
#   start_xvfb <log-file>   starts one on a free display; sets XVFB_DISPLAY (":<n>") and XVFB_PID
#   stop_xvfb               stops it (safe to call more than once)
#   stop_process <pid>      ends a child process, forcibly when it does not end by itself
#   wait_for_window <pid> <title> <seconds>
#                           prints the id of the window named exactly <title> once there;
#                           fails when the process ends first (status 2) or time is up (1)

XVFB_DISPLAY=
XVFB_PID=

start_xvfb() {
    local log=$1 n attempt=0 i
    if ! command -v Xvfb >/dev/null || ! command -v xdpyinfo >/dev/null; then
        echo "Xvfb and xdpyinfo are needed (Debian packages xvfb and x11-utils)" >&2
        return 1
    fi
    for ((n = 90; n < 400 && attempt < 5; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        attempt=$((attempt + 1))
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
        XVFB_PID=$!
        # Another server may take the number first; ours then exits and the next is tried.
        for ((i = 0; i < 100; i++)); do
            kill -0 "$XVFB_PID" 2>/dev/null || break
            if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null; then
                XVFB_DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        stop_xvfb
    done
    echo "could not start Xvfb (see $log)" >&2
    return 1
}

stop_xvfb() {
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
    XVFB_DISPLAY=
}

# SDL turns SIGTERM into a quit event, which a program that hangs never reads.
stop_process() {
    local pid=$1 i
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 20; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

wait_for_window() {
    local pid=$1 title=$2 seconds=$3 i window
    for ((i = 0; i < seconds * 10; i++)); do
        window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 2
        sleep 0.1
    done
    return 1
}
