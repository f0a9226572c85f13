#!/bin/bash
# The programs installed as a packager installs them, in a prefix of the test's own: each
# program in bin/, its launcher entry in share/applications/ (passing desktop-file-validate,
# naming the program, its icon and its window class), its icon in the hicolor theme at each
# size (a PNG of that many pixels square), and the installed program starting from the
# prefix on a private X server with its own caption.
#
#   install_test.sh <build-dir> <prefix> "<sizes>" <program>...   (CMAKE: the cmake to install with)
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -ge 4 ]] || { echo "usage: $0 <build-dir> <prefix> \"<sizes>\" <program>..." >&2; exit 2; }
build=$1
prefix=$2
read -r -a sizes <<<"$3"
shift 3
programs=("$@")
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is needed (Debian package desktop-file-utils)"

rm -rf "$prefix"
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; fail "cmake --install failed"; }

# png_size <file>: "<width>x<height>" from the PNG's header, or nothing when it is no PNG.
png_size() {
    local bytes
    bytes=$(od -An -tx1 -N24 -v "$1" | tr -d ' \n')
    [[ ${bytes:0:16} == 89504e470d0a1a0a && ${bytes:24:8} == 49484452 ]] || return 1
    echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}

# entry_value <desktop-file> <key>: the key's value in the [Desktop Entry] group.
entry_value() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e/xvfb_session.sh
source "$here/../e2e/xvfb_session.sh"
trap 'stop_xvfb' EXIT
start_xvfb "$prefix-xvfb.log" || fail "no X server to run on"
export DISPLAY=$XVFB_DISPLAY
unset WAYLAND_DISPLAY

for program in "${programs[@]}"; do
    name=$(app_name "$program") || fail "unknown program $program"
    binary="$prefix/bin/$program"
    [[ -x $binary ]] || fail "$binary is not installed"

    entry="$prefix/share/applications/$program.desktop"
    [[ -f $entry ]] || fail "$entry is not installed"
    desktop-file-validate "$entry" || fail "$entry does not pass desktop-file-validate"
    [[ $(entry_value "$entry" Name) == "$name" ]] || fail "$entry: Name is not $name"
    [[ $(entry_value "$entry" StartupWMClass) == "$name" ]] || fail "$entry: StartupWMClass is not $name"
    [[ $(entry_value "$entry" Exec) == "$program %f" ]] || fail "$entry: Exec does not start $program"
    icon=$(entry_value "$entry" Icon)
    [[ $icon == "$program" ]] || fail "$entry: Icon is \"$icon\", not $program"

    for size in "${sizes[@]}"; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        [[ -f $png ]] || fail "$png is not installed"
        got=$(png_size "$png") || fail "$png is not a PNG"
        [[ $got == "${size}x${size}" ]] || fail "$png is $got, not ${size}x${size}"
    done

    # Started from the prefix, in a folder of its own with settings of its own.
    work="$prefix-run/$program"
    rm -rf "$work"
    mkdir -p "$work/config" || fail "cannot create $work"
    (cd "$work" && XDG_CONFIG_HOME="$work/config" exec "$binary") >"$work/log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$pid" "Untitled - $name" 20) || { cat "$work/log" >&2; fail "$binary showed no window"; }
    stop_process "$pid"
    echo "ok: $program installed: $entry, icons ${sizes[*]}, window $window from $binary"
done
