#!/bin/bash
# The demo program on a real (virtual) display: its window appears with the right title,
# shows the expected pixels, and the program ends cleanly when asked to close; without a
# display it says so in one line and fails.
#
#   windemo_e2e.sh <windemo-binary> <output-dir>
#
# Leaves <output-dir>/windemo.png (the screenshot) and the logs of the run there.
set -u

readonly TITLE="Window System Demo"
readonly WIDTH=480 HEIGHT=320
readonly NAVY="0,0,128" WHITE="255,255,255"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -eq 2 ]] || { echo "usage: $0 <windemo-binary> <output-dir>" >&2; exit 2; }
demo=$1
out=$2
[[ -x $demo ]] || fail "$demo is not an executable program"
mkdir -p "$out" || fail "cannot create $out"
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is needed (Debian packages xdotool, imagemagick)"
done
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"

demo_pid=
cleanup() {
    [[ -z $demo_pid ]] || stop_process "$demo_pid"
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 1' INT TERM

demo_log="$out/windemo.log"
show_demo_log() {
    echo "--- output of $demo:" >&2
    cat "$demo_log" >&2
}

close_request="$out/close_request"
build_close_request "$close_request" "$out/close_request.log" ||
    fail "cannot build the close-request helper (see $out/close_request.log)"

# ---- without a display: one line, non-zero exit ----
no_display_output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$demo" 2>&1)
status=$?
[[ $status -ne 0 ]] || fail "without a display the program exited with status 0"
[[ $status -ne 124 ]] || fail "without a display the program did not end within 10 s"
lines=$(printf '%s\n' "$no_display_output" | grep -c .)
[[ $lines -eq 1 ]] || fail "without a display the program printed $lines lines, not one: $no_display_output"
echo "ok: without a display: status $status, \"$no_display_output\""

# ---- on a display ----
start_xvfb "$out/xvfb.log" || fail "no X server to run on"
export DISPLAY=$XVFB_DISPLAY
unset WAYLAND_DISPLAY

"$demo" >"$demo_log" 2>&1 &
demo_pid=$!

window=$(wait_for_window "$demo_pid" "$TITLE" 20)
case $? in
0) ;;
2)
    show_demo_log
    fail "the program ended before showing its window"
    ;;
*)
    shown=""
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        shown+=" \"$(xdotool getwindowname "$w")\""
    done
    show_demo_log
    fail "no window named \"$TITLE\" within 20 s (windows shown:${shown:- none})"
    ;;
esac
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
    if import -window "$window" "$shot" 2>"$out/import.log"; then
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
[[ -z $problems ]] || { show_demo_log; fail "the screenshot $shot is wrong:$problems"; }
echo "ok: the screenshot shows the navy rectangle on white (saved as $shot)"

# ---- closing ----
kill -0 "$demo_pid" 2>/dev/null || { show_demo_log; fail "the program ended before it was asked to close"; }
"$close_request" "$window" || fail "could not ask the window to close"
for ((i = 0; i < 100; i++)); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
    show_demo_log
    fail "the program was still running 10 s after its window was asked to close"
fi
wait "$demo_pid"
status=$?
demo_pid=
[[ $status -eq 0 ]] || { show_demo_log; fail "after closing its window the program exited with status $status"; }
echo "ok: closing the window ended the program with status 0"
echo "PASS"
