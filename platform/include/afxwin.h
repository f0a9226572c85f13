// The application framework: what a program of the framework includes.
#pragma once

#include "afx.h"
#include "afxres.h"
#include "afxtypes.h"
#include "afxmsg.h"
#include "afxcmd.h"
#include "afxgdi.h"
#include "afxmenu.h"
#include "afxwnd.h"
#include "afxctrls.h"
#include "afxdlg.h"
#include "afxapp.h"
#include "afxfile.h"
#include "afxframe.h"
#include "afxdoc.h"
