// Accelerator tables: keys that stand for commands, turned into WM_COMMAND before the key
// reaches a window.
#include <algorithm>
#include <memory>

#include "res/model.h"
#include "res/module.h"
#include "user/menu.h"
#include "user/menu_bar.h"
#include "user/state.h"

namespace user {

namespace {

AcceleratorStore& Registry() { return Sys().accelerators; }

AcceleratorTable* TableFromHandle(HACCEL accel)
{
    if (accel == nullptr || !Started())
        return nullptr;
    return Registry().table.Find(reinterpret_cast<std::uintptr_t>(accel));
}

HACCEL NewTable(std::vector<ACCEL> entries)
{
    if (!Started() || entries.empty())
        return nullptr;
    // The resource form marks its last entry; a table in memory has its length instead.
    for (ACCEL& entry : entries)
        entry.fVirt &= static_cast<BYTE>(~res::kAccelLastEntry);
    AcceleratorStore& registry = Registry();
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    auto handle = reinterpret_cast<HACCEL>(registry.table.Add(table.get()));
    if (handle == nullptr)
        return nullptr;
    registry.tables.push_back(std::move(table));
    return handle;
}

bool Matches(const ACCEL& entry, const MSG& msg)
{
    bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
    if (entry.key != msg.wParam)
        return false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        if (!virtualKey)
            return false;
        // Every modifier the entry names must be down, and every other one up.
        bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
        return shift == ((entry.fVirt & FSHIFT) != 0) && control == ((entry.fVirt & FCONTROL) != 0) &&
               alt == ((entry.fVirt & FALT) != 0);
    }
    // A character already says what Shift and Control made of the key; only Alt is left to match.
    return !virtualKey && ((entry.fVirt & FALT) != 0) == (msg.message == WM_SYSCHAR);
}

// The command goes to the window unless its menu shows it unavailable. The window hears of its
// menu first, as though the menu were opening, so that one which enables items only when asked
// has its say.
void SendCommand(HWND hwnd, WORD command)
{
    HMENU bar = GetMenu(hwnd);
    MenuItemPlace place;
    if (bar != nullptr && FindMenuItem(bar, command, MF_BYCOMMAND, place)) {
        HMENU holder = place.menu->handle;
        SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        MenuItemPlace parent;
        if (holder != bar && IsWindow(hwnd) && FindParentItem(bar, holder, parent))
            SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(holder),
                         MAKELPARAM(static_cast<WORD>(parent.index), FALSE));
        if (!IsWindow(hwnd))
            return;
        bar = GetMenu(hwnd);
        if (bar != nullptr && FindMenuItem(bar, command, MF_BYCOMMAND, place) &&
            !place.menu->items[place.index].IsEnabled())
            return;
    }
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
}

}  // namespace


}  // namespace user

using namespace user;

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count)
{
    if (entries == nullptr || count <= 0)
        return nullptr;
    return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL accel)
{
    AcceleratorTable* table = TableFromHandle(accel);
    if (table == nullptr)
        return FALSE;
    AcceleratorStore& registry = Registry();
    registry.table.Remove(reinterpret_cast<std::uintptr_t>(accel));
    std::erase_if(registry.tables, [table](const std::unique_ptr<AcceleratorTable>& t) { return t.get() == table; });
    return TRUE;
}

int CopyAcceleratorTableA(HACCEL accel, LPACCEL entries, int count)
{
    AcceleratorTable* table = TableFromHandle(accel);
    if (table == nullptr)
        return 0;
    int size = static_cast<int>(table->entries.size());
    if (entries == nullptr)
        return size;
    int copied = std::clamp(count, 0, size);
    std::copy_n(table->entries.begin(), copied, entries);
    return copied;
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    const res::AcceleratorTable* found = res::FindAccelerators(instance, res::ResourceId(name));
    if (found == nullptr)
        return nullptr;
    std::vector<ACCEL> entries;
    for (const res::Accelerator& entry : found->entries)
        entries.push_back(ACCEL{entry.fVirt, entry.key, entry.cmd});
    return NewTable(std::move(entries));
}

int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg)
{
    AcceleratorTable* table = TableFromHandle(accel);
    if (table == nullptr || msg == nullptr || !IsWindow(hwnd))
        return 0;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        break;
    default:
        return 0;
    }
    for (const ACCEL& entry : table->entries) {
        if (Matches(entry, *msg)) {
            // The key was an accelerator's, even when its command is unavailable: the Alt key
            // held for it is no longer a press of Alt alone, and its release opens no menu.
            ForgetMenuKeys();
            SendCommand(hwnd, entry.cmd);
            return 1;
        }
    }
    return 0;
}
