// The clipboard calls. The text formats are kept by the backend, as the desktop's clipboard
// text in UTF-8: what the owner emptied and put on the clipboard reaches the backend as one
// change when it closes the clipboard, and reading renders what the backend has now, which
// another program may have put there.
#include "user/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/utf8.h"
#include "user/state.h"

namespace user {

namespace {

bool IsText(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

Clipboard* Board() { return Started() ? &Sys().clipboard : nullptr; }

// The text a block holds in `format`, up to its terminating zero or its end.
std::string TextOf(UINT format, HGLOBAL data)
{
    std::string text;
    const void* bytes = GlobalLock(data);
    if (bytes == nullptr)
        return text;
    SIZE_T size = GlobalSize(data);
    if (format == CF_TEXT) {
        const auto* chars = static_cast<const char*>(bytes);
        text.assign(chars, std::find(chars, chars + size, '\0'));
    } else {
        const auto* chars = static_cast<const WCHAR*>(bytes);
        const WCHAR* end = std::find(chars, chars + size / sizeof(WCHAR), U'\0');
        for (const WCHAR* c = chars; c != end; ++c)
            utf8::Append(text, *c);
    }
    GlobalUnlock(data);
    return text;
}

// A new block holding `text` in `format`, with its terminating zero; null when there is no room.
HGLOBAL BlockOf(UINT format, const std::string& text)
{
    std::vector<WCHAR> wide;
    const void* from = text.c_str();
    SIZE_T bytes = text.size() + 1;
    if (format == CF_UNICODETEXT) {
        for (const utf8::DecodedChar& c : utf8::Decode(text))
            wide.push_back(c.codePoint);
        wide.push_back(U'\0');
        from = wide.data();
        bytes = wide.size() * sizeof(WCHAR);
    }
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (void* to = GlobalLock(data)) {
        std::memcpy(to, from, bytes);
        GlobalUnlock(data);
    }
    return data;
}

// The text a reader gets now: what the owner gave since it opened the clipboard, while it has
// it open, else the desktop's.
std::string CurrentText(const Clipboard& board)
{
    if (!board.changed)
        return Sys().backend->GetClipboardText();
    return board.given.empty() ? std::string() : TextOf(board.given.back().first, board.given.back().second);
}

}  // namespace

Clipboard::~Clipboard()
{
    FreeGiven();
    FreeRendered();
}

void Clipboard::FreeGiven()
{
    for (auto& [format, data] : given)
        GlobalFree(data);
    given.clear();
}

void Clipboard::FreeRendered()
{
    for (HGLOBAL data : rendered)
        GlobalFree(data);
    rendered.clear();
}

}  // namespace user

using namespace user;

BOOL OpenClipboard(HWND owner)
{
    Clipboard* board = Board();
    if (board == nullptr || (owner != nullptr && !IsWindow(owner)))
        return FALSE;
    // A window destroyed with the clipboard open leaves it to the others.
    if (board->open && board->openedBy != nullptr && !IsWindow(board->openedBy))
        CloseClipboard();
    if (board->open)
        return board->openedBy == owner ? TRUE : FALSE;
    board->open = true;
    board->openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard* board = Board();
    if (board == nullptr || !board->open)
        return FALSE;
    board->FreeRendered();
    if (board->changed)
        Sys().backend->SetClipboardText(CurrentText(*board));
    board->changed = false;
    board->open = false;
    board->openedBy = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard* board = Board();
    if (board == nullptr || !board->open)
        return FALSE;
    HWND previous = board->owner;
    board->owner = board->openedBy;
    if (previous != nullptr && IsWindow(previous))
        SendMessageA(previous, WM_DESTROYCLIPBOARD, 0, 0);
    board = Board();
    if (board == nullptr)
        return FALSE;
    board->FreeGiven();
    board->changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Clipboard* board = Board();
    if (board == nullptr || !board->open || board->openedBy == nullptr || board->owner != board->openedBy ||
        !IsText(format) || GlobalSize(data) == 0)
        return nullptr;
    board->changed = true;
    // Both text formats say the same: the clipboard keeps only the last block given, which may
    // be one it gave or handed out before.
    std::erase(board->rendered, data);
    std::erase_if(board->given, [data](const auto& entry) { return entry.second == data; });
    board->FreeGiven();
    board->given.emplace_back(format, data);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard* board = Board();
    if (board == nullptr || !board->open || !IsText(format))
        return nullptr;
    std::string text = CurrentText(*board);
    if (text.empty())
        return nullptr;
    HGLOBAL data = BlockOf(format, text);
    if (data != nullptr)
        board->rendered.push_back(data);
    return data;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard* board = Board();
    return board != nullptr && IsText(format) && !CurrentText(*board).empty() ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    Clipboard* board = Board();
    return board != nullptr && IsWindow(board->owner) ? board->owner : nullptr;
}

HWND GetOpenClipboardWindow()
{
    Clipboard* board = Board();
    return board != nullptr && board->open ? board->openedBy : nullptr;
}
