// The text of a single-line edit control: UTF-8 edited by whole characters (the caret steps
// and deletion goes by grapheme clusters), with its selection,
// word boundaries, length limit and one level of undo. It knows nothing of windows or pixels,
// so every rule about what an edit does to its text can be checked on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace user {

// Characters are code points; a byte that belongs to no well-formed sequence counts as one
// character, as the text painter shows it.
std::size_t CountChars(std::string_view text);
// The bytes of the first `count` characters of `text` (all of it when it has fewer).
std::string_view FirstChars(std::string_view text, std::size_t count);
// What comes before the first line break: a single line takes no more of a pasted text.
std::string_view FirstLine(std::string_view text);
bool IsAllDigits(std::string_view text);
std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);
// `count` copies of the character `shown`, as a password field shows its text.
std::string MaskedText(char32_t shown, std::size_t count);

class EditText {
public:
    // The limit of a new control, and the most that asking for "no limit" allows.
    static constexpr std::size_t kDefaultLimit = 32767;
    static constexpr std::size_t kMaxLimit = 0x7FFFFFFE;

    // How a change takes part in undo: a step of its own, the continuation of the typing
    // just before it (so one undo takes back the whole run), or none, which also forgets
    // whatever could have been undone.
    enum class Undo { Step, Typing, None };

    EditText();

    const std::string& Text() const { return m_text; }
    std::size_t Length() const { return m_bounds.size() - 1; }  // in characters
    // The byte offset where character `index` starts (the text's size past the end).
    std::size_t OffsetOf(std::size_t index) const;

    // Positions are character indices; the caret is the end of the selection that moves.
    std::size_t Caret() const { return m_caret; }
    std::size_t Anchor() const { return m_anchor; }
    std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string_view Selected() const;

    // Grapheme clusters, which the caret steps over and deletion takes whole: the start of the
    // cluster after the one at `index`, and of the one before it.
    std::size_t NextCluster(std::size_t index) const;
    std::size_t PreviousCluster(std::size_t index) const;
    // `index`, or the start of the cluster it falls inside.
    std::size_t ClusterStart(std::size_t index) const;

    // Word boundaries: a word is a run of characters other than blanks.
    std::size_t NextWord(std::size_t index) const;
    std::size_t PreviousWord(std::size_t index) const;
    // The word, or the run of blanks, that holds the character at `index`.
    void WordAround(std::size_t index, std::size_t& start, std::size_t& end) const;

    // Replaces everything; the selection goes to the start and nothing is left to undo.
    void SetText(std::string_view text);
    // Positions past the end are taken as the end.
    void Select(std::size_t anchor, std::size_t caret);
    void MoveCaret(std::size_t index, bool extend);

    // Puts `text` in place of the selection, leaving the caret after it. Returns whether
    // the text changed.
    bool ReplaceSelection(std::string_view text, Undo undo);
    // Deletes the selection or, when there is none, the characters between the caret and
    // `to`. Returns whether the text changed.
    bool DeleteTo(std::size_t to, Undo undo);

    std::size_t Limit() const { return m_limit; }
    // 0 asks for the largest limit there is.
    void SetLimit(std::size_t chars);
    // How many characters may still go in place of the selection.
    std::size_t Room() const;

    bool CanUndo() const { return m_canUndo; }
    // Brings back the text and selection from before the last change; undoing again
    // brings the change back.
    bool UndoLast();
    void ForgetUndo();

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    struct Snapshot {
        std::string text;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };

    void Remember(Undo undo);
    void Reindex();
    bool IsBlankAt(std::size_t index) const;

    std::string m_text;
    std::vector<std::size_t> m_bounds;  // byte offset of every character boundary
    std::vector<char32_t> m_chars;
    std::size_t m_anchor{0};
    std::size_t m_caret{0};
    std::size_t m_limit{kDefaultLimit};
    Snapshot m_before;
    bool m_canUndo{false};
    bool m_typing{false};  // the last change was typing that more typing continues
    bool m_modified{false};
};

}  // namespace user
