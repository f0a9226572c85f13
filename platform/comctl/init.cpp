// Registration of the common controls' classes, on demand rather than at the window system's
// start, as programs of the platform expect: the framework asks before its first control.
#include "comctl/trackbar.h"
#include "commctrl.h"
#include "user/class.h"

namespace {

struct CommonClass {
    DWORD icc;  // the INITCOMMONCONTROLSEX flag that asks for the class
    const char* name;
    void (*registerClass)();
};

constexpr CommonClass kCommonClasses[] = {
    {ICC_BAR_CLASSES, TRACKBAR_CLASSA, comctl::RegisterTrackbarClass},
};

}  // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc)
{
    if (icc == nullptr || icc->dwSize != sizeof(INITCOMMONCONTROLSEX) || !user::Started())
        return FALSE;
    // Classes go with the start they were registered in: a class already there was
    // registered in this start, and a new start finds none and registers each anew.
    bool all = true;
    for (const CommonClass& c : kCommonClasses) {
        if ((icc->dwICC & c.icc) == 0)
            continue;
        if (user::FindClass(c.name) == nullptr)
            c.registerClass();
        all = all && user::FindClass(c.name) != nullptr;
    }
    return all ? TRUE : FALSE;
}

void InitCommonControls()
{
    INITCOMMONCONTROLSEX all;
    all.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&all);
}
