// The script language as the compiler reads it: preprocessor, numbers, strings, and the
// statements of each resource kind.
#include <gtest/gtest.h>

#include "res/compiler/diagnostics.h"
#include "res/model.h"
#include "res_test_support.h"

namespace {

using restest::Compile;
using restest::ScratchDir;

// The text of string 1, which each preprocessor case leaves behind.
std::string StringOne(const wrc::CompileResult& result)
{
    // The list is walked in order and the first entry with id 1 wins, whatever its language, so a
    // case that compiles several tables must know which comes first.
    for (const res::StringResource& s : result.module.strings) {
        if (s.id == 1)
            return s.text;
    }
    return "<none>";
}

// One script and the text its string 1 must end up with. The name becomes the last part of the
// test's name, so it has to be unique in the list and made of letters, digits or underscores, as
// GoogleTest demands.
struct PreprocessorCase {
    const char* name;
    const char* script;
    const char* expected;
};

class Preprocessor : public ::testing::TestWithParam<PreprocessorCase> {};

// The header is written for every case so that the parameter can stay a plain script. A script
// that fails to compile throws out of Compile, and GoogleTest reports that as a failure of the
// case.
TEST_P(Preprocessor, LeavesTheExpectedSection)
{
    ScratchDir dir;
    // The line endings are mixed on purpose of coverage: CR LF after the first define, LF after
    // the rest. The character literal holds a lone double quote, which would open an unterminated
    // string if the reader did not know character literals.
    dir.Write("sub/header.h", "#define FROM_HEADER \"header\"\r\n"
                              "typedef struct { char c; } NotAResource; /* C is ignored in headers */\n"
                              "#define QUOTE_CHAR '\"'\n");
    EXPECT_EQ(StringOne(Compile(dir, GetParam().script)), GetParam().expected);
}

// Some cases turn on a detail. In ElifChain, LEVEL is 2, so the second test is taken and the later
// ">= 2", though also true, must be passed over. In DefinedOperators, (1 && !0) || 0 gives 1, with
// "defined" used both with and without parentheses. In MacrosOfMacros, ONE expands to (BASE + 1),
// then (0 + 1), so a string id may be an expression. In IfZeroSkipsAnything, unpaired quotes and
// an #error must do no harm inside the inactive section. In Comments, comment marks inside a
// string literal are kept as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Preprocessor,
    ::testing::Values(
        PreprocessorCase{"IfdefElse", "#define A\n#ifdef A\nSTRINGTABLE BEGIN 1 \"yes\" END\n#else\n"
                                      "STRINGTABLE BEGIN 1 \"no\" END\n#endif\n",
                         "yes"},
        PreprocessorCase{"IfndefOfDefined", "#define A\n#ifndef A\nSTRINGTABLE BEGIN 1 \"no\" END\n#else\n"
                                            "STRINGTABLE BEGIN 1 \"yes\" END\n#endif\n",
                         "yes"},
        PreprocessorCase{"IfZeroSkipsAnything", "#if 0\nthis isn't a \"resource at all ' \n#error not here\n#endif\n"
                                                "STRINGTABLE BEGIN 1 \"after\" END\n",
                         "after"},
        PreprocessorCase{"ElifChain", "#define LEVEL 2\n#if LEVEL == 1\nSTRINGTABLE BEGIN 1 \"one\" END\n"
                                      "#elif LEVEL == 2\nSTRINGTABLE BEGIN 1 \"two\" END\n#elif LEVEL >= 2\n"
                                      "STRINGTABLE BEGIN 1 \"again\" END\n#else\nSTRINGTABLE BEGIN 1 \"other\" END\n"
                                      "#endif\n",
                         "two"},
        PreprocessorCase{"DefinedOperators", "#define X\n#if defined(X) && !defined Y || 0\n"
                                             "STRINGTABLE BEGIN 1 \"yes\" END\n#endif\n",
                         "yes"},
        PreprocessorCase{"NestedInsideInactive", "#if 0\n#if 1\nSTRINGTABLE BEGIN 1 \"inner\" END\n#endif\n#else\n"
                                                 "STRINGTABLE BEGIN 1 \"outer\" END\n#endif\n",
                         "outer"},
        PreprocessorCase{"Undef", "#define A\n#undef A\n#ifdef A\nSTRINGTABLE BEGIN 1 \"no\" END\n#else\n"
                                  "STRINGTABLE BEGIN 1 \"gone\" END\n#endif\n",
                         "gone"},
        PreprocessorCase{"Comments", "// #error line comment\n/* #error block\n#error still comment */\n"
                                     "STRINGTABLE /* inline */ BEGIN 1 \"a//b /*c*/\" // tail\nEND\n",
                         "a//b /*c*/"},
        PreprocessorCase{"ContinuedDirective", "#define TEXT \\\n  \"joined\"\nSTRINGTABLE BEGIN 1 TEXT END\n",
                         "joined"},
        PreprocessorCase{"MacrosOfMacros", "#define BASE 0\n#define ONE (BASE + 1)\n#define WORD \"macro\"\n"
                                           "STRINGTABLE BEGIN ONE WORD END\n",
                         "macro"},
        PreprocessorCase{"HeaderWithBackslashPath", "#include \"sub\\header.h\"\nSTRINGTABLE BEGIN 1 FROM_HEADER END\n",
                         "header"},
        PreprocessorCase{"PlatformHeaderFromTable", "#include <winres.h>\n#if IDCANCEL == 2 && WS_CHILD == 0x40000000\n"
                                                    "STRINGTABLE BEGIN 1 \"known\" END\n#endif\n",
                         "known"},
        PreprocessorCase{"PragmaIgnored", "#pragma code_page(65001)\n#pragma once\nSTRINGTABLE BEGIN 1 \"ok\" END\n",
                         "ok"},
        PreprocessorCase{"PredefinedSymbols", "#if defined(RC_INVOKED) && defined(_WIN32)\n"
                                              "STRINGTABLE BEGIN 1 \"rc\" END\n#endif\n",
                         "rc"}),
    [](const ::testing::TestParamInfo<PreprocessorCase>& param) { return std::string{param.param.name}; });

// The script depends on both options at once: the header exists only in "elsewhere", and FLAVOUR
// is defined nowhere but in the options. If either were ignored, string 1 would not come out as
// "common".
TEST(PreprocessorOptions, CommandLineDefinesAndIncludeDirectories)
{
    ScratchDir dir;
    dir.Write("elsewhere/common.h", "#define COMMON_TEXT \"common\"\n");
    wrc::CompileOptions options;
    options.includeDirs.push_back(dir.Path() / "elsewhere");
    // The value is passed as text and takes part in #if like the body of a #define, so "3"
    // compares equal to the number 3.
    options.defines.emplace_back("FLAVOUR", "3");
    const auto result =
        Compile(dir, "#include <common.h>\n#if FLAVOUR == 3\nSTRINGTABLE BEGIN 1 COMMON_TEXT END\n#endif\n", options);
    EXPECT_EQ(StringOne(result), "common");
}

// The same table is compiled twice, and only the include differs. Without it IDOK is an unknown
// name and compiling throws; with it the id becomes 1. No afxres.h is written to the scratch
// directory, so the quoted form of the include must also reach the built-in constants.
TEST(PreprocessorOptions, PlatformConstantsNeedTheHeader)
{
    ScratchDir dir;
    EXPECT_THROW(Compile(dir, "STRINGTABLE BEGIN IDOK \"x\" END\n"), wrc::CompileError);
    EXPECT_EQ(Compile(dir, "#include \"afxres.h\"\nSTRINGTABLE BEGIN IDOK \"x\" END\n").module.strings.at(0).id, 1u);
}

// The expression is pasted into a script as it stands, and the expected value is unsigned and 32
// bits wide, so negative results are written in their wrapped form.
struct NumberCase {
    const char* expression;
    DWORD expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. Without it a failure would show the raw bytes of the struct instead of the
// expression.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.expression; }

class Numbers : public ::testing::TestWithParam<NumberCase> {};

// Expressions are read back through a dialog's STYLE, which holds a full 32-bit value and replaces
// the default style. The dialog has neither CAPTION nor FONT, since those would add flags of their
// own and spoil the comparison.
TEST_P(Numbers, EvaluateAsTheResourceCompilerDoes)
{
    ScratchDir dir;
    const std::string script = std::string{"#include \"afxres.h\"\n1 DIALOG 0, 0, 10, 10\nSTYLE "} +
                               GetParam().expression + "\nBEGIN\nEND\n";
    const auto result = Compile(dir, script);
    // An assertion, not an expectation: the next line indexes the vector and must not run when it
    // is empty.
    ASSERT_EQ(result.module.dialogs.size(), 1u);
    EXPECT_EQ(result.module.dialogs[0].value.style, GetParam().expected) << GetParam().expression;
}

// NOT clears bits from what has been gathered so far: 0x80000000 | 0x10000000 with NOT WS_POPUP
// leaves 0x10000000. In the last case there is nothing to clear, so only DS_CENTER, 0x800,
// remains. Elsewhere the arithmetic is that of 32-bit integers: 7 / 2 drops the remainder and
// gives 3, ~0x0F is 0xFFFFFFF0 and masks down to 0xF0, and -1 wraps to 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Cases, Numbers,
                         ::testing::Values(NumberCase{"123", 123}, NumberCase{"0x7fL", 0x7F},
                                           NumberCase{"0X10 | 0x01", 0x11}, NumberCase{"10 + 5 - 3", 12},
                                           NumberCase{"(1 + 2) * 4", 12}, NumberCase{"7 / 2", 3},
                                           NumberCase{"~0x0F & 0xFF", 0xF0}, NumberCase{"-1", 0xFFFFFFFF},
                                           NumberCase{"IDC_STATIC", 0xFFFFFFFF},
                                           NumberCase{"WS_POPUP | WS_CAPTION | WS_SYSMENU", 0x80C80000},
                                           NumberCase{"WS_POPUP | WS_VISIBLE | NOT WS_POPUP", 0x10000000},
                                           NumberCase{"NOT WS_VISIBLE | DS_CENTER", 0x800}));

// The literal is script source, quotes included. The expected text is a std::string rather than a
// pointer because one case has a NUL in the middle, which a C string would cut short.
struct StringCase {
    const char* literal;
    std::string expected;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.literal; }

class Strings : public ::testing::TestWithParam<StringCase> {};

// Here a comma follows the string id, while the preprocessor cases leave it out; the table accepts
// both forms.
TEST_P(Strings, DecodeToUtf8)
{
    ScratchDir dir;
    const auto result = Compile(dir, std::string{"STRINGTABLE BEGIN 1, "} + GetParam().literal + " END\n");
    EXPECT_EQ(StringOne(result), GetParam().expected) << GetParam().literal;
}

// Raw strings keep the C++ compiler from touching the script's escapes. Octal \101 is 65, 'A', and
// \60 is 48, '0'. A backslash before a letter that forms no escape, as in "res\Sample.ico", stays
// in the text. Numeric escapes in a narrow string are code page 1252 bytes, so \x80 becomes the
// euro sign, and \xC3\xA9 becomes two characters (C3 83 C2 A9) rather than one é. In an L string
// the escape is a UTF-16 unit, so \x263A yields E2 98 BA. Adjacent literals join, even when narrow
// and wide are mixed.
INSTANTIATE_TEST_SUITE_P(Cases, Strings,
                         ::testing::Values(StringCase{R"("say ""hi""")", "say \"hi\""},
                                           StringCase{R"("\n\t\r\\\"")", "\n\t\r\\\""},
                                           StringCase{R"("\x41\x4a!")", "AJ!"}, StringCase{R"("\101\60")", "A0"},
                                           StringCase{R"("a\0b")", std::string("a\0b", 3)},
                                           StringCase{R"("res\Sample.ico")", "res\\Sample.ico"},
                                           StringCase{R"("\x80 \xe9")", "\xE2\x82\xAC \xC3\xA9"},
                                           StringCase{R"(L"\x263A")", "\xE2\x98\xBA"},
                                           StringCase{R"("one " "two" L" three")", "one two three"},
                                           StringCase{R"("caf\xC3\xA9")", "caf\xC3\x83\xC2\xA9"}));

// The choice of encoding is made per byte sequence, not for the whole script. 0xE9 followed by a
// space is not valid UTF-8, so it is converted alone to C3 A9; the pair C3 A9 is valid and passes
// through; the lone 0x80 becomes the euro sign. This differs from the same bytes written as
// escapes, which are converted one at a time.
TEST(ScriptEncoding, Cp1252BytesBecomeUtf8AndValidUtf8Stays)
{
    ScratchDir dir;
    // A raw 0xE9 (é in code page 1252) next to an é already in UTF-8.
    const auto result = Compile(dir, "STRINGTABLE BEGIN 1 \"caf\xE9 / caf\xC3\xA9 \x80\" END\n");
    EXPECT_EQ(StringOne(result), "caf\xC3\xA9 / caf\xC3\xA9 \xE2\x82\xAC");
}

// The script is built byte by byte, so the test gives the same input whatever the byte order of
// the machine it runs on.
TEST(ScriptEncoding, Utf16WithByteOrderMark)
{
    ScratchDir dir;
    // FF FE marks little-endian order, which is why the loop appends the low byte before the high
    // one.
    std::string utf16 = "\xFF\xFE";
    // Each character here lies below 0x10000 and so fits one 16-bit unit; characters above that
    // would need surrogate pairs, which this loop does not make. U+00E9 becomes the bytes E9 00.
    // The ASCII characters carry a zero high byte, so the text must travel with its length and not
    // as a C string.
    for (char32_t c : std::u32string{U"STRINGTABLE BEGIN 1 \"\u00E9t\u00E9\" END\n"}) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(StringOne(Compile(dir, utf16)), "\xC3\xA9t\xC3\xA9");
}

// A single control statement with the class and the final style bits it must give, after the
// defaults have been merged with the styles written in the statement.
struct ControlCase {
    const char* statement;
    std::string_view className;
    DWORD style;
    DWORD exStyle;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.statement; }

class ControlStatements : public ::testing::TestWithParam<ControlCase> {};

// The statement goes alone into a plain dialog, so a count other than one means it was dropped or
// split. The class name is compared with its case, which shows that the spelling of the script is
// replaced by the standard one.
TEST_P(ControlStatements, GetThePlatformsDefaultStyles)
{
    ScratchDir dir;
    const std::string script = std::string{"#include \"afxres.h\"\n1 DIALOG 0, 0, 100, 100\nBEGIN\n    "} +
                               GetParam().statement + "\nEND\n";
    const auto result = Compile(dir, script);
    ASSERT_EQ(result.module.dialogs.at(0).value.controls.size(), 1u);
    const res::DialogControl& control = result.module.dialogs[0].value.controls[0];
    EXPECT_EQ(control.className, GetParam().className);
    EXPECT_EQ(control.style, GetParam().style) << std::hex << control.style;
    EXPECT_EQ(control.exStyle, GetParam().exStyle);
}

// Every visible control starts from WS_CHILD | WS_VISIBLE, 0x50000000. LTEXT adds WS_GROUP
// (0x20000), push buttons add WS_TABSTOP (0x10000), and EDITTEXT adds WS_TABSTOP and WS_BORDER,
// giving 0x50810000. Written styles are combined with those defaults, and NOT takes default bits
// away: ES_MULTILINE | NOT WS_BORDER turns 0x50810000 into 0x50010004. The trackbar loses
// WS_VISIBLE and gains TBS_BOTH, hence 0x40000008. CONTROL accepts its class quoted in any case or
// as a bare keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlStatements,
    ::testing::Values(ControlCase{"LTEXT \"a\", 1, 0, 0, 10, 8", "Static", 0x50020000, 0},
                      ControlCase{"CTEXT \"a\", 1, 0, 0, 10, 8", "Static", 0x50020001, 0},
                      ControlCase{"RTEXT \"a\", 1, 0, 0, 10, 8", "Static", 0x50020002, 0},
                      ControlCase{"ICON 128, 1, 0, 0", "Static", 0x50000003, 0},
                      ControlCase{"PUSHBUTTON \"a\", 1, 0, 0, 10, 8", "Button", 0x50010000, 0},
                      ControlCase{"DEFPUSHBUTTON \"a\", 1, 0, 0, 10, 8", "Button", 0x50010001, 0},
                      ControlCase{"CHECKBOX \"a\", 1, 0, 0, 10, 8", "Button", 0x50010002, 0},
                      ControlCase{"AUTOCHECKBOX \"a\", 1, 0, 0, 10, 8", "Button", 0x50010003, 0},
                      ControlCase{"RADIOBUTTON \"a\", 1, 0, 0, 10, 8", "Button", 0x50010004, 0},
                      ControlCase{"AUTORADIOBUTTON \"a\", 1, 0, 0, 10, 8", "Button", 0x50010009, 0},
                      ControlCase{"AUTO3STATE \"a\", 1, 0, 0, 10, 8", "Button", 0x50010006, 0},
                      ControlCase{"GROUPBOX \"a\", 1, 0, 0, 10, 8", "Button", 0x50000007, 0},
                      ControlCase{"EDITTEXT 1, 0, 0, 10, 8", "Edit", 0x50810000, 0},
                      ControlCase{"LISTBOX 1, 0, 0, 10, 8", "ListBox", 0x50800001, 0},
                      ControlCase{"COMBOBOX 1, 0, 0, 10, 8", "ComboBox", 0x50010001, 0},
                      ControlCase{"SCROLLBAR 1, 0, 0, 10, 8", "ScrollBar", 0x50000000, 0},
                      ControlCase{"LTEXT \"a\", 1, 0, 0, 10, 8, NOT WS_GROUP", "Static", 0x50000000, 0},
                      ControlCase{"EDITTEXT 1, 0, 0, 10, 8, ES_MULTILINE | NOT WS_BORDER, WS_EX_CLIENTEDGE", "Edit",
                                  0x50010004, 0x200},
                      ControlCase{"CONTROL \"a\", 1, \"button\", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 10, 8", "Button",
                                  0x50010003, 0},
                      ControlCase{"CONTROL \"\", 1, \"msctls_trackbar32\", TBS_BOTH | NOT WS_VISIBLE, 0, 0, 10, 8, "
                                  "WS_EX_STATICEDGE",
                                  "msctls_trackbar32", 0x40000008, 0x20000},
                      ControlCase{"CONTROL \"a\", 1, STATIC, SS_CENTER, 0, 0, 10, 8", "Static", 0x50000001, 0}));

// With no STYLE the base is WS_POPUP | WS_BORDER | WS_SYSMENU, 0x80880000. CAPTION brings in
// WS_CAPTION, 0x00C00000, which already contains the border bit, and FONT brings in DS_SETFONT,
// 0x40, so the second dialog ends at 0x80C80040.
TEST(Dialogs, DefaultStyleGainsCaptionAndFontFlags)
{
    ScratchDir dir;
    const auto result = Compile(dir, "1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"
                                     "2 DIALOG 0, 0, 10, 10\nCAPTION \"t\"\nFONT 9, \"Tahoma\"\nBEGIN\nEND\n");
    EXPECT_EQ(result.module.dialogs.at(0).value.style, 0x80880000u);
    EXPECT_FALSE(result.module.dialogs[0].value.font.has_value());
    EXPECT_EQ(result.module.dialogs.at(1).value.style, 0x80C80040u);
}

// The fifth number after DIALOGEX is the help id. For a control it comes last, after the style and
// the extended style, which is why the script spells out a 0 before 42.
TEST(Dialogs, ExtendedFormKeepsHelpIdsFontDetailsAndFullControlIds)
{
    ScratchDir dir;
    const auto result = Compile(dir, "#include \"afxres.h\"\n"
                                     "MYDLG DIALOGEX 5, 6, 70, 80, 99\n"
                                     "STYLE DS_SHELLFONT | WS_CHILD\nEXSTYLE WS_EX_CONTROLPARENT\n"
                                     "MENU MYMENU\nCLASS \"MyDialogClass\"\n"
                                     "FONT 8, \"MS Shell Dlg\", 400, 0, 0x1\n"
                                     "BEGIN\n    LTEXT \"x\", IDC_STATIC, 1, 2, 3, 4, SS_NOPREFIX, 0, 42\nEND\n");
    const res::DialogTemplate& d = result.module.dialogs.at(0).value;
    // The script says MYDLG, so this also shows that resource names match without regard to case.
    EXPECT_EQ(result.module.dialogs[0].id, res::ResourceId::Name("mydlg"));
    EXPECT_TRUE(d.extended);
    EXPECT_EQ(d.helpId, 99u);
    // DS_SHELLFONT is 0x48, that is DS_SETFONT | DS_FIXEDSYS, so the FONT statement has no further
    // bit to add to WS_CHILD | 0x48.
    EXPECT_EQ(d.style, 0x40000048u);
    EXPECT_EQ(d.exStyle, 0x10000u);
    EXPECT_EQ(d.menu, res::ResourceId::Name("MYMENU"));
    // Compared as text instead of as an id, so the case of the class name must survive.
    EXPECT_EQ(d.windowClass->Name(), "MyDialogClass");
    EXPECT_EQ(d.font->weight, 400);
    EXPECT_EQ(d.font->charSet, 1);
    ASSERT_EQ(d.controls.size(), 1u);
    // IDC_STATIC is -1, and the extended form keeps all 32 bits of it. The plain dialog of the
    // sample script holds 0xFFFF for the same kind of control.
    EXPECT_EQ(d.controls[0].id, 0xFFFFFFFFu);
    EXPECT_EQ(d.controls[0].helpId, 42u);
}

// Braces stand in for BEGIN and END, and options may be separated by a comma or only by a space,
// as in "INACTIVE MENUBREAK". Each flag value is compared whole, so a stray extra bit fails too: a
// popup without options must have kMenuPopup and nothing else.
TEST(Menus, OptionsPopupsAndBraces)
{
    ScratchDir dir;
    const auto result = Compile(dir, "Menu1 MENU\n{\n"
                                     "  POPUP \"&View\", HELP {\n"
                                     "    MENUITEM \"a\", 1, CHECKED, GRAYED\n"
                                     "    MENUITEM \"b\", 2, INACTIVE MENUBREAK\n"
                                     "    POPUP \"c\" { MENUITEM \"d\", 3, MENUBARBREAK }\n"
                                     "  }\n}\n");
    ASSERT_EQ(result.module.menus.size(), 1u);
    const res::MenuItem& view = result.module.menus[0].value.items.at(0);
    EXPECT_EQ(view.flags, res::kMenuPopup | res::kMenuHelp);
    EXPECT_EQ(view.items.at(0).flags, res::kMenuChecked | res::kMenuGrayed);
    EXPECT_EQ(view.items.at(1).flags, res::kMenuDisabled | res::kMenuBreak);
    EXPECT_EQ(view.items.at(2).flags, res::kMenuPopup);
    EXPECT_EQ(view.items[2].items.at(0).flags, res::kMenuBarBreak);
    EXPECT_EQ(view.items[2].items[0].id, 3u);
}

// Entries are compared field by field with the index in the message, so a failure names both the
// entry and the part that differs.
TEST(Accelerators, AsciiAndVirtualKeyForms)
{
    ScratchDir dir;
    const auto result = Compile(dir, "#include <winres.h>\n1 ACCELERATORS\nBEGIN\n"
                                     "  \"^C\", 10\n"
                                     "  \"a\", 11, VIRTKEY, NOINVERT\n"
                                     "  \"a\", 12, ASCII, ALT\n"
                                     "  65, 13\n"
                                     "  VK_RETURN, 14, VIRTKEY, ALT, SHIFT, CONTROL\n"
                                     "END\n");
    const std::vector<res::Accelerator>& entries = result.module.accelerators.at(0).value.entries;
    // fVirt is a sum of platform flags: 0x01 virtual key, 0x02 no invert, 0x04 Shift, 0x08
    // Control, 0x10 Alt, and 0x80 on the last entry of a table. The final line is thus 0x80 + 0x10
    // + 0x08 + 0x04 + 0x01 = 0x9D. "^C" turns into the control character 3 with no Control flag,
    // and "a" is raised to 'A' only for VIRTKEY, since virtual key codes of letters are the
    // capitals.
    const std::vector<res::Accelerator> expected{
        {0x00, 3, 10}, {0x03, 'A', 11}, {0x10, 'a', 12}, {0x00, 65, 13}, {0x9D, 0x0D, 14}};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    }
}

// A language id is the sublanguage shifted left by ten bits plus the primary language: 7, 1 gives
// 0x0400 + 7 = 0x0407. A LANGUAGE statement on its own holds for the resources after it, while one
// inside a resource's header holds for that resource alone, so the menu goes back to 0x0407 after
// the French table. Tables that reuse id 1 stay separate entries.
TEST(Languages, AreRecordedPerResource)
{
    ScratchDir dir;
    const auto result = Compile(dir, "STRINGTABLE BEGIN 1 \"us\" END\n"
                                     "LANGUAGE 7, 1\nSTRINGTABLE BEGIN 1 \"de\" END\n"
                                     "STRINGTABLE LANGUAGE 12, 1 BEGIN 1 \"fr\" END\n"
                                     "2 MENU BEGIN MENUITEM \"x\", 1 END\n");
    ASSERT_EQ(result.module.strings.size(), 3u);
    EXPECT_EQ(result.module.strings[0].language, 0x0409);
    EXPECT_EQ(result.module.strings[1].language, 0x0407);
    EXPECT_EQ(result.module.strings[2].language, 0x040C);
    EXPECT_EQ(result.module.menus.at(0).language, 0x0407);
}

TEST(FilesAndData, BitmapCursorUserDataAndRawBlocks)
{
    ScratchDir dir;
    std::string cursor = restest::SmallIconFile();
    // The third byte of an icon file's header gives its kind, 1 for icons and 2 for cursors, so
    // this change alone turns the sample icon into a cursor file.
    cursor[2] = 2;
    dir.Write("arrow.cur", cursor);
    dir.Write("res/picture.bmp", std::string("BM") + std::string(60, '\x01'));
    // The length is given because the data starts with a NUL, at which a plain C string would end.
    dir.Write("blob.bin", std::string("\x00\x01\x02\xFF", 4));
    // The bitmap path reaches the script as a doubled backslash, an escape for a single one, and
    // must still find the file written with a forward slash. DISCARDABLE is accepted and has no
    // effect on the stored data.
    const auto result = Compile(dir, "1 BITMAP \"res\\\\picture.bmp\"\n"
                                     "2 CURSOR DISCARDABLE \"arrow.cur\"\n"
                                     "3 MYDATA \"blob.bin\"\n"
                                     "4 RCDATA\nBEGIN\n  1, 0x10002L, \"ab\" L\"c\", -1\nEND\n");
    const res::Module& m = result.module;
    ASSERT_EQ(m.bitmaps.size(), 1u);
    // 2 bytes of "BM" plus 60 more: the file is kept whole, with its leading file header.
    EXPECT_EQ(m.bitmaps[0].value.file.size(), 62u);
    ASSERT_EQ(m.cursors.size(), 1u);
    EXPECT_EQ(std::string(m.cursors[0].value.file.begin(), m.cursors[0].value.file.end()), cursor);
    ASSERT_EQ(m.userData.size(), 2u);
    EXPECT_EQ(m.userData[0].type, res::ResourceId::Name("MYDATA"));
    EXPECT_EQ(m.userData[0].value.bytes, (std::vector<BYTE>{0x00, 0x01, 0x02, 0xFF}));
    EXPECT_EQ(m.userData[1].type, res::ResourceId::Number(10));
    // Numbers take two bytes, low byte first, or four with an L suffix: 0x10002L is 02 00 01 00
    // and -1 is FF FF. Strings get no terminating NUL; a narrow one takes a byte per character and
    // a wide one two.
    EXPECT_EQ(m.userData[1].value.bytes,
              (std::vector<BYTE>{0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 'a', 'b', 'c', 0x00, 0xFF, 0xFF}));
    // The script itself and the three data files.
    EXPECT_EQ(result.dependencies.size(), 4u);
}

// The string table after the two blocks proves that skipping stops at the right END and that
// reading goes on from there.
TEST(Blocks, TextIncludeIsSkippedAndUnsupportedTypesWarn)
{
    ScratchDir dir;
    const auto result = Compile(dir, "1 TEXTINCLUDE DISCARDABLE\nBEGIN\n  \"resource.h\\0\"\nEND\n"
                                     "128 TOOLBAR DISCARDABLE 16, 15\nBEGIN\n  BUTTON 1\n  SEPARATOR\nEND\n"
                                     "STRINGTABLE BEGIN 1 \"after\" END\n");
    EXPECT_EQ(StringOne(result), "after");
    ASSERT_EQ(result.warnings.size(), 1u);
    // TOOLBAR stands on the fifth line of the script. The search is for a part of the message
    // because the path before the file name changes with the scratch directory.
    EXPECT_NE(result.warnings[0].find("script.rc:5: warning: resource type TOOLBAR is not supported"),
              std::string::npos)
        << result.warnings[0];
    // An unknown type such as MYDATA is kept as user data, but these two block types must not end
    // up there.
    EXPECT_TRUE(result.module.userData.empty());
}

}  // namespace
