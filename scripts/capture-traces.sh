#!/bin/bash
# Remakes the trace excerpts of docs/watching-messages.md: each program started on a private
# X server with WINSYS_TRACE and the filter the page shows, worked with real X input by
# xdotool, and the part of its trace that the gesture wrote kept in a file of its own:
#
#   velnor-shift.txt       Velnor's slider: Shift held, the thumb dragged, both released
#   tavrin-timer.txt       Tavrin: a click on the view, two ticks of the timer, a second click
#   tavrin2-label-edit.txt Tavrin2: a list label edited in place, from the second click to Return
#
#   scripts/capture-traces.sh [bin-dir] [out-dir]   (default: build/default/bin, build/default/traces)
#
# Needs Xvfb, xdpyinfo, xdotool and ImageMagick (scripts/setup.sh installs them).
set -u

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$(cd "${1:-$root/build/default/bin}" 2>/dev/null && pwd) || { echo "no folder ${1:-build/default/bin}" >&2; exit 1; }
out=${2:-$root/build/default/traces}
mkdir -p "$out" || exit 1
out=$(cd "$out" && pwd)
# shellcheck source=../tests/e2e/xvfb_session.sh
source "$root/tests/e2e/xvfb_session.sh"

e2e_session "$out"
e2e_display

# start <program> <caption> <filter>: the program running with its trace in the session's
# folder; sets trace and the view's top left corner (VIEW_X, VIEW_Y).
start() {
    local program=$1 caption=$2 filter=$3 window
    trace=$E2E_WORK/$program.txt
    launch env WINSYS_TRACE="$trace" WINSYS_TRACE_FILTER="$filter" "$bin/$program"
    window=$(main_window "$caption") || exit 1
    view_origin "$window"
    sleep 0.5
    mark=$(wc -l <"$trace")
}

# keep <name>: what the trace gained since start, in <out>/<name>.txt; then the program ends.
keep() {
    sleep 0.5
    tail -n +$((mark + 1)) "$trace" >"$out/$1.txt"
    stop_process "$APP_PID"
    APP_PID=
    echo "$out/$1.txt: $(wc -l <"$out/$1.txt") lines"
}

# Velnor: the press and the release of the thumb with Shift held mark the range.
start velnor "Untitled - Velnor" "WM_KEYDOWN,WM_KEYUP,WM_LBUTTONDOWN,WM_LBUTTONUP,TBM_,WM_HSCROLL,WM_PAINT"
thumb_x=$((VIEW_X + 20 + 13))
thumb_y=$((VIEW_Y + 40 + 30))
xdotool mousemove "$thumb_x" "$thumb_y" keydown shift sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $((thumb_x + 60)) "$thumb_y" sleep 0.2 mouseup 1 sleep 0.2 keyup shift
keep velnor-shift

# Tavrin: the click starts the 250 ms timer, each tick steps the bar, the next click stops it.
start tavrin "Untitled - Tavrin" "WM_LBUTTONDOWN,WM_TIMER,class=msctls_progress32"
xdotool mousemove $((VIEW_X + 450)) $((VIEW_Y + 300)) click 1 sleep 0.6 click 1
keep tavrin-timer

# Tavrin2: a click on the selected label begins the edit (the program says so in a box), the
# new text and Return end it, and the program writes it back into the item.
start tavrin2 "Untitled - Tavrin2" "LVN_,LVM_,EN_CHANGE,WM_KILLFOCUS"
row_x=$((VIEW_X + 20 + 1 + 24 + 10))
row_y=$((VIEW_Y + 40 + 1 + 18 + 8))
xdotool mousemove "$row_x" "$row_y" click 1 sleep 1 click 1
wait_for_window "$APP_PID" "Tavrin2" 10 >/dev/null || fail "Tavrin2 did not say the edit began"
xdotool key Return
sleep 0.5
xdotool type --delay 20 "Jack"
xdotool key Return
keep tavrin2-label-edit
