// CString: the framework's string, a value type over UTF-8 text. Lengths and positions count
// bytes, as the platform's multibyte strings count them; case changes touch ASCII letters only,
// so multibyte characters pass through unharmed.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>

#include "wintypes.h"

// The resource string lookup the platform declares beside its resource model; declared here
// too, with the same plain-name macro, so CString::LoadString reads the same in every file.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max);
#ifndef LoadString
#define LoadString LoadStringA
#endif

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A null pointer is the empty string; a resource number (MAKEINTRESOURCE) loads that string.
    CString(LPCSTR text);
    CString(LPCSTR text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : m_text(text) {}
    CString(std::string&& text) : m_text(std::move(text)) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);
    operator LPCSTR() const { return m_text.c_str(); }

    const CString& operator+=(const CString& text);
    const CString& operator+=(LPCSTR text);
    const CString& operator+=(char ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Byte order, as strcmp; CompareNoCase folds ASCII letters. Both answer -1, 0 or 1.
    int Compare(LPCSTR text) const;
    int CompareNoCase(LPCSTR text) const;
    int Collate(LPCSTR text) const { return Compare(text); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
    friend std::strong_ordering operator<=>(const CString& a, LPCSTR b) { return a.Compare(b) <=> 0; }

    // Out-of-range counts and positions are clamped to the string, as the platform's are.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCSTR charSet) const;
    CString SpanExcluding(LPCSTR charSet) const;

    void MakeUpper();
    void MakeLower();
    // Reverses the characters, keeping each multibyte character whole.
    void MakeReverse();
    int Replace(char oldChar, char newChar);
    int Replace(LPCSTR oldText, LPCSTR newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, LPCSTR text);
    int Delete(int index, int count = 1);

    // Without an argument these remove white space.
    void TrimLeft();
    void TrimLeft(char target);
    void TrimLeft(LPCSTR targets);
    void TrimRight();
    void TrimRight(char target);
    void TrimRight(LPCSTR targets);
    void Trim()
    {
        TrimRight();
        TrimLeft();
    }

    // Each answers the byte position found, or -1.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR charSet) const;

    void Format(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT formatId, ...);
    void FormatV(LPCSTR format, va_list args) __attribute__((format(printf, 2, 0)));

    // Loads string `id` of the application's resources, or the framework's own text of that
    // number; FALSE (and an empty string) when neither has it.
    BOOL LoadString(UINT id);

    // Direct access for calls that fill a buffer: GetBuffer gives room for at least `minLength`
    // bytes and a terminator; ReleaseBuffer then takes the length up to the first NUL (or the
    // length given).
    LPSTR GetBuffer(int minLength);
    LPSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void FreeExtra() { m_text.shrink_to_fit(); }

private:
    std::string m_text{};
};
