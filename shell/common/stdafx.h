// What every source of the three programs includes first: the framework they are written
// against.
#pragma once

#include "afxwin.h"
