// Keeps a device context's state for the length of a scope: everything changed inside is
// undone when the scope ends, however it ends.
#pragma once

#include "wingdi.h"

namespace gdi {

class SavedDC {
public:
    explicit SavedDC(HDC dc) : m_dc(dc), m_level(SaveDC(dc)) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC()
    {
        if (m_level > 0)
            RestoreDC(m_dc, m_level);
    }

private:
    HDC m_dc{nullptr};
    int m_level{0};
};

}  // namespace gdi
