// The program's resource script, compiled by wrc into this executable and registered as its
// module when it starts, checked against what the program's resources are meant to hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "program_resources.h"
#include "res/icon_file.h"
#include "res/module.h"
#include "windows.h"

namespace {

using shelltest::kProgram;

// The same number is used for several kinds of resource: the document string, the menu, the
// accelerator table and the icon named by the About box are all expected under 128. They do not
// clash because each kind is looked up through a function of its own.
constexpr WORD kMainFrame = 128;
constexpr WORD kAboutBox = 100;
constexpr UINT kAppTitle = 57344;
// Expected both in the About box and in the version block's LegalCopyright, so the script must
// carry the same text in both places.
constexpr const char* kCopyrightLine = "Copyright (C) 2026";

HINSTANCE Instance() { return res::MainInstance(); }

// Builds the expected texts that contain the program's name, so the tests need no copy per
// program. Named("About ") puts the name last, Named("", ".EXE") puts it first, and Named("")
// gives the bare name.
std::string Named(std::string_view prefix, std::string_view suffix = "")
{
    return std::string(prefix) + std::string(kProgram.name) + std::string(suffix);
}

// The strings the three programs share: the framework's command prompts and status texts.
std::map<UINT, std::string> SharedStrings()
{
    // A text with a '\n' carries two parts in one string, the long prompt before it and the short
    // name after it. The comparison is on the whole string, so both parts and the separator must
    // match.
    std::map<UINT, std::string> strings{
        {57345, "Ready"},
        {57600, "Create a new document\nNew"},
        {57601, "Open an existing document\nOpen"},
        {57602, "Close the active document\nClose"},
        {57603, "Save the active document\nSave"},
        {57604, "Save the active document with a new name\nSave As"},
        {57632, "Erase the selection\nErase"},
        {57633, "Erase everything\nErase All"},
        {57634, "Copy the selection and put it on the Clipboard\nCopy"},
        {57635, "Cut the selection and put it on the Clipboard\nCut"},
        {57636, "Find the specified text\nFind"},
        {57637, "Insert Clipboard contents\nPaste"},
        {57640, "Repeat the last action\nRepeat"},
        {57641, "Replace specific text with different text\nReplace"},
        {57642, "Select the entire document\nSelect All"},
        {57643, "Undo the last action\nUndo"},
        {57644, "Redo the previously undone action\nRedo"},
        {57653, "Split the active window into panes\nSplit"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57680, "Switch to the next window pane\nNext Pane"},
        {57681, "Switch back to the previous window pane\nPrevious Pane"},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, "OVR"},
        {59141, "REC"},
        {61184, "Change the window size"},
        {61185, "Change the window position"},
        {61186, "Reduce the window to an icon"},
        {61187, "Enlarge the window to full size"},
        {61188, "Switch to the next document window"},
        {61189, "Switch to the previous document window"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
    };
    // Sixteen consecutive ids, 57616 to 57631 inclusive, share one text. emplace would leave an id
    // that is already present as it is, but the list above jumps from 57604 to 57632, so all
    // sixteen are added.
    for (UINT id = 57616; id <= 57631; ++id)
        strings.emplace(id, "Open this document");
    return strings;
}

TEST(ProgramStrings, DocumentStringHasTheSevenFieldsWithoutATrailingNewline)
{
    std::string expected;
    // Every field gets a newline after it and the last newline is then dropped, so seven fields
    // end up joined by six separators. An empty field still holds its place, as two newlines in a
    // row. The array always has seven entries, so pop_back never meets an empty string.
    for (std::string_view field : kProgram.documentFields)
        expected += std::string(field) + '\n';
    expected.pop_back();
    char buffer[256];
    // The returned length leaves out the terminator and bounds what is compared. A missing string
    // gives length 0, which cannot equal the expected text with its six newlines; a text too long
    // for the buffer would be cut to 255 characters and differ as well.
    const int length = LoadStringA(Instance(), kMainFrame, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, length), expected);
    // Not a repeat of the comparison above: a newline inside one of the fields of kProgram would
    // appear on both sides there and pass, but here it would raise the count to seven.
    EXPECT_EQ(std::count(buffer, buffer + length, '\n'), 6);
}

TEST(ProgramStrings, ApplicationNameIsString57344)
{
    char buffer[64];
    // Must stop the test on failure, because the buffer is not initialised and the next line reads
    // it up to its terminator.
    ASSERT_GT(LoadStringA(Instance(), kAppTitle, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string_view(buffer), kProgram.name);
}

TEST(ProgramStrings, TableHoldsExactlyTheSharedStringsBesideTheProgramsOwn)
{
    const std::map<UINT, std::string> shared = SharedStrings();
    // First direction: each shared string must be there with its exact text. The pointer is
    // asserted before it is read, so the first missing id ends the test.
    for (const auto& [id, text] : shared) {
        const std::string* found = res::FindString(Instance(), id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(*found, text) << id;
    }
    // Second direction: the ids in the module must be the shared ones plus the program's own two
    // and nothing else, so a stray string fails even though nobody looks it up. The texts of those
    // two are checked by the tests above. Sets are used so that the order in the module does not
    // matter.
    std::set<UINT> expectedIds{kMainFrame, kAppTitle};
    for (const auto& entry : shared)
        expectedIds.insert(entry.first);
    std::set<UINT> ids;
    for (const res::StringResource& string : res::MainModule().strings)
        ids.insert(string.id);
    EXPECT_EQ(ids, expectedIds);
}

TEST(ProgramMenu, MatchesItemForItem)
{
    const res::MenuTemplate* menu = res::FindMenu(Instance(), kMainFrame);
    ASSERT_NE(menu, nullptr);
    // Both lists are indexed together below, so a difference in length has to end the test before
    // the loop could run past the shorter one. The item lists of each popup are guarded in the
    // same way.
    ASSERT_EQ(menu->items.size(), kProgram.menu.size());
    for (std::size_t p = 0; p < kProgram.menu.size(); ++p) {
        const res::MenuItem& popup = menu->items[p];
        const shelltest::ExpectedPopup& expected = kProgram.menu[p];
        EXPECT_EQ(popup.text, expected.text);
        // Compared for equality, not tested for one bit: a popup carrying any other flag besides
        // kMenuPopup fails.
        EXPECT_EQ(popup.flags, res::kMenuPopup) << expected.text;
        ASSERT_EQ(popup.items.size(), expected.items.size()) << expected.text;
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            const res::MenuItem& item = popup.items[i];
            EXPECT_EQ(item.text, expected.items[i].text) << expected.text << " item " << i;
            EXPECT_EQ(item.id, expected.items[i].id) << expected.text << " item " << i;
            EXPECT_EQ(item.flags, expected.items[i].flags) << expected.text << " item " << i;
            // The expected data is only two levels deep, popups and their items, so an item with
            // items of its own could not be described by it and is rejected here.
            EXPECT_TRUE(item.items.empty()) << expected.text << " item " << i;
        }
    }
}

TEST(ProgramAccelerators, TableIsPresentExactlyWhenTheProgramHasOne)
{
    const res::AcceleratorTable* table = res::FindAccelerators(Instance(), kMainFrame);
    // An empty expectation means that the program has no table at all. The lookup only covers id
    // 128, so the module's list is checked too, which catches a table stored under another id.
    if (kProgram.accelerators.empty()) {
        EXPECT_EQ(table, nullptr);
        EXPECT_TRUE(res::MainModule().accelerators.empty());
        return;
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), kProgram.accelerators.size());
    // Entries are compared by position, so the order in the script matters as well as the content.
    for (std::size_t i = 0; i < table->entries.size(); ++i) {
        EXPECT_EQ(table->entries[i].fVirt, kProgram.accelerators[i].flags) << "entry " << i;
        EXPECT_EQ(table->entries[i].key, kProgram.accelerators[i].key) << "entry " << i;
        EXPECT_EQ(table->entries[i].cmd, kProgram.accelerators[i].cmd) << "entry " << i;
    }
}

TEST(ProgramAboutBox, IsAStandardModalTemplateNamingTheProgram)
{
    const res::DialogTemplate* dialog = res::FindDialog(Instance(), kAboutBox);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->extended);
    // The whole style word is compared, so a style bit too many fails just like one that is
    // missing.
    EXPECT_EQ(dialog->style, 0x80C800C0u);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 0);
    EXPECT_EQ(dialog->cx, 217);
    EXPECT_EQ(dialog->cy, 55);
    EXPECT_FALSE(dialog->menu.has_value());
    EXPECT_FALSE(dialog->windowClass.has_value());
    EXPECT_EQ(dialog->caption, Named("About "));
    // The font is optional in the template, and the two checks below dereference it, so its
    // absence must end the test here.
    ASSERT_TRUE(dialog->font.has_value());
    EXPECT_EQ(dialog->font->pointSize, 8);
    EXPECT_EQ(dialog->font->faceName, "MS Sans Serif");
}

TEST(ProgramAboutBox, HasItsFourControlsInTabOrder)
{
    // The text is a ResourceId because a control can name its content by number as well as by
    // string: the first Static refers to icon 128, while the others hold plain text.
    struct Control {
        std::string_view className;
        DWORD id;
        DWORD style;
        res::ResourceId text;
        short x, y, cx, cy;
    };
    // The order is part of what is tested. The three Static controls all have the id 0xFFFF, so an
    // id cannot tell them apart and each control is matched by its place in the template. The two
    // widths that vary between programs come from kProgram.
    const Control expected[] = {
        {"Static", 0xFFFF, 0x50000003, res::ResourceId::Number(kMainFrame), 11, 17, kProgram.aboutIconWidth, 20},
        {"Static", 0xFFFF, 0x50020080, res::ResourceId::Name(Named("", " Version 1.0")), 40, 10, 119, 8},
        {"Static", 0xFFFF, 0x50020000, res::ResourceId::Name(kCopyrightLine), 40, 25, kProgram.copyrightWidth, 8},
        {"Button", IDOK, 0x50030001, res::ResourceId::Name("OK"), 178, 7, 32, 14},
    };
    const res::DialogTemplate* dialog = res::FindDialog(Instance(), kAboutBox);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const res::DialogControl& control = dialog->controls[i];
        EXPECT_EQ(control.className, expected[i].className) << "control " << i;
        EXPECT_EQ(control.id, expected[i].id) << "control " << i;
        EXPECT_EQ(control.style, expected[i].style) << "control " << i;
        EXPECT_EQ(control.exStyle, 0u) << "control " << i;
        EXPECT_EQ(control.text, expected[i].text) << "control " << i << ": " << res::ToString(control.text);
        EXPECT_EQ(control.x, expected[i].x) << "control " << i;
        EXPECT_EQ(control.y, expected[i].y) << "control " << i;
        EXPECT_EQ(control.cx, expected[i].cx) << "control " << i;
        EXPECT_EQ(control.cy, expected[i].cy) << "control " << i;
    }
}

TEST(ProgramVersion, FixedPartDescribesRelease1001OfAnApplication)
{
    const res::VersionInfo* version = res::FindVersion(Instance(), 1);
    ASSERT_NE(version, nullptr);
    const res::VersionFixedInfo& fixed = version->fixed;
    // Each version is four 16-bit numbers packed into two words, the more significant one in the
    // high half. 0x00010000 is 1 and 0, 0x00000001 is 0 and 1, together 1, 0, 0, 1, the same
    // release that the string block spells out as text.
    EXPECT_EQ(fixed.fileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.fileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.productVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.productVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.fileFlags, 0u);
    EXPECT_EQ(fixed.fileOS, 4u);
    EXPECT_EQ(fixed.fileType, 1u);
    EXPECT_EQ(fixed.fileSubtype, 0u);
    EXPECT_EQ(fixed.fileDateMS, 0u);
    EXPECT_EQ(fixed.fileDateLS, 0u);
    ASSERT_EQ(version->translations.size(), 1u);
    // Language 0x0409 and code page 0x04B0, written as hexadecimal digits one after the other,
    // give "040904B0", the name of the string block checked in the next test. The two have to
    // change together.
    EXPECT_EQ(version->translations[0].language, 0x0409);
    EXPECT_EQ(version->translations[0].codePage, 0x04B0);
}

TEST(ProgramVersion, StringBlockNamesTheProgram)
{
    const res::VersionInfo* version = res::FindVersion(Instance(), 1);
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->stringTables.size(), 1u);
    EXPECT_EQ(version->stringTables[0].block, "040904B0");
    // Holds the seven keys whose values are known. CompanyName and LegalTrademarks are missing
    // here on purpose: only their presence is checked, through the key set further down.
    const std::map<std::string, std::string> named{
        {"FileDescription", Named("", " Application")},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", Named("")},
        {"OriginalFilename", Named("", ".EXE")},
        {"ProductName", Named("", " Application")},
        {"ProductVersion", "1, 0, 0, 1"},
        // The copyright the About box shows.
        {"LegalCopyright", kCopyrightLine},
    };
    for (const auto& [key, value] : named) {
        const std::string* found = version->FindValue("040904B0", key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    std::set<std::string> keys;
    // Looking up known keys cannot reveal an extra one, so the keys are also collected and
    // compared as a whole set.
    for (const res::VersionString& entry : version->stringTables[0].values)
        keys.insert(entry.key);
    const std::set<std::string> expectedKeys{"CompanyName",      "FileDescription", "FileVersion",
                                             "InternalName",     "LegalCopyright",  "LegalTrademarks",
                                             "OriginalFilename", "ProductName",     "ProductVersion"};
    EXPECT_EQ(keys, expectedKeys);
}

TEST(ProgramIcons, ModuleHoldsExactlyTheProgramsIcons)
{
    std::set<WORD> ids;
    for (const auto& icon : res::MainModule().icons) {
        // Number() is only meaningful for an id that is a number, so an icon with a name ends the
        // test and reports that name.
        ASSERT_TRUE(icon.id.IsNumber()) << res::ToString(icon.id);
        ids.insert(icon.id.Number());
    }
    EXPECT_EQ(ids, std::set<WORD>(kProgram.icons.begin(), kProgram.icons.end()));
}

TEST(ProgramIcons, EachHoldsA32And16Pixel16ColourImage)
{
    // Each icon is checked twice: first the stored icon file and its images, then the handles that
    // the program would obtain from it.
    for (WORD id : kProgram.icons) {
        const res::IconGroup* group = res::FindIconGroup(Instance(), id);
        ASSERT_NE(group, nullptr) << id;
        std::string error;
        const auto info = res::ReadIconFile(group->file, error);
        ASSERT_TRUE(info.has_value()) << id << ": " << error;
        ASSERT_EQ(info->images.size(), 2u) << id;
        // Together with the count of two above, this proves one image of each size. Two images of
        // 16x16 would pass the count but leave a single pair in the set.
        std::set<std::pair<int, int>> sizes;
        for (const res::IconFileImage& image : info->images) {
            sizes.emplace(image.width, image.height);
            EXPECT_EQ(image.colorCount, 16) << id;
            // Four bits per pixel give the 16 colours that colorCount states, so the two fields
            // must agree.
            EXPECT_EQ(image.bitCount, 4) << id;
            EXPECT_FALSE(image.png) << id;
        }
        EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{16, 16}, {32, 32}})) << id;

        // LoadIcon picks the 32x32 image. It returns a shared icon, which the caller must not
        // destroy, so there is no DestroyIcon for this one.
        HICON large = LoadIconA(Instance(), MAKEINTRESOURCE(id));
        ASSERT_NE(large, nullptr) << id;
        SIZE size{};
        ASSERT_TRUE(GetIconSize(large, &size)) << id;
        EXPECT_EQ(size.cx, 32) << id;
        EXPECT_EQ(size.cy, 32) << id;

        // Asks for 16x16 from the bytes of the same icon file, to show that the small image is
        // chosen and not the large one. This icon belongs to the test, hence the DestroyIcon at
        // the end.
        HICON small = CreateIconFromIconFile(group->file.data(), static_cast<DWORD>(group->file.size()), 16, 16);
        ASSERT_NE(small, nullptr) << id;
        ASSERT_TRUE(GetIconSize(small, &size)) << id;
        EXPECT_EQ(size.cx, 16) << id;
        EXPECT_EQ(size.cy, 16) << id;
        DestroyIcon(small);
    }
}

TEST(ProgramResources, AreAllInUsEnglish)
{
    const res::Module& module = res::MainModule();
    // A generic lambda, since every list has its own element type and only the language member is
    // needed. An empty list passes, which a program without accelerators relies on.
    const auto check = [](const auto& resources, std::string_view kind) {
        for (const auto& resource : resources)
            EXPECT_EQ(resource.language, res::kLanguageEnglishUS) << kind;
    };
    check(module.strings, "string");
    check(module.menus, "menu");
    check(module.accelerators, "accelerators");
    check(module.dialogs, "dialog");
    check(module.icons, "icon");
    check(module.versions, "version");
}

}  // namespace
