#!/usr/bin/env bash
# Tavrin2 on a real X server with a real input method: fcitx5 with its pinyin engine, on a
# session bus of the test's own, set up from nothing in the test's scratch folder. In a list
# label edited in place, "nihao" shows as a composition in the field (a screenshot), Space
# commits 你好 and Enter writes it back to the list; Escape during a composition cancels it,
# and the label keeps its text. On the SDL backend fcitx5 serves SDL through the bus.
#
#   input_method_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" compare fcitx5 dbus-run-session dbus-send xprop
e2e_display

# fcitx5's own folders: its settings (pinyin the input method on from the start, Ctrl+Space to
# switch it off, no hints shown), its data and cache, and a home of its own.
ime_home=$E2E_WORK/fcitx5-home
mkdir -p "$ime_home/config/fcitx5/conf" "$ime_home/data" "$ime_home/cache" || fail "no folder for fcitx5"
cat >"$ime_home/config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
cat >"$ime_home/config/fcitx5/config" <<'EOF'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ActiveByDefault=True
ShareInputState=No
PreeditEnabledByDefault=True
ShowInputMethodInformation=False
ShowFirstInputMethodInformation=False
EOF
# On the spot: the composition is the program's to draw, in its field.
echo "UseOnTheSpot=True" >"$ime_home/config/fcitx5/conf/xim.conf"

ime_log=$E2E_WORK/fcitx5.log
bus_file=$E2E_WORK/bus-address
IME_SESSION_PID=
# fcitx5 runs as the bus session's command: once it ends, dbus-run-session ends the bus.
stop_input_method() {
    [[ -n $IME_SESSION_PID ]] || return 0
    local ime
    for ime in $(pgrep -P "$IME_SESSION_PID" 2>/dev/null); do
        stop_process "$ime"
    done
    stop_process "$IME_SESSION_PID"
    IME_SESSION_PID=
}
trap 'status=$?; stop_input_method; (exit $status); e2e_cleanup' EXIT

HOME=$ime_home XDG_CONFIG_HOME=$ime_home/config XDG_DATA_HOME=$ime_home/data XDG_CACHE_HOME=$ime_home/cache \
    dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1"; exec fcitx5 --disable="$2"' sh "$bus_file" \
    wayland,waylandim,kimpanel,notificationitem,fcitx4frontend,ibusfrontend,clipboard >"$ime_log" 2>&1 &
IME_SESSION_PID=$!

ime_ready() {
    grep -q 'Loaded addon pinyin' "$ime_log" && xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=fcitx'
}
wait_until 60 ime_ready || fail "fcitx5 did not serve pinyin within 60 s: $(cat "$ime_log")"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(cat "$bus_file")
export XMODIFIERS=@im=fcitx

# Whether fcitx5 has an input context of Tavrin2's with the keyboard focus.
ime_focused() {
    dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo \
        2>/dev/null | grep -qE 'program:tavrin2 .*focus:1'
}

trace=$E2E_WORK/trace.txt
WINSYS_TRACE=$trace launch "$tavrin2"
window=$(main_window "Untitled - Tavrin2") || exit 1
view_origin "$window"
list_row() { echo $((VIEW_X + 20 + 1 + 24 + 10)) $((VIEW_Y + 40 + 1 + 18 + $1 * 17 + 8)); }
# The list's first column: the label being edited and the rows around it.
field_geometry=140x60+$((VIEW_X + 20))+$((VIEW_Y + 40 + 18))

click_at() { xdotool mousemove "$1" "$2" click 1; }
trace_has() { grep -qF -- "$1" "$trace"; }
count_in_trace() { grep -cF -- "$1" "$trace"; }
expect_trace() {
    wait_until 10 trace_has "$1" || fail "not in the trace: $1"
}
box_gone() { ! xdotool search --onlyvisible --name "^Tavrin2\$" >/dev/null 2>&1; }

# Edits the label of list row `row`: a click selects it, one more after the double-click time
# begins the edit, and Tavrin2's box saying so is closed. Returns once the edit field has the
# keyboard and the input method knows.
edits=0
edit_label() {
    # shellcheck disable=SC2046
    click_at $(list_row "$1")
    sleep 0.6
    # shellcheck disable=SC2046
    click_at $(list_row "$1")
    wait_for_window "$APP_PID" "Tavrin2" 10 >/dev/null || fail "no box at the start of the edit"
    xdotool key Return
    wait_until 10 box_gone || fail "the box did not close"
    wait_until 10 eval '(($(count_in_trace "Edit#0 WM_SETFOCUS") > edits))' || fail "no edit field took the keyboard"
    edits=$(count_in_trace "Edit#0 WM_SETFOCUS")
    wait_until 20 ime_focused || fail "fcitx5 never had the edit field's keyboard"
}

compositions() { count_in_trace "Edit#0 WM_IME_COMPOSITION wParam=0x"; }
ends() { count_in_trace "Edit#0 WM_IME_ENDCOMPOSITION"; }

edit_label 0
import -window root -crop "$field_geometry" +repage "$E2E_OUT/input_method_before.png" || fail "no screenshot"
xdotool type --delay 60 nihao
# One composition for each letter; then what the field shows is looked at.
wait_until 20 eval '(($(compositions) >= 5))' || fail "no composition of five letters reached the field"
preedit_shown() {
    import -window root -crop "$field_geometry" +repage "$E2E_OUT/input_method_preedit.png" &&
        pictures_differ "$E2E_OUT/input_method_before.png" "$E2E_OUT/input_method_preedit.png"
}
wait_until 10 preedit_shown || fail "the field looks as before while composing"
import -window root "$E2E_OUT/input_method_preedit_screen.png" || fail "no screenshot"
trace_has 'Edit#0 WM_CHAR' && fail "the composition was typed into the field before it was committed"

xdotool key space
expect_trace "Edit#0 WM_CHAR char='你'"
expect_trace "Edit#0 WM_CHAR char='好'"
xdotool key Return
expect_trace 'LVN_ENDLABELEDITA from=0x'
expect_trace 'text="你好"'

# Escape while composing: the input method drops the composition and keeps the key, so the
# label edit goes on; Enter then ends it with the label as it was (the edit began with all of
# it selected: anything typed would have replaced it).
edit_label 1
before=$(ends)
composed=$(compositions)
xdotool type --delay 60 zai
wait_until 20 eval '(($(compositions) >= composed + 3))' || fail "no composition of \"zai\" reached the field"
xdotool key Escape
wait_until 10 eval '(($(ends) > before))' || fail "Escape did not end the composition"
xdotool key Return
expect_trace 'text="Marie"'
grep -qF 'text="在' "$trace" && fail "the cancelled composition was committed"
echo "PASS: pinyin composes in place, commits 你好 to the list, and Escape cancels"
