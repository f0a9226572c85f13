// The framework's own texts: what a program finds under the framework's string numbers when its
// resources do not have them.
#include <algorithm>
#include <iterator>

#include "afx/state.h"
#include "res/module.h"

namespace {

// Finds a text by its number, looking first in the program's own string resources and then in a
// constant table of English defaults. LoadResourceString goes through both sources in that order,
// while FrameworkString searches the table alone. That search is binary, so it depends on the
// entries standing in ascending order of number, which is checked when the code is compiled.
// Markers such as %1 or %s come back unfilled, exactly as they stand in the table.
struct FrameworkText {
    UINT id;
    const char* text;
};

// In order of their numbers.
constexpr FrameworkText kTexts[] = {
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDS_SAVEFILECOPY, "Save As"},
    {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    {AFX_IDS_UNNAMED_FILE, "an unnamed file"},
    {AFX_IDS_ABOUT, "&About %1..."},
    {AFX_IDS_HIDE, "&Hide"},
    {AFX_IDP_INVALID_FILENAME, "Invalid filename."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FILE_TOO_LARGE, "The file is too large to open."},
    {AFX_IDP_FAILED_TO_START_PRINT, "Could not start print job."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "Insufficient memory to perform operation."},
    {AFX_IDP_UNREG_DONE, "System registry entries have been removed and the INI file (if any) was deleted."},
    {AFX_IDP_UNREG_FAILURE, "Not all of the system registry entries (or INI file) were removed."},
    {AFX_IDP_DLL_LOAD_FAILED, "This program requires the file %s, which was not found on this system."},
    {AFX_IDP_DLL_BAD_VERSION, "This program is linked to the missing export %s in the file %s."},
    {AFX_IDP_PARSE_INT, "Please enter an integer."},
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
    {AFX_IDP_PARSE_RADIO_BUTTON, "Please select a button."},
    {AFX_IDP_PARSE_BYTE, "Please enter an integer between 0 and 255."},
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
    {AFX_IDP_FAILED_INVALID_FORMAT, "Unexpected file format."},
    {AFX_IDP_FAILED_INVALID_PATH,
     "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
    {AFX_IDP_FAILED_DISK_FULL, "Destination disk drive is full."},
    {AFX_IDP_FAILED_ACCESS_READ, "Unable to read from %1, it is opened by someone else."},
    {AFX_IDP_FAILED_ACCESS_WRITE, "Unable to write to %1, it is read-only or opened by someone else."},
    {AFX_IDP_FAILED_IO_ERROR_READ, "An unexpected error occurred while reading %1."},
    {AFX_IDP_FAILED_IO_ERROR_WRITE, "An unexpected error occurred while writing %1."},
    {AFX_IDP_ARCH_NONE, "No error occurred."},
    {AFX_IDP_ARCH_GENERIC, "An unknown error occurred while accessing %1."},
    {AFX_IDP_ARCH_READONLY, "An attempt was made to write to the reading %1."},
    {AFX_IDP_ARCH_ENDOFFILE, "An attempt was made to access %1 past its end."},
    {AFX_IDP_ARCH_WRITEONLY, "An attempt was made to read from the writing %1."},
    {AFX_IDP_ARCH_BADINDEX, "%1 has a bad format."},
    {AFX_IDP_ARCH_BADCLASS, "%1 contained an unexpected object."},
    {AFX_IDP_ARCH_BADSCHEMA, "%1 contains an incorrect schema."},
    {AFX_IDP_FILE_NONE, "No error occurred."},
    {AFX_IDP_FILE_GENERIC, "An unknown error occurred while accessing %1."},
    {AFX_IDP_FILE_NOT_FOUND, "%1 was not found."},
    {AFX_IDP_FILE_BAD_PATH, "%1 contains an invalid path."},
    {AFX_IDP_FILE_TOO_MANY_OPEN, "%1 could not be opened because there are too many open files."},
    {AFX_IDP_FILE_ACCESS_DENIED, "Access to %1 was denied."},
    {AFX_IDP_FILE_INVALID_FILE, "An invalid file handle was associated with %1."},
    {AFX_IDP_FILE_REMOVE_CURRENT, "%1 could not be removed because it is the current directory."},
    {AFX_IDP_FILE_DIR_FULL, "%1 could not be created because the directory is full."},
    {AFX_IDP_FILE_BAD_SEEK, "Seek failed on %1"},
    {AFX_IDP_FILE_HARD_IO, "A hardware I/O error was reported while accessing %1."},
    {AFX_IDP_FILE_SHARING, "A sharing violation occurred while accessing %1."},
    {AFX_IDP_FILE_LOCKING, "A locking violation occurred while accessing %1."},
    {AFX_IDP_FILE_DISKFULL, "Disk full while accessing %1."},
    {AFX_IDP_FILE_EOF, "An attempt was made to access %1 past its end."},
    {AFX_IDP_FILE_WRITE_PROTECTED, "%1 could not be written because the disk is write-protected."},
    {AFX_IDP_SETTINGS_CORRUPT,
     "The settings file could not be read (%2). It was kept as %1, and the program starts with empty settings."},
    {AFX_IDP_SETTINGS_NOT_MOVED,
     "The settings file %1 could not be read (%2), nor moved aside. The program starts with empty settings and "
     "cannot save any until the file is moved or removed."},
    {AFX_IDP_SETTINGS_NOT_SAVED, "The settings could not be saved to %1 (%2). The changes made to them are lost."},
};
// Stops the build when an entry stands out of order, because the binary search below could then
// miss texts that are in the table. A new entry goes where its number puts it, not simply at the
// end. The comparison is a plain less-than, so two neighbours with the same number pass, and the
// search then answers with the first of them.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const FrameworkText& a, const FrameworkText& b) { return a.id < b.id; }));

}  // namespace

namespace afx {

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. A number without an entry gives nullptr, which LoadResourceString relies on to tell a
// missing text from a found one.
const char* FrameworkString(UINT id)
{
    // Stops at the first entry whose number is not below the wanted one. If the numbers were 10,
    // 20 and 30, then 20 would stop at the second entry, 25 at the third and 31 at the end.
    auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                               [](const FrameworkText& entry, UINT wanted) { return entry.id < wanted; });
    // The end is tested first, since there is no entry to read there. The comparison of numbers
    // then turns away one that falls in a gap: the 25 above stopped at 30, so it gives nullptr.
    return it != std::end(kTexts) && it->id == id ? it->text : nullptr;
}

bool LoadResourceString(UINT id, std::string& text)
{
    // Because the resources are asked first, a program replaces a framework text by defining a
    // string under the same number. The test is on the pointer, not on the text, so an empty
    // string in the resources counts as found and hides the default.
    if (const std::string* found = res::FindString(AfxGetResourceHandle(), id)) {
        text = *found;
        return true;
    }
    if (const char* own = FrameworkString(id)) {
        text = own;
        return true;
    }
    // On failure the caller's old text is wiped, so code that ignores the result sees an empty
    // string and not a stale one.
    text.clear();
    return false;
}

}  // namespace afx
