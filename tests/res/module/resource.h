//{{NO_DEPENDENCIES}}
// Symbols of the sample resource script, as the resource editor writes them.
//
#define IDD_ABOUTBOX                    100
#define IDR_MAINFRAME                   128
#define IDR_SAMPLETYPE                  129
#define IDS_TRICKY_TEXT                 200
#define IDS_NAMED_BY_EXPRESSION         (IDS_TRICKY_TEXT + 1)

// Next default values for new objects
//
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        130
#define _APS_NEXT_COMMAND_VALUE         32771
#define _APS_NEXT_CONTROL_VALUE         1000
#define _APS_NEXT_SYMED_VALUE           101
#endif
#endif
