# Checks that every #include "..." in the sources keeps to the layers, which run one way:
#
#   programs -> framework -> window system -> graphics, settings, resources -> backend interface -> common
#
# where the resources may include the graphics, and, inside the window system,
#
#   common dialogs -> common controls -> standard controls -> window manager -> trace
#
# with the backends beside the window system (chosen by whoever starts it), the test harness
# above both, and the build's tools (the resource compiler, the icon maker) reading the
# symbols of every layer. The platform's declarations (windows.h and the headers it gathers)
# are open to every layer but common; afx*.h belong to the framework, commdlg.h to the common
# dialogs, commctrl.h to the common controls and winsys.h to the window manager.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
#
# An include is looked for beside the file, in platform/, in platform/include/ and at the
# root; one found nowhere (a program's resource.h, a system header) is not checked. Every
# wrong-way include is reported as "<file>: includes <header>: <layer> -> <layer>" (or
# "-> the inside of user", "-> the inside of controls" for a header of the window manager or
# the standard controls that is not open), and the check fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "check_layers: ROOT is not set")
endif()

# Folder (relative to ROOT) -> layer; the longest folder that holds a file names its layer.
set(folders
    platform/common common
    platform/include api
    platform/backend backend
    platform/backend/headless backends
    platform/backend/sdl backends
    platform/backend/wayland backends
    platform/backend/x11 backends
    platform/backend/x11_common backends
    platform/backend/xkb backends
    platform/backend/signals backends
    platform/backend/display backends
    platform/gdi graphics
    platform/registry settings
    platform/res resources
    platform/res/compiler tools
    platform/res/mkicons tools
    platform/user user
    platform/user/trace trace
    platform/user/controls controls
    platform/comctl comctl
    platform/commdlg commdlg
    platform/access access
    platform/afx framework
    platform/testing testing
    shell programs
    gauges programs
    records programs
    rangeslider programs)

# Layer -> the layers it may include, besides its own.
set(allowed_common "")
set(allowed_api common)
set(allowed_backend api common)
set(allowed_graphics backend api common)
set(allowed_settings backend api common)
# The resources build a module's icons with the graphics layer's calls and keep them in its
# cache. LoadIconA is the graphics layer's, so it finds a module's icon through a loader that
# the resources hand it (res/icon_loader.cpp) when a module is registered: it never includes
# the resources.
set(allowed_resources graphics backend api common)
set(services resources settings graphics)
# The headless backend keeps what a window shows as a graphics surface (gdi/surface.h, plain
# pixels with no calls of the window system), so that tests compare and save it as they do a
# window's.
set(allowed_backends backend ${services} api common)
# The trace writes down every message as it is sent, so it lies below all that sends them. It
# names the window messages and the standard controls' itself; a class above it hands it the
# description of its own messages and notifications with its registration row
# (user/trace/class_trace.h), so the trace reads no header of theirs.
set(allowed_trace ${services} backend api common)
# The window manager registers the standard controls' classes at every start through
# RegisterSystemClasses (user/system_classes.h), which the standard controls define.
set(allowed_user trace ${services} backend api common)
# The layers above the standard controls reach the window manager and the standard controls
# through the platform's calls and their open headers only, the list the build makes those
# layers' views from: the rest of platform/user/ is the inside, which the standard controls and
# the test harness share (and of the standard controls' own headers, the test harness alone). A
# held press (user/held_press.h, with its timer in user/press_repeat.h) is the protocol every
# control that follows a press until its release shares with the window's own scroll bars.
include(${CMAKE_CURRENT_LIST_DIR}/../../platform/open_headers.cmake)
list(TRANSFORM winsys_open_headers PREPEND platform/ OUTPUT_VARIABLE open_headers)
set(user_inside_seen_by controls testing)
set(controls_inside_seen_by testing)
set(allowed_controls user trace ${services} backend api common)
set(allowed_comctl controls user trace ${services} backend api common)
set(allowed_commdlg comctl controls user trace ${services} backend api common)
set(allowed_access commdlg comctl controls user trace ${services} backend api common)
set(winsys access commdlg comctl controls user trace)
set(allowed_framework ${winsys} ${services} backend api common)
set(allowed_testing framework ${winsys} backends ${services} backend api common)
set(allowed_programs framework ${winsys} backends ${services} backend api common)
set(allowed_tools framework ${winsys} ${services} api common)

function(layer_of path out)
    set(best "")
    set(best_length 0)
    list(LENGTH folders count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET folders ${i} folder)
        list(GET folders ${j} layer)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER best_length)
            set(best ${layer})
            set(best_length ${length})
        endif()
    endforeach()
    if(best STREQUAL "api")
        get_filename_component(name "${path}" NAME)
        if(name MATCHES "^afx")
            set(best framework)
        elseif(name STREQUAL "commctrl.h")
            set(best comctl)
        elseif(name STREQUAL "commdlg.h")
            set(best commdlg)
        elseif(name STREQUAL "winsys.h")
            set(best user)
        endif()
    endif()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(sources)
foreach(top IN ITEMS platform shell gauges records rangeslider)
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "check_layers: no sources under ${ROOT}")
endif()

set(faults 0)
foreach(source IN LISTS sources)
    layer_of(${source} from)
    if(NOT from)
        continue()
    endif()
    get_filename_component(dir ${source} DIRECTORY)
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        set(target "")
        foreach(base IN ITEMS ${dir} platform platform/include .)
            set(candidate ${ROOT}/${base}/${header})
            if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
                file(RELATIVE_PATH target ${ROOT} ${candidate})
                break()
            endif()
        endforeach()
        if(NOT target)
            continue()
        endif()
        layer_of(${target} to)
        if(NOT to OR to STREQUAL from)
            continue()
        endif()
        if(to MATCHES "^(user|controls)$" AND NOT from IN_LIST ${to}_inside_seen_by AND NOT target IN_LIST open_headers
           AND to IN_LIST allowed_${from})
            message("${source}: includes ${header}: ${from} -> the inside of ${to}")
            math(EXPR faults "${faults} + 1")
            continue()
        endif()
        if(NOT to IN_LIST allowed_${from})
            message("${source}: includes ${header}: ${from} -> ${to}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH sources scanned)
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) cross the layers the wrong way (${scanned} files read)")
endif()
message("layers kept: ${scanned} files read")
