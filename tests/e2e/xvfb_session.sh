# Sourced by the end-to-end tests and the benchmarks: a private Xvfb server of their own, with
# a window manager on it when E2E_WINDOW_MANAGER names one (openbox), as on a user's desktop.
#
#   start_xvfb <log-file>   starts one on a display it picks itself; sets XVFB_DISPLAY (":<n>")
#                           and XVFB_PID, and WM_PID when a window manager runs on it
#   stop_xvfb               stops both (safe to call more than once)
#   stop_process <pid>      ends a child process, forcibly when it does not end by itself
#   wait_for_window <pid> <title> <seconds>
#                           prints the id of the window named exactly <title> once there;
#                           fails when the process ends first (status 2) or time is up (1)
#   window_geometry <window>
#                           prints "x y width height" of the window's content on the screen
#   wait_until_drawn <window> <seconds>
#                           returns once the window shows more than one colour (its first
#                           frame is on screen); fails when time is up
#   build_close_request <path> <log-file>
#                           builds the helper that asks a window to close: close_request <id>
#   app_name <program>      the name in a program's captions: Tavrin, Tavrin2, Velnor

XVFB_DISPLAY=
XVFB_PID=
WM_PID=

start_xvfb() {
    local log=$1 fifo fd number=
    if ! command -v Xvfb >/dev/null || ! command -v xdpyinfo >/dev/null; then
        echo "Xvfb and xdpyinfo are needed (Debian packages xvfb and x11-utils)" >&2
        return 1
    fi
    # The server takes the first free display itself and writes its number once it accepts
    # clients, so no other test's server can be taken for ours. Without -noreset, a server
    # whose last client has gone resets, and the next client stalls 20-90 ms in XOpenDisplay.
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/xvfb-display.XXXXXX") || return 1
    mkfifo -m 600 "$fifo" || return 1
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
    XVFB_PID=$!
    exec {fd}<"$fifo"
    rm -f "$fifo"
    read -r -t 20 -u "$fd" number
    exec {fd}<&-
    if [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "could not start Xvfb (see $log)" >&2
        stop_xvfb
        return 1
    fi
    XVFB_DISPLAY=":$number"
    if [[ -n ${E2E_WINDOW_MANAGER:-} ]]; then
        start_window_manager "$log.wm" || {
            stop_xvfb
            return 1
        }
    fi
    return 0
}

# The window manager on XVFB_DISPLAY; ready once it announces itself on the root window.
start_window_manager() {
    local log=$1 i
    case $E2E_WINDOW_MANAGER in
    openbox) ;;
    *)
        echo "unknown window manager \"$E2E_WINDOW_MANAGER\" (known: openbox)" >&2
        return 1
        ;;
    esac
    command -v openbox >/dev/null || {
        echo "openbox is needed (Debian package openbox)" >&2
        return 1
    }
    DISPLAY=$XVFB_DISPLAY openbox --sm-disable >"$log" 2>&1 &
    WM_PID=$!
    for ((i = 0; i < 200; i++)); do
        if DISPLAY=$XVFB_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "the window manager did not start within 10 s (see $log)" >&2
    return 1
}

stop_xvfb() {
    local pid
    for pid in "$WM_PID" "$XVFB_PID"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    WM_PID=
    XVFB_PID=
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
    for ((i = 0; i < seconds * 20; i++)); do
        window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 2
        sleep 0.05
    done
    return 1
}

wait_until_drawn() {
    local window=$1 seconds=$2 i colours
    for ((i = 0; i < seconds * 20; i++)); do
        colours=$(import -window "$window" -format '%k' info: 2>/dev/null)
        [[ ${colours:-0} -gt 1 ]] && return 0
        sleep 0.05
    done
    return 1
}

# xwininfo, as xdotool does not, counts a window manager's frame only once.
window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF }
        /Height:/ { h = $NF }
        END { if (w == "") exit 1; print x, y, w, h }'
}

# Closing is a WM_DELETE_WINDOW message, as a window manager's close button sends; a bare Xvfb
# has no window manager to send it, so a small client does.
build_close_request() {
    cc -O2 -o "$1" "$(dirname "${BASH_SOURCE[0]}")/close_request.c" -lX11 2>"$2"
}

# The name ending a program's main window caption: the document's title, " - ", the name.
app_name() {
    case $1 in
    tavrin) echo Tavrin ;;
    tavrin2) echo Tavrin2 ;;
    velnor) echo Velnor ;;
    *) return 1 ;;
    esac
}
