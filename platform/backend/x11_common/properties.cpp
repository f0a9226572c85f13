/*
 * Computes the values an X client puts into its window properties, and the scale it reads out of
 * the resource text. The functions return fresh values, keep no state between calls and never talk
 * to the X server; ExecutablePath alone asks the system for something. Its path has the form that
 * ProgramClass and WmClass take. The two text converters undo each other for text that Latin-1 can
 * hold.
 */
#include "backend/x11_common/properties.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace backend::x11 {
namespace {

// These bits go in the first item and say which later items count, so a zero item whose bit is set
// means "none" rather than "not given".
constexpr std::uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
constexpr std::uint32_t kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16,
                        kDecorMinimize = 32, kDecorMaximize = 64;

constexpr std::uint32_t kUserPosition = 1, kUserSize = 2, kProgramPosition = 4, kProgramSize = 8,
                        kMinSize = 16, kMaxSize = 32, kWinGravity = 512;
constexpr std::uint32_t kStaticGravity = 10;

// Applied before rounding, so that an absurd value cannot overflow the integer: 96000 dpi gives
// 64, not 1000.
constexpr int kMostScale = 64;

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// A 2 by 2 icon gives six items. The array must hold width times height pixels; a null pointer or
// an empty size gives an empty list.
std::vector<std::uint32_t> NetWmIcon(const std::uint32_t* argb, int width, int height)
{
    if (argb == nullptr || width <= 0 || height <= 0)
        return {};
    std::vector<std::uint32_t> items;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    items.reserve(2 + count);
    items.push_back(static_cast<std::uint32_t>(width));
    items.push_back(static_cast<std::uint32_t>(height));
    items.insert(items.end(), argb, argb + count);
    return items;
}

std::array<std::uint32_t, 5> MotifWmHints(bool decorated, bool resizable, bool minimizeBox, bool maximizeBox)
{
    std::array<std::uint32_t, 5> hints{};
    hints[0] = kHintsFunctions | kHintsDecorations;
    hints[1] = kFuncMove | kFuncClose;
    // Returns before the other arguments are looked at: hints[2] stays zero with its flag set,
    // which asks for no decorations.
    if (!decorated)
        return hints;
    hints[2] = kDecorBorder | kDecorTitle | kDecorMenu;
    if (resizable) {
        hints[1] |= kFuncResize;
        hints[2] |= kDecorResizeHandle;
    }
    if (minimizeBox) {
        hints[1] |= kFuncMinimize;
        hints[2] |= kDecorMinimize;
    }
    if (maximizeBox) {
        hints[1] |= kFuncMaximize;
        hints[2] |= kDecorMaximize;
    }
    return hints;
}

std::string ExecutablePath()
{
    char path[4096];
    // readlink writes no terminating NUL, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string("winsys");
}

std::string ProgramClass(const std::string& exePath)
{
    // Without a slash, npos + 1 wraps to 0 and the whole string is the name. After a trailing
    // slash the name is empty, hence the check before name[0].
    std::string name = exePath.substr(exePath.find_last_of('/') + 1);
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string WmClass(const std::string& exePath)
{
    std::string instance = exePath.substr(exePath.find_last_of('/') + 1);
    // Both NULs count: /usr/bin/velnor gives 14 bytes, so the length must come from size(), not
    // strlen.
    return instance + '\0' + ProgramClass(exePath) + '\0';
}

std::array<std::uint32_t, 18> WmNormalHints(int x, int y, int width, int height, bool resizable)
{
    std::array<std::uint32_t, 18> hints{};
    hints[0] = kUserPosition | kUserSize | kProgramPosition | kProgramSize | kWinGravity;
    hints[1] = static_cast<std::uint32_t>(x);
    hints[2] = static_cast<std::uint32_t>(y);
    hints[3] = static_cast<std::uint32_t>(width);
    hints[4] = static_cast<std::uint32_t>(height);
    // Equal least and greatest sizes pin the window. Otherwise items 5 to 8 stay zero and, without
    // their flags, are ignored.
    if (!resizable) {
        hints[0] |= kMinSize | kMaxSize;
        hints[5] = hints[7] = static_cast<std::uint32_t>(width);
        hints[6] = hints[8] = static_cast<std::uint32_t>(height);
    }
    hints[17] = kStaticGravity;
    return hints;
}

std::string Latin1FromUtf8(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // The length test comes first and keeps the iterators within the string when a sequence is
        // cut off at the end.
        bool whole = i + length <= utf8.size() &&
                     std::all_of(utf8.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                 utf8.begin() + static_cast<std::ptrdiff_t>(i + length),
                                 [](char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; });
        // Only these two lead bytes encode U+0080 to U+00FF: C3 A9 becomes (3 << 6) | 0x29 = E9.
        if (length == 2 && whole && (c == 0xC2 || c == 0xC3))
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        else
            out += '?';
        // A whole sequence costs one '?', as E2 82 AC does; a broken one advances a single byte,
        // so decoding picks up again at the next character.
        i += whole ? length : 1;
    }
    return out;
}

std::string Utf8FromLatin1(const std::string& latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // The reverse split: E9 gives C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int ScaleFromResources(const std::string& resources)
{
    // Each line is "name:\tvalue"; the resource named exactly wins over the loosely bound forms
    // that also match a query for Xft.dpi.
    double exact = 0, loose = 0;
    std::string_view rest = resources;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = Trimmed(line.substr(0, colon));
        // Copied because strtod needs a terminating NUL, which a view into the middle of the text
        // lacks.
        std::string value(Trimmed(line.substr(colon + 1)));
        if (name == "Xft.dpi")
            exact = std::strtod(value.c_str(), nullptr);
        else if (name == "Xft*dpi" || name == "*dpi" || name == "*.dpi")
            loose = std::strtod(value.c_str(), nullptr);
    }
    // A zero or unreadable exact value falls back to the loose one. Within each kind the last line
    // wins.
    double dpi = exact > 0 ? exact : loose;
    if (!(dpi > 0) || !std::isfinite(dpi))
        return 1;
    // 144 dpi is 1.5 and rounds to 2; 120 dpi is 1.25 and gives 1.
    long scale = std::lround(std::min(dpi / 96.0, static_cast<double>(kMostScale)));
    return scale >= 2 ? static_cast<int>(scale) : 1;
}

}  // namespace backend::x11
