// The document of Tavrin. It holds no data: it gives the main window its title and takes part
// in the File commands, but reads nothing from a file and writes nothing to one.
#pragma once

#include "stdafx.h"

class CTavrinDoc : public CDocument {
protected:
    // Only the document template makes documents, through the run-time class.
    CTavrinDoc() = default;
    DECLARE_DYNCREATE(CTavrinDoc)

public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;

protected:
    DECLARE_MESSAGE_MAP()
};
