// Presenting the window system's surface. Presents under 512 KiB (a caret, a progress bar's step,
// a line of text) and the first frame go in PutImage requests, whose pixels travel in the request itself; rows as
// wide as the surface are sent from it as they stand. Later large ones go through one
// MIT-SHM segment: the dirty rectangles are copied into it one after the other and shown with a
// ShmPutImage each; the server says when it has read the segment, and a present that needs the
// segment again before the word has come asks the server (a round trip). Where the server cannot share
// memory with the program (over ssh, or without the extension) everything goes in PutImage.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "backend/x11/xcb_backend.h"

namespace backend::x11 {
namespace {

// Below this many bytes a present costs no more in the request than through the segment (on Xvfb,
// 0.13 ms either way for 512x256 pixels, 0.03 against 0.05 ms for 440x40), and brings no
// completion event to wake the loop; from about 1 MiB on the segment is much cheaper (0.17
// against 0.45 ms for 700x400).
constexpr std::size_t kSharedFromBytes = 512 * 1024;
constexpr std::size_t kPutImageHeaderBytes = 24;

struct Area {
    int left, top, width, height;
};

}  // namespace

bool XcbBackend::EnsureSegment(std::size_t bytes)
{
    if (!m_shmTried) {
        m_shmTried = true;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_shm_id);
        m_shmUsable = extension != nullptr && extension->present;
        if (m_shmUsable)
            m_shmCompletion = static_cast<std::uint8_t>(extension->first_event + XCB_SHM_COMPLETION);
    }
    if (!m_shmUsable)
        return false;
    if (m_shmSize >= bytes)
        return true;
    WaitForSegment();
    ReleaseSegment();
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t size = (bytes + page - 1) / page * page;
    int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0) {
        m_shmUsable = false;
        return false;
    }
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        m_shmUsable = false;
        return false;
    }
    std::uint32_t segment = xcb_generate_id(m_connection);
    // The one round trip of presenting: whether the server could attach the segment, which it
    // cannot where it runs on another machine.
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, static_cast<std::uint32_t>(id), 0));
    // Once both sides hold it, the segment goes when the last of them lets it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(address);
        m_shmUsable = false;
        return false;
    }
    CheckConnection();
    m_shmId = id;
    m_shmAddress = address;
    m_shmSize = size;
    m_shmSegment = segment;
    return true;
}

void XcbBackend::ReleaseSegment()
{
    if (m_shmAddress == nullptr)
        return;
    xcb_shm_detach(m_connection, m_shmSegment);
    shmdt(m_shmAddress);
    m_shmAddress = nullptr;
    m_shmSize = 0;
    m_shmId = -1;
}

// The server is done with the segment once it has answered a request sent after the last
// ShmPutImage, whether that put showed the pixels or was refused (its window gone), in which case
// no completion event comes.
void XcbBackend::WaitForSegment()
{
    if (!m_shmBusy)
        return;
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    CheckConnection();
    m_shmBusy = false;
}

bool XcbBackend::PresentShared(xcb_window_t window, const Pixels& surface, const std::vector<RECT>& rects,
                               std::size_t bytes)
{
    if (!EnsureSegment(bytes))
        return false;
    // What the server has already sent may include the word that it is done with the segment;
    // only without it is the server asked.
    while (m_shmBusy) {
        xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
        if (raw == nullptr)
            break;
        Stash(raw);
    }
    WaitForSegment();
    auto* segment = static_cast<std::uint32_t*>(m_shmAddress);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        auto width = static_cast<std::size_t>(r.right - r.left);
        for (LONG y = r.top; y < r.bottom; ++y)
            std::memcpy(segment + offset + static_cast<std::size_t>(y - r.top) * width,
                        surface.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) +
                            static_cast<std::size_t>(r.left),
                        width * 4);
        bool last = i + 1 == rects.size();
        auto w = static_cast<std::uint16_t>(width), h = static_cast<std::uint16_t>(r.bottom - r.top);
        xcb_shm_put_image(m_connection, window, m_gc, w, h, 0, 0, w, h, static_cast<std::int16_t>(r.left),
                          static_cast<std::int16_t>(r.top), m_screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          last ? 1 : 0, m_shmSegment, static_cast<std::uint32_t>(offset * 4));
        offset += width * static_cast<std::size_t>(h);
    }
    m_shmBusy = true;
    return true;
}

void XcbBackend::PresentPlain(xcb_window_t window, const Pixels& surface, const RECT& r)
{
    if (m_maxRequestBytes == 0)
        m_maxRequestBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(m_connection)) * 4;
    auto width = static_cast<std::size_t>(r.right - r.left);
    std::size_t rowsPerRequest = std::max<std::size_t>(1, (m_maxRequestBytes - kPutImageHeaderBytes) / (width * 4));
    for (LONG top = r.top; top < r.bottom;) {
        auto count = static_cast<LONG>(std::min<std::size_t>(rowsPerRequest, static_cast<std::size_t>(r.bottom - top)));
        const std::uint32_t* data = surface.data + static_cast<std::size_t>(top) * static_cast<std::size_t>(surface.width) +
                                    static_cast<std::size_t>(r.left);
        // Rows as wide as the surface are sent from it as they stand; others are gathered first.
        if (width != static_cast<std::size_t>(surface.width)) {
            std::size_t needed = width * static_cast<std::size_t>(count);
            if (m_rows.size() < needed)
                m_rows.resize(needed);
            for (LONG y = 0; y < count; ++y)
                std::memcpy(m_rows.data() + static_cast<std::size_t>(y) * width,
                            data + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width), width * 4);
            data = m_rows.data();
        }
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_gc, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(count), static_cast<std::int16_t>(r.left),
                      static_cast<std::int16_t>(top), 0, m_screen->root_depth,
                      static_cast<std::uint32_t>(width * static_cast<std::size_t>(count) * 4),
                      reinterpret_cast<const std::uint8_t*>(data));
        top += count;
    }
}

bool XcbBackend::Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty)
{
    NativeInfo* info = Find(window);
    // What is drawn into a window the server does not show is lost; the server asks for all of
    // it (an expose) once it shows the window.
    if (info == nullptr || !info->viewable || surface.data == nullptr || surface.width <= 0 || surface.height <= 0)
        return false;
    // While a resize is in flight the window and the surface differ; the server clips what lies
    // outside the window, and the repaint that follows the resize shows the rest.
    std::vector<RECT> rects;
    rects.reserve(dirty.size());
    std::size_t bytes = 0;
    for (const RECT& d : dirty) {
        RECT r{std::max<LONG>(0, d.left), std::max<LONG>(0, d.top), std::min<LONG>(surface.width, d.right),
               std::min<LONG>(surface.height, d.bottom)};
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        rects.push_back(r);
        bytes += static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(r.bottom - r.top) * 4;
    }
    if (rects.empty())
        return false;
    // The first large present (the first frame) goes in PutImage too: setting up the segment
    // would delay it by more than the segment saves once.
    bool large = bytes >= kSharedFromBytes;
    m_lastPresentShared = large && m_largePresents > 0 && PresentShared(window, surface, rects, bytes);
    m_largePresents += large ? 1 : 0;
    if (!m_lastPresentShared)
        for (const RECT& r : rects)
            PresentPlain(window, surface, r);

    if (m_quitAfterFirstFrame && !m_firstFrameShown) {
        m_firstFrameShown = true;
        m_quitPending = true;
    }
    return true;
}

}  // namespace backend::x11
