#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
if [ "${CI:-}" = "true" ]; then
    preset=ci
fi
bash scripts/build.sh "$preset"
ctest --preset "$preset" --output-on-failure -j "$(nproc)"
