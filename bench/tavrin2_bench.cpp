// Tavrin2's view on the headless backend: a click that moves the list's selection from one row
// to another.
#include "commctrl.h"
#include "desktop.h"
#include "program_bench.h"

namespace {

constexpr int kListId = 105;

// Clicks on the first row and the second in turn, each one a selection change.
void ListSelection(benchmark::State& state)
{
    HWND list = GetDlgItem(bench::View(), kListId);
    LPARAM rows[2];
    for (int i = 0; i < 2; ++i) {
        RECT r{LVIR_LABEL, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        rows[i] = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    int next = 0;
    bench::PresentCheck presented;
    for (auto _ : state) {
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, rows[next]);
        SendMessageA(list, WM_LBUTTONUP, 0, rows[next]);
        bench::Pump();
        next = 1 - next;
    }
    presented.Check(state);
}
BENCHMARK(ListSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
