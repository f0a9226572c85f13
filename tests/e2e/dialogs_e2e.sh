#!/usr/bin/env bash
# Velnor's dialogs and message boxes as a window manager sees them, and the keyboard after
# menus and dialogs close: the About box, a message box and the Save As dialog are dialogs
# (window type, transient for the main window, modal, neither minimise nor maximise), and once
# each of them or a menu closes the main window has the X keyboard focus again, so that the
# next keys reach the program.
#
#   dialogs_e2e.sh <velnor-binary> <output-dir>
#
# Leaves <output-dir>/velnor-about.png and velnor-message.png (the boxes over the main window).
set -uo pipefail

[[ $# -eq 2 ]] || { echo "usage: $0 <velnor-binary> <output-dir>" >&2; exit 2; }
velnor=$1
[[ -x $velnor ]] || { echo "FAIL: $velnor is not an executable program" >&2; exit 1; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
e2e_session "$2" xprop
e2e_display
out=$E2E_OUT

# The recent-file list names a file that is not there: opening it brings up a message box.
mkdir -p "$XDG_CONFIG_HOME/winsys" || fail "cannot create $XDG_CONFIG_HOME/winsys"
cat >"$XDG_CONFIG_HOME/winsys/registry.reg" <<EOF
winsys settings 1

[HKEY_CURRENT_USER\\Software\\Local Applications\\Velnor\\Recent File List]
"File1"="$E2E_WORK/gone.txt"
EOF
launch "$velnor"
main=$(main_window "Untitled - Velnor") || exit 1

# The window that has the X keyboard focus, as a decimal id.
focused() {
    xdotool getwindowfocus 2>/dev/null
}

# expect_focus <what>: the main window has the X focus again within 5 s.
expect_focus() {
    local what=$1 i
    for ((i = 0; i < 100; i++)); do
        [[ $(focused) == "$main" ]] && return 0
        sleep 0.05
    done
    fail "after $what the X focus is on $(focused), not on the main window $main"
}

# wait_for_dialog <title>: prints the id of the shown dialog of that title, drawn.
wait_for_dialog() {
    local title=$1 window
    window=$(wait_for_window "$APP_PID" "$title" 10) || fail "no window \"$title\" appeared"
    wait_until_drawn "$window" 10 || fail "\"$title\" showed nothing within 10 s"
    echo "$window"
}

# The atom names of a property of a window, one a line.
atoms() {
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ' ' | tr ',' '\n'
}

# expect_dialog <window> <title>: what the window manager is told about a modal dialog.
expect_dialog() {
    local window=$1 title=$2 transient functions
    atoms "$window" _NET_WM_WINDOW_TYPE | grep -qx _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "\"$title\" is not of the dialog window type: $(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
    transient=$(xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    [[ -n $transient && $((transient)) -eq $main ]] || fail "\"$title\" is transient for \"$transient\", not the main window"
    atoms "$window" _NET_WM_STATE | grep -qx _NET_WM_STATE_MODAL ||
        fail "\"$title\" is not modal: $(xprop -id "$window" _NET_WM_STATE)"
    # The Motif hints' second field is the functions offered: 0x24, moving and closing (with
    # 0x2 for resizing where the dialog can be resized); no minimise (0x8) or maximise (0x10).
    functions=$(xprop -id "$window" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *[^,]*, *\([^,]*\),.*/\1/p')
    [[ -n $functions && $((functions & 0x18)) -eq 0 && $((functions & 0x24)) -eq 0x24 ]] ||
        fail "\"$title\" offers the functions \"$functions\", not just moving and closing"
    if [[ -n ${E2E_WINDOW_MANAGER:-} ]]; then
        # The window manager's own word on what the dialog may do.
        if atoms "$window" _NET_WM_ALLOWED_ACTIONS | grep -q '^_NET_WM_ACTION_MAXIMIZE'; then
            fail "$E2E_WINDOW_MANAGER lets \"$title\" be maximised: $(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
        fi
    fi
    echo "ok: \"$title\" is a modal dialog for the main window, offering no minimise or maximise"
}

# shot <window> <file>: the main window with the dialog over it, with their frames.
shot() {
    local X Y WIDTH HEIGHT left top right bottom
    read -r X Y WIDTH HEIGHT <<<"$(window_geometry "$main")"
    left=$((X - 8)) top=$((Y - 28)) right=$((X + WIDTH + 8)) bottom=$((Y + HEIGHT + 8))
    read -r X Y WIDTH HEIGHT <<<"$(window_geometry "$1")"
    ((X - 8 < left)) && left=$((X - 8))
    ((Y - 28 < top)) && top=$((Y - 28))
    ((X + WIDTH + 8 > right)) && right=$((X + WIDTH + 8))
    ((Y + HEIGHT + 8 > bottom)) && bottom=$((Y + HEIGHT + 8))
    ((left < 0)) && left=0
    ((top < 0)) && top=0
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$2" ||
        fail "cannot take the screenshot $2"
}

# ---- a menu: File, Right, Right, Escape, Escape ----
expect_focus "the start"
xdotool mousemove --window "$main" 16 10 click 1 || fail "cannot click the File menu"
for ((i = 0; i < 100; i++)); do
    popup=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$main" | head -n 1)
    [[ -z $popup ]] || break
    sleep 0.05
done
[[ -n $popup ]] || fail "the File menu did not open"
xdotool key Right Right Escape Escape
expect_focus "a menu closed"
echo "ok: after a menu closed the main window has the keyboard again"

# ---- the About box, opened and closed with the keyboard alone ----
xdotool key alt+h Return
about=$(wait_for_dialog "About Velnor") || exit 1
expect_dialog "$about" "About Velnor"
shot "$about" "$out/velnor-about.png"
xdotool key Return
expect_focus "the About box closed"
echo "ok: the keys reached the program, and after the About box closed the main window has them again"

# ---- a message box: the recent file that is not there ----
xdotool key alt+f 1
box=$(wait_for_dialog "Velnor") || exit 1
expect_dialog "$box" "the message box"
shot "$box" "$out/velnor-message.png"
xdotool key Return
expect_focus "the message box closed"
echo "ok: after the message box closed the main window has the keyboard again"

# ---- the Save As dialog ----
xdotool key alt+f a
save=$(wait_for_dialog "Save As") || exit 1
expect_dialog "$save" "Save As"
xdotool key Escape
expect_focus "the Save As dialog closed"
echo "ok: after the Save As dialog closed the main window has the keyboard again"

# ---- the end: File > Exit from the keyboard ----
xdotool key alt+f x
wait_for_exit "File > Exit"
echo "PASS: dialogs a window manager understands, and the keyboard back after each (screenshots in $out)"
