#include "comctl/type_ahead.h"

#include "common/text_case.h"
#include "common/utf8.h"

namespace comctl {

bool TypeAhead::Type(WPARAM ch, DWORD time)
{
    if (ch < 0x20)
        return false;
    if (time - m_time > kSearchPauseMs)
        m_typed.clear();
    m_time = time;
    std::string letter;
    utf8::Append(letter, static_cast<char32_t>(ch));
    m_typed += letter;
    bool repeated = m_typed.size() % letter.size() == 0;
    for (std::size_t at = 0; repeated && at < m_typed.size(); at += letter.size())
        repeated = m_typed.compare(at, letter.size(), letter) == 0;
    m_fromNext = repeated;
    m_prefix = repeated ? letter : m_typed;
    return true;
}

bool TypeAhead::Matches(std::string_view label) const { return common::StartsWithText(label, m_prefix); }

}  // namespace comctl
