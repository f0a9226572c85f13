// The main frame of each program: a plain resizable window whose whole client area is the
// one view. It adds nothing to the framework's frame; no toolbar, no status bar, no splitter.
#pragma once

#include "stdafx.h"

class CMainFrame : public CFrameWnd {
protected:
    // Only the document template makes frames, through the run-time class.
    CMainFrame() = default;
    DECLARE_DYNCREATE(CMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    DECLARE_MESSAGE_MAP()
};
