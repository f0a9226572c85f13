// Reading icon directories: what the compiler accepts as an icon file and what it refuses.
#include <gtest/gtest.h>

#include "res/icon_file.h"
#include "res_test_support.h"

namespace {

// The size is passed explicitly because icon bytes are full of zeros, where a C string would end.
std::optional<res::IconFileInfo> Read(const std::string& file, std::string& error)
{
    return res::ReadIconFile({reinterpret_cast<const BYTE*>(file.data()), file.size()}, error);
}

TEST(IconFile, ReadsTheDirectory)
{
    std::string error;
    const auto info = Read(restest::SmallIconFile(), error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->type, res::kIconFileType);
    ASSERT_EQ(info->images.size(), 1u);
    EXPECT_EQ(info->images[0].width, 16);
    EXPECT_EQ(info->images[0].height, 16);
    EXPECT_EQ(info->images[0].colorCount, 16);
    EXPECT_EQ(info->images[0].bitCount, 4);
    // The one image starts right behind the 6-byte header and a single 16-byte entry.
    EXPECT_EQ(info->images[0].offset, 22u);
    EXPECT_FALSE(info->images[0].png);
}

TEST(IconFile, AcceptsPngImages)
{
    std::string file = restest::SmallIconFile().substr(0, 22) + "\x89PNG\r\n\x1A\n" + std::string(20, '\0');
    file[14] = 28;  // the image's size
    // The size is a little-endian double word at bytes 14 to 17. It was 296, or 0x0128, so byte 15
    // held 1; left alone, the entry would claim 284 bytes where only the 8-byte signature and 20
    // zeros follow.
    file[15] = file[16] = file[17] = 0;
    std::string error;
    const auto info = Read(file, error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_TRUE(info->images[0].png);
}

struct BrokenCase {
    const char* name;
    std::size_t at;  // the byte to change, or the length to cut to when value < 0
    int value;
    // A fragment the error message must contain, so a file refused for another reason fails the
    // case.
    const char* reason;
};

class BrokenIconFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenIconFiles, AreRefusedWithAReason)
{
    std::string file = restest::SmallIconFile();
    if (GetParam().value < 0)
        file.resize(GetParam().at);
    else
        file[GetParam().at] = static_cast<char>(GetParam().value);
    std::string error;
    EXPECT_FALSE(Read(file, error).has_value());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each case spoils one thing in a valid 318-byte file. Cutting to 10 bytes leaves 4 of the entry's
// 16; cutting to 100 keeps the directory but not the image's 296 bytes. Setting byte 19 turns
// offset 22 into 278, and 278 + 296 passes the end. Bytes 22, 30 and 36 are the bitmap header's
// size, height and bit count.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenIconFiles,
                         ::testing::Values(BrokenCase{"Empty", 0, -1, "no icon directory"},
                                           BrokenCase{"ReservedWord", 0, 1, "no icon directory"},
                                           BrokenCase{"WrongType", 2, 3, "neither an icon's nor a cursor's"},
                                           BrokenCase{"NoImages", 4, 0, "lists no image"},
                                           BrokenCase{"DirectoryCut", 10, -1, "runs past the end"},
                                           BrokenCase{"ImageCut", 100, -1, "lies outside the file"},
                                           BrokenCase{"OffsetOutside", 19, 1, "lies outside the file"},
                                           BrokenCase{"HeaderSizeWrong", 22, 12, "no valid bitmap header"},
                                           BrokenCase{"HeightNotDoubled", 30, 16, "does not match"},
                                           BrokenCase{"BadBitCount", 36, 3, "bits per pixel"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string{param.param.name}; });

}  // namespace
