# Sourced by the end-to-end tests under a Wayland compositor: weston, drawing into a window of the
# test's private Xvfb through its x11 backend, so that X input into weston's window (XTEST) is
# what weston hands to its clients, and a screenshot of the X screen shows what weston shows.
#
#   start_weston <socket>   starts weston on XVFB_DISPLAY with a plain desktop (one colour, no
#                           panel), 1000x740, its socket in a runtime folder of the test's own;
#                           sets WESTON_PID and XDG_RUNTIME_DIR and returns once the desktop is
#                           on the screen; fails the test when it is not within 20 s
#   stop_weston             ends it (safe to call more than once)

WESTON_PID=

start_weston() {
    local socket=$1
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" || fail "cannot create $XDG_RUNTIME_DIR"
    cat >"$E2E_WORK/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff305070
INI
    weston --backend=x11-backend.so --socket="$socket" --width=1000 --height=740 \
        --config="$E2E_WORK/weston.ini" >"$E2E_WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    # Its desktop is up once its output shows something other than black in the middle.
    wait_until 20 weston_desktop_shown || fail "weston showed no desktop within 20 s: $(cat "$E2E_WORK/weston.log")"
}

weston_desktop_shown() {
    import -window root "$E2E_WORK/desktop.png" 2>/dev/null && [[ $(pixel "$E2E_WORK/desktop.png" 500 400) != "0,0,0" ]]
}

stop_weston() {
    [[ -z $WESTON_PID ]] || stop_process "$WESTON_PID"
    WESTON_PID=
}

# menu_bar_found: whether a program's window is on the screen, found by its menu bar, a long line
# of the button face's grey at the top of the window's content: the box around the runs of that
# grey 51 pixels long or longer starts there. Sets VIEW_X and VIEW_Y (where a view's client area
# starts, below the bar and inside its two-pixel edge) and CLIENT_RIGHT (the content's right end).
menu_bar_found() {
    local box
    import -window root "$E2E_WORK/screen.png" 2>/dev/null || return 1
    box=$(convert "$E2E_WORK/screen.png" -fill black +opaque 'rgb(192,192,192)' -fill white -opaque 'rgb(192,192,192)' \
        -morphology Open Rectangle:51x1 -format '%@' info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ((BASH_REMATCH[1] > 300 && BASH_REMATCH[2] > 100)) || return 1
    VIEW_X=$((BASH_REMATCH[3] + 2))
    VIEW_Y=$((BASH_REMATCH[4] + 19 + 2))
    CLIENT_RIGHT=$((BASH_REMATCH[3] + BASH_REMATCH[1]))
}
