// CString.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "afx/state.h"
#include "afxstr.h"

namespace {

// Implements a byte string on top of std::string that takes null pointers as empty text. Lengths
// and positions are in bytes, case conversion touches ASCII letters only, and MakeReverse alone
// treats a UTF-8 character as a unit. Callers who write into the text directly take a pointer from
// GetBuffer and call ReleaseBuffer afterwards to set the length. Texts from resources come in
// through LoadString, which the pointer constructor and the numbered Format also use.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// A fixed set, independent of the locale; the bytes of a multi-byte UTF-8 character are not in it,
// so trimming white space cannot cut one apart.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

const char* OrEmpty(LPCSTR text) { return text != nullptr ? text : ""; }

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

CString::CString(LPCSTR text)
{
    // A pointer value small enough to be a resource number is looked up instead of read as an
    // address. Null would pass that test too, so it is ruled out first and leaves the string
    // empty.
    if (text != nullptr && IS_INTRESOURCE(text))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
    else if (text != nullptr)
        m_text = text;
}

CString::CString(LPCSTR text, int length)
{
    // Copies exactly this many bytes and does not stop at a zero byte, so the caller must have
    // that many to read.
    if (text != nullptr && length > 0)
        m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(LPCSTR text)
{
    m_text = OrEmpty(text);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_text[static_cast<std::size_t>(index)] = ch;
}

const CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

const CString& CString::operator+=(LPCSTR text)
{
    m_text += OrEmpty(text);
    return *this;
}

const CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
CString operator+(const CString& a, LPCSTR b) { return CString(a.m_text + OrEmpty(b)); }
CString operator+(LPCSTR a, const CString& b) { return CString(OrEmpty(a) + b.m_text); }
CString operator+(const CString& a, char b) { return CString(a.m_text + b); }
CString operator+(char a, const CString& b) { return CString(a + b.m_text); }

int CString::Compare(LPCSTR text) const { return Sign(std::strcmp(m_text.c_str(), OrEmpty(text))); }

int CString::CompareNoCase(LPCSTR text) const
{
    const char* a = m_text.c_str();
    const char* b = OrEmpty(text);
    for (;; ++a, ++b) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII as in Compare. "abC" against "ABD"
        // differs at c and d, 99 against 100, and gives -1.
        auto ca = static_cast<unsigned char>(AsciiLower(*a));
        auto cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb || ca == 0)
            return Sign(static_cast<int>(ca) - static_cast<int>(cb));
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    first = Clamp(first, 0, GetLength());
    // Clamped after first, because the room left depends on it: on "hello", Mid(2, 9) leaves 3
    // characters, "llo", and Mid(9, 1) starts at 5 and gives an empty string.
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(LPCSTR charSet) const
{
    return Left(static_cast<int>(std::strspn(m_text.c_str(), OrEmpty(charSet))));
}

CString CString::SpanExcluding(LPCSTR charSet) const
{
    return Left(static_cast<int>(std::strcspn(m_text.c_str(), OrEmpty(charSet))));
}

void CString::MakeUpper() { std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper); }

void CString::MakeLower() { std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower); }

void CString::MakeReverse()
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < m_text.size();) {
        std::size_t n = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and stay with the byte before
        // them. "aé" is 61 C3 A9 and becomes C3 A9 61; reversing single bytes would break the é.
        while (i + n < m_text.size() && (static_cast<unsigned char>(m_text[i + n]) & 0xC0) == 0x80)
            ++n;
        characters.push_back(m_text.substr(i, n));
        i += n;
    }
    m_text.clear();
    for (auto it = characters.rbegin(); it != characters.rend(); ++it)
        m_text += *it;
}

int CString::Replace(char oldChar, char newChar)
{
    int count = 0;
    for (char& c : m_text) {
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText)
{
    std::size_t oldLength = oldText != nullptr ? std::strlen(oldText) : 0;
    // An empty search text would match again and again without moving on, so it is refused.
    if (oldLength == 0)
        return 0;
    std::string replacement = OrEmpty(newText);
    std::string result;
    int count = 0;
    std::size_t from = 0;
    // The search runs over the unchanged text and goes on behind each match, so inserted text is
    // not searched again: replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (std::size_t at = m_text.find(oldText); at != std::string::npos; at = m_text.find(oldText, from)) {
        result.append(m_text, from, at - from);
        result += replacement;
        from = at + oldLength;
        ++count;
    }
    result.append(m_text, from, std::string::npos);
    m_text = std::move(result);
    return count;
}

int CString::Remove(char ch)
{
    auto removed = std::remove(m_text.begin(), m_text.end(), ch);
    int count = static_cast<int>(m_text.end() - removed);
    m_text.erase(removed, m_text.end());
    return count;
}

int CString::Insert(int index, char ch)
{
    index = Clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCSTR text)
{
    index = Clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), OrEmpty(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = Clamp(index, 0, GetLength());
    count = Clamp(count, 0, GetLength() - index);
    m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

void CString::TrimLeft()
{
    auto first = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
    m_text.erase(m_text.begin(), first);
}

// When the text consists only of the target, the search returns npos; the minimum turns that into
// the whole length.
void CString::TrimLeft(char target) { m_text.erase(0, std::min(m_text.find_first_not_of(target), m_text.size())); }

void CString::TrimLeft(LPCSTR targets)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(OrEmpty(targets)), m_text.size()));
}

void CString::TrimRight()
{
    auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace);
    // base() is the position just behind the last character kept; for a text of nothing but white
    // space it is the beginning, and all is erased.
    m_text.erase(last.base(), m_text.end());
}

void CString::TrimRight(char target)
{
    std::size_t keep = m_text.find_last_not_of(target);
    m_text.erase(keep == std::string::npos ? 0 : keep + 1);
}

void CString::TrimRight(LPCSTR targets)
{
    std::size_t keep = m_text.find_last_not_of(OrEmpty(targets));
    m_text.erase(keep == std::string::npos ? 0 : keep + 1);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    std::size_t at = m_text.find(ch, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR text, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    std::size_t at = m_text.find(OrEmpty(text), static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    std::size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR charSet) const
{
    std::size_t at = m_text.find_first_of(OrEmpty(charSet));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::Format(UINT formatId, ...)
{
    CString format;
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR format, va_list args)
{
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the writing.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, OrEmpty(format), measure);
    va_end(measure);
    if (length < 0) {
        m_text.clear();
        return;
    }
    // Built apart from m_text, so an argument may point into this string's own text. The extra
    // byte in the size below is for the terminator: "12 items" has length 8 and needs 9.
    std::string result(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(result.data(), result.size() + 1, OrEmpty(format), args);
    m_text = std::move(result);
}

BOOL CString::LoadString(UINT id)
{
    std::string text;
    bool found = afx::LoadResourceString(id, text);
    m_text = std::move(text);
    // A string found but empty counts as failure too; the old text is replaced in either case.
    return found && !m_text.empty() ? TRUE : FALSE;
}

LPSTR CString::GetBuffer(int minLength)
{
    // Grows the text but never shortens it. Until ReleaseBuffer the length includes the added zero
    // bytes.
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength));
    return m_text.data();
}

LPSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero byte, or the whole text if it has none.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
    m_text.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}
