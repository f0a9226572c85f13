#!/usr/bin/env bash
# Sets up, builds and starts a program by name: scripts/run.sh windemo [arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:-windemo}"
shift || true
case "$name" in
    windemo) ;;
    *) echo "run: unknown program '$name' (known: windemo)" >&2; exit 2 ;;
esac
bash scripts/build.sh default
exec "build/bin/$name" "$@"
