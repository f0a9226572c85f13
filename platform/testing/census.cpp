/*
 * Counts the live objects of the window system and cross-checks its handle tables against the
 * lists that own the objects. TakeCensus reads only sizes, so two results can be compared cheaply
 * before and after some work. TableFaults passes one list through four checks in turn, and each
 * appends a line for every mismatch it finds. All of them read the shared state that user::Sys()
 * returns, except the graphics check, which asks the gdi functions.
 */
#include "testing/census.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "gdi/objects.h"
#include "user/state.h"

namespace wintest {

namespace {

// Compares addresses only and never looks inside the object, so a pointer can be tested before
// anything is read through it. It walks the whole list for each call.
template <typename Owned, typename T> bool Owns(const std::vector<std::unique_ptr<Owned>>& owners, const T* object)
{
    return std::any_of(owners.begin(), owners.end(), [object](const auto& p) { return p.get() == object; });
}

// Lower-case digits without padding: 26 gives "0x1a".
std::string Hex(std::uintptr_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

void CheckWindows(const user::System& sys, std::vector<std::string>& faults)
{
    sys.windows.ForEach([&](std::uintptr_t handle, const user::Window& w) {
        std::string name = "window " + Hex(handle);
        // Comes first because the checks below read fields of the window. The return leaves only
        // the lambda, so the walk goes on with the next handle.
        if (!Owns(sys.allWindows, &w)) {
            faults.push_back(name + " is not among the live windows");
            return;
        }
        if (reinterpret_cast<std::uintptr_t>(w.handle) != handle)
            faults.push_back(name + " calls itself " + Hex(reinterpret_cast<std::uintptr_t>(w.handle)));
        if (w.destroying)
            faults.push_back(name + " is being destroyed while nothing runs");
        if (w.parent != nullptr && user::FromHandle(w.parent->handle) != w.parent)
            faults.push_back(name + " has a parent that is gone");
        // Adds one line per mismatched child, so a window can appear several times with the same
        // text.
        for (const user::Window* child : w.children)
            if (user::FromHandle(child->handle) != child || child->parent != &w)
                faults.push_back(name + " lists a child that is gone or not its own");
    });
    // The walk starts from handles and so cannot meet a live window that has none. The counts
    // reveal it: 3 live windows with 2 handles give a line.
    if (sys.windows.Size() != sys.allWindows.size())
        faults.push_back(std::to_string(sys.allWindows.size()) + " live windows, " +
                         std::to_string(sys.windows.Size()) + " handles");
}

void CheckMenus(const user::System& sys, std::vector<std::string>& faults)
{
    sys.menus.table.ForEach([&](std::uintptr_t handle, const user::Menu& menu) {
        // The menu's own handle is read only once the menu is known to be live, hence the else.
        if (!Owns(sys.menus.menus, &menu))
            faults.push_back("menu " + Hex(handle) + " is not among the live menus");
        else if (reinterpret_cast<std::uintptr_t>(menu.handle) != handle)
            faults.push_back("menu " + Hex(handle) + " calls itself " +
                             Hex(reinterpret_cast<std::uintptr_t>(menu.handle)));
    });
    // Accelerator tables are checked for ownership only; no handle of their own is compared.
    sys.accelerators.table.ForEach([&](std::uintptr_t handle, const user::AcceleratorTable& table) {
        if (!Owns(sys.accelerators.tables, &table))
            faults.push_back("accelerator table " + Hex(handle) + " is not among the live tables");
    });
}

void CheckTimers(const user::System& sys, std::vector<std::string>& faults)
{
    // A timer with a null hwnd belongs to no window and is passed over.
    for (const user::Timer& t : sys.timers)
        if (t.hwnd != nullptr && user::FromHandle(t.hwnd) == nullptr)
            faults.push_back("timer " + Hex(t.id) + " of window " + Hex(reinterpret_cast<std::uintptr_t>(t.hwnd)) +
                             ", which is gone");
}

void CheckGraphics(std::vector<std::string>& faults)
{
    gdi::ForEachObject([&](std::uintptr_t handle, const gdi::GdiObject& object) {
        // Both conditions share one text, so the line does not tell which of them held.
        if (object.Type() == gdi::ObjectType::Any || object.Selections() < 0)
            faults.push_back("graphics object " + Hex(handle) + " is of no type or selected fewer than no times");
    });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Census& c)
{
    return out << c.windows << " windows, " << c.menus << " menus, " << c.accelerators << " accelerator tables, "
               << c.timers << " timers, " << c.gdiObjects << " graphics objects";
}

Census TakeCensus()
{
    const user::System& sys = user::Sys();
    // Designated initialisers must keep the order in which Census declares its fields.
    return Census{
        .windows = sys.windows.Size(),
        .menus = sys.menus.table.Size(),
        .accelerators = sys.accelerators.table.Size(),
        .timers = sys.timers.size(),
        .gdiObjects = gdi::ObjectCount(),
    };
}

std::vector<std::string> TableFaults()
{
    const user::System& sys = user::Sys();
    std::vector<std::string> faults;
    CheckWindows(sys, faults);
    CheckMenus(sys, faults);
    CheckTimers(sys, faults);
    CheckGraphics(faults);
    return faults;
}

}  // namespace wintest
