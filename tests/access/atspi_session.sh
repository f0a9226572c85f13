# Sourced by the accessibility tests, inside their private session bus: the accessibility bus
# launcher and the registry, started and waited for, with assistive technologies switched on,
# and ended again at exit (after which e2e_cleanup runs as always).
#
#   private_session_bus "$@"
#                   runs the whole script again inside dbus-run-session, which ends the
#                   session bus when the script is done (returns at once when inside it)
#   start_atspi     starts both; sets ATSPI_ADDRESS
#   switch_atspi <true|false>
#                   switches assistive technologies on or off (org.a11y.Status IsEnabled)

LAUNCHER_PID=
REGISTRY_PID=
ATSPI_ADDRESS=

private_session_bus() {
    [[ -z ${ACCESS_PRIVATE_BUS:-} ]] || return 0
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is needed (Debian package dbus)" >&2; exit 1; }
    ACCESS_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
}

# Whether `name` has an owner on the bus `bus` (--session, or --bus=<address>).
bus_has_owner() {
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        "string:$2" 2>/dev/null | grep -q "boolean true"
}

stop_atspi() {
    [[ -z $REGISTRY_PID ]] || stop_process "$REGISTRY_PID"
    [[ -z $LAUNCHER_PID ]] || stop_process "$LAUNCHER_PID"
    REGISTRY_PID=
    LAUNCHER_PID=
}

start_atspi() {
    trap 'status=$?; stop_atspi; (exit $status); e2e_cleanup' EXIT
    # The launcher puts the accessibility bus in the runtime folder: one of the test's own.
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR" || return 1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    wait_until 30 bus_has_owner --session org.a11y.Bus || return 1
    local i
    for ((i = 0; i < 600; i++)); do
        ATSPI_ADDRESS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
        [[ -n $ATSPI_ADDRESS ]] && break
        sleep 0.05
    done
    [[ -n $ATSPI_ADDRESS ]] || return 1
    /usr/libexec/at-spi2-registryd >"$E2E_WORK/registry.log" 2>&1 &
    REGISTRY_PID=$!
    wait_until 30 bus_has_owner "--bus=$ATSPI_ADDRESS" org.a11y.atspi.Registry
}

switch_atspi() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled "variant:boolean:$1" >/dev/null
}
