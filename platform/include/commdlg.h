// The common dialogs: choosing a file to open or a name to save under.
#pragma once

#include "windows.h"

using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// Every member is read as the platform reads it. Paths are UTF-8 and absolute on the way out;
// lpstrFilter is a list of pairs "name\0pattern\0...\0\0" whose patterns are separated by ';'.
struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrCustomFilter = nullptr;  // "name\0pattern\0": the pattern the user last typed
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // 1-based; 0 takes the custom filter's pattern
    LPSTR lpstrFile = nullptr;  // in: the proposed name or path; out: the chosen full path
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;  // out: the chosen file's name
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;  // null: "Open" or "Save As"
    DWORD Flags = 0;
    WORD nFileOffset = 0;     // of the name within lpstrFile
    WORD nFileExtension = 0;  // of the extension (after its '.'); the end when there is none
    LPCSTR lpstrDefExt = nullptr;  // without the '.'; added to a typed name that has no extension
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;  // not supported: ignored
    LPCSTR lpTemplateName = nullptr;   // not supported: ignored
};
using LPOPENFILENAMEA = OPENFILENAMEA*;
using OPENFILENAME = OPENFILENAMEA;
using LPOPENFILENAME = LPOPENFILENAMEA;

// Flags
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ENABLEHOOK 0x00000020      // not supported: ignored
#define OFN_ENABLETEMPLATE 0x00000040  // not supported: ignored
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_ENABLESIZING 0x00800000
#define OFN_FORCESHOWHIDDEN 0x10000000

// CommDlgExtendedError
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Control identifiers inside the file dialogs.
#define FILEDLG_READONLY 0x0410      // "Open as read-only" check box
#define FILEDLG_TYPE_LABEL 0x0441
#define FILEDLG_NAME_LABEL 0x0442
#define FILEDLG_LOOKIN_LABEL 0x0443
#define FILEDLG_LIST 0x0460          // list view of the folder's entries: folders, then files
#define FILEDLG_TYPE 0x0470          // drop-down list of the filter names
#define FILEDLG_LOOKIN 0x0471        // drop-down list of the folders from the root down to the shown one
#define FILEDLG_NAME 0x0480          // the file name edit
#define FILEDLG_UP 0xA001            // "Up one level"
#define FILEDLG_NEWFOLDER 0xA002     // "New folder": makes one and lets the user name it
#define FILEDLG_VIEWLIST 0xA003      // the list in columns of names with small icons
#define FILEDLG_VIEWDETAILS 0xA004   // the list with each entry's size, type and date

// What a file dialog tells of itself, sent to the dialog: wParam the size of the buffer at
// lParam. The answer is the size the text needs with its terminator, and the text is copied
// only when it fits.
#define CDM_FIRST (WM_USER + 100)
#define CDM_GETSPEC (CDM_FIRST + 0x0000)        // the name field's text
#define CDM_GETFILEPATH (CDM_FIRST + 0x0001)    // the name field's text as a path from the shown folder
#define CDM_GETFOLDERPATH (CDM_FIRST + 0x0002)  // the folder shown

// The list view's images: FILEDLG_LIST's rows show one of these.
#define FILEDLG_IMAGE_FOLDER 0
#define FILEDLG_IMAGE_FILE 1

// Each runs a modal dialog. TRUE: the choice is in `ofn`. FALSE: cancelled, with
// CommDlgExtendedError() 0, or failed, with the reason there.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
// Why the last common dialog call on this thread failed; 0 when it did not.
DWORD CommDlgExtendedError();

#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA
