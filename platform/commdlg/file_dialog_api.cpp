// GetOpenFileName, GetSaveFileName and CommDlgExtendedError: checking what the program gives,
// and handing the choice back in the program's buffers the way the platform does.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "commdlg.h"
#include "commdlg/file_dialog.h"
#include "commdlg/file_path.h"
#include "winsys.h"

namespace {

thread_local DWORD t_lastError = 0;

WORD AsWord(std::size_t value) { return static_cast<WORD>(std::min<std::size_t>(value, 0xFFFF)); }

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return fold(x) == fold(y);
           });
}

// Copies as much of `text` as fits with its terminator, never cutting a character in two.
void CopyBounded(std::string_view text, char* buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The pattern goes after the custom filter's name, which stays as the program wrote it.
void StoreCustomPattern(OPENFILENAMEA& ofn, const std::string& pattern)
{
    if (ofn.lpstrCustomFilter == nullptr || pattern.empty())
        return;
    std::size_t name = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
    if (name + 1 + pattern.size() + 1 > ofn.nMaxCustFilter)
        return;
    std::memcpy(ofn.lpstrCustomFilter + name + 1, pattern.c_str(), pattern.size() + 1);
}

BOOL Deliver(OPENFILENAMEA& ofn, const commdlg::FileDialogOutcome& outcome)
{
    const std::string& path = outcome.path;
    std::size_t needed = path.size() + 1;
    if (needed > ofn.nMaxFile) {
        // The platform tells the size needed, in characters, in the buffer's first two bytes.
        if (ofn.nMaxFile >= sizeof(WORD)) {
            WORD size = AsWord(needed);
            std::memcpy(ofn.lpstrFile, &size, sizeof size);
        }
        t_lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), needed);

    std::size_t nameAt = path.rfind('/') + 1;
    std::string_view name = std::string_view(path).substr(nameAt);
    std::size_t ext = commdlg::ExtensionStart(name);
    ofn.nFileOffset = AsWord(nameAt);
    if (!name.empty() && name.back() == '.')
        ofn.nFileExtension = 0;
    else
        ofn.nFileExtension = AsWord(ext == std::string_view::npos ? path.size() : nameAt + ext);
    CopyBounded(name, ofn.lpstrFileTitle, ofn.nMaxFileTitle);

    if ((ofn.Flags & OFN_HIDEREADONLY) == 0)
        ofn.Flags = outcome.readOnly ? (ofn.Flags | OFN_READONLY) : (ofn.Flags & ~static_cast<DWORD>(OFN_READONLY));
    std::string_view extension = ext == std::string_view::npos ? std::string_view{} : name.substr(ext);
    bool different = ofn.lpstrDefExt != nullptr && *ofn.lpstrDefExt != '\0' && !SameText(extension, ofn.lpstrDefExt);
    ofn.Flags = different ? (ofn.Flags | OFN_EXTENSIONDIFFERENT)
                          : (ofn.Flags & ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT));
    if (ofn.lpstrFilter != nullptr)
        ofn.nFilterIndex = outcome.filterIndex;
    StoreCustomPattern(ofn, outcome.typedPattern);

    if ((ofn.Flags & OFN_NOCHANGEDIR) == 0) {
        std::string folder{commdlg::FolderOf(path)};
        // The folder was listed a moment ago; should it have gone since, the current
        // directory simply stays where it was.
        int entered = chdir(folder.c_str());
        static_cast<void>(entered);
    }
    return TRUE;
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save)
{
    t_lastError = 0;
    if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAMEA)) {
        t_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
        t_lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    if (!winsys::IsStarted()) {
        t_lastError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    commdlg::FileDialogOutcome outcome = commdlg::FileDialog(*ofn, save).Run();
    switch (outcome.kind) {
    case commdlg::FileDialogOutcome::Kind::Cancelled:
        return FALSE;
    case commdlg::FileDialogOutcome::Kind::Failed:
        t_lastError = CDERR_DIALOGFAILURE;
        return FALSE;
    case commdlg::FileDialogOutcome::Kind::Chosen:
        break;
    }
    return Deliver(*ofn, outcome);
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, false); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, true); }

DWORD CommDlgExtendedError() { return t_lastError; }
