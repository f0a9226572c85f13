#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libx11-dev libwayland-dev libfreetype-dev libfontconfig-dev libpng-dev libharfbuzz-dev libfribidi-dev
    libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
    libxcb-damage0-dev libxcb-xtest0-dev libxcb-imdkit-dev
    wayland-protocols libwayland-bin wl-clipboard
    libgtest-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core fonts-lohit-deva fonts-wqy-microhei fonts-noto-color-emoji
    xvfb xdotool x11-utils x11-xkb-utils imagemagick openbox desktop-file-utils
    weston libdecor-0-plugin-1-cairo
    valgrind gdb
    fcitx5 fcitx5-chinese-addons dbus dbus-daemon dbus-bin
    libsystemd-dev at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
