// The application class of Velnor: the settings key, the recent-file list, the one document
// template and the command table. It holds no data of its own.
#pragma once

#include "stdafx.h"

class CVelnorApp : public CWinApp {
public:
    CVelnorApp();

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

// The one application object, alive for the whole process.
extern CVelnorApp theApp;
