#include "TavrinDoc.h"

IMPLEMENT_DYNCREATE(CTavrinDoc, CDocument)

BEGIN_MESSAGE_MAP(CTavrinDoc, CDocument)
END_MESSAGE_MAP()

BOOL CTavrinDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}

// With no data there is nothing to store or load: a saved file is empty, and an opened file
// is never read.
void CTavrinDoc::Serialize(CArchive&) {}
