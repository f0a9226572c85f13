#include "VelnorDoc.h"

IMPLEMENT_DYNCREATE(CVelnorDoc, CDocument)

BEGIN_MESSAGE_MAP(CVelnorDoc, CDocument)
END_MESSAGE_MAP()

BOOL CVelnorDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}

// With no data there is nothing to store or load: a saved file is empty, and an opened file
// is never read.
void CVelnorDoc::Serialize(CArchive&) {}
