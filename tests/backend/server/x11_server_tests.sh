#!/bin/bash
# Runs the X11 backend's tests against a private Xvfb.
#   x11_server_tests.sh <test binary> <output folder>
set -u
binary=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../e2e/xvfb_session.sh
source "$here/../../e2e/xvfb_session.sh"
mkdir -p "$out" || exit 1
trap stop_xvfb EXIT
start_xvfb "$out/xvfb-backend.log" || exit 1
DISPLAY=$XVFB_DISPLAY "$binary"
