#!/usr/bin/env bash
# A program whose session bus is nowhere to be found (DBUS_SESSION_BUS_ADDRESS naming a socket
# that does not exist) starts, shows and draws its window, and closes as always, and says
# nothing about it.
#
#   no_bus_e2e.sh <program-binary> <output-dir> <frame-title>
set -uo pipefail

program=$1
title=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/xvfb_session.sh
source "$here/../e2e/xvfb_session.sh"
e2e_session "$2" cc
close_request="$E2E_WORK/close_request"
build_close_request "$close_request" "$E2E_WORK/close_request.log" ||
    fail "cannot build the close-request helper: $(cat "$E2E_WORK/close_request.log")"
e2e_display

export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_WORK/no-such-bus
unset AT_SPI_BUS_ADDRESS
launch "$program"
window=$(main_window "$title") || exit 1
"$close_request" "$window" || fail "could not ask the window to close"
wait_for_exit "its window was asked to close"
[[ ! -s $APP_LOG ]] || fail "the program said something without a session bus"
echo "ok: without a session bus the program ran and closed, saying nothing"
