#!/usr/bin/env bash
# Velnor takes a whole Shift-gesture that piled up while it was busy: the program is stopped
# (SIGSTOP), the gesture is sent with real X input, and only then is it let go on (SIGCONT), so
# that every event of the gesture reaches it in one batch. Each mouse message must carry the
# Shift state of its own moment, for the four orders of Shift and the button:
#
#   Shift down, press, move, release, Shift up   range from the press to the release
#   Shift down, press, move, Shift up, release   nothing reported (the anchor moves)
#   press, Shift down, move, release, Shift up   range from the old anchor (0) to the release
#   press, Shift down, move, Shift up, release   nothing reported
#
# What the program did is read from its message trace (WINSYS_TRACE).
#
#   velnor_queued_gesture_e2e.sh <velnor-binary> <output-dir> [rounds]
set -uo pipefail

velnor=$1
rounds=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
e2e_session "$2"
e2e_display

trace=$E2E_WORK/trace.txt
# How many lines of the trace match.
count() { grep -c -- "$1" "$trace" 2>/dev/null; }
# Waits until the trace has more than $2 lines matching $1; at most 10 s.
wait_for_trace() {
    local pattern=$1 count=$2
    wait_until 10 eval '(($(count "$pattern") > count))'
}

# The trace lines of the slider's button messages and selection after line $1.
after() { tail -n "+$(($1 + 1))" "$trace"; }

orders=("shift press move release unshift" "shift press move unshift release"
        "press shift move release unshift" "press shift move unshift release")
for ((round = 1; round <= rounds; round++)); do
    for order in "${orders[@]}"; do
        rm -f "$trace"
        WINSYS_TRACE=$trace launch "$velnor"
        window=$(main_window "Untitled - Velnor") || exit 1
        view_origin "$window"
        # The slider's thumb, at 0 to begin with; the slider is at 20,40 of the view.
        thumb_y=$((VIEW_Y + 40 + 30))
        at0=$((VIEW_X + 20 + 13))
        from=$((at0 + 80))
        to=$((at0 + 200))

        # A plain drag first, so that the press of the gesture is not where the anchor is.
        # A release is taken in whole once the slider has told the view the drag ended.
        ends=$(count "TB_ENDTRACK")
        xdotool mousemove "$at0" "$thumb_y" mousedown 1 mousemove "$from" "$thumb_y" mouseup 1
        wait_for_trace "TB_ENDTRACK" "$ends" || fail "the plain drag did not arrive"
        mark=$(wc -l <"$trace")
        ends=$(count "TB_ENDTRACK")

        kill -STOP "$APP_PID"
        xdotool mousemove "$from" "$thumb_y"
        for step in $order; do
            # At a person's pace: a window manager that takes the press to focus the window
            # hands it on later, with the keys held by then, if the next key comes first.
            sleep 0.05
            case $step in
            shift) xdotool keydown shift ;;
            unshift) xdotool keyup shift ;;
            press) xdotool mousedown 1 ;;
            move) xdotool mousemove "$((from + 60))" "$thumb_y" mousemove "$to" "$thumb_y" ;;
            release) xdotool mouseup 1 ;;
            esac
        done
        kill -CONT "$APP_PID"
        wait_for_trace "TB_ENDTRACK" "$ends" || fail "[$order] the gesture did not arrive"

        press=$(after "$mark" | grep -m1 "disp msctls_trackbar32.* WM_LBUTTONDOWN")
        release=$(after "$mark" | grep -m1 "disp msctls_trackbar32.* WM_LBUTTONUP")
        start=$(after "$mark" | grep -m1 "TBM_SETSELSTART" | sed -n 's/.*start=\(-\?[0-9]*\).*/\1/p')
        end=$(after "$mark" | grep -m1 "TBM_SETSELEND" | sed -n 's/.*end=\(-\?[0-9]*\).*/\1/p')
        [[ $order == shift* ]] && want_press=yes || want_press=no
        [[ $order == *"release unshift" ]] && want_release=yes || want_release=no
        [[ $press == *MK_SHIFT* ]] && got_press=yes || got_press=no
        [[ $release == *MK_SHIFT* ]] && got_release=yes || got_release=no
        [[ $got_press == "$want_press" ]] || fail "[$order] Shift at the press: $got_press ($press)"
        [[ $got_release == "$want_release" ]] || fail "[$order] Shift at the release: $got_release ($release)"
        case $order in
        "shift press move release unshift")
            [[ -n $start && $start -gt 0 && $end -gt $start ]] || fail "[$order] range '$start'-'$end', not press to release" ;;
        "press shift move release unshift")
            [[ $start == 0 && -n $end && $end -gt 0 ]] || fail "[$order] range '$start'-'$end', not 0 to the release" ;;
        *)
            [[ -z $start && -z $end ]] || fail "[$order] a range '$start'-'$end' was reported" ;;
        esac
        echo "round $round [$order]: press shift=$got_press release shift=$got_release range='${start}-${end}'"
        stop_process "$APP_PID"
        APP_PID=
    done
done
echo "PASS: $rounds round(s) of the four gestures queued while Velnor was stopped"
