// The edit control's text on its own: characters, words, the limit, undo and the case rules.
#include <gtest/gtest.h>

#include "user/controls/edit_text.h"

using user::EditText;

namespace {

const char* const kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z

TEST(EditText, PositionsAreCharactersAndOffsetsFollowTheBytes)
{
    EditText t;
    t.SetText(kMixed);
    EXPECT_EQ(t.Length(), 5u);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i <= 6; ++i)
        offsets.push_back(t.OffsetOf(i));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 6, 10, 11, 11}));
    t.Select(1, 4);
    EXPECT_EQ(t.Selected(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    t.Select(9, 2);  // past the end is the end
    EXPECT_EQ(t.Anchor(), 5u);
    EXPECT_EQ(t.SelectionStart(), 2u);
    // A stray byte is one character, as the painter shows it.
    t.SetText("a\xE2\x82" "b");
    EXPECT_EQ(t.Length(), 4u);
}

TEST(EditText, ReplacingAndDeletingTakeWholeCharacters)
{
    EditText t;
    t.SetText(kMixed);
    t.Select(4, 4);
    ASSERT_TRUE(t.DeleteTo(3, EditText::Undo::Step));  // the emoji, all four bytes
    EXPECT_EQ(t.Text(), "a\xC3\xA9\xE2\x82\xAC" "z");
    EXPECT_EQ(t.Caret(), 3u);
    t.Select(1, 3);
    ASSERT_TRUE(t.ReplaceSelection("\xF0\x9F\x98\x80!", EditText::Undo::Step));
    EXPECT_EQ(t.Text(), "a\xF0\x9F\x98\x80!z");
    EXPECT_EQ(t.Caret(), 3u);
    EXPECT_TRUE(t.Modified());
    EXPECT_FALSE(t.DeleteTo(3, EditText::Undo::Step));  // nothing between the caret and itself
    EXPECT_FALSE(t.ReplaceSelection("", EditText::Undo::Step));
}

TEST(EditText, WordsAreRunsOfNonBlanks)
{
    EditText t;
    t.SetText("one  two\tthree");  // 0..2 one, 3..4 blanks, 5..7 two, 8 tab, 9..13 three
    struct Case {
        std::size_t from, next, previous;
    };
    for (const Case& c : {Case{0, 5, 0}, Case{1, 5, 0}, Case{3, 5, 0}, Case{5, 9, 0}, Case{7, 9, 5},
                          Case{9, 14, 5}, Case{14, 14, 9}}) {
        EXPECT_EQ(t.NextWord(c.from), c.next) << "from " << c.from;
        EXPECT_EQ(t.PreviousWord(c.from), c.previous) << "from " << c.from;
    }
    std::size_t start = 0, end = 0;
    t.WordAround(6, start, end);
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 8u);
    t.WordAround(4, start, end);  // blanks select as a run of their own
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 5u);
    t.WordAround(99, start, end);  // at the end: the last word
    EXPECT_EQ(start, 9u);
    EXPECT_EQ(end, 14u);
}

TEST(EditText, RoomCountsWhatTheSelectionGivesBack)
{
    EditText t;
    EXPECT_EQ(t.Limit(), EditText::kDefaultLimit);
    t.SetLimit(4);
    t.SetText("abcdef");  // text set as a whole may be longer than the limit
    EXPECT_EQ(t.Room(), 0u);
    t.Select(0, 3);
    EXPECT_EQ(t.Room(), 1u);
    t.SetLimit(0);
    EXPECT_EQ(t.Limit(), EditText::kMaxLimit);
}

TEST(EditText, OneUndoTakesBackARunOfTypingAndUndoingAgainRedoes)
{
    EditText t;
    t.SetText("x");
    t.MoveCaret(1, false);
    for (const char* typed : {"a", "b", "c"})
        t.ReplaceSelection(typed, EditText::Undo::Typing);
    t.DeleteTo(3, EditText::Undo::Typing);  // a backspace continues the run
    EXPECT_EQ(t.Text(), "xab");
    ASSERT_TRUE(t.CanUndo());
    ASSERT_TRUE(t.UndoLast());
    EXPECT_EQ(t.Text(), "x");
    EXPECT_EQ(t.Caret(), 1u);
    ASSERT_TRUE(t.UndoLast());
    EXPECT_EQ(t.Text(), "xab");
    // Moving the caret ends the run: the next typing is a step of its own.
    t.MoveCaret(0, false);
    t.ReplaceSelection("-", EditText::Undo::Typing);
    t.UndoLast();
    EXPECT_EQ(t.Text(), "xab");
    // A change that keeps no undo forgets the one there was; so does setting the text.
    t.ReplaceSelection("q", EditText::Undo::None);
    EXPECT_FALSE(t.CanUndo());
    t.ReplaceSelection("r", EditText::Undo::Step);
    t.SetText("new");
    EXPECT_FALSE(t.CanUndo());
    EXPECT_FALSE(t.Modified());
}

TEST(EditText, TextHelpers)
{
    EXPECT_EQ(user::ToUpperText("abc \xC3\xA9\xC3\xBF \xC4\x8D \xCF\x83\xCF\x82 \xD0\xB4 1\xC3\x9F"),
              "ABC \xC3\x89\xC5\xB8 \xC4\x8C \xCE\xA3\xCE\xA3 \xD0\x94 1\xC3\x9F");  // é ÿ č σς д; ß stays
    EXPECT_EQ(user::ToLowerText("ABC \xC3\x89 \xC4\xB9 \xCE\xA3 \xD0\x81"), "abc \xC3\xA9 \xC4\xBA \xCF\x83 \xD1\x91");
    EXPECT_EQ(user::ToUpperText("a\xE2z"), "A\xE2Z");  // a stray byte stays as it was
    EXPECT_EQ(user::FirstLine("one\r\ntwo"), "one");
    EXPECT_EQ(user::FirstLine("\ntwo"), "");
    EXPECT_EQ(user::FirstChars(kMixed, 2), "a\xC3\xA9");
    EXPECT_EQ(user::FirstChars("ab", 5), "ab");
    EXPECT_EQ(user::CountChars(kMixed), 5u);
    EXPECT_TRUE(user::IsAllDigits("0123"));
    EXPECT_FALSE(user::IsAllDigits("12a"));
    EXPECT_EQ(user::MaskedText(U'\u25CF', 2), "\xE2\x97\x8F\xE2\x97\x8F");
}

}  // namespace
