#!/bin/bash
# The demo program on a real (virtual) display: its window appears with the right title,
# shows the expected pixels, and the program ends cleanly when asked to close; without a
# display it says so in one line and fails.
#
#   windemo_e2e.sh <windemo-binary> <output-dir>
#
# Leaves <output-dir>/windemo.png (the screenshot).
set -u

readonly TITLE="Window System Demo"
readonly WIDTH=480 HEIGHT=320
readonly NAVY="0,0,128" WHITE="255,255,255"

[[ $# -eq 2 ]] || { echo "usage: $0 <windemo-binary> <output-dir>" >&2; exit 2; }
demo=$1
[[ -x $demo ]] || { echo "FAIL: $demo is not an executable program" >&2; exit 1; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
e2e_session "$2" cc
out=$E2E_OUT

close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"

# ---- without a display: one line, non-zero exit ----
no_display_output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$demo" 2>&1)
status=$?
[[ $status -ne 0 ]] || fail "without a display the program exited with status 0"
[[ $status -ne 124 ]] || fail "without a display the program did not end within 10 s"
lines=$(printf '%s\n' "$no_display_output" | grep -c .)
[[ $lines -eq 1 ]] || fail "without a display the program printed $lines lines, not one: $no_display_output"
echo "ok: without a display: status $status, \"$no_display_output\""

# ---- on a display ----
e2e_display
launch "$demo"
window=$(main_window "$TITLE") || exit 1
name=$(xdotool getwindowname "$window")
[[ $name == "$TITLE" ]] || fail "the window is named \"$name\", not \"$TITLE\""
echo "ok: window $window is named \"$name\""

# Each probe is "x,y,expected"; "!colour" means anything but that colour. The corners of the
# rectangle and the pixels just beyond them check that its right and bottom are exclusive.
probes=(
    "20,20,$NAVY" "120,80,$NAVY" "219,139,$NAVY"
    "19,19,$WHITE" "470,10,$WHITE"
    "220,20,!$NAVY" "20,140,!$NAVY"
)
format=""
for probe in "${probes[@]}"; do
    IFS=, read -r x y _ <<<"$probe"
    format+="%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)] "
done

# The window can be on screen a moment before its first frame is; look again until it is
# right or time is up.
shot="$out/windemo.png"
problems="no screenshot taken"
for ((attempt = 0; attempt < 50; attempt++)); do
    if import -window "$window" "$shot" 2>/dev/null; then
        size=$(convert "$shot" -format '%wx%h' info:)
        read -r -a seen <<<"$(convert "$shot" -format "$format" info:)"
        problems=""
        [[ $size == "${WIDTH}x${HEIGHT}" ]] || problems+=" the client area is $size, not ${WIDTH}x${HEIGHT};"
        for i in "${!probes[@]}"; do
            IFS=, read -r x y r g b <<<"${probes[$i]}"
            expected="$r,$g,$b"
            if [[ $expected == !* ]]; then
                [[ ${seen[$i]:-} != "${expected#!}" ]] || problems+=" ($x,$y) is ${seen[$i]:-?}, it must not be;"
            else
                [[ ${seen[$i]:-} == "$expected" ]] || problems+=" ($x,$y) is ${seen[$i]:-?}, not $expected;"
            fi
        done
        [[ -n $problems ]] || break
    fi
    sleep 0.1
done
[[ -z $problems ]] || fail "the screenshot $shot is wrong:$problems"
echo "ok: the screenshot shows the navy rectangle on white (saved as $shot)"

# ---- closing ----
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before it was asked to close"
"$close_request" "$window" || fail "could not ask the window to close"
wait_for_exit "its window was asked to close"
echo "ok: closing the window ended the program with status 0"
echo "PASS"
