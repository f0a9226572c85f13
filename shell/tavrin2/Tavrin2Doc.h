// The document of Tavrin2. It holds no data: it gives the main window its title and takes part
// in the File commands, but reads nothing from a file and writes nothing to one.
#pragma once

#include "stdafx.h"

class CTavrin2Doc : public CDocument {
protected:
    // Only the document template makes documents, through the run-time class.
    CTavrin2Doc() = default;
    DECLARE_DYNCREATE(CTavrin2Doc)

public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;

protected:
    DECLARE_MESSAGE_MAP()
};
