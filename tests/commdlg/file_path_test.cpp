// Paths, patterns and filter lists as the file dialogs read them.
#include <gtest/gtest.h>

#include "commdlg/file_filter.h"
#include "commdlg/file_path.h"

using namespace commdlg;

namespace {

TEST(FilePaths, AreResolvedAgainstTheFolderAndNormalisedAsText)
{
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    // An absolute path ignores the base, and ".." at the root stays there: from /home/u,
    // "../../../../a" climbs two levels to "/", the other two change nothing, and "/a" is left.
    const Case cases[] = {
        {"/home/u", "a.txt", "/home/u/a.txt"},
        {"/home/u", "/etc//x", "/etc/x"},
        {"/home/u", "./sub/./a", "/home/u/sub/a"},
        {"/home/u", "../v/a", "/home/v/a"},
        {"/home/u", "../../../../a", "/a"},
        {"/home/u", "sub/", "/home/u/sub"},
        {"/", "..", "/"},
        {"/", "", "/"},
        {"/home/u", "link/../a", "/home/u/a"},  // text only: a link's target plays no part
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.base, c.path), c.expected) << c.base << " + " << c.path;
}

TEST(FilePaths, SplitIntoFolderNameAndExtension)
{
    EXPECT_EQ(NameOf("/a/b.txt"), "b.txt");
    EXPECT_EQ(FolderOf("/a/b.txt"), "/a");
    EXPECT_EQ(FolderOf("/b.txt"), "/");
    EXPECT_EQ(NameOf("/"), "");
    // The result is the index just after the last dot: in "b.tar.gz" that dot is at 5, hence 6. A
    // dot that starts the name does not count, so ".profile" has no extension.
    EXPECT_EQ(ExtensionStart("b.tar.gz"), 6u);
    EXPECT_EQ(ExtensionStart(".profile"), std::string_view::npos);
    EXPECT_EQ(ExtensionStart(".notes.txt"), 7u);
    EXPECT_EQ(ExtensionStart("README"), std::string_view::npos);
}

TEST(FilePatterns, MatchAsThePlatformsDo)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*.*" needs no dot in the name, and "notes.*" accepts the bare "notes" but not "notesx".
    // "*a*b" fails on "xxaxxbxxc" because a pattern must use up the whole name.
    const Case cases[] = {
        {"*.txt", "notes.txt", true},
        {"*.txt", "NOTES.TXT", true},
        {"*.txt", "notes.txt.bak", false},
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"notes.*", "notes", true},
        {"notes.*", "notes.md", true},
        {"notes.*", "notesx", false},
        {"a?c", "abc", true},
        {"a?c", "a\xC3\xA9" "c", true},  // '?' takes a whole character
        {"a?c", "ac", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "xxaxxbxxc", false},
        {"*.txt;*.log", "x.log", true},
        {" *.txt ; *.log ", "x.txt", true},
        {"*", ".hidden", false},
        {"*.*", ".hidden", false},
        {".*", ".hidden", true},
        {".*", "shown", false},
        {"*.txt;.*", ".bashrc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " ~ " << c.name;
    // The second argument lets a plain "*" take hidden names; one pattern with a leading dot is
    // enough for ShowsHidden.
    EXPECT_TRUE(FilePattern("*").Matches(".hidden", true));
    EXPECT_TRUE(FilePattern("*.txt;.*").ShowsHidden());
    EXPECT_FALSE(FilePattern("*.*").ShowsHidden());
}

TEST(FilterLists, ArePairsUpToTheEmptyNameAndDefaultToAllFiles)
{
    // The literal's own terminating null follows the last written one and supplies the empty name
    // that ends the list.
    auto entries = ParseFilterList("Text (*.txt)\0*.txt\0All\0*.*\0");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Text (*.txt)");
    EXPECT_EQ(entries[0].patterns, "*.txt");
    EXPECT_EQ(entries[1].patterns, "*.*");

    // A name without a pattern ends the list.
    EXPECT_EQ(ParseFilterList("Text\0*.txt\0Lonely name\0\0").size(), 1u);
    // Without the cast the two items would differ in type and the loop's list could not be
    // deduced.
    for (const char* none : {static_cast<const char*>(nullptr), "\0"}) {
        auto fallback = ParseFilterList(none);
        ASSERT_EQ(fallback.size(), 1u);
        EXPECT_EQ(fallback[0].name, "All Files (*.*)");
        EXPECT_EQ(fallback[0].patterns, "*.*");
    }
}

TEST(FileNames, SortWithoutRegardToCaseAndStillTotally)
{
    // Letters compare without case first, so "apple" precedes "Banana" although 'B' is the smaller
    // byte. Case only breaks ties, which gives "B" and "b" one fixed order.
    EXPECT_TRUE(NameLess("apple", "Banana"));
    EXPECT_TRUE(NameLess("B", "b"));
    EXPECT_FALSE(NameLess("b", "B"));
    EXPECT_TRUE(NameLess("ab", "abc"));
}

}  // namespace
