#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: a click on each of the four mode buttons
# changes how the list looks, and "Report View" brings the columns back as they were.
#
#   tavrin2_list_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
mkdir -p "$out"

app_pid=
work=$(mktemp -d)
cleanup() {
    [[ -n $app_pid ]] && stop_process "$app_pid"
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb "$work/xvfb.log" || fail "no X server"
export DISPLAY=$XVFB_DISPLAY
export XDG_CONFIG_HOME=$work/config
(cd "$work" && exec "$tavrin2") &
app_pid=$!
window=$(wait_for_window "$app_pid" "Untitled - Tavrin2" 20) || fail "Tavrin2's window did not appear"

# The view's client area starts below the menu bar and inside the view's two-pixel edge; the
# list is at 20,40 to 250,220 of it, the buttons 15 pixels apart from 260 down.
geometry=$(window_geometry "$window") || fail "no geometry of Tavrin2's window"
read -r X Y _ _ <<<"$geometry"
menu_height=19
view_x=$((X + 2))
view_y=$((Y + menu_height + 2))
list_geometry=230x180+$((view_x + 20))+$((view_y + 40))

shot() {
    sleep 0.5
    import -window root "$work/screen.png" || fail "no screenshot"
    convert "$work/screen.png" -crop "$list_geometry" +repage "$out/tavrin2_$1.png"
    convert "$work/screen.png" -crop 600x400+"$X"+"$Y" +repage "$out/tavrin2_window_$1.png"
}

shot report
for mode in large:267 small:282 list:297 report_again:312; do
    name=${mode%%:*}
    y=${mode##*:}
    xdotool mousemove $((view_x + 50)) $((view_y + y)) click 1
    shot "$name"
done

differs() {
    [[ $(compare -metric AE "$out/tavrin2_$1.png" "$out/tavrin2_$2.png" null: 2>&1) != 0 ]]
}
for a in report large small list; do
    for b in report large small list; do
        [[ $a < $b ]] || continue
        differs "$a" "$b" || fail "the $a and $b modes look the same"
    done
done
differs report report_again && fail "Report View did not bring the report back as it was"
echo "PASS: four modes, each its own look"
