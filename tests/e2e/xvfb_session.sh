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
#
# What every test script starts with, and what it then drives the programs with:
#
#   e2e_session <output-dir> [tool...]
#                           checks the tools, makes the output folder (E2E_OUT) and a scratch
#                           folder (E2E_WORK), gives the programs a settings folder of the run's
#                           own (XDG_CONFIG_HOME) and sets the traps: at any exit Shift and the
#                           mouse buttons are released, the program and the server are ended and
#                           the scratch folder goes
#   e2e_display             starts the server (start_xvfb) and points DISPLAY at it
#   fail <message>          says why, with the program's output and a screenshot of the screen
#                           (<output-dir>/<script>-failure.png), and exits 1
#   launch <binary> [argument...]
#                           starts the program in the scratch folder (APP_PID), its output in
#                           APP_LOG
#   main_window <title>     prints the program's window of that title once it is shown and
#                           drawn; fails the test when it is not within 20 s
#   wait_for_exit <what> [status]
#                           the program ends within 10 s, with the status given (default 0)
#   wait_until <seconds> <command...>
#                           runs the command every 50 ms until it succeeds; fails when time is up
#   release_input           lets go of Shift, Ctrl, Alt and the mouse buttons
#   view_origin <window>    sets VIEW_X and VIEW_Y to where on the screen the view's client
#                           area starts
#   screen_part <x> <y> <width> <height>
#                           prints a checksum of that part of the screen as it is now
#   wait_for_part_change <x> <y> <width> <height> <checksum> <seconds>
#                           waits until that part of the screen differs from the checksum
#   pictures_differ <png> <png>
#                           whether two pictures of one size differ in any pixel; fails the
#                           test when they cannot be compared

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

E2E_OUT=
E2E_WORK=
APP_PID=
APP_LOG=

e2e_session() {
    local out=$1 tool
    shift
    for tool in xdotool import convert "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is needed (scripts/setup.sh installs it)"
    done
    mkdir -p "$out" || fail "cannot create $out"
    E2E_OUT=$(cd "$out" && pwd)
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX") || fail "no scratch folder"
    export XDG_CONFIG_HOME=$E2E_WORK/config
    mkdir -p "$XDG_CONFIG_HOME" || fail "cannot create $XDG_CONFIG_HOME"
    unset WAYLAND_DISPLAY
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
}

e2e_display() {
    start_xvfb "$E2E_WORK/xvfb.log" || fail "no X server to run on"
    export DISPLAY=$XVFB_DISPLAY
}

# A failed step may leave Shift or a button held: nothing after it on this server, the next
# step of a script or the window manager, may see it held.
release_input() {
    [[ -n $XVFB_DISPLAY ]] || return 0
    DISPLAY=$XVFB_DISPLAY xdotool keyup shift keyup ctrl keyup alt mouseup 1 mouseup 2 mouseup 3 2>/dev/null
}

e2e_cleanup() {
    local status=$? kept
    release_input
    if ((status != 0)) && [[ -n $E2E_WORK && -n $E2E_OUT ]]; then
        # The traces and logs of a failed run stay for a look.
        kept=$E2E_OUT/$(basename "$0" .sh)-failure
        mkdir -p "$kept" && find "$E2E_WORK" -maxdepth 1 \( -name '*.txt' -o -name '*.log' \) -exec cp -t "$kept" {} +
    fi
    if [[ -n $APP_PID ]]; then
        kill -CONT "$APP_PID" 2>/dev/null
        stop_process "$APP_PID"
        APP_PID=
    fi
    stop_xvfb
    [[ -z $E2E_WORK ]] || rm -rf "$E2E_WORK"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $APP_LOG && -s $APP_LOG ]]; then
        echo "--- output of the program:" >&2
        cat "$APP_LOG" >&2
    fi
    if [[ -n $XVFB_DISPLAY && -n $E2E_OUT ]]; then
        DISPLAY=$XVFB_DISPLAY import -window root "$E2E_OUT/$(basename "$0" .sh)-failure.png" 2>/dev/null
    fi
    exit 1
}

launch() {
    local binary=$1
    shift
    APP_LOG=$E2E_WORK/$(basename "$binary").log
    (cd "$E2E_WORK" && exec "$binary" "$@") >"$APP_LOG" 2>&1 &
    APP_PID=$!
}

main_window() {
    local title=$1 window shown="" w
    window=$(wait_for_window "$APP_PID" "$title" 20)
    case $? in
    0) ;;
    2) fail "the program ended before showing a window named \"$title\"" ;;
    *)
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            shown+=" \"$(xdotool getwindowname "$w")\""
        done
        fail "no window named \"$title\" within 20 s (windows shown:${shown:- none})"
        ;;
    esac
    wait_until_drawn "$window" 10 || fail "the window \"$title\" showed nothing within 10 s"
    echo "$window"
}

# What a program that should have ended is doing: the windows it shows and where its threads are.
describe_program() {
    local pid=$1 w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        echo "    window $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" at $(window_geometry "$w" 2>/dev/null)"
    done
    echo "    state: $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null), waiting in $(cat "/proc/$pid/wchan" 2>/dev/null)"
    if command -v gdb >/dev/null; then
        gdb -p "$pid" -batch -nx -ex 'thread apply all bt' 2>/dev/null | grep -E '^(#|Thread)' | head -n 60
    fi
}

wait_for_exit() {
    local what=$1 expected=${2:-0} status
    wait_until 10 eval '! kill -0 "$APP_PID" 2>/dev/null' ||
        fail "the program was still running 10 s after $what; it shows:
$(describe_program "$APP_PID")"
    wait "$APP_PID"
    status=$?
    APP_PID=
    [[ $status -eq $expected ]] || fail "after $what the program exited with status $status, not $expected"
}

wait_until() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# The view's client area starts below the menu bar and inside the view's two-pixel edge.
view_origin() {
    local geometry x y
    geometry=$(window_geometry "$1") || fail "no geometry of the window $1"
    read -r x y _ _ <<<"$geometry"
    VIEW_X=$((x + 2))
    VIEW_Y=$((y + 19 + 2))
}

screen_part() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage rgb:- 2>/dev/null | md5sum
}

wait_for_part_change() {
    local x=$1 y=$2 width=$3 height=$4 before=$5 seconds=$6
    wait_until "$seconds" eval '[[ $(screen_part "$x" "$y" "$width" "$height") != "$before" ]]'
}

pictures_differ() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ $pixels =~ ^[0-9]+$ ]] || fail "cannot compare $1 with $2: $pixels"
    ((pixels > 0))
}
