#!/usr/bin/env bash
# Runs a program's in-process tests under valgrind's memcheck: the program started on the
# headless backend and closed again, time after time, with no invalid access, no use of
# uninitialised memory and no leak.
#   valgrind.sh <test binary> [gtest filter]        (default filter: every test)
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 <test binary> [gtest filter]" >&2; exit 2; }
binary="$1"
filter="${2:-*}"

if ! command -v valgrind >/dev/null 2>&1; then
    echo "valgrind.sh: valgrind is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi

exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --suppressions="$(dirname "$0")/../sanitizers/valgrind.supp" \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --track-origins=yes --num-callers=30 "$binary" --gtest_filter="$filter"
