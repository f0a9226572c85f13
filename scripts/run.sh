#!/usr/bin/env bash
# Sets up, builds and starts a program by name:
#   scripts/run.sh tavrin|tavrin2|velnor|windemo [arguments...]   (without a name: windemo)
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:-windemo}"
shift || true
case "$name" in
    tavrin | tavrin2 | velnor | windemo) ;;
    *) echo "run: unknown program '$name' (known: tavrin, tavrin2, velnor, windemo)" >&2; exit 2 ;;
esac
bash scripts/build.sh default
exec "build/default/bin/$name" "$@"
