#!/usr/bin/env bash
# Tavrin2 on a real X server with real X input: a click on each of the four mode buttons
# changes how the list looks, and "Report View" brings the columns back as they were.
#
#   tavrin2_list_e2e.sh <tavrin2-binary> <output-dir>
set -uo pipefail

tavrin2=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2" compare
e2e_display

launch "$tavrin2"
window=$(main_window "Untitled - Tavrin2") || exit 1
view_origin "$window"
# The list is at 20,40 to 250,220 of the view, the buttons 15 pixels apart from 260 down.
list=(230 180 "$((VIEW_X + 20))" "$((VIEW_Y + 40))")

# The list as it is now, kept as <output-dir>/tavrin2_<name>.png.
keep() {
    import -window root -crop "${list[0]}x${list[1]}+${list[2]}+${list[3]}" +repage "$E2E_OUT/tavrin2_$1.png" ||
        fail "no screenshot"
}
# Whether the list shows something else than the kept picture.
differs() {
    pictures_differ "$E2E_OUT/tavrin2_$1.png" "$E2E_OUT/tavrin2_$2.png"
}

keep report
previous=report
for mode in large:267 small:282 list:297; do
    name=${mode%%:*}
    xdotool mousemove $((VIEW_X + 50)) $((VIEW_Y + ${mode##*:})) click 1
    wait_until 5 eval 'keep "$name"; differs "$previous" "$name"' || fail "the list did not change under the button of the $name mode"
    previous=$name
done
for a in report large small list; do
    for b in report large small list; do
        [[ $a < $b ]] || continue
        differs "$a" "$b" || fail "the $a and $b modes look the same"
    done
done
xdotool mousemove $((VIEW_X + 50)) $((VIEW_Y + 312)) click 1
wait_until 5 eval 'keep report_again; ! differs report report_again' ||
    fail "Report View did not bring the report back as it was"
import -window root -crop 600x400+"$((VIEW_X - 2))"+"$((VIEW_Y - 21))" +repage "$E2E_OUT/tavrin2_window_list.png"
echo "PASS: four modes, each its own look"
