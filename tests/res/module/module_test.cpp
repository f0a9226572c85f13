// The module that wrc generated from sample.rc, compiled into this program and registered
// when it started, as a program's own resources are.
#include <gtest/gtest.h>

#include <string>

#include "res/icon_file.h"
#include "res/module.h"
#include "windows.h"

namespace {

// The same values as IDR_MAINFRAME, IDR_SAMPLETYPE and IDD_ABOUTBOX in resource.h; a change there
// has to be repeated here.
constexpr WORD kMainFrame = 128;
constexpr WORD kDocumentType = 129;
constexpr WORD kAboutBox = 100;

TEST(GeneratedModule, IsTheMainModule)
{
    // Compares addresses: the instance must lead to the main module itself, not to an equal copy.
    EXPECT_EQ(res::ModuleFromInstance(res::MainInstance()), &res::MainModule());
    EXPECT_FALSE(res::MainModule().strings.empty());
}

TEST(GeneratedModule, LoadsTheDocumentStringWithItsSevenFields)
{
    char buffer[256];
    const int length = LoadStringA(res::MainInstance(), kMainFrame, buffer, sizeof buffer);
    // Six newlines separate seven fields, three of them empty, and the empty ones must survive to
    // keep the later fields in place. Building the string from the returned length checks that
    // length as well.
    EXPECT_EQ(std::string(buffer, length), "Sample\n\nSample\n\n\nSample.Document\nSample Document");
    // The buffer still holds the longer document string, so the comparison after this also needs a
    // terminator behind the six new characters.
    EXPECT_EQ(LoadStringA(res::MainInstance(), 57344, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "Sample");
    ASSERT_NE(res::FindString(res::MainInstance(), 57665), nullptr);
    EXPECT_EQ(*res::FindString(res::MainInstance(), 57665), "Quit the application; prompts to save documents\nExit");
}

TEST(GeneratedModule, CarriesEscapedTextThroughTheGeneratedSourceUnchanged)
{
    const std::string* tricky = res::FindString(res::MainInstance(), 200);
    ASSERT_NE(tricky, nullptr);
    // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
    // the 11 would become part of it. There is also a NUL in the middle, so the expected string is
    // built from sizeof less the final terminator; a plain pointer would stop at the tab.
    constexpr char kExpected[] = "Say \"hi\" \"there\"\\\t\0end \xC3\xA9" "11 and more";
    EXPECT_EQ(*tricky, std::string(kExpected, sizeof kExpected - 1));
    ASSERT_NE(res::FindString(res::MainInstance(), 201), nullptr);
    EXPECT_EQ(*res::FindString(res::MainInstance(), 201), "by expression");
}

TEST(GeneratedModule, HasTheMenuBarWithItsPopups)
{
    const res::MenuTemplate* menu = res::FindMenu(res::MainInstance(), kMainFrame);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u);
    const res::MenuItem& file = menu->items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, res::kMenuPopup);
    ASSERT_EQ(file.items.size(), 8u);
    // The ampersand and the tab stay in the text as written; the menu data has no separate field
    // for the shortcut here.
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, 57600u);
    EXPECT_EQ(file.items[4].flags, res::kMenuSeparator);
    EXPECT_EQ(file.items[5].text, "Recent File");
    EXPECT_EQ(file.items[5].id, 57616u);
    EXPECT_EQ(file.items[5].flags, res::kMenuGrayed);
    // at() throws on an empty popup, which fails the test instead of reading past the vector.
    EXPECT_EQ(menu->items[2].items.at(0).id, 57664u);
}

TEST(GeneratedModule, HasTheAcceleratorTableAsThePlatformStoresIt)
{
    const res::AcceleratorTable* table = res::FindAccelerators(res::MainInstance(), kMainFrame);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 13u);
    const res::Accelerator first = table->entries.front();
    // Virtual key (0x01) with Control (0x08), matching the Ctrl+N in the menu text.
    EXPECT_EQ(first.fVirt, 0x09);
    EXPECT_EQ(first.key, 'N');
    EXPECT_EQ(first.cmd, 57600);
    const res::Accelerator last = table->entries.back();
    // Virtual key (0x01) with Shift (0x04), plus 0x80, which marks the last entry of a stored
    // table. The bit belongs to the position, so an entry added at the end of the script moves it.
    EXPECT_EQ(last.fVirt, 0x85);
    EXPECT_EQ(last.key, VK_F6);
    EXPECT_EQ(last.cmd, 57681);
}

TEST(GeneratedModule, HasTheAboutDialog)
{
    const res::DialogTemplate* dialog = res::FindDialog(res::MainInstance(), kAboutBox);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->extended);
    EXPECT_EQ(dialog->style, 0x80C800C0u);
    EXPECT_EQ(dialog->caption, "About Sample");
    ASSERT_TRUE(dialog->font.has_value());
    EXPECT_EQ(dialog->font->faceName, "MS Sans Serif");
    ASSERT_EQ(dialog->controls.size(), 4u);
    const res::DialogControl& icon = dialog->controls[0];
    EXPECT_EQ(icon.className, "Static");
    // An icon control's text is the number of an icon resource, whereas the button below holds a
    // name in the same ResourceId type.
    EXPECT_EQ(icon.text, res::ResourceId::Number(kMainFrame));
    // The 16-bit form of -1, the usual id for controls that are never addressed.
    EXPECT_EQ(icon.id, 0xFFFFu);
    EXPECT_EQ(icon.style, 0x50000003u);
    const res::DialogControl& ok = dialog->controls[3];
    EXPECT_EQ(ok.className, "Button");
    EXPECT_EQ(ok.text.Name(), "OK");
    EXPECT_EQ(ok.id, static_cast<DWORD>(IDOK));
    EXPECT_EQ(ok.style, 0x50030001u);
    EXPECT_EQ(ok.x, 178);
    EXPECT_EQ(ok.cy, 14);
}

TEST(GeneratedModule, EmbedsTheIconFilesWhole)
{
    for (WORD id : {kMainFrame, kDocumentType}) {
        const res::IconGroup* group = res::FindIconGroup(res::MainInstance(), id);
        ASSERT_NE(group, nullptr) << id;
        std::string error;
        // The embedded bytes go through the same reader as a file on disk, so a truncated or
        // altered copy would be refused here.
        const auto info = res::ReadIconFile(group->file, error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->images.size(), 2u);
    }
}

TEST(GeneratedModule, LoadIconBuildsTheLargeImageAndSharesIt)
{
    // The group holds two images; the size check below shows that the 32-pixel one is used.
    HICON icon = LoadIconA(res::MainInstance(), MAKEINTRESOURCE(kMainFrame));
    ASSERT_NE(icon, nullptr);
    SIZE size;
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 32);
    // A second load returns the same handle, not a new icon.
    EXPECT_EQ(LoadIconA(res::MainInstance(), MAKEINTRESOURCE(kMainFrame)), icon);
    // A shared icon outlives DestroyIcon.
    DestroyIcon(icon);
    EXPECT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(LoadIconA(res::MainInstance(), MAKEINTRESOURCE(300)), nullptr);
}

TEST(GeneratedModule, HasTheVersionBlock)
{
    const res::VersionInfo* version = res::FindVersion(res::MainInstance(), 1);
    ASSERT_NE(version, nullptr);
    // Each double word packs two version numbers, high word first: 0x00010000 and 0x00000001 read
    // as 1.0.0.1.
    EXPECT_EQ(version->fixed.fileVersionMS, 0x00010000u);
    EXPECT_EQ(version->fixed.fileVersionLS, 0x00000001u);
    EXPECT_EQ(version->fixed.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(version->fixed.fileOS, 4u);
    EXPECT_EQ(version->fixed.fileType, 1u);
    ASSERT_NE(version->FindValue("040904B0", "OriginalFilename"), nullptr);
    EXPECT_EQ(*version->FindValue("040904B0", "OriginalFilename"), "Sample.EXE");
    // The block key is found with a small b too, so its hex digits compare without regard to case.
    ASSERT_NE(version->FindValue("040904b0", "CompanyName"), nullptr);
    EXPECT_EQ(*version->FindValue("040904b0", "CompanyName"), "");
    ASSERT_EQ(version->translations.size(), 1u);
    EXPECT_EQ(version->translations[0].language, 0x0409);
    // 1200 is 0x04B0; with language 0x0409 it forms the block key 040904B0 used above.
    EXPECT_EQ(version->translations[0].codePage, 1200);
}

}  // namespace
