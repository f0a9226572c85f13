// Menu objects and the calls that build, change and query them.
#include "user/menu.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "gdi/text.h"
#include "res/model.h"
#include "res/module.h"
#include "user/state.h"

namespace user {

namespace {

// The store owns the menus through `menus`, while `table` maps handles to them. Both must change
// together, as NewMenu and Destroy do.
MenuStore& Registry() { return Sys().menus; }

// Called after edits to items or the destruction of a menu, so that a holder of an earlier
// MenuChangeCount can notice them.
void Changed() { ++Registry().changes; }

// These masks choose what is stored in an item. Lookup bits such as MF_BYPOSITION share the same
// argument and must not end up in its state.
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;
constexpr UINT kInfoTypes = MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RIGHTJUSTIFY | MFT_RADIOCHECK |
                            MFT_RIGHTORDER;
constexpr UINT kInfoStates = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
// Serves both as the failure answer of the query calls and as a position past the end, which
// AppendMenuA uses to add at the tail.
constexpr UINT kNotFound = static_cast<UINT>(-1);

HMENU NewMenu(bool popup)
{
    if (!Started())
        return nullptr;
    MenuStore& registry = Registry();
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    menu->handle = reinterpret_cast<HMENU>(registry.table.Add(menu.get()));
    HMENU handle = menu->handle;
    if (handle == nullptr)
        return nullptr;
    // The store takes ownership here; the table holds the bare pointer, which stays valid because
    // moving the unique_ptr does not move the menu.
    registry.menus.push_back(std::move(menu));
    return handle;
}

// Frees a menu and the pop-ups below it. An item elsewhere may go on naming a destroyed menu;
// MenuFromHandle refuses that handle, so it behaves as no pop-up.
void Destroy(HMENU handle)
{
    MenuStore& registry = Registry();
    Menu* menu = MenuFromHandle(handle);
    if (menu == nullptr)
        return;
    // The handles are copied out first because erasing the menu from the store frees its items.
    std::vector<HMENU> submenus;
    for (const MenuItem& item : menu->items)
        if (item.submenu != nullptr)
            submenus.push_back(item.submenu);
    // Out of the table first, so a pop-up that holds its parent again is not visited twice.
    registry.table.Remove(reinterpret_cast<std::uintptr_t>(handle));
    std::erase_if(registry.menus, [menu](const std::unique_ptr<Menu>& m) { return m.get() == menu; });
    for (HMENU sub : submenus)
        Destroy(sub);
    Changed();
}

// Whether `target` is `from` or is reached from it through pop-ups. Every change that gives an
// item a pop-up refuses one that reaches the item's own menu, so menus never form a cycle and
// the searches through them end.
bool Reaches(HMENU from, HMENU target)
{
    if (from == target)
        return true;
    Menu* menu = MenuFromHandle(from);
    if (menu == nullptr)
        return false;
    for (const MenuItem& item : menu->items)
        if (item.submenu != nullptr && Reaches(item.submenu, target))
            return true;
    return false;
}

// Tells whether `submenu` may hang under `holder`. Null is fine, as it means no pop-up. If A
// already holds B, putting A into B is refused, since B is reached from A; a menu within itself is
// refused likewise.
bool CanHold(HMENU holder, HMENU submenu)
{
    return submenu == nullptr || (MenuFromHandle(submenu) != nullptr && !Reaches(submenu, holder));
}

// Depth-first search that looks inside an item's pop-up before at the item itself, so with
// duplicate ids a nested match can win over a later or enclosing one. `place` is written only on
// success.
bool FindByCommand(Menu* menu, UINT id, MenuItemPlace& place)
{
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        if (item.submenu != nullptr) {
            if (Menu* sub = MenuFromHandle(item.submenu); sub != nullptr && FindByCommand(sub, id, place))
                return true;
        }
        if (item.id == id) {
            place = MenuItemPlace{menu, i};
            return true;
        }
    }
    return false;
}

// The pointer leads into the menu's item vector, so it must not be used after items are inserted
// or removed.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags)
{
    MenuItemPlace place;
    return FindMenuItem(menu, item, flags, place) ? &place.menu->items[place.index] : nullptr;
}

// The item that AppendMenu, InsertMenu and ModifyMenu describe with flags.
bool ItemFromFlags(HMENU holder, UINT flags, UINT_PTR idNewItem, LPCSTR text, MenuItem& item)
{
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        return false;  // this window system draws text items only
    // Starts from a blank item, so nothing of an earlier one survives. On a later refusal the item
    // is left half filled, and callers drop it.
    item = MenuItem{};
    item.type = flags & kTypeFlags;
    item.state = flags & kStateFlags;
    item.id = static_cast<UINT>(idNewItem);
    // For a pop-up the id argument carries the menu handle, not a command. It is checked against
    // the holder before the item can be stored.
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idNewItem);
        if (item.submenu == nullptr || !CanHold(holder, item.submenu))
            return false;
    }
    if ((flags & MF_SEPARATOR) == 0)
        item.text = text != nullptr ? text : "";
    return true;
}

// Copies just the fields that the mask names. The refusals come first, so a false return leaves
// `item` untouched.
bool ApplyInfo(HMENU holder, const MENUITEMINFOA& info, MenuItem& item)
{
    if (((info.fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0 && (info.fType & (MFT_BITMAP | MFT_OWNERDRAW)) != 0) ||
        ((info.fMask & MIIM_SUBMENU) != 0 && !CanHold(holder, info.hSubMenu)))
        return false;
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE))
        item.type = info.fType & kInfoTypes;
    // The older MIIM_TYPE covers type and text together, whereas MIIM_FTYPE alone leaves the text.
    // A null text pointer becomes an empty string.
    if ((info.fMask & MIIM_STRING) || ((info.fMask & MIIM_TYPE) && (info.fType & MFT_SEPARATOR) == 0))
        item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
    // Runs after the type is set, so turning an item into a separator drops the text it had.
    if (item.IsSeparator())
        item.text.clear();
    if (info.fMask & MIIM_STATE)
        item.state = info.fState & kInfoStates;
    if (info.fMask & MIIM_ID)
        item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU)
        item.submenu = info.hSubMenu;
    if (info.fMask & MIIM_DATA)
        item.data = info.dwItemData;
    return true;
}

// Copies at most `max - 1` bytes of `text`, never cutting a character in two.
int CopyText(std::string_view text, char* buffer, std::size_t max)
{
    // `max` must be at least 1, or the subtraction wraps; both callers rule out zero.
    std::size_t n = std::min(text.size(), max - 1);
    // Backs up while the first byte left out is a UTF-8 continuation byte. For the bytes 61 C3 A9
    // and a `max` of 3, n starts at 2, sees A9 and drops to 1, so only the 61 is copied.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

bool Insert(HMENU menu, UINT position, UINT flags, MenuItem item)
{
    Menu* target = MenuFromHandle(menu);
    if (target == nullptr)
        return false;
    // The default is the end of the list, which also serves positions beyond it.
    std::size_t at = target->items.size();
    if ((flags & MF_BYPOSITION) == 0) {
        MenuItemPlace place;
        // A command id may name an item in a nested pop-up, and the new item then goes before it
        // in that menu, not in the one passed.
        if (!FindMenuItem(menu, position, MF_BYCOMMAND, place))
            return false;
        target = place.menu;
        at = place.index;
        // The caller checked the pop-up against the outer menu only. If M holds P and P is
        // inserted before a command inside P, that first check passes and this one refuses the
        // cycle.
        if (item.submenu != nullptr && !CanHold(target->handle, item.submenu))
            return false;
    } else if (position < target->items.size()) {
        at = position;
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    Changed();
    return true;
}

// Adds the template's items in order, recursing for pop-ups. On failure the items added so far
// stay in `menu`, for the caller to destroy.
bool Build(HMENU menu, const std::vector<res::MenuItem>& items)
{
    for (const res::MenuItem& entry : items) {
        UINT flags = entry.flags & ~res::kMenuPopup;
        if (entry.flags & res::kMenuPopup) {
            HMENU sub = CreatePopupMenu();
            // The pop-up is filled before it is attached. If either step fails it still belongs to
            // nobody, so it is destroyed here.
            if (!Build(sub, entry.items) || !AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                                                          entry.text.c_str())) {
                DestroyMenu(sub);
                return false;
            }
        } else if (!AppendMenuA(menu, flags, entry.id, entry.text.c_str())) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The text before the first tab or \a: "&Open\tCtrl+O" gives "&Open" here and "Ctrl+O" from
// Shortcut. Without a separator the whole text is the label. The view points into `text` and ends
// with it.
std::string_view MenuItem::Label() const
{
    std::string_view all = text;
    return all.substr(0, all.find_first_of("\t\a"));
}

std::string_view MenuItem::Shortcut() const
{
    std::string_view all = text;
    std::size_t tab = all.find_first_of("\t\a");
    return tab == std::string_view::npos ? std::string_view{} : all.substr(tab + 1);
}

// Searches the label alone, so an ampersand in the shortcut part does not count.
char32_t MenuItem::Mnemonic() const { return IsSeparator() ? 0 : gdi::MnemonicOf(Label()); }

// The gate for handles coming from outside: null, a stopped window system and a handle the table
// refuses all give null.
Menu* MenuFromHandle(HMENU menu)
{
    if (menu == nullptr || !Started())
        return nullptr;
    return Registry().table.Find(reinterpret_cast<std::uintptr_t>(menu));
}

// A position counts within the given menu only, while a command id is searched for in its pop-ups
// too, so `place.menu` can differ from `menu`. Callers that edit must use the former.
bool FindMenuItem(HMENU menu, UINT item, UINT flags, MenuItemPlace& place)
{
    Menu* m = MenuFromHandle(menu);
    if (m == nullptr)
        return false;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return false;
        place = MenuItemPlace{m, item};
        return true;
    }
    return FindByCommand(m, item, place);
}

// Finds the item that opens `submenu`, testing each item before going below it. `submenu` must not
// be null, since that would match the first item without a pop-up.
bool FindParentItem(HMENU within, HMENU submenu, MenuItemPlace& place)
{
    Menu* m = MenuFromHandle(within);
    if (m == nullptr)
        return false;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].submenu == submenu) {
            place = MenuItemPlace{m, i};
            return true;
        }
        if (m->items[i].submenu != nullptr && FindParentItem(m->items[i].submenu, submenu, place))
            return true;
    }
    return false;
}

// Compare two readings for equality only: the amount of growth means little, as one call can add
// several counts.
unsigned MenuChangeCount() { return Registry().changes; }


}  // namespace user

using namespace user;

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

// Pop-ups go with the menu, but an item that opened it is not removed from its parent.
BOOL DestroyMenu(HMENU menu)
{
    if (MenuFromHandle(menu) == nullptr)
        return FALSE;
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuFromHandle(menu) != nullptr ? TRUE : FALSE; }

HMENU LoadMenuIndirectA(LPCMENUTEMPLATEA menuTemplate)
{
    if (menuTemplate == nullptr)
        return nullptr;
    HMENU menu = CreateMenu();
    // All or nothing: a template that fails partway takes the menu and its attached pop-ups with
    // it.
    if (menu != nullptr && !Build(menu, menuTemplate->items)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    const res::MenuTemplate* menuTemplate = res::FindMenu(instance, res::ResourceId(name));
    return menuTemplate != nullptr ? LoadMenuIndirectA(menuTemplate) : nullptr;
}

// The menu is checked first because ItemFromFlags needs a holder to test a pop-up against.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    MenuItem item;
    if (MenuFromHandle(menu) == nullptr || !ItemFromFlags(menu, flags, idNewItem, newItem, item))
        return FALSE;
    return Insert(menu, kNotFound, MF_BYPOSITION, std::move(item)) ? TRUE : FALSE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    MenuItem item;
    if (MenuFromHandle(menu) == nullptr || !ItemFromFlags(menu, flags, idNewItem, newItem, item))
        return FALSE;
    return Insert(menu, position, flags, std::move(item)) ? TRUE : FALSE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem)
{
    MenuItemPlace place;
    MenuItem item;
    // The pop-up is tested against the menu where the item was found, which for a command id may
    // be nested below `menu`.
    if (!FindMenuItem(menu, position, flags, place) ||
        !ItemFromFlags(place.menu->handle, flags, idNewItem, newItem, item))
        return FALSE;
    // Read before the item is overwritten, as the old pop-up's handle would otherwise be lost and
    // the menu never freed. Passing the same pop-up again keeps it alive.
    HMENU old = place.menu->items[place.index].submenu;
    bool keepsPopup = old != nullptr && old == item.submenu;
    place.menu->items[place.index] = std::move(item);
    Changed();
    // The pop-up that the item opened goes with it, unless the item still opens it.
    if (old != nullptr && !keepsPopup)
        Destroy(old);
    return TRUE;
}

// Takes the item out but leaves its pop-up alive, so the caller can attach it elsewhere or must
// destroy it. DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    MenuItemPlace place;
    if (!FindMenuItem(menu, position, flags, place))
        return FALSE;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    Changed();
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    MenuItemPlace place;
    if (!FindMenuItem(menu, position, flags, place))
        return FALSE;
    // The handle is saved before the erase, and the pop-up destroyed after it, so no item in this
    // menu is left naming a dead one.
    HMENU sub = place.menu->items[place.index].submenu;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    Changed();
    if (sub != nullptr)
        Destroy(sub);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable)
{
    MenuItem* item = FindItem(menu, idEnableItem, enable);
    if (item == nullptr)
        return -1;
    UINT before = item->state;
    // Both bits are replaced at once, so passing neither enables the item. Going from MF_GRAYED to
    // enabled returns the old value, 1; an item not found gives -1.
    item->state = (before & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    if (item->state != before)
        Changed();
    return static_cast<BOOL>(before & (MF_GRAYED | MF_DISABLED));
}

// `check` carries both the lookup mode and the new mark. The previous mark comes back as
// MF_CHECKED or 0, so -1 stays distinct as not found.
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check)
{
    MenuItem* item = FindItem(menu, idCheckItem, check);
    if (item == nullptr)
        return static_cast<DWORD>(-1);
    DWORD previous = item->state & MF_CHECKED;
    item->state = (item->state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    Changed();
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    MenuItemPlace from, to, chosen;
    // The three lookups must land in one menu, and nothing is changed until they and the range
    // check pass.
    if (!FindMenuItem(menu, first, flags, from) || !FindMenuItem(menu, last, flags, to) ||
        !FindMenuItem(menu, check, flags, chosen) || from.menu != to.menu || chosen.menu != from.menu)
        return FALSE;
    // The ends may come in either order. With positions 4 and 2 and choice 3, the loop covers 2 to
    // 4, marks 3 with a radio mark and unchecks 2 and 4.
    std::size_t low = std::min(from.index, to.index), high = std::max(from.index, to.index);
    if (chosen.index < low || chosen.index > high)
        return FALSE;
    for (std::size_t i = low; i <= high; ++i) {
        MenuItem& item = from.menu->items[i];
        if (i == chosen.index) {
            item.type |= MFT_RADIOCHECK;
            item.state |= MFS_CHECKED;
        } else {
            item.state &= ~static_cast<UINT>(MFS_CHECKED);
        }
    }
    Changed();
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = MenuFromHandle(menu);
    // An empty menu gives 0 and a bad handle -1.
    return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    // Negative positions are turned away before the cast, which would make them huge unsigned
    // values.
    MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return (item == nullptr || item->submenu != nullptr) ? kNotFound : item->id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // The stored handle is checked again because its menu may have been destroyed on its own.
    return (item != nullptr && MenuFromHandle(item->submenu) != nullptr) ? item->submenu : nullptr;
}

int GetMenuStringA(HMENU menu, UINT id, LPSTR buffer, int maxCount, UINT flags)
{
    MenuItem* item = FindItem(menu, id, flags);
    if (item == nullptr)
        return 0;
    // Without a buffer the answer is the length in bytes without the terminator, so "Open" gives 4
    // and needs a buffer of 5.
    if (buffer == nullptr)
        return static_cast<int>(item->text.size());
    if (maxCount <= 0)
        return 0;
    return CopyText(item->text, buffer, static_cast<std::size_t>(maxCount));
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags)
{
    MenuItem* item = FindItem(menu, id, flags);
    if (item == nullptr)
        return kNotFound;
    UINT bits = item->type | item->state;
    // A pop-up packs its item count above the low byte of flags: three items under a grayed entry
    // give (3 << 8) | 0x10 | 0x01 = 0x311. Flags above the low byte are cut so they do not mix
    // with the count.
    if (Menu* sub = MenuFromHandle(item->submenu))
        return (static_cast<UINT>(sub->items.size()) << 8) | ((bits | MF_POPUP) & 0xff);
    return bits;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT id, BOOL byPosition, LPMENUITEMINFOA info)
{
    // A structure that ends before `hbmpItem` is accepted, so that field must not be touched here.
    if (info == nullptr || info->cbSize < offsetof(MENUITEMINFOA, hbmpItem))
        return FALSE;
    MenuItem* item = FindItem(menu, id, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (item == nullptr)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = item->type;
    if (info->fMask & MIIM_STATE)
        info->fState = item->state;
    if (info->fMask & MIIM_ID)
        info->wID = item->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = item->submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = item->data;
    if (info->fMask & MIIM_CHECKMARKS) {
        // Items hold no check mark bitmaps, so a request for them is answered with null.
        info->hbmpChecked = nullptr;
        info->hbmpUnchecked = nullptr;
    }
    if ((info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && !item->IsSeparator())) {
        // Without a buffer the length is the answer; with one, what fitted.
        if (info->dwTypeData == nullptr || info->cch == 0)
            info->cch = static_cast<UINT>(item->text.size());
        else
            info->cch = static_cast<UINT>(CopyText(item->text, info->dwTypeData, info->cch));
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT id, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (info == nullptr || info->cbSize < offsetof(MENUITEMINFOA, hbmpItem))
        return FALSE;
    MenuItemPlace place;
    if (!FindMenuItem(menu, id, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, place))
        return FALSE;
    // The edit is made on a copy and stored only if ApplyInfo accepts it. Replacing the pop-up
    // here does not destroy the old one, unlike ModifyMenuA.
    MenuItem changed = place.menu->items[place.index];
    if (!ApplyInfo(place.menu->handle, *info, changed))
        return FALSE;
    place.menu->items[place.index] = std::move(changed);
    Changed();
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT id, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (info == nullptr || info->cbSize < offsetof(MENUITEMINFOA, hbmpItem) || MenuFromHandle(menu) == nullptr)
        return FALSE;
    MenuItem item;
    // Fields not named in the mask keep a new item's defaults. The cycle check here is against
    // `menu`; Insert repeats it when a command id leads into a nested one.
    if (!ApplyInfo(menu, *info, item))
        return FALSE;
    return Insert(menu, id, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, std::move(item)) ? TRUE : FALSE;
}
