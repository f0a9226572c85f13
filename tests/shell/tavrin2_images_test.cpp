// The images of Tavrin2's list and tree: one raised grey tile bearing a capital L, in purple
// (130), green (133) and blue (134), opaque throughout, at both of its sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "gdi/icon.h"
#include "res/module.h"
#include "windows.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kLightGray = kOpaque | 0xC0C0C0;
constexpr std::uint32_t kFaceGray = kOpaque | 0x808080;
constexpr std::uint32_t kBlack = kOpaque;

struct Tile {
    WORD id;
    std::uint32_t letter;  // 0xAARRGGBB
};

constexpr Tile kTiles[] = {
    {130, kOpaque | 0x800080},
    {133, kOpaque | 0x00FF00},
    {134, kOpaque | 0x0000FF},
};

struct Picture {
    int size = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * size + x]; }
};

// The image as the list and tree get it: the 32-pixel one through LoadIcon, the 16-pixel one
// as picked from the icon file for that size, each at its own size.
Picture Load(WORD id, int size)
{
    HICON icon = nullptr;
    if (size == 32) {
        icon = LoadIconA(res::MainInstance(), MAKEINTRESOURCE(id));
    } else {
        const res::IconGroup* group = res::FindIconGroup(res::MainInstance(), id);
        if (group != nullptr)
            icon = CreateIconFromIconFile(group->file.data(), static_cast<DWORD>(group->file.size()), size, size);
    }
    Picture picture;
    if (icon != nullptr && gdi::IconPixels(icon, 0, 0, picture.argb))
        picture.size = size;
    if (size != 32 && icon != nullptr)
        DestroyIcon(icon);
    return picture;
}

class Tavrin2Images : public ::testing::TestWithParam<int> {};

TEST_P(Tavrin2Images, AreARaisedTileLitFromTheTopLeft)
{
    const int size = GetParam();
    for (const Tile& tile : kTiles) {
        const Picture picture = Load(tile.id, size);
        ASSERT_EQ(picture.size, size) << tile.id;
        ASSERT_EQ(picture.argb.size(), static_cast<std::size_t>(size * size)) << tile.id;
        const int last = size - 1;
        for (int i = 0; i < last; ++i) {
            EXPECT_EQ(picture.At(i, 0), kLightGray) << tile.id << " top edge at " << i;
            EXPECT_EQ(picture.At(0, i), kLightGray) << tile.id << " left edge at " << i;
            EXPECT_EQ(picture.At(i + 1, last), kBlack) << tile.id << " bottom edge at " << i + 1;
            EXPECT_EQ(picture.At(last, i + 1), kBlack) << tile.id << " right edge at " << i + 1;
        }
        const std::set<std::uint32_t> allowed{kLightGray, kFaceGray, kBlack, tile.letter};
        int face = 0;
        for (std::uint32_t pixel : picture.argb) {
            EXPECT_TRUE(allowed.count(pixel)) << tile.id << std::hex << " has pixel 0x" << pixel;
            face += pixel == kFaceGray;
        }
        // Mostly face: the letter and the edges leave well over a third of it grey.
        EXPECT_GT(face, size * size / 3) << tile.id;
    }
}

TEST_P(Tavrin2Images, BearACapitalLInTheirOwnColour)
{
    const int size = GetParam();
    for (const Tile& tile : kTiles) {
        const Picture picture = Load(tile.id, size);
        ASSERT_EQ(picture.size, size) << tile.id;
        int left = size, top = size, right = -1, bottom = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (picture.At(x, y) != tile.letter)
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << tile.id << " shows no letter";
        // Tall and wide enough to read, inside the face.
        EXPECT_GE(bottom - top + 1, size / 2) << tile.id;
        EXPECT_GE(right - left + 1, size / 3) << tile.id;
        EXPECT_GT(left, 0) << tile.id;
        EXPECT_GT(top, 0) << tile.id;
        EXPECT_LT(right, size - 1) << tile.id;
        EXPECT_LT(bottom, size - 1) << tile.id;
        // An L: a full stem down the left and a full foot along the bottom, and nothing in the
        // top-right corner of its box.
        for (int y = top; y <= bottom; ++y)
            EXPECT_EQ(picture.At(left, y), tile.letter) << tile.id << " stem at " << y;
        for (int x = left; x <= right; ++x)
            EXPECT_EQ(picture.At(x, bottom), tile.letter) << tile.id << " foot at " << x;
        EXPECT_EQ(picture.At(right, top), kFaceGray) << tile.id;
    }
}

TEST_P(Tavrin2Images, DifferOnlyInTheLettersColour)
{
    const int size = GetParam();
    const Picture first = Load(kTiles[0].id, size);
    ASSERT_EQ(first.size, size);
    for (const Tile& tile : kTiles) {
        const Picture other = Load(tile.id, size);
        ASSERT_EQ(other.size, size) << tile.id;
        for (std::size_t i = 0; i < first.argb.size(); ++i) {
            const bool letter = first.argb[i] == kTiles[0].letter;
            EXPECT_EQ(other.argb[i] == tile.letter, letter) << tile.id << " pixel " << i;
            if (!letter) {
                EXPECT_EQ(other.argb[i], first.argb[i]) << tile.id << " pixel " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Tavrin2Images, ::testing::Values(32, 16));

}  // namespace
