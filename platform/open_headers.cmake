# The open headers of the window manager and the standard controls: all that the layers above
# the standard controls (the common controls, the common dialogs and the framework) may include
# of platform/user/, as paths under platform/. Each says at its top that it is open and includes
# open headers only. The build gives those layers a view holding these alone (CMakeLists.txt) and
# the layers test refuses any other (tests/layers/check_layers.cmake); both read this list.
set(winsys_open_headers
    include/winsys.h
    user/accessible.h
    user/class_rows.h
    user/control_proc.h
    user/dialog_focus.h
    user/held_press.h
    user/press_repeat.h
    user/controls/control.h
    user/controls/control_class.h
    user/controls/key_steps.h
    user/controls/scroll_codes.h)
