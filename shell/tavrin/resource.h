// Resource numbers of Tavrin, shared by its resource script and its code.
#pragma once

#define IDD_ABOUTBOX 100

// The main frame's document string, menu and icon all go by this one number.
#define IDR_MAINFRAME 128
// The document type's icon.
#define IDR_TAVRINTYPE 129
