#!/bin/bash
# The three programs on a real (virtual) display, started as a user starts them: each shows
# its caption, opens its File menu under a real mouse click and quits from File > Exit with
# status 0; started on a file, it shows the file's name and keeps the file in its recent-file
# list when its window is closed, and when SIGTERM or SIGHUP ends it (but under nohup a SIGHUP
# leaves it running). Without a display each says so in one line and fails.
#
#   programs_e2e.sh <bin-dir> <output-dir> [program...]     (default: tavrin tavrin2 velnor)
#
# Leaves <output-dir>/<program>-menu.png (the program with its File menu open).
set -u

[[ $# -ge 2 ]] || { echo "usage: $0 <bin-dir> <output-dir> [program...]" >&2; exit 2; }
bin=$(cd "$1" 2>/dev/null && pwd) || { echo "FAIL: no folder $1" >&2; exit 1; }
out_arg=$2
shift 2
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=(tavrin tavrin2 velnor)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
e2e_session "$out_arg" cc
out=$E2E_OUT

close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"

# The visible windows of the program other than `main`: its open menus.
popups_of() {
    local main=$1 w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [[ $w == "$main" ]] || echo "$w"
    done
}

e2e_display

for program in "${programs[@]}"; do
    name=$(app_name "$program") || fail "unknown program $program"
    binary="$bin/$program"
    [[ -x $binary ]] || fail "$binary is not an executable program"
    # Settings of the program's own.
    export XDG_CONFIG_HOME="$E2E_WORK/$program-config"
    work=$E2E_WORK

    # ---- without a display: one line, non-zero exit ----
    no_display_output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$binary" 2>&1)
    status=$?
    [[ $status -ne 0 && $status -ne 124 ]] || fail "$program without a display: status $status"
    lines=$(printf '%s\n' "$no_display_output" | grep -c .)
    [[ $lines -eq 1 ]] || fail "$program without a display printed $lines lines, not one: $no_display_output"
    echo "ok: $program without a display: status $status, \"$no_display_output\""

    # ---- started with no argument: the caption, the File menu, Exit ----
    caption="Untitled - $name"
    launch "$binary"
    window=$(main_window "$caption") || exit 1
    shown=$(xdotool getwindowname "$window")
    [[ $shown == "$caption" ]] || fail "$program's window is named \"$shown\", not \"$caption\""
    echo "ok: $program shows \"$shown\""

    # The File menu is the first item of the menu bar, at the top left of the window's content.
    xdotool mousemove --window "$window" 16 10 click 1 || fail "cannot click $program's File menu"
    popup=
    for ((i = 0; i < 100; i++)); do
        popup=$(popups_of "$window" | head -n 1)
        [[ -z $popup ]] || break
        sleep 0.05
    done
    [[ -n $popup ]] || fail "$program's File menu did not open under the click"
    wait_until_drawn "$popup" 10 || fail "$program's File menu showed nothing within 10 s"
    read -r wx wy ww wh <<<"$(window_geometry "$window")"
    read -r px py pw ph <<<"$(window_geometry "$popup")"
    # The screenshot holds the window and its open menu: they are separate windows on the screen.
    left=$((wx < px ? wx : px))
    top=$((wy < py ? wy : py))
    right=$((wx + ww > px + pw ? wx + ww : px + pw))
    bottom=$((wy + wh > py + ph ? wy + wh : py + ph))
    shot="$out/$program-menu.png"
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$shot" ||
        fail "cannot take the screenshot of $program"
    echo "ok: $program's File menu is open (saved as $shot)"

    # Exit is the menu's last item.
    xdotool mousemove --window "$popup" 24 $((ph - 10)) click 1 || fail "cannot click $program's Exit"
    wait_for_exit "File > Exit was chosen"
    echo "ok: File > Exit ended $program with status 0"

    # ---- started on a file: its name in the caption, its path kept at exit ----
    printf 'some words\n' >"$work/notes.txt"
    launch "$binary" notes.txt
    window=$(main_window "notes.txt - $name") || exit 1
    echo "ok: $program started on a file shows \"$(xdotool getwindowname "$window")\""
    "$close_request" "$window" || fail "could not ask $program's window to close"
    wait_for_exit "its window was asked to close"
    settings="$XDG_CONFIG_HOME/winsys/registry.reg"
    grep -qF "\"File1\"=\"$work/notes.txt\"" "$settings" 2>/dev/null ||
        fail "$program did not keep $work/notes.txt as its first recent file in $settings"
    [[ $(cat "$work/notes.txt") == "some words" ]] || fail "$program changed the file it was started on"
    echo "ok: $program kept the file as its first recent file and left it as it was"

    # ---- ended by SIGTERM, as a desktop session ends its programs, or by SIGHUP, as a closed
    # terminal or a logout does: cleanly, the file kept ----
    for signal in TERM HUP; do
        rm -f "$settings"
        launch "$binary" notes.txt
        window=$(main_window "notes.txt - $name") || exit 1
        kill -"$signal" "$APP_PID"
        wait_for_exit "SIG$signal"
        grep -qF "\"File1\"=\"$work/notes.txt\"" "$settings" 2>/dev/null ||
            fail "$program ended by SIG$signal did not keep $work/notes.txt as its first recent file"
        echo "ok: SIG$signal ended $program with status 0, and it kept its recent file"
    done

    # ---- started under nohup: a hangup is ignored, as asked, and the program goes on ----
    launch nohup "$binary" notes.txt
    window=$(main_window "notes.txt - $name") || exit 1
    kill -HUP "$APP_PID"
    xdotool mousemove --window "$window" 16 10 click 1 || fail "cannot click $program's File menu after SIGHUP"
    wait_until 5 eval '[[ -n $(popups_of "$window") ]]' || fail "$program under nohup did not go on after SIGHUP"
    kill -TERM "$APP_PID"
    wait_for_exit "SIGTERM under nohup"
    echo "ok: $program under nohup went on after SIGHUP, and SIGTERM ended it"
done
echo "PASS"
