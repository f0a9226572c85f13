// sd-bus as the bridge calls it: libsystemd is loaded when the bridge starts, after the first
// frame, not with the program, so that a program pays for neither its loading nor its memory
// before it is on the screen (nor at all where it has no session bus).
#pragma once

#include <systemd/sd-bus.h>

namespace a11y {

#define A11Y_SD_BUS_CALLS(X)                                                                                          \
    X(sd_bus_add_fallback_vtable) X(sd_bus_add_filter) X(sd_bus_call_method_async) X(sd_bus_error_get_errno) X(sd_bus_error_set_const)          \
    X(sd_bus_flush_close_unref) X(sd_bus_get_events) X(sd_bus_get_fd) X(sd_bus_get_timeout)                          \
    X(sd_bus_get_unique_name) X(sd_bus_match_signal_async) X(sd_bus_message_append)                                   \
    X(sd_bus_message_close_container) X(sd_bus_message_enter_container) X(sd_bus_message_exit_container)             \
    X(sd_bus_message_get_bus) X(sd_bus_message_get_error) X(sd_bus_message_is_signal)                                 \
    X(sd_bus_message_new_method_return) X(sd_bus_message_new_signal) X(sd_bus_message_open_container)                \
    X(sd_bus_message_read) X(sd_bus_message_skip) X(sd_bus_message_unref) X(sd_bus_new) X(sd_bus_open_user)          \
    X(sd_bus_process) X(sd_bus_reply_method_return) X(sd_bus_send) X(sd_bus_set_address) X(sd_bus_set_bus_client)    \
    X(sd_bus_set_connected_signal) X(sd_bus_start) X(sd_bus_unref)

struct SdBus {
#define A11Y_SD_BUS_POINTER(name) decltype(&::name) name = nullptr;
    A11Y_SD_BUS_CALLS(A11Y_SD_BUS_POINTER)
#undef A11Y_SD_BUS_POINTER
};

// SD_BUS_VTABLE_START, but for its reference to libsystemd's symbol of the vtables' layout,
// which only a program linked to libsystemd can make: sd-bus reads the layout from the element
// size and the features, and the symbol only keeps a program from linking to an older one.
inline constexpr unsigned kVtableFormat = 242;
#define A11Y_VTABLE_START                                                                                             \
    {                                                                                                                 \
        .type = _SD_BUS_VTABLE_START, .flags = 0,                                                                     \
        .x = {.start = {.element_size = sizeof(sd_bus_vtable),                                                        \
                        .features = _SD_BUS_VTABLE_PARAM_NAMES,                                                       \
                        .vtable_format_reference = &::a11y::kVtableFormat}},                                           \
    }

// Loads libsystemd once; false when it cannot be loaded or lacks a call.
bool LoadSdBus();
// The calls, once LoadSdBus has succeeded.
const SdBus& Sd();

}  // namespace a11y
