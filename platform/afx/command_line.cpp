// CCommandLineInfo: what a document program's arguments ask for.
#include <strings.h>

#include "afxdoc.h"

namespace {

// Turns a program's arguments, given one at a time to ParseParam, into a shell command, names and
// start flags. Switches and plain words take separate paths, and ParseLast settles what depends on
// the whole set once the last argument is in. Order matters: words after the file name count as
// printer, driver and port only if the pt switch came before them.
bool Is(LPCSTR param, LPCSTR word) { return ::strcasecmp(param, word) == 0; }

constexpr LPCSTR kSwitchWords[] = {"p", "pt", "dde", "Automation", "Embedding", "Unregister", "Unregserver"};

}  // namespace

// The table behind this holds the same words that ParseParamFlag acts on; a switch added to one
// belongs in the other. Case does not matter, and null is no switch.
BOOL CCommandLineInfo::IsSwitchWord(LPCSTR word)
{
    if (word == nullptr)
        return FALSE;
    for (LPCSTR known : kSwitchWords)
        if (Is(word, known))
            return TRUE;
    return FALSE;
}

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(last);
}

// An unknown switch changes nothing. Where several set the shell command, the last one stands.
void CCommandLineInfo::ParseParamFlag(LPCSTR param)
{
    if (Is(param, "pt"))
        m_nShellCommand = FilePrintTo;
    else if (Is(param, "p"))
        m_nShellCommand = FilePrint;
    else if (Is(param, "Unregister") || Is(param, "Unregserver"))
        m_nShellCommand = AppUnregister;
    else if (Is(param, "dde"))
        m_nShellCommand = FileDDE;
    else if (Is(param, "Embedding")) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (Is(param, "Automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

// A word fills the first name still empty. After pt, four words become file, printer, driver and
// port, and further ones are dropped; without pt, only the first counts.
void CCommandLineInfo::ParseParamNotFlag(LPCSTR param)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = param;
}

void CCommandLineInfo::ParseLast(BOOL last)
{
    if (!last)
        return;
    // Only the default command becomes FileOpen, so a print or DDE request keeps its meaning when
    // a file is named.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
