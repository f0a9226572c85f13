// The open dialog on a folder of 50,000 files, on the headless backend: reading and sorting
// the folder alone, opening the dialog up to its first idle moment (listed, filled and
// painted), paging through the list once it is up, and turning to the details view, which
// reads each entry's size and date.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "backend/headless/headless.h"
#include "commctrl.h"
#include "commdlg.h"
#include "commdlg/folder_listing.h"
#include "winsys.h"

namespace {

constexpr int kEntries = 50000;

// The folder is made once for the whole run and removed at exit.
class BigFolder {
public:
    BigFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "filedlg-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_path = pattern;
        char name[64];
        for (int i = 0; i < kEntries; ++i) {
            // Written out of order, as a real folder hands them back.
            std::snprintf(name, sizeof name, "/Entry %05d.txt", (i * 7919) % kEntries);
            int fd = open((m_path + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0)
                close(fd);
        }
    }
    ~BigFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    BigFolder(const BigFolder&) = delete;
    BigFolder& operator=(const BigFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const BigFolder& Folder()
{
    static BigFolder folder;
    return folder;
}

// Runs the open dialog on the big folder; `whenUp` runs at its first idle moment and must
// end it.
void RunDialog(backend::HeadlessBackend& headless, const std::function<void(HWND)>& whenUp)
{
    bool done = false;
    headless.SetIdleHook([&] {
        if (done)
            return false;
        done = true;
        whenUp(GetActiveWindow());
        return true;
    });
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = Folder().Path().c_str();
    ofn.Flags = OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    GetOpenFileNameA(&ofn);
}

void Cancel(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }

void ReadAndSortFolder(benchmark::State& state)
{
    const std::string& path = Folder().Path();
    commdlg::FilePattern pattern("*.*");
    for (auto _ : state) {
        commdlg::FolderListing listing;
        commdlg::ReadFolder(path, true, listing);
        auto shown = commdlg::VisibleEntries(listing, pattern, false);
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(ReadAndSortFolder)->Unit(benchmark::kMillisecond);

void OpenDialogOnBigFolder(benchmark::State& state)
{
    Folder();
    auto owned = std::make_unique<backend::HeadlessBackend>();
    backend::HeadlessBackend& headless = *owned;
    winsys::Startup(std::move(owned));
    for (auto _ : state)
        RunDialog(headless, Cancel);
    winsys::Shutdown();
}
BENCHMARK(OpenDialogOnBigFolder)->Unit(benchmark::kMillisecond);

// A window system of its own with the open dialog up on the big folder: `whenUp` runs at its
// first idle moment, and the dialog is cancelled after.
void WithDialogUp(const std::function<void(HWND dialog, HWND list)>& whenUp)
{
    Folder();
    auto owned = std::make_unique<backend::HeadlessBackend>();
    backend::HeadlessBackend& headless = *owned;
    winsys::Startup(std::move(owned));
    RunDialog(headless, [&](HWND dialog) {
        whenUp(dialog, GetDlgItem(dialog, FILEDLG_LIST));
        Cancel(dialog);
    });
    winsys::Shutdown();
}

// One page on and its repaint, as holding Page Down or dragging the thumb asks for: the list
// view's columns of names scroll sideways.
void PageThroughBigFolder(benchmark::State& state)
{
    WithDialogUp([&](HWND, HWND list) {
        for (auto _ : state) {
            if (SendMessageA(list, LVM_GETTOPINDEX, 0, 0) > kEntries - 1000)
                SendMessageA(list, WM_HSCROLL, SB_TOP, 0);
            SendMessageA(list, WM_HSCROLL, SB_PAGEDOWN, 0);
            UpdateWindow(list);
        }
    });
}
BENCHMARK(PageThroughBigFolder)->Unit(benchmark::kMicrosecond);

// The details view and back to the list, each repainted.
void DetailsOfBigFolder(benchmark::State& state)
{
    WithDialogUp([&](HWND dialog, HWND list) {
        for (auto _ : state) {
            for (int view : {FILEDLG_VIEWDETAILS, FILEDLG_VIEWLIST}) {
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(view, BN_CLICKED), 0);
                UpdateWindow(list);
            }
        }
    });
}
BENCHMARK(DetailsOfBigFolder)->Unit(benchmark::kMillisecond);

}  // namespace
