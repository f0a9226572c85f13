// The contents of the properties through which an X client tells the window manager about its
// windows, laid out as the ICCCM, the EWMH and Motif define them; each is a list of 32-bit items
// (format 32) or of bytes (format 8).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace backend::x11 {

// _NET_WM_ICON: the width, the height, then the pixels 0xAARRGGBB row by row.
std::vector<std::uint32_t> NetWmIcon(const std::uint32_t* argb, int width, int height);

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status. A captioned window may
// always be moved and closed; it may be resized, minimised and maximised only as given. A window
// without a caption gets no decorations at all.
std::array<std::uint32_t, 5> MotifWmHints(bool decorated, bool resizable, bool minimizeBox, bool maximizeBox);

// The path of the running program's executable.
std::string ExecutablePath();
// The class of a program whose executable is at `exePath`: the executable's base name with its
// first letter in capitals ("Velnor" for .../velnor).
std::string ProgramClass(const std::string& exePath);
// WM_CLASS of that program: the instance (the executable's base name), a NUL, the class, a NUL.
std::string WmClass(const std::string& exePath);

// WM_NORMAL_HINTS (WM_SIZE_HINTS): the program places the content's top left itself (static
// gravity); a window that cannot be resized has its size as both least and greatest.
std::array<std::uint32_t, 18> WmNormalHints(int x, int y, int width, int height, bool resizable);

// Text for a STRING property (ISO Latin-1), with '?' for what Latin-1 cannot hold; and back.
std::string Latin1FromUtf8(const std::string& utf8);
std::string Utf8FromLatin1(const std::string& latin1);

// The scale the desktop asks for in the X resources (the root window's RESOURCE_MANAGER text):
// Xft.dpi over 96, rounded, when that is 2 or more; 1 otherwise, and when Xft.dpi is not set.
int ScaleFromResources(const std::string& resources);

}  // namespace backend::x11
