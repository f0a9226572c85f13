#include "user/controls/edit_text.h"

#include <algorithm>

#include "common/graphemes.h"
#include "common/text_case.h"
#include "common/utf8.h"

namespace user {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000; }

template <typename Map>
std::string MapChars(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (const utf8::DecodedChar& c : utf8::Decode(text)) {
        if (c.codePoint == utf8::kReplacementChar)
            out.append(text.substr(c.offset, c.length));  // a malformed byte stays as it was
        else
            utf8::Append(out, map(c.codePoint));
    }
    return out;
}

}  // namespace

std::size_t CountChars(std::string_view text) { return utf8::Decode(text).size(); }

std::string_view FirstChars(std::string_view text, std::size_t count)
{
    std::vector<utf8::DecodedChar> chars = utf8::Decode(text);
    if (count >= chars.size())
        return text;
    return text.substr(0, chars[count].offset);
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

bool IsAllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ToUpperText(std::string_view text) { return MapChars(text, common::UpperOf); }
std::string ToLowerText(std::string_view text) { return MapChars(text, common::LowerOf); }

std::string MaskedText(char32_t shown, std::size_t count)
{
    std::string one;
    utf8::Append(one, shown);
    std::string out;
    out.reserve(one.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += one;
    return out;
}

// Gives empty text its one bound, 0, which OffsetOf reads even then.
EditText::EditText() { Reindex(); }

void EditText::Reindex()
{
    m_bounds.clear();
    m_chars.clear();
    for (const utf8::DecodedChar& c : utf8::Decode(m_text)) {
        m_bounds.push_back(c.offset);
        m_chars.push_back(c.codePoint);
    }
    // The end counts as a bound too: "aéb" gives 0, 1, 3, 4, so OffsetOf works for a caret after
    // the last character.
    m_bounds.push_back(m_text.size());
}

std::size_t EditText::OffsetOf(std::size_t index) const { return m_bounds[std::min(index, Length())]; }

std::string_view EditText::Selected() const
{
    std::size_t from = OffsetOf(SelectionStart());
    return std::string_view(m_text).substr(from, OffsetOf(SelectionEnd()) - from);
}

bool EditText::IsBlankAt(std::size_t index) const { return index < m_chars.size() && IsBlank(m_chars[index]); }

std::size_t EditText::NextCluster(std::size_t index) const
{
    return common::NextCluster(std::u32string_view(m_chars.data(), m_chars.size()), index);
}

std::size_t EditText::PreviousCluster(std::size_t index) const
{
    return common::PreviousCluster(std::u32string_view(m_chars.data(), m_chars.size()), index);
}

std::size_t EditText::ClusterStart(std::size_t index) const
{
    if (index == 0 || index >= Length())
        return std::min(index, Length());
    std::size_t start = PreviousCluster(index);
    return NextCluster(start) == index ? index : start;
}

// Skips the rest of the word, then the blanks: in "ab  cd", 0 leads to 4. PreviousWord takes
// blanks first and then the word, from 4 back to 0.
std::size_t EditText::NextWord(std::size_t index) const
{
    std::size_t n = Length();
    while (index < n && !IsBlankAt(index))
        ++index;
    while (index < n && IsBlankAt(index))
        ++index;
    return index;
}

std::size_t EditText::PreviousWord(std::size_t index) const
{
    index = std::min(index, Length());
    while (index > 0 && IsBlankAt(index - 1))
        --index;
    while (index > 0 && !IsBlankAt(index - 1))
        --index;
    return index;
}

void EditText::WordAround(std::size_t index, std::size_t& start, std::size_t& end) const
{
    std::size_t n = Length();
    if (n == 0) {
        start = end = 0;
        return;
    }
    index = std::min(index, n - 1);
    // A run of blanks counts as a word of its own: in "ab  cd", 2 gives 2 to 4.
    bool blank = IsBlankAt(index);
    start = end = index;
    while (start > 0 && IsBlankAt(start - 1) == blank)
        --start;
    while (end < n && IsBlankAt(end) == blank)
        ++end;
}

void EditText::SetText(std::string_view text)
{
    m_text.assign(text);
    Reindex();
    m_anchor = m_caret = 0;
    ForgetUndo();
    m_modified = false;
}

void EditText::Select(std::size_t anchor, std::size_t caret)
{
    m_anchor = std::min(anchor, Length());
    m_caret = std::min(caret, Length());
    m_typing = false;
}

void EditText::MoveCaret(std::size_t index, bool extend) { Select(extend ? m_anchor : index, index); }

void EditText::Remember(Undo undo)
{
    if (undo == Undo::None) {
        // The old snapshot must go, or undoing would also take back this unrecorded change.
        ForgetUndo();
        return;
    }
    if (undo == Undo::Typing && m_typing && m_canUndo)
        return;  // the snapshot from the start of the run still holds
    m_before = Snapshot{m_text, m_anchor, m_caret};
    m_canUndo = true;
    m_typing = undo == Undo::Typing;
}

// `text` must not point into m_text: it is counted again after the bytes have moved.
bool EditText::ReplaceSelection(std::string_view text, Undo undo)
{
    if (text.empty() && !HasSelection())
        return false;
    Remember(undo);
    std::size_t start = SelectionStart();
    std::size_t from = OffsetOf(start);
    m_text.replace(from, OffsetOf(SelectionEnd()) - from, text);
    Reindex();
    m_anchor = m_caret = start + CountChars(text);
    m_modified = true;
    return true;
}

bool EditText::DeleteTo(std::size_t to, Undo undo)
{
    // An existing selection is what gets deleted, and `to` is then ignored.
    if (!HasSelection()) {
        to = std::min(to, Length());
        if (to == m_caret)
            return false;
        m_anchor = to;  // not through Select: choosing what to delete keeps a run of typing going
    }
    return ReplaceSelection({}, undo);
}

// Zero means the largest limit. Text already longer is kept and just leaves no room.
void EditText::SetLimit(std::size_t chars) { m_limit = chars == 0 ? kMaxLimit : std::min(chars, kMaxLimit); }

std::size_t EditText::Room() const
{
    // The selection is about to be replaced, so its characters count as free: a limit of 10 with 8
    // characters, 3 of them selected, leaves 5. Text set past the limit gives 0 instead of
    // wrapping.
    std::size_t kept = Length() - (SelectionEnd() - SelectionStart());
    return kept >= m_limit ? 0 : m_limit - kept;
}

bool EditText::UndoLast()
{
    if (!m_canUndo)
        return false;
    Snapshot now{m_text, m_anchor, m_caret};
    m_text = std::move(m_before.text);
    Reindex();
    m_anchor = std::min(m_before.anchor, Length());
    m_caret = std::min(m_before.caret, Length());
    // The state before the undo becomes the snapshot, so a second undo brings it back.
    m_before = std::move(now);
    m_typing = false;
    m_modified = true;
    return true;
}

void EditText::ForgetUndo()
{
    m_before = Snapshot{};
    m_canUndo = false;
    m_typing = false;
}

}  // namespace user
