#!/usr/bin/env bash
# Velnor under a Wayland compositor: weston, drawing into a window of a private Xvfb through its
# x11 backend, and Velnor on SDL's Wayland driver with no X display of its own. The window is
# found on the screen by its menu bar; a real Shift-drag on the slider (X input into weston's
# window, which weston hands to its client) marks a range that the text and the channel show;
# a click on File shows the menu and one beside it closes it; the close button of the window's
# title bar ends the program with status 0, and the settings it leaves, if any, parse.
#
#   velnor_wayland_e2e.sh <velnor-binary> <output-dir> <settings_check>
#
# Leaves <output-dir>/velnor-wayland.png (the screen with the range marked).
set -uo pipefail

velnor=$1
check=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
source "$here/velnor_slider.sh"
source "$here/weston_session.sh"
unset E2E_WINDOW_MANAGER
e2e_session "$2" weston
e2e_display
[[ -x $check ]] || fail "$check is not an executable program"

# ---- the compositor ----
socket=wayland-e2e
trap 'e2e_cleanup; stop_weston' EXIT
start_weston "$socket"

# ---- Velnor on it ----
trace=$E2E_WORK/trace.txt
painted() { grep -q "^disp AfxFrameOrView#59648 WM_PAINT" "$trace" 2>/dev/null; }
# Under the sanitizers, what LeakSanitizer finds at exit on Wayland is held by SDL's Wayland
# driver and the libdecor plug-in it loads and unloads, in stacks it cannot name: the leaks
# of the program's own code are checked on X.
launch env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland WINSYS_BACKEND=sdl WINSYS_TRACE="$trace" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$velnor"
wait_until 20 painted || fail "Velnor did not paint its view within 20 s"

wait_until 10 menu_bar_found || fail "no window of Velnor's on the screen within 10 s"
echo "ok: Velnor shows its window under weston, its view at $VIEW_X,$VIEW_Y"

# ---- the range, as on X ----
slider_points
# weston takes the pointer once it has come into its window, from the strip of the screen
# beside it, as a user's mouse comes in; it hands it to a client once it has moved onto its
# surface.
xdotool mousemove 1010 760 sleep 0.1 mousemove "$((RANGE_FROM - 10))" "$THUMB_Y" sleep 0.1
shift_drag
shot=$E2E_OUT/velnor-wayland.png
wait_until 5 range_shown "$shot" || fail "the Shift-drag marked no range under weston"
grep -q "TBM_SETSELEND" "$trace" || fail "the trace holds no selection of the slider"
echo "ok: a Shift-drag marked a range on the slider"

# ---- a menu: shown where the compositor places it, and closed by a click beside it ----
before=$(screen_part 0 0 1000 740)
xdotool mousemove "$((VIEW_X + 8))" "$((VIEW_Y - 14))" sleep 0.1 click 1
wait_for_part_change 0 0 1000 740 "$before" 5 || fail "a click on File showed no menu under weston"
menu_shown=$(screen_part 0 0 1000 740)
xdotool mousemove 990 730 sleep 0.1 click 1
wait_for_part_change 0 0 1000 740 "$menu_shown" 5 || fail "a click beside the File menu did not close it"
kill -0 "$APP_PID" 2>/dev/null || fail "Velnor ended when its File menu was opened"
echo "ok: the File menu opened and closed"

# ---- the title bar's close button, at its right end ----
xdotool mousemove "$((CLIENT_RIGHT - 16))" "$((VIEW_Y - 21 - 12))" sleep 0.1 click 1
wait_for_exit "the close button of its title bar was clicked"
# Nothing was opened or saved, so there may be no settings to keep; what there is must parse.
settings="$XDG_CONFIG_HOME/winsys/registry.reg"
[ ! -e "$settings" ] || "$check" "$settings" || fail "the settings Velnor left do not parse"
echo "PASS: Velnor under weston: shown, a range marked, closed from its title bar (screenshot $shot)"
