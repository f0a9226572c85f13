// CString: its operations on UTF-8 text, formatting, buffers and strings from resources.
#include <cstring>
#include <functional>

#include "afx_test.h"

namespace {

using afxtest::AfxTest;

// Each row applies one change to a fresh CString and compares the text and then the length. Rows
// whose operation returns a count or a new length check that inside their own lambda.
TEST(Strings, TransformationsTable)
{
    struct Case {
        const char* name;
        const char* input;
        std::function<void(CString&)> change;
        const char* expected;
    };
    // Case changes touch ASCII letters only, so é and É stay as they are, while reversal moves
    // whole UTF-8 characters. Replace does not rescan what it put in: "aa" with each "a" doubled
    // is two replacements and "aaaa". Positions past the end are clamped by Insert and Delete and
    // ignored by SetAt.
    const Case cases[] = {
        {"MakeUpper", "abc-Déf", [](CString& s) { s.MakeUpper(); }, "ABC-DéF"},
        {"MakeLower", "ABC-DÉF", [](CString& s) { s.MakeLower(); }, "abc-dÉf"},
        {"MakeReverse keeps characters whole", "añb€", [](CString& s) { s.MakeReverse(); }, "€bña"},
        {"TrimLeft", " \t ab c ", [](CString& s) { s.TrimLeft(); }, "ab c "},
        {"TrimRight", " ab c \r\n", [](CString& s) { s.TrimRight(); }, " ab c"},
        {"Trim of all space", "   ", [](CString& s) { s.Trim(); }, ""},
        {"TrimLeft char", "xxaxb", [](CString& s) { s.TrimLeft('x'); }, "axb"},
        {"TrimRight set", "ab.,.,", [](CString& s) { s.TrimRight(".,"); }, "ab"},
        {"Replace text", "a--b--c", [](CString& s) { EXPECT_EQ(s.Replace("--", "+"), 2); }, "a+b+c"},
        {"Replace growing", "aa", [](CString& s) { EXPECT_EQ(s.Replace("a", "aa"), 2); }, "aaaa"},
        {"Replace empty pattern", "abc", [](CString& s) { EXPECT_EQ(s.Replace("", "x"), 0); }, "abc"},
        {"Replace char", "a.b.c", [](CString& s) { EXPECT_EQ(s.Replace('.', '/'), 2); }, "a/b/c"},
        {"Remove", "banana", [](CString& s) { EXPECT_EQ(s.Remove('a'), 3); }, "bnn"},
        {"Insert", "ac", [](CString& s) { EXPECT_EQ(s.Insert(1, "b"), 3); }, "abc"},
        {"Insert past the end appends", "ab", [](CString& s) { s.Insert(10, 'c'); }, "abc"},
        {"Delete", "abcdef", [](CString& s) { EXPECT_EQ(s.Delete(1, 2), 4); }, "adef"},
        {"Delete beyond the end", "abc", [](CString& s) { s.Delete(2, 10); }, "ab"},
        {"SetAt", "abc", [](CString& s) { s.SetAt(1, 'X'); }, "aXc"},
        {"SetAt outside changes nothing", "abc", [](CString& s) { s.SetAt(3, 'X'); }, "abc"},
        {"append", "ab",
         [](CString& s) {
             // One append for each kind of operand: a C string, a single character and another
             // CString.
             s += "cd";
             s += 'e';
             s += CString("f");
         },
         "abcdef"},
        {"Empty", "abc", [](CString& s) { s.Empty(); }, ""},
    };
    for (const Case& c : cases) {
        CString s(c.input);
        c.change(s);
        EXPECT_EQ(s, c.expected) << c.name;
        // strlen counts bytes, and so must GetLength: "€bña" is 3 + 1 + 2 + 1 = 7, not 4.
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.expected))) << c.name;
    }
}

TEST(Strings, PiecesAreClampedToTheString)
{
    CString s("Hello, world");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Mid(7), "world");
    EXPECT_EQ(s.Mid(7, 3), "wor");
    // A negative start becomes 0 and the count is kept, so two characters come back, not none.
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Right(100), s);
    // Takes the leading run made up of the given characters: H, e, l, l, and then o is not in the
    // set.
    EXPECT_EQ(s.SpanIncluding("Hel"), "Hell");
    EXPECT_EQ(s.SpanExcluding(",!"), "Hello");
    EXPECT_EQ(s.GetAt(4), 'o');
    EXPECT_EQ(s[0], 'H');
}

TEST(Strings, FindAnswersBytePositionsOrMinusOne)
{
    CString s("one two one");
    EXPECT_EQ(s.Find('o'), 0);
    // The search starts at the given index, so the o at 0 is skipped and the one ending "two" is
    // found at 6. A start past the end, as with 20 below, gives -1.
    EXPECT_EQ(s.Find('o', 1), 6);
    EXPECT_EQ(s.Find("one"), 0);
    EXPECT_EQ(s.Find("one", 1), 8);
    EXPECT_EQ(s.Find("three"), -1);
    EXPECT_EQ(s.Find('o', 20), -1);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.FindOneOf("wx"), 5);
    // é takes two bytes in UTF-8, so the equals sign is at 2.
    EXPECT_EQ(CString("é=1").Find('='), 2) << "positions count bytes";
}

TEST(Strings, ComparisonsAndConcatenation)
{
    CString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc != CString("abd"));
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE("abd" > abc);
    EXPECT_EQ(abc.Compare("abc"), 0);
    // The result is exactly -1, 0 or 1, not just a sign as with strcmp.
    EXPECT_EQ(abc.Compare("abd"), -1);
    EXPECT_EQ(abc.Compare("ab"), 1);
    EXPECT_EQ(abc.CompareNoCase("ABC"), 0);
    EXPECT_EQ(abc.CompareNoCase("ABD"), -1);
    EXPECT_EQ(abc + "d", "abcd");
    EXPECT_EQ("x" + abc, "xabc");
    EXPECT_EQ(abc + 'd' + CString("e"), "abcde");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    // The cast picks the constructor that takes a C string; a null pointer there gives an empty
    // string.
    EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_STREQ(static_cast<LPCSTR>(abc), "abc");
}

TEST(Strings, FormatLikePrintf)
{
    CString s;
    s.Format("%d   ", 42);
    EXPECT_EQ(s, "42   ");
    // The width of 5 counts the point and the decimal: 3.1 is padded with zeros to 003.1.
    s.Format("%s=%05.1f [%c]", "pi", 3.14159, 'x');
    EXPECT_EQ(s, "pi=003.1 [x]");
    CString longer;
    // Long enough to show that the result is not cut to a small fixed buffer. The temporary
    // std::string lives until the end of the statement, so its pointer is valid throughout the
    // call.
    longer.Format("%s", std::string(5000, 'z').c_str());
    EXPECT_EQ(longer.GetLength(), 5000);
}

TEST(Strings, BufferForCallsThatFillIt)
{
    CString s("abc");
    // The buffer must be asked for at the size to be written before anything is copied in: "filled
    // in" is nine characters and a terminator.
    char* buffer = s.GetBuffer(10);
    std::strcpy(buffer, "filled in");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "filled in");
    EXPECT_EQ(s.GetLength(), 9);

    buffer = s.GetBuffer(0);
    buffer[3] = '\0';
    // Without an argument the length is measured again up to the first null, here the one just
    // written at index 3.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "fil");

    std::memcpy(s.GetBufferSetLength(5), "12345", 5);
    // memcpy wrote no terminator, so the length is given outright: two of the five characters are
    // kept.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "12");
}

TEST_F(AfxTest, StringsComeFromTheResourcesAndElseFromTheFramework)
{
    CString s;
    EXPECT_TRUE(s.LoadString(afxtest::kAppTitle));
    EXPECT_EQ(s, afxtest::kAppName);
    EXPECT_TRUE(s.LoadString(AFX_IDS_UNTITLED));
    EXPECT_EQ(s, "Untitled");
    EXPECT_TRUE(s.LoadString(AFX_IDP_FAILED_TO_CREATE_DOC));
    EXPECT_EQ(s, "Failed to create empty document.");
    // A failed load also empties the string, which still held the previous message.
    EXPECT_FALSE(s.LoadString(4321));
    EXPECT_EQ(s, "");
    // The pointer's value is the resource id, not an address, and the constructor loads the string
    // it stands for.
    EXPECT_EQ(CString(MAKEINTRESOURCE(afxtest::kAppTitle)), afxtest::kAppName);

    // With an id as its first argument, Format takes the format text itself from the resources.
    s.Format(afxtest::kCountFormat, 3, "apples");
    EXPECT_EQ(s, "3 items of apples");
}

TEST_F(AfxTest, FormatStringsFillNumberedMarkers)
{
    CString s;
    AfxFormatString2(s, afxtest::kGreeting, "Ann", "Bob");
    EXPECT_EQ(s, "Hello, Ann and Bob!");
    AfxFormatString1(s, afxtest::kGreeting, "Ann");
    EXPECT_EQ(s, "Hello, Ann and ?!") << "a marker with no string given";
    AfxFormatString1(s, AFX_IDP_FILE_NOT_FOUND, "/tmp/missing.txt");
    EXPECT_EQ(s, "/tmp/missing.txt was not found.");
    LPCSTR strings[] = {"a", nullptr};
    // %2 has a null string and leaves nothing, %1 becomes "a", and neither "%%" nor the closing
    // "%" is a marker, so "a%% 100%" remains.
    AfxFormatStrings(s, "%2%1%% 100%", strings, 2);
    EXPECT_EQ(s, "a%% 100%") << "a null string is left out; other percent signs stay";
}

}  // namespace
