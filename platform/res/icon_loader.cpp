#include "res/icon_loader.h"

#include <mutex>

#include "gdi/icon.h"
#include "res/module.h"

namespace res {

namespace {

// LoadIcon gives the large (SM_CXICON) size; other sizes are LoadImage's business.
constexpr int kLoadIconSize = 32;

// The platform hands out one shared icon per resource: every LoadIcon of it answers the
// same handle, and DestroyIcon leaves it alone; the graphics layer keeps it until its objects
// are reset at the window system's shut-down.
HICON LoadModuleIcon(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    const IconGroup* group = FindIconGroup(instance, ResourceId{name});
    if (group == nullptr)
        return nullptr;
    HICON& cached = gdi::ResourceIcon(group);
    if (cached != nullptr)
        return cached;
    HICON icon = CreateIconFromIconFile(group->file.data(), static_cast<DWORD>(group->file.size()), kLoadIconSize,
                                        kLoadIconSize);
    if (icon == nullptr)
        return nullptr;
    gdi::ObjectFrom<gdi::IconObject>(icon)->MarkShared();
    cached = icon;
    return icon;
}

}  // namespace

void InstallIconLoader()
{
    static std::once_flag installed;
    std::call_once(installed, [] { gdi::SetIconLoader(&LoadModuleIcon); });
}

}  // namespace res
