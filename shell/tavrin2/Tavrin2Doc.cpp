#include "Tavrin2Doc.h"

IMPLEMENT_DYNCREATE(CTavrin2Doc, CDocument)

BEGIN_MESSAGE_MAP(CTavrin2Doc, CDocument)
END_MESSAGE_MAP()

BOOL CTavrin2Doc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}

// With no data there is nothing to store or load: a saved file is empty, and an opened file
// is never read.
void CTavrin2Doc::Serialize(CArchive&) {}
