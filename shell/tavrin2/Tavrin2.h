// The application class of Tavrin2: the settings key, the recent-file list, the one document
// template and the command table. It holds no data of its own.
#pragma once

#include "stdafx.h"

class CTavrin2App : public CWinApp {
public:
    CTavrin2App();

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

// The one application object, alive for the whole process.
extern CTavrin2App theApp;
