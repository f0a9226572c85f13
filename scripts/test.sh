#!/usr/bin/env bash
# Sets up, builds and runs every test, with the preset given: "default" when none is (in CI:
# "ci", warnings as errors); "debug" builds and runs them under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
if [ $# -eq 0 ] && [ "${CI:-}" = "true" ]; then
    preset=ci
fi
bash scripts/build.sh "$preset"
ctest --preset "$preset" --output-on-failure -j "$(nproc)"
