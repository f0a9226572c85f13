// Calling a handler kept in a message map: the entry's erased pointer is restored to the exact
// type its entry macro converted it to, which its signature code names.
#pragma once

#include <bit>
#include <utility>

#include "afxwin.h"

namespace afx {

template <typename Result, typename... Args, typename... Given>
Result CallHandler(CCmdTarget* target, AFX_PMSG handler, Given&&... args)
{
    auto restored = std::bit_cast<Result (CCmdTarget::*)(Args...)>(handler);
    return (target->*restored)(std::forward<Given>(args)...);
}

}  // namespace afx
