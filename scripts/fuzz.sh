#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan, the "fuzz" preset) and runs one for the
# seconds given (default 600), starting from its committed corpus:
#   scripts/fuzz.sh <icon_file|png_image|settings_file|resource_script|command_line> [seconds]
# New inputs go to build/fuzz/work/<target>, a failing input to build/fuzz/findings/<target>/;
# copy a finding into fuzz/regressions/<target>/ so that every ctest run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh <target> [seconds]}"
seconds="${2:-600}"
if [ ! -d "fuzz/corpus/$target" ]; then
    echo "fuzz.sh: no target '$target' (one of: $(ls fuzz/corpus | tr '\n' ' '))" >&2
    exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" --target "fuzz_$target"
work="build/fuzz/work/$target"
findings="build/fuzz/findings/$target"
mkdir -p "$work" "$findings"
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target"
