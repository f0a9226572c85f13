#!/usr/bin/env bash
# The programs on the Wayland backend under weston, with no X display of their own (Tavrin on the
# backend chosen by default, the others by WINSYS_BACKEND=wayland): each shows its window; a key
# held in Tavrin's edit field repeats, and text goes through the clipboard into it and out of it
# again (wl-copy, wl-paste); the wheel turns over Velnor's view; Velnor's About box
# opens and closes by the keyboard; its File menu opens by mouse right under its bar item, a
# click on the desktop closes it, and File > Exit, chosen with the keyboard in the open menu, ends
# it with status 0; the compositor killed under Velnor ends it with status 1 and one line on stderr.
#
#   wayland_backend_e2e.sh <bin-dir> <output-dir>
#
# Leaves <output-dir>/wayland-<program>.png (each program's window), wayland-velnor-about.png (the
# About box) and wayland-velnor-menu.png (the File menu open).
set -uo pipefail

[[ $# -eq 2 ]] || { echo "usage: $0 <bin-dir> <output-dir>" >&2; exit 2; }
bin=$(cd "$1" 2>/dev/null && pwd) || { echo "FAIL: no folder $1" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
source "$here/velnor_slider.sh"
source "$here/weston_session.sh"
unset E2E_WINDOW_MANAGER
e2e_session "$2" weston wl-copy wl-paste
e2e_display
socket=wayland-backend-e2e
trap 'e2e_cleanup; stop_weston' EXIT
start_weston "$socket"

trace=$E2E_WORK/trace.txt

# start_on_wayland <program> [backend]: the backend chosen by WINSYS_BACKEND, or by default
# when it is "-" (WAYLAND_DISPLAY set and DISPLAY not).
start_on_wayland() {
    local choice=(WINSYS_BACKEND=wayland)
    [[ ${2:-} != - ]] || choice=(-u WINSYS_BACKEND)
    launch env -u DISPLAY "${choice[@]}" WAYLAND_DISPLAY="$socket" WINSYS_TRACE="$trace" "$bin/$1"
    wait_until 20 menu_bar_found || fail "no window of $1's on the screen within 20 s"
    [[ -e /proc/$APP_PID/maps ]] && grep -q libwinsys-wayland "/proc/$APP_PID/maps" ||
        fail "$1 does not run on the Wayland backend"
}

# Tavrin's edit field, clicked into, and a letter held there: the compositor sends one press,
# the backend repeats it, each repeat a key-down marked as one and a character.
held_key_repeats() {
    local from
    from=$(wc -l <"$trace")
    xdotool mousemove 1010 760 sleep 0.1 mousemove "$((VIEW_X + 100))" "$((VIEW_Y + 100))" sleep 0.1 \
        mousemove "$((VIEW_X + 40))" "$((VIEW_Y + 215))" click 1
    wait_until 10 eval 'grep -aq "Edit#103 WM_SETFOCUS" "$trace"' ||
        fail "Tavrin's edit field did not take the keyboard"
    xdotool keydown a
    repeated() {
        local since
        since=$(tail -n +"$((from + 1))" "$trace")
        (($(grep -ac "^disp Edit#103 WM_KEYDOWN vk='A' .*flags=previous-down" <<<"$since") >= 4)) &&
            (($(grep -ac "^disp Edit#103 WM_CHAR char='a'" <<<"$since") >= 5))
    }
    wait_until 10 repeated || {
        xdotool keyup a
        fail "a held key did not repeat in Tavrin's edit field: $(grep -a Edit#103 "$trace" | tail -n 5)"
    }
    xdotool keyup a
    echo "ok: a key held in Tavrin's edit field repeats"
}

# The clipboard both ways, through the seat's selection: text another program (wl-copy) holds is
# pasted into Tavrin's edit field, then copied from it, and another program (wl-paste) reads it.
clipboard_round_trip() {
    local holder from
    WAYLAND_DISPLAY=$socket wl-copy --foreground 37 </dev/null >/dev/null 2>&1 &
    holder=$!
    wait_until 10 eval '[[ $(WAYLAND_DISPLAY=$socket timeout 5 wl-paste --no-newline 2>/dev/null) == 37 ]]' ||
        fail "wl-copy did not take the selection"
    # wl-paste takes the keyboard for a moment with a surface of its own under the pointer: the
    # pointer comes back onto the field before the click that gives Tavrin the keyboard again.
    from=$(wc -l <"$trace")
    xdotool mousemove "$((VIEW_X + 100))" "$((VIEW_Y + 100))" sleep 0.1 mousemove "$((VIEW_X + 40))" \
        "$((VIEW_Y + 215))" sleep 0.1 click 1
    wait_until 10 eval 'tail -n +"$((from + 1))" "$trace" | grep -aq "Edit#103 WM_SETFOCUS"' ||
        fail "Tavrin's edit field did not take the keyboard back"
    xdotool key End shift+Home ctrl+v
    wait_until 10 eval 'tail -n +"$((from + 1))" "$trace" | grep -aq "WM_COMMAND id=103 code=EN_CHANGE"' ||
        fail "nothing was pasted into Tavrin's edit field"
    xdotool key End shift+Home ctrl+c
    # wl-copy ends once Tavrin has taken the selection from it.
    wait_until 10 eval '! kill -0 "$holder" 2>/dev/null' || fail "Tavrin's copy did not take the selection"
    wait "$holder"
    [[ $(WAYLAND_DISPLAY=$socket timeout 5 wl-paste --no-newline 2>&1) == 37 ]] ||
        fail "the text pasted into Tavrin's edit field did not come back from its copy: $(WAYLAND_DISPLAY=$socket timeout 5 wl-paste 2>&1)"
    echo "ok: the clipboard: pasted into Tavrin from another program, and copied from Tavrin to another"
}

# ---- each program shows its window; Tavrin's backend is the one chosen by default ----
for program in tavrin tavrin2 velnor; do
    start_on_wayland "$program" "$([[ $program == tavrin ]] && echo -)"
    cp "$E2E_WORK/screen.png" "$E2E_OUT/wayland-$program.png"
    if [[ $program == tavrin ]]; then
        held_key_repeats
        clipboard_round_trip
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "$program ended after showing its window"
    kill -TERM "$APP_PID"
    wait_for_exit "SIGTERM"
    # The window has gone from the screen before the next program's is looked for.
    wait_until 10 eval '! menu_bar_found' || fail "$program's window stayed on the screen after it ended"
    echo "ok: $program shows its window on the Wayland backend (wayland-$program.png)"
done

# ---- Velnor's File menu, by mouse, under its bar item ----
start_on_wayland velnor
bar_left=$((VIEW_X - 2)) bar_bottom=$((VIEW_Y - 2))
# Inside the menu's left edge, a little below the bar: the view's white until the menu covers it.
probe_x=$((bar_left + 4)) probe_y=$((bar_bottom + 30))
[[ $(pixel "$E2E_WORK/screen.png" "$probe_x" "$probe_y") == "255,255,255" ]] ||
    fail "the view is not white under the File item before the menu opens"
# weston hands the pointer to a client once it has come into its window from outside and moved
# onto the client's surface.
xdotool mousemove 1010 760 sleep 0.1 mousemove "$((VIEW_X + 100))" "$((VIEW_Y + 100))" sleep 0.1
# The wheel, a click down and one up over the view: weston's axis, ten units a click.
from=$(wc -l <"$trace")
xdotool click 5 sleep 0.1 click 4
wheeled() {
    local since
    since=$(tail -n +"$((from + 1))" "$trace")
    grep -aq "^disp AfxFrameOrView#59648 WM_MOUSEWHEEL delta=-120 " <<<"$since" &&
        grep -aq "^disp AfxFrameOrView#59648 WM_MOUSEWHEEL delta=120 " <<<"$since"
}
wait_until 10 wheeled || fail "the wheel over Velnor's view did not come as a click down and a click up"
echo "ok: the wheel turns a click down and a click up"

# Help > About by the keyboard: the box is a toplevel of its own, whose parent is Velnor's, and
# the compositor's activation of it reaches the window system; Return closes it.
from=$(wc -l <"$trace")
xdotool key alt+h sleep 0.2 key a
about_active() {
    tail -n +"$((from + 1))" "$trace" | grep -aq '^send #32770 "About Velnor" WM_ACTIVATE state=WA_ACTIVE'
}
wait_until 10 about_active || fail "Help > About showed no active About box"
import -window root "$E2E_OUT/wayland-velnor-about.png" 2>/dev/null
xdotool key Return
about_gone() { tail -n +"$((from + 1))" "$trace" | grep -aq '^send #32770 "About Velnor" WM_DESTROY'; }
wait_until 10 about_gone || fail "Return did not close the About box"
echo "ok: the About box opened as a window of its own, active, and Return closed it (wayland-velnor-about.png)"
xdotool mousemove "$((VIEW_X + 8))" "$((VIEW_Y - 14))" sleep 0.1 click 1
menu_under_item() {
    import -window root "$E2E_WORK/menu.png" 2>/dev/null &&
        [[ $(pixel "$E2E_WORK/menu.png" "$probe_x" "$probe_y") == "192,192,192" ]]
}
wait_until 10 menu_under_item || fail "a click on File showed no menu right under the File item"
cp "$E2E_WORK/menu.png" "$E2E_OUT/wayland-velnor-menu.png"
# Left of the item the desktop shows still: the menu opened where the item is, not elsewhere.
[[ $(pixel "$E2E_WORK/menu.png" "$((bar_left - 5))" "$probe_y") == "48,80,112" ]] ||
    fail "the menu covers the desktop left of the window"
echo "ok: the File menu opened under its item (wayland-velnor-menu.png)"

# A click on the desktop ends the menu: the compositor ends the pop-up's grab, and the program
# takes that as the click outside it that it was.
xdotool mousemove 900 700 sleep 0.1 click 1
menu_closed() {
    import -window root "$E2E_WORK/menu.png" 2>/dev/null &&
        [[ $(pixel "$E2E_WORK/menu.png" "$probe_x" "$probe_y") == "255,255,255" ]]
}
wait_until 10 menu_closed || fail "a click on the desktop did not close the File menu"
kill -0 "$APP_PID" 2>/dev/null || fail "Velnor ended when a click closed its File menu"
echo "ok: a click on the desktop closed the File menu"

# Open again, and up from the first item, which wraps to the last: Exit.
xdotool mousemove "$((VIEW_X + 8))" "$((VIEW_Y - 14))" sleep 0.1 click 1
wait_until 10 menu_under_item || fail "a second click on File showed no menu"
xdotool key Up sleep 0.1 key Return
wait_for_exit "File > Exit was chosen"
echo "ok: File > Exit ended Velnor with status 0"

# ---- the compositor lost under the program ----
start_on_wayland velnor
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
WESTON_PID=
log=$APP_LOG
wait_for_exit "the compositor went away" 1
lines=$(wc -l <"$log")
grep -q "^lost the connection to the display $socket; the program ends$" "$log" && ((lines == 1)) ||
    fail "after the compositor went away the program wrote, not one line about it: $(cat "$log")"
echo "PASS: the programs on the Wayland backend under weston: shown, a key repeated, the wheel, the File menu" \
    "under its item, closed by a click outside, Exit, the compositor's loss"
