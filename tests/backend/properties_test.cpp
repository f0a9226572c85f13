/*
 * Checks the values that the X11 backend writes to window properties, and the text and scale it
 * derives from strings. Icon, Motif hints, class and size hints are compared word by word or byte
 * by byte with the layout a window manager reads. The conversions are called with plain values,
 * without a connection to an X server, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "backend/x11_common/properties.h"

namespace {

using backend::x11::MotifWmHints;

TEST(X11Properties, NetWmIconIsSizeThenPixels)
{
    const std::uint32_t pixels[] = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFABCDEF, 1, 2};
    // Width and height lead, so 3 by 2 pixels give 2 + 6 = 8 words, with the pixel values
    // unchanged.
    EXPECT_EQ(backend::x11::NetWmIcon(pixels, 3, 2),
              (std::vector<std::uint32_t>{3, 2, 0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFABCDEF, 1, 2}));
    // No pixels or a zero side gives an empty result and not a bare size header.
    EXPECT_TRUE(backend::x11::NetWmIcon(nullptr, 3, 2).empty());
    EXPECT_TRUE(backend::x11::NetWmIcon(pixels, 0, 2).empty());
}

TEST(X11Properties, MotifHintsOfferWhatTheStyleHas)
{
    // The first word of the hints is a mask saying which of the next words count: 3 means both
    // functions and decorations. The bits below it belong to two separate sets, so 8 is minimize
    // in one and title in the other.
    constexpr std::uint32_t functionsAndDecorations = 3, move = 4, close = 32, resize = 2, minimize = 8,
                            maximize = 16;
    constexpr std::uint32_t border = 2, resizeHandle = 4, title = 8, menu = 16, minimizeButton = 32,
                            maximizeButton = 64;
    using Hints = std::array<std::uint32_t, 5>;
    EXPECT_EQ(MotifWmHints(true, false, false, false),
              (Hints{functionsAndDecorations, move | close, border | title | menu, 0, 0}));
    EXPECT_EQ(MotifWmHints(true, true, true, true),
              (Hints{functionsAndDecorations, move | close | resize | minimize | maximize,
                     border | title | menu | resizeHandle | minimizeButton | maximizeButton, 0, 0}));
    // Minimize without maximize shows that each box adds its own function and its own button.
    EXPECT_EQ(MotifWmHints(true, false, true, false),
              (Hints{functionsAndDecorations, move | close | minimize, border | title | menu | minimizeButton, 0, 0}));
    // No caption: no decorations at all, whatever the boxes.
    EXPECT_EQ(MotifWmHints(false, true, true, true), (Hints{functionsAndDecorations, move | close, 0, 0, 0}));
}

TEST(X11Properties, WmClassIsTheExecutableAndItsCapitalisedName)
{
    // The property holds two strings, each ended by a NUL. The length is given because a
    // std::string made from the literal alone would stop at the first NUL: 7 + 7 = 14 bytes here.
    EXPECT_EQ(backend::x11::WmClass("/opt/suite/bin/velnor"), std::string("velnor\0Velnor\0", 14));
    EXPECT_EQ(backend::x11::WmClass("tavrin2"), std::string("tavrin2\0Tavrin2\0", 16));
    EXPECT_EQ(backend::x11::ProgramClass("/build/bin/windemo"), "Windemo");
}

TEST(X11Properties, NormalHintsFixTheSizeOfAWindowThatCannotBeResized)
{
    constexpr std::uint32_t minSize = 16, maxSize = 32, gravity = 512, staticGravity = 10;
    auto fixed = backend::x11::WmNormalHints(10, 20, 300, 200, false);
    EXPECT_EQ(fixed[0] & (minSize | maxSize | gravity), minSize | maxSize | gravity);
    // Words 5 to 8 are the least and greatest width and height. Making them equal is what stops a
    // window manager from resizing the window.
    EXPECT_EQ((std::array<std::uint32_t, 4>{fixed[5], fixed[6], fixed[7], fixed[8]}),
              (std::array<std::uint32_t, 4>{300, 200, 300, 200}));
    EXPECT_EQ(fixed[17], staticGravity);
    auto resizable = backend::x11::WmNormalHints(10, 20, 300, 200, true);
    // Both size flags must be clear for a resizable window, since a window manager ignores those
    // fields without them.
    EXPECT_EQ(resizable[0] & (minSize | maxSize), 0u);
    EXPECT_EQ(resizable[1], 10u);
    EXPECT_EQ(resizable[2], 20u);
}

TEST(X11Properties, Latin1KeepsWhatItCanHold)
{
    EXPECT_EQ(backend::x11::Latin1FromUtf8("Zo\xC3\xAB"), "Zo\xEB");
    // One '?' replaces the whole character, not each of its three bytes.
    EXPECT_EQ(backend::x11::Latin1FromUtf8("5 \xE2\x82\xAC"), "5 ?");        // the euro sign
    EXPECT_EQ(backend::x11::Latin1FromUtf8("a\xC3"), "a?");                   // cut short
    EXPECT_EQ(backend::x11::Latin1FromUtf8("\xC1\x81"), "?");                 // an overlong 'A'
    EXPECT_EQ(backend::x11::Utf8FromLatin1("Zo\xEB \xFF"), "Zo\xC3\xAB \xC3\xBF");
}

// The scale is the dpi divided by 96, rounded to a whole number and held between 1 and 64. Text
// that is no number, or a negative one, gives 1. In the last row one name is merely longer than
// Xft.dpi and the other has no colon, so neither counts.
TEST(X11Properties, ScaleFollowsXftDpi)
{
    struct Case {
        const char* resources;
        int scale;
    } cases[] = {
        {"", 1},
        {"Xft.antialias:\t1\nXft.dpi:\t96\n", 1},
        {"Xft.dpi:\t144\n", 2},  // 1.5 rounds up
        {"Xft.dpi:\t192", 2},
        {"Xft.hinting:\t1\nXft.dpi:  288  \r\n", 3},
        {"*dpi:\t192\n", 2},
        {"*dpi:\t288\nXft.dpi:\t192\n", 2},  // named exactly, it wins
        {"Xft.dpi:\tlarge\n", 1},
        {"Xft.dpi:\t-192\n", 1},
        {"Xft.dpi:\t1e300\n", 64},
        {"Xft.dpix:\t192\nXft.dpi\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::x11::ScaleFromResources(c.resources), c.scale) << c.resources;
}

}  // namespace
