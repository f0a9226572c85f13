// The settings file's text: what the parser refuses as corrupt, the variants of the export form
// it accepts, and sections in any order and nested to any depth.
#include <gtest/gtest.h>

#include "registry/format.h"
#include "winreg.h"

namespace {

using registry::ParseError;
using registry::ParseExport;
using registry::Root;
using registry::Tree;

using namespace std::string_literals;

// Feeds settings text to ParseExport and checks either the error it returns or the Tree it fills.
// The parser returns an optional ParseError, so an empty result means the text was accepted. Some
// tests take the tree further: through SerializeExport and back, or through direct changes to its
// keys and values. Each parse gets a fresh Tree, so no case can lean on what an earlier one left
// behind.
const std::string kHeader = "winsys settings 1\n";

TEST(RegistryFormat, RefusesTextThatIsNotAWellFormedExport)
{
    struct Case {
        std::string text;
        // The line the error must name, counted from 1. Empty text has no line to blame and gives
        // 0.
        int line;
    };
    const std::string section = "\n[HKEY_CURRENT_USER\\App]\n";
    const std::vector<Case> cases = {
        {"", 0},
        {"Settings Export Version 5.00\n\n[HKEY_CURRENT_USER\\App]\n", 1},  // another program's header
        {"winsys settings 2\n\n[HKEY_CURRENT_USER\\App]\n", 1},            // a later form
        {"[HKEY_CURRENT_USER\\App]\n", 1},                                   // no header
        {"\xFF\xFEw\0i\0n\0s\0"s, 1},  // UTF-16 text
        {kHeader + "\"a\"=\"before any key\"\n", 2},
        {kHeader + "[HKEY_CURRENT_USER\\App\n", 2},
        {kHeader + "[HKEY_NOWHERE\\App]\n", 2},
        {kHeader + "[-HKEY_CURRENT_USER\\App]\n", 2},
        {kHeader + "[HKEY_CURRENT_USER\\a\\\\b]\n", 2},
        {kHeader + "[HKEY_CURRENT_USER\\bad%zz]\n", 2},
        {kHeader + "[HKEY_CURRENT_USER\\cut%4]\n", 2},
        {kHeader + "[HKEY_CURRENT_USER\\nul%00]\n", 2},
        {kHeader + "just some words\n", 2},
        {kHeader + section + "\"a\"=\"unterminated\n", 4},
        {kHeader + section + "\"a\"=\"unknown \\q escape\"\n", 4},
        {kHeader + section + "\"a\\x0\"=\"x\"\n", 4},
        {kHeader + section + "\"a\"=\"x\" trailing\n", 4},
        {kHeader + section + "\"a\" \"b\"\n", 4},
        {kHeader + section + "\"a\"=-\n", 4},
        {kHeader + section + "\"a\"=dword:123456789\n", 4},
        {kHeader + section + "\"a\"=dword:xyz\n", 4},
        {kHeader + section + "\"a\"=hex:01,zz\n", 4},
        {kHeader + section + "\"a\"=hex:01,,02\n", 4},
        {kHeader + section + "\"a\"=hex(4):01,02\n", 4},
        {kHeader + section + "\"a\"=hex(1):41\n", 4},
        {kHeader + section + "\"a\"=hex(1):00,d8,00,00\n", 4},  // an unpaired surrogate
        {kHeader + section + "\"a\"=hex(q):01\n", 4},
        {kHeader + section + "\"a\"=hex:01,\\\n", 4},
        {kHeader + section + "\"a\"=\"\xC3\x28\"\n", 4},
        {kHeader + section + "\"a\"=hex(2):41,00,42\n\"b\"=\"x\"\n", 4},
        {kHeader + section + "\"ok\"=\"x\"\n\"a\"=\"x\0y\"\n"s, 5},
    };
    for (const Case& c : cases) {
        Tree tree;
        std::optional<ParseError> error = ParseExport(c.text, tree);
        // This has to be an ASSERT, because the next lines dereference the error.
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text << ": " << error->reason;
        EXPECT_FALSE(error->reason.empty());
    }
}

TEST(RegistryFormat, AcceptsTheVariantsOfTheExportForm)
{
    // One text gathers the variants: a byte order mark, CRLF ends, a comment, spaces around the
    // equals sign, a dword with fewer than eight digits, hex data wrapped over indented lines, and
    // key names in differing case.
    const std::string text =
        "\xEF\xBB\xBF"
        "winsys settings 1\r\n"
        "; written by hand\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\App\\Deep]\r\n"
        "@=\"default\"\r\n"
        "  \"Spaced\" = dword:1F\r\n"
        "\"Wrapped\"=hex:01,02,\\\r\n"
        "  03,\\\r\n"
        "    FF\r\n"
        "\r\n"
        "[hkey_current_user\\SOFTWARE]\r\n"
        "\"Path\"=hex(2):25,00,48,00\r\n"
        "\"Empty\"=hex:\r\n"
        "\"Spaced\"=dword:2\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n"
        "\"Spaced\"=dword:3\r\n";
    Tree tree;
    std::optional<ParseError> error = ParseExport(text, tree);
    // The message is built only when the assertion fails, which is when there is an error to
    // dereference.
    ASSERT_FALSE(error.has_value()) << error->line << ": " << error->reason;

    const registry::Key* software = tree.Find(Root::CurrentUser, {"Software"});
    ASSERT_NE(software, nullptr);
    EXPECT_EQ(software->Name(), "Software");  // named by its first section, implied as a parent
    // The sections SOFTWARE and Software fill the same key, and the repeated "Spaced" replaces its
    // value instead of adding a fourth.
    ASSERT_EQ(software->Values().size(), 3u);
    EXPECT_EQ(software->Values()[0].type, static_cast<DWORD>(REG_EXPAND_SZ));
    // The file holds the UTF-16 bytes 25 00 48 00 with no terminator, while the tree holds narrow
    // text with one. The length 3 keeps that final NUL in the comparison.
    EXPECT_EQ(software->Values()[0].data, std::string("%H\0", 3));
    EXPECT_EQ(software->Values()[1].data, "");
    EXPECT_EQ(software->Values()[2].data, std::string("\x03\0\0\0", 4));  // the later line wins

    // The path is in lower case although the section spells it Software\App\Deep, so lookup must
    // ignore case at each level.
    const registry::Key* deep = tree.Find(Root::CurrentUser, {"software", "app", "deep"});
    ASSERT_NE(deep, nullptr);
    ASSERT_EQ(deep->Values().size(), 3u);
    // The default value, written as @ in the file, is kept under an empty name.
    EXPECT_EQ(deep->Values()[0].name, "");
    EXPECT_EQ(deep->Values()[0].data, std::string("default\0", 8));
    EXPECT_EQ(deep->Values()[1].name, "Spaced");
    EXPECT_EQ(deep->Values()[1].data, std::string("\x1F\0\0\0", 4));
    EXPECT_EQ(deep->Values()[2].type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(deep->Values()[2].data, "\x01\x02\x03\xFF");
}

TEST(RegistryFormat, WrappedHexDataReadsBackAndKeepsLinesShort)
{
    Tree tree;
    registry::Key& key = tree.RootKey(Root::CurrentUser);
    std::string blob;
    // The cast keeps the low eight bits, so i = 37 gives 259 and then 3. As 7 is odd, 256 steps in
    // a row yield every byte value, NUL and those above 7F included.
    for (int i = 0; i < 500; ++i)
        blob += static_cast<char>(i * 7);
    key.SetValue(std::string(100, 'n'), REG_BINARY, blob);
    std::string text = registry::SerializeExport(tree);

    std::size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        // The walk relies on the text ending with a newline, since each step goes on from the one
        // just found.
        std::size_t end = text.find('\n', start);
        if (lines > 3) {  // past the header, the section and the line holding the long name
            EXPECT_LE(end - start, 80u);
        }
        start = end + 1;
        ++lines;
    }
    // 500 bytes at three characters each need about 1500 characters, or some 19 lines of 80. This
    // shows that the width check above really ran on wrapped data.
    EXPECT_GT(lines, 20);
    Tree reread;
    ASSERT_FALSE(ParseExport(text, reread).has_value());
    EXPECT_EQ(reread.RootKey(Root::CurrentUser).Values()[0].data, blob);
}

TEST(RegistryFormat, SectionsInAnyOrderAreFoundAndListedInOrder)
{
    // Key b comes twice in different case, and A is only implied as the parent of A\x.
    const std::string text =
        "winsys settings 1\n"
        "[HKEY_CURRENT_USER\\Software\\b]\n\"v\"=dword:1\n"
        "[HKEY_CURRENT_USER\\Software\\A\\x]\n"
        "[HKEY_CURRENT_USER\\Software\\c]\n"
        "[HKEY_CURRENT_USER\\Software\\B]\n\"V\"=dword:2\n\"w\"=dword:3\n"
        "[HKEY_CURRENT_USER\\Software\\a2]\n";
    Tree tree;
    ASSERT_FALSE(ParseExport(text, tree).has_value());
    registry::Key* software = tree.Find(Root::CurrentUser, {"Software"});
    ASSERT_NE(software, nullptr);
    const auto names = [](const registry::Key& key) {
        std::vector<std::string> out;
        for (const auto& subkey : key.Subkeys())
            out.push_back(subkey->Name());
        return out;
    };
    // Listing ignores both the order in the file and the letter case, and a key keeps the spelling
    // it was first given: b, not B.
    EXPECT_EQ(names(*software), (std::vector<std::string>{"A", "a2", "b", "c"}));
    const registry::Key* b = software->FindSubkey("B");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Values().size(), 2u) << "the second section of a key adds to the first";
    // The line "V"=dword:2 found v by ignoring case. It replaced the data 1 but left the name as
    // first written.
    EXPECT_EQ(b->Values()[0].name, "v");
    EXPECT_EQ(b->Values()[0].data, std::string("\x02\0\0\0", 4));

    // After reading, keys and values are found and placed as any change expects.
    bool created = false;
    software->OpenOrAddSubkey("B2", created);
    EXPECT_TRUE(created);
    // Comparing raw bytes would put B2 before a2. Ignoring case, it belongs between b and c.
    EXPECT_EQ(names(*software), (std::vector<std::string>{"A", "a2", "b", "B2", "c"}));
    registry::Key* found = software->FindSubkey("b");
    ASSERT_TRUE(found->RemoveValue("V"));
    // The value after the removed one must still be found by name, with its own data.
    EXPECT_EQ(found->FindValue("w")->data, std::string("\x03\0\0\0", 4));
    EXPECT_EQ(found->FindValue("v"), nullptr);
}

TEST(RegistryFormat, KeysNestedFarDeeperThanTheStackCouldRecurseRoundTrip)
{
    // The text is spelt just as the serializer writes it, with an empty line after the header and
    // eight dword digits, so the round trip can be compared whole. The keys between the root and
    // the deepest one have no values and must not gain sections of their own.
    std::string text = "winsys settings 1\n\n[HKEY_CURRENT_USER";
    for (int level = 0; level < 200000; ++level)
        text += "\\k";
    text += "]\n\"v\"=dword:00000001\n";
    // The tree's destruction at the end of the test meets the full depth too, as parsing and
    // serializing do.
    Tree tree;
    ASSERT_FALSE(ParseExport(text, tree).has_value());
    EXPECT_EQ(registry::SerializeExport(tree), text);
}

}  // namespace
