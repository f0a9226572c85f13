// The About box: dialog resource 100 of the program shown modally. The dialog manager and the
// framework's dialog defaults do everything: OK and Enter end it with IDOK, Escape and the
// close box with IDCANCEL.
#pragma once

#include "resource.h"
#include "stdafx.h"

class CAboutBox : public CDialog {
public:
    CAboutBox();

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
