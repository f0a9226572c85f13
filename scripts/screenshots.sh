#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/ from the real programs: each is left by the
# end-to-end script that brings a program to its typical state with real X input, on a private
# Xvfb under openbox (the Wayland one under weston), and is cut to the windows it shows.
#
#   scripts/screenshots.sh [build-folder]        (default: build/default, built beforehand)
#
# To add a picture, add a line to `shots`: its name in docs/screenshots, the end-to-end script,
# the picture that script leaves in its output folder, and the script's arguments, with
# {bin} for the folder of the programs and {check} for the settings checker.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
[[ -d $build/bin ]] || { echo "no programs in $build/bin: build first (scripts/build.sh)" >&2; exit 1; }
build=$(cd "$build" && pwd)

shots=(
    "tavrin.png|tavrin_gauges_e2e.sh|tavrin-gauges.png|{bin}/tavrin"
    "tavrin2.png|tavrin2_tree_edit_e2e.sh|tavrin2-panels.png|{bin}/tavrin2"
    "tavrin2-scripts.png|tavrin2_scripts_e2e.sh|tavrin2-scripts.png|{bin}/tavrin2"
    "tavrin2-scripts-editing.png|tavrin2_scripts_e2e.sh|tavrin2-scripts-editing.png|{bin}/tavrin2"
    "velnor.png|velnor_range_e2e.sh|velnor-range.png|{bin}/velnor"
    "velnor-file-menu.png|velnor_file_e2e.sh|velnor-recent-files.png|{bin}/velnor {check}"
    "openbox-about.png|dialogs_e2e.sh|velnor-about.png|{bin}/velnor"
    "openbox-message-box.png|dialogs_e2e.sh|velnor-message.png|{bin}/velnor"
    "velnor-wayland.png|velnor_wayland_e2e.sh|velnor-wayland.png|{bin}/velnor {check}"
)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export E2E_WINDOW_MANAGER=openbox
for shot in "${shots[@]}"; do
    IFS='|' read -r name script picture arguments <<<"$shot"
    arguments=${arguments//\{bin\}/$build/bin}
    arguments=${arguments//\{check\}/$build/tests/e2e_settings_check}
    read -r -a arguments <<<"$arguments"
    folder=$out/${name%.png}
    if ! tests/e2e/"$script" "${arguments[0]}" "$folder" "${arguments[@]:1}" >"$folder.log" 2>&1; then
        echo "$script failed, so no $name:" >&2
        cat "$folder.log" >&2
        exit 1
    fi
    # The desktop around the windows goes: the screen's black, or weston's one colour.
    convert "$folder/$picture" -crop 1000x740+0+0 +repage -trim +repage "docs/screenshots/$name"
    echo "docs/screenshots/$name ($(identify -format '%wx%h' "docs/screenshots/$name"))"
done
