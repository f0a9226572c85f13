#include "AboutBox.h"

// No parent: the dialog runs over the application's main window.
CAboutBox::CAboutBox() : CDialog(CAboutBox::IDD, nullptr) {}

// The box shows only fixed texts and an icon; it has no values to exchange.
void CAboutBox::DoDataExchange(CDataExchange*) {}

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
