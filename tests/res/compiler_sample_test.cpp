// The sample script (tests/res/module/sample.rc), shaped like the programs' scripts, read
// into the model: every resource the programs rely on, value by value.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "res/model.h"
#include "res_test_support.h"

namespace {

using restest::ScratchDir;

// Compiles the sample script once for the whole suite. The tests share the result and only read
// it, so they can run in any order; a test that needs other options compiles for itself.
class SampleScript : public ::testing::Test {
protected:
    // The order matters: the icons must exist before the script is compiled, because their bytes
    // are embedded, and the folder holding them must be on the include path.
    static void SetUpTestSuite()
    {
        s_icons = std::make_unique<ScratchDir>();
        // The icons are generated into a scratch folder, one run of the tool for each, and an exit
        // code other than 0 stops the setup.
        for (const char* kind : {"app", "document"}) {
            const auto path = (s_icons->Path() / (std::string{kind} + ".ico")).string();
            ASSERT_EQ(restest::RunTool(MKICONS_PATH, {kind, path}).exitCode, 0);
        }
        wrc::CompileOptions options;
        options.includeDirs.push_back(s_icons->Path());
        s_result = std::make_unique<wrc::CompileResult>(
            wrc::CompileScript(std::filesystem::path{RES_SAMPLE_DIR} / "sample.rc", options));
    }
    static void TearDownTestSuite()
    {
        // Given up in the reverse of the order in which they were made.
        s_result.reset();
        s_icons.reset();
    }

    // The reference leads into s_result, so it is valid only between the suite's setup and its
    // teardown.
    static const res::Module& Module() { return s_result->module; }

    // Kept after compiling because later tests read the icons again and compile the script a
    // second time. Held by pointer so that nothing is created before the suite's setup runs.
    static inline std::unique_ptr<ScratchDir> s_icons;
    static inline std::unique_ptr<wrc::CompileResult> s_result;
};

TEST_F(SampleScript, CompilesWithoutWarningsAndKnowsItsFiles)
{
    EXPECT_TRUE(s_result->warnings.empty());
    std::vector<std::string> names;
    // The scratch folder's path is not known in advance, so only the file names are compared.
    // Their order counts: the script itself comes first, then the header and the icons.
    for (const std::string& dependency : s_result->dependencies)
        names.push_back(std::filesystem::path{dependency}.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"sample.rc", "resource.h", "app.ico", "document.ico"}));
    // TEXTINCLUDE and the framework's own script add nothing.
    EXPECT_TRUE(Module().userData.empty());
}

TEST_F(SampleScript, StringTableHoldsTheDocumentStringAndTheFrameworkTexts)
{
    // Indexing a map creates an empty text for an id that is not there, so a lost string shows up
    // below as a failed comparison and not as a crash.
    std::map<UINT, std::string> strings;
    for (const res::StringResource& s : Module().strings) {
        EXPECT_EQ(s.language, res::kLanguageEnglishUS) << s.id;
        strings[s.id] = s.text;
    }
    EXPECT_EQ(strings[128], "Sample\n\nSample\n\n\nSample.Document\nSample Document");
    // Six newlines separate seven fields, three of them empty. The fields are told apart by
    // position, so dropping an empty one would shift all that follow.
    EXPECT_EQ(std::count(strings[128].begin(), strings[128].end(), '\n'), 6);
    EXPECT_EQ(strings[57344], "Sample");
    EXPECT_EQ(strings[57345], "Ready");
    EXPECT_EQ(strings[57616], "Open this document");
    EXPECT_EQ(strings[59136], "EXT");
    EXPECT_EQ(strings[59141], "REC");
    EXPECT_EQ(strings[61184], "Change the window size");
    EXPECT_EQ(strings[61202], "Restore the window to normal size");
    EXPECT_EQ(strings[61203], "Activate Task List");
    EXPECT_EQ(strings[201], "by expression");
}

TEST_F(SampleScript, MenuHasThePopupsWithTheirItemsAndFlags)
{
    ASSERT_EQ(Module().menus.size(), 1u);
    const res::Resource<res::MenuTemplate>& menu = Module().menus[0];
    EXPECT_EQ(menu.id, res::ResourceId::Number(128));
    struct Expected {
        std::string text;
        UINT id;
        UINT flags;
    };
    // Texts are kept as written in the script, with the & before the access key and the tab before
    // the shortcut. Separators have no text and the id 0, and are recognized by their flag.
    const std::vector<std::pair<std::string, std::vector<Expected>>> popups{
        {"&File",
         {{"&New\tCtrl+N", 57600, 0},
          {"&Open...\tCtrl+O", 57601, 0},
          {"&Save\tCtrl+S", 57603, 0},
          {"Save &As...", 57604, 0},
          {"", 0, res::kMenuSeparator},
          {"Recent File", 57616, res::kMenuGrayed},
          {"", 0, res::kMenuSeparator},
          {"E&xit", 57665, 0}}},
        {"&Edit",
         {{"&Undo\tCtrl+Z", 57643, 0},
          {"", 0, res::kMenuSeparator},
          {"Cu&t\tCtrl+X", 57635, 0},
          {"&Copy\tCtrl+C", 57634, 0},
          {"&Paste\tCtrl+V", 57637, 0}}},
        {"&Help", {{"&About Sample...", 57664, 0}}},
    };
    // Fatal, like the size check inside the loop, because both loops index one list by the length
    // of the other.
    ASSERT_EQ(menu.value.items.size(), popups.size());
    for (std::size_t p = 0; p < popups.size(); ++p) {
        const res::MenuItem& popup = menu.value.items[p];
        EXPECT_EQ(popup.text, popups[p].first);
        // Compared as a whole, so any further flag on a popup fails the test.
        EXPECT_EQ(popup.flags, res::kMenuPopup);
        ASSERT_EQ(popup.items.size(), popups[p].second.size()) << popup.text;
        for (std::size_t i = 0; i < popup.items.size(); ++i) {
            const Expected& expected = popups[p].second[i];
            EXPECT_EQ(popup.items[i].text, expected.text);
            EXPECT_EQ(popup.items[i].id, expected.id) << expected.text;
            EXPECT_EQ(popup.items[i].flags, expected.flags) << expected.text;
            EXPECT_TRUE(popup.items[i].items.empty());
        }
    }
}

TEST_F(SampleScript, AcceleratorTableHasTheThirteenEntriesWithThePlatformsFlags)
{
    ASSERT_EQ(Module().accelerators.size(), 1u);
    const std::vector<res::Accelerator>& entries = Module().accelerators[0].value.entries;
    // The first number combines the platform's flag bits: 0x01 for a virtual key, 0x04 for Shift,
    // 0x08 for Ctrl and 0x10 for Alt. So 0x09 with 'N' is Ctrl+N, and its command 57600 is the one
    // of the New item in the menu. The last entry also carries 0x80, which marks the end of the
    // table.
    const std::vector<res::Accelerator> expected{
        {0x09, 'N', 57600},  {0x09, 'O', 57601},  {0x09, 'S', 57603},  {0x09, 'Z', 57643}, {0x09, 'X', 57635},
        {0x09, 'C', 57634},  {0x09, 'V', 57637},  {0x11, 0x08, 57643}, {0x05, 0x2E, 57635}, {0x09, 0x2D, 57634},
        {0x05, 0x2D, 57637}, {0x01, 0x75, 57680}, {0x85, 0x75, 57681},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << "entry " << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << "entry " << i;
    }
}

TEST_F(SampleScript, AboutDialogHasItsTemplateAndFourControls)
{
    ASSERT_EQ(Module().dialogs.size(), 1u);
    EXPECT_EQ(Module().dialogs[0].id, res::ResourceId::Number(100));
    const res::DialogTemplate& d = Module().dialogs[0].value;
    EXPECT_FALSE(d.extended);
    // The platform's window and dialog style bits combined. Among them 0x40 is DS_SETFONT, which
    // says that the template carries a font, as checked below.
    EXPECT_EQ(d.style, 0x80C800C0u);
    EXPECT_EQ(d.exStyle, 0u);
    EXPECT_EQ(std::vector<int>({d.x, d.y, d.cx, d.cy}), std::vector<int>({0, 0, 217, 55}));
    EXPECT_FALSE(d.menu.has_value());
    EXPECT_FALSE(d.windowClass.has_value());
    EXPECT_EQ(d.caption, "About Sample");
    // Fatal, because the font is dereferenced right after.
    ASSERT_TRUE(d.font.has_value());
    EXPECT_EQ(d.font->pointSize, 8);
    EXPECT_EQ(d.font->faceName, "MS Sans Serif");

    struct Expected {
        std::string_view className;
        res::ResourceId text;
        DWORD id;
        DWORD style;
        std::vector<int> rect;
    };
    // 0xFFFF is the id -1 of static controls, cut to 16 bits. The styles all begin with
    // 0x50000000, child and visible. The first control is an icon, so its text is a resource
    // number, 128, and not a caption.
    const std::vector<Expected> expected{
        {"Static", res::ResourceId::Number(128), 0xFFFF, 0x50000003, {11, 17, 20, 20}},
        {"Static", res::ResourceId::Name("Sample Version 1.0"), 0xFFFF, 0x50020080, {40, 10, 119, 8}},
        {"Static", res::ResourceId::Name("Copyright (C) 2024"), 0xFFFF, 0x50020000, {40, 25, 119, 8}},
        {"Button", res::ResourceId::Name("OK"), 1, 0x50030001, {178, 7, 32, 14}},
    };
    ASSERT_EQ(d.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const res::DialogControl& c = d.controls[i];
        EXPECT_EQ(c.className, expected[i].className) << "control " << i;
        EXPECT_EQ(c.text, expected[i].text) << "control " << i;
        // Compares the spelling as well, whatever the comparison of ids above treats as equal.
        EXPECT_EQ(c.text.Name(), expected[i].text.Name()) << "control " << i;
        EXPECT_EQ(c.id, expected[i].id) << "control " << i;
        EXPECT_EQ(c.style, expected[i].style) << "control " << i;
        EXPECT_EQ(c.exStyle, 0u) << "control " << i;
        EXPECT_EQ(std::vector<int>({c.x, c.y, c.cx, c.cy}), expected[i].rect) << "control " << i;
    }
}

TEST_F(SampleScript, IconsAreEmbeddedByteForByte)
{
    ASSERT_EQ(Module().icons.size(), 2u);
    EXPECT_EQ(Module().icons[0].id, res::ResourceId::Number(128));
    EXPECT_EQ(Module().icons[1].id, res::ResourceId::Number(129));
    // Read from the scratch folder, where the compiler found it too, so any byte changed on the
    // way into the model shows up.
    const std::string app = restest::ReadFile(s_icons->Path() / "app.ico");
    EXPECT_EQ(std::string(Module().icons[0].value.file.begin(), Module().icons[0].value.file.end()), app);
}

TEST_F(SampleScript, VersionBlockHasTheFixedPartStringsAndTranslation)
{
    ASSERT_EQ(Module().versions.size(), 1u);
    EXPECT_EQ(Module().versions[0].id, res::ResourceId::Number(1));
    const res::VersionInfo& v = Module().versions[0].value;
    // Each number packs two 16-bit parts: 0x00010000 is 1 and 0, and 0x00000001 is 0 and 1, which
    // together give the 1, 0, 0, 1 of the FileVersion text.
    EXPECT_EQ(v.fixed.fileVersionMS, 0x00010000u);
    EXPECT_EQ(v.fixed.fileVersionLS, 0x00000001u);
    EXPECT_EQ(v.fixed.productVersionMS, 0x00010000u);
    EXPECT_EQ(v.fixed.productVersionLS, 0x00000001u);
    EXPECT_EQ(v.fixed.fileFlagsMask, 0x3Fu);
    // Zero because the shared compile does not define _DEBUG; the next test covers the other
    // branch.
    EXPECT_EQ(v.fixed.fileFlags, 0u);
    EXPECT_EQ(v.fixed.fileOS, 4u);
    EXPECT_EQ(v.fixed.fileType, 1u);
    EXPECT_EQ(v.fixed.fileSubtype, 0u);
    ASSERT_EQ(v.stringTables.size(), 1u);
    // The block's name is the language and the code page in hexadecimal, 0409 and 04B0, and must
    // agree with the translation entry checked at the end.
    EXPECT_EQ(v.stringTables[0].block, "040904B0");
    EXPECT_EQ(v.stringTables[0].values.size(), 9u);
    // Seven of the nine strings are compared by value. CompanyName is there to show that an empty
    // string is kept and not treated as absent.
    const std::vector<std::pair<std::string, std::string>> values{
        {"FileDescription", "Sample Application"}, {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Sample"},                    {"OriginalFilename", "Sample.EXE"},
        {"ProductName", "Sample Application"},         {"ProductVersion", "1, 0, 0, 1"},
        {"CompanyName", ""},
    };
    for (const auto& [key, value] : values) {
        // FindValue returns a pointer, null if the string is not found, so this has to be fatal
        // before the next line reads through it.
        ASSERT_NE(v.FindValue("040904B0", key), nullptr) << key;
        EXPECT_EQ(*v.FindValue("040904B0", key), value);
    }
    ASSERT_EQ(v.translations.size(), 1u);
    EXPECT_EQ(v.translations[0].language, 0x0409);
    EXPECT_EQ(v.translations[0].codePage, 0x04B0);
}

TEST_F(SampleScript, DebugBuildsTakeTheOtherBranchOfTheVersionFlags)
{
    // Compiles the script again, since the shared result was made without the define. The icon
    // folder is needed here too, because the whole script is compiled and not just its version
    // block.
    wrc::CompileOptions options;
    options.includeDirs.push_back(s_icons->Path());
    // The one difference from the shared options, so the changed flag can come from nothing else.
    options.defines.emplace_back("_DEBUG", "1");
    const wrc::CompileResult debug = wrc::CompileScript(std::filesystem::path{RES_SAMPLE_DIR} / "sample.rc", options);
    ASSERT_EQ(debug.module.versions.size(), 1u);
    EXPECT_EQ(debug.module.versions[0].value.fixed.fileFlags, 1u);
}

}  // namespace
