// CRecentFileList: the most recently used files, their menu items, and their place in the
// settings store, shared with every other instance of the program.
#include <algorithm>
#include <string>

#include "afx/state.h"
#include "afxdoc.h"
#include "common/utf8.h"
#include "winreg.h"

namespace {

constexpr int kMostEntries = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;

bool Contains(const std::vector<CString>& list, const CString& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

void Erase(std::vector<CString>& list, const CString& path) { std::erase(list, path); }

// "&" shows as itself in a menu only when doubled.
std::string EscapeAmpersands(LPCSTR text)
{
    std::string escaped;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '&')
            escaped += '&';
        escaped += *p;
    }
    return escaped;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength)
    : m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nStart(start),
      m_nMaxDisplayLength(maxDisplayLength),
      m_arrNames(static_cast<std::size_t>(std::clamp(size, 1, kMostEntries)))
{
}

CString CRecentFileList::EntryName(int index) const
{
    // The number goes where the format has "%d"; the format is never handed to printf.
    std::string name = static_cast<LPCSTR>(m_strEntryFormat);
    std::string number = std::to_string(index + 1);
    if (std::size_t marker = name.find("%d"); marker != std::string::npos)
        name.replace(marker, 2, number);
    else
        name += number;
    return name;
}

void CRecentFileList::Add(LPCSTR pathName)
{
    CString full;
    if (!AfxFullPath(full, pathName))
        return;
    auto found = std::find(m_arrNames.begin(), m_arrNames.end(), full);
    // The entry moves to the top; a new one pushes the oldest out.
    auto last = found != m_arrNames.end() ? found : m_arrNames.end() - 1;
    std::rotate(m_arrNames.begin(), last, last + 1);
    m_arrNames.front() = full;
    Erase(m_added, full);
    m_added.insert(m_added.begin(), full);
    if (m_added.size() > m_arrNames.size())
        m_added.resize(m_arrNames.size());
    Erase(m_removed, full);
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    CString path = m_arrNames[static_cast<std::size_t>(index)];
    m_arrNames.erase(m_arrNames.begin() + index);
    m_arrNames.emplace_back();
    if (path.IsEmpty())
        return;
    Erase(m_added, path);
    if (!Contains(m_removed, path))
        m_removed.push_back(path);
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCSTR currentFolder, BOOL atLeastName) const
{
    if (index < 0 || index >= GetSize() || m_arrNames[static_cast<std::size_t>(index)].IsEmpty())
        return FALSE;
    const CString& full = m_arrNames[static_cast<std::size_t>(index)];
    int slash = full.ReverseFind('/');
    CString folder = slash > 0 ? full.Left(slash) : CString("/");
    if (currentFolder != nullptr && folder == currentFolder)
        name = AfxGetFileTitle(full);
    else
        name = AfxAbbreviateName(full, m_nMaxDisplayLength, atLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI)
{
    CMenu* menu = cmdUI->m_pMenu;
    if (m_strOriginal.IsEmpty() && menu != nullptr)
        menu->GetMenuString(cmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames.front().IsEmpty()) {
        // Nothing to offer: the first item becomes the placeholder again, grayed, and the
        // items of entries that have gone since go too.
        if (menu != nullptr) {
            for (int i = 1; i < GetSize(); ++i)
                menu->DeleteMenu(cmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
            cmdUI->m_nIndexMax = menu->GetMenuItemCount();
        }
        if (!m_strOriginal.IsEmpty())
            cmdUI->SetText(m_strOriginal);
        cmdUI->Enable(FALSE);
        return;
    }
    if (menu == nullptr)
        return;
    for (int i = 0; i < GetSize(); ++i)
        menu->DeleteMenu(cmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    CString currentFolder;
    AfxFullPath(currentFolder, ".");
    CString name;
    for (int i = 0; i < GetSize() && GetDisplayName(name, i, currentFolder); ++i) {
        std::string text = "&" + std::to_string((static_cast<UINT>(i) + 1 + m_nStart) % 10) + " " +
                           EscapeAmpersands(name);
        menu->InsertMenu(cmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, cmdUI->m_nID++, text.c_str());
    }
    // The walk over the menu goes on after the last item put in, each of which is enabled.
    cmdUI->m_nIndex--;
    cmdUI->m_nIndexMax = menu->GetMenuItemCount();
    cmdUI->m_bEnableChanged = TRUE;
}

std::vector<CString> CRecentFileList::ReadStoredList() const
{
    std::vector<CString> stored;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return stored;
    for (int i = 0; i < GetSize(); ++i) {
        CString path = app->GetProfileString(m_strSectionName, EntryName(i), "");
        if (!path.IsEmpty() && !Contains(stored, path))
            stored.push_back(path);
    }
    return stored;
}

void CRecentFileList::ReadList()
{
    std::vector<CString> stored = ReadStoredList();
    for (std::size_t i = 0; i < m_arrNames.size(); ++i)
        m_arrNames[i] = i < stored.size() ? stored[i] : CString();
}

std::vector<CString> CRecentFileList::MergedWithStored() const
{
    // What another instance wrote since this one read the list stays, behind this one's own
    // additions and without what this one took out. The store keeps text only in UTF-8, so a
    // file name that is not is left out, and the others keep their places.
    std::vector<CString> merged;
    for (const CString& path : m_added)
        if (utf8::IsValid(static_cast<LPCSTR>(path)))
            merged.push_back(path);
    for (const CString& path : ReadStoredList())
        if (!Contains(merged, path) && !Contains(m_removed, path))
            merged.push_back(path);
    if (merged.size() > m_arrNames.size())
        merged.resize(m_arrNames.size());
    return merged;
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    std::vector<CString> merged;
    if (m_added.empty() && m_removed.empty()) {
        // Nothing added or taken out: the list as stored stays, and the store is only read. A
        // program that opened no file leaves the settings, their folder and their lock untouched.
        merged = MergedWithStored();
    } else {
        // Read, merged and written as one change: an instance that ends at the same moment
        // cannot store its own list in between and have it written over.
        LSTATUS status = registry::Transact([&] {
            merged = MergedWithStored();
            for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
                CString entry = EntryName(static_cast<int>(i));
                if (i >= merged.size())
                    app->WriteProfileString(m_strSectionName, entry, nullptr);  // an entry not there is no failure
                else if (!app->WriteProfileString(m_strSectionName, entry, merged[i]))
                    return ERROR_CANTWRITE;
            }
            return ERROR_SUCCESS;
        });
        if (status != ERROR_SUCCESS)
            return;
    }
    for (std::size_t i = 0; i < m_arrNames.size(); ++i)
        m_arrNames[i] = i < merged.size() ? merged[i] : CString();
}
