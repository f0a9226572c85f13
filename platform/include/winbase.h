// Global memory: blocks reached through handles, locked to reach their bytes, as the clipboard
// exchanges them.
#pragma once

#include "wintypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Every block starts zeroed, whatever the flags. Null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, null for a handle that names no block; each lock wants an unlock.
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null when freed; the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL memory);
