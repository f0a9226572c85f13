#!/usr/bin/env bash
# Configures and builds with the preset given (default: "default"; in CI: "ci", warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
