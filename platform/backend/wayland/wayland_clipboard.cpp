// The clipboard: the selection of the seat's data device. Text the program copies is offered as
// UTF-8 text and written to whoever asks for it; text another program offers is asked for and
// read from a pipe, waiting at most half a second for its owner to write it. Where the
// compositor has no data device the clipboard is the program's own.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "backend/wayland/wayland_backend.h"

namespace backend::wayland {
namespace {

constexpr std::uint32_t kDataDeviceVersion = 3;
// The names text goes by, the first the one asked for.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};
constexpr std::int64_t kReadLimitMs = 500;
// Text larger than this is not taken.
constexpr std::size_t kMaxText = 16 * 1024 * 1024;

WaylandBackend* Self(void* data) { return static_cast<WaylandBackend*>(data); }

const wl_data_offer_listener kOfferListener = {
    [](void* data, wl_data_offer* offer, const char* type) { Self(data)->OnOfferType(offer, type); },
    [](void*, wl_data_offer*, std::uint32_t) {},
    [](void*, wl_data_offer*, std::uint32_t) {},
};

const wl_data_device_listener kDeviceListener = {
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        wl_data_offer_add_listener(offer, &kOfferListener, data);
    },
    // Nothing is dropped on the program's windows: what is dragged over them is not taken.
    [](void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
        Self(data)->OnDragOffer(offer);
    },
    [](void*, wl_data_device*) {},
    [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_data_device*) {},
    [](void* data, wl_data_device*, wl_data_offer* offer) { Self(data)->OnSelection(offer); },
};

const wl_data_source_listener kSourceListener = {
    [](void*, wl_data_source*, const char*) {},
    [](void* data, wl_data_source* source, const char*, std::int32_t fd) { Self(data)->OnSend(source, fd); },
    [](void* data, wl_data_source* source) { Self(data)->OnCancelled(source); },
    [](void*, wl_data_source*) {},
    [](void*, wl_data_source*) {},
    [](void*, wl_data_source*, std::uint32_t) {},
};

}  // namespace

void WaylandBackend::BindDataDevice(wl_registry* registry, std::uint32_t name, std::uint32_t version)
{
    m_dataManager = static_cast<wl_data_device_manager*>(
        wl_registry_bind(registry, name, &wl_data_device_manager_interface, std::min(version, kDataDeviceVersion)));
}

void WaylandBackend::StartDataDevice()
{
    if (m_dataManager == nullptr || m_seat == nullptr || m_dataDevice != nullptr)
        return;
    m_dataDevice = wl_data_device_manager_get_data_device(m_dataManager, m_seat);
    wl_data_device_add_listener(m_dataDevice, &kDeviceListener, this);
}

void WaylandBackend::StopDataDevice()
{
    if (m_source != nullptr)
        wl_data_source_destroy(m_source);
    for (auto& [offer, types] : m_offers)
        wl_data_offer_destroy(offer);
    m_offers.clear();
    if (m_dataDevice != nullptr) {
        if (wl_data_device_get_version(m_dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(m_dataDevice);
        else
            wl_data_device_destroy(m_dataDevice);
    }
    if (m_dataManager != nullptr)
        wl_data_device_manager_destroy(m_dataManager);
    m_source = nullptr;
    m_selection = nullptr;
    m_dataDevice = nullptr;
    m_dataManager = nullptr;
}

void WaylandBackend::OnOfferType(wl_data_offer* offer, const char* type) { m_offers[offer].push_back(type); }

void WaylandBackend::OnDragOffer(wl_data_offer* offer)
{
    if (offer == nullptr)
        return;
    m_offers.erase(offer);
    wl_data_offer_destroy(offer);
}

// The offer before is of no use once another is the selection.
void WaylandBackend::OnSelection(wl_data_offer* offer)
{
    if (m_selection != nullptr && m_selection != offer) {
        m_offers.erase(m_selection);
        wl_data_offer_destroy(m_selection);
    }
    m_selection = offer;
}

void WaylandBackend::OnSend(wl_data_source* source, int fd)
{
    // The reader may be slow, or gone: the write waits for it at most as long as a read would.
    const char* at = m_clipboard.data();
    std::size_t left = source == m_source ? m_clipboard.size() : 0;
    std::int64_t until = m_clock.NowMs() + kReadLimitMs;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    while (left > 0) {
        ssize_t written = write(fd, at, left);
        if (written > 0) {
            at += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            break;
        std::int64_t now = m_clock.NowMs();
        pollfd out{fd, POLLOUT, 0};
        if (now >= until || poll(&out, 1, static_cast<int>(until - now)) <= 0)
            break;
    }
    close(fd);
}

void WaylandBackend::OnCancelled(wl_data_source* source)
{
    wl_data_source_destroy(source);
    if (source == m_source)
        m_source = nullptr;
}

void WaylandBackend::SetClipboardText(const std::string& utf8)
{
    m_clipboard = utf8;
    if (m_dataDevice == nullptr)
        return;
    if (m_source != nullptr)
        wl_data_source_destroy(m_source);
    m_source = wl_data_device_manager_create_data_source(m_dataManager);
    wl_data_source_add_listener(m_source, &kSourceListener, this);
    for (const char* type : kTextTypes)
        wl_data_source_offer(m_source, type);
    // The compositor takes the selection from the program that had the last input.
    wl_data_device_set_selection(m_dataDevice, m_source, m_inputSerial);
    Flush();
}

std::string WaylandBackend::GetClipboardText()
{
    // What the program holds itself it reads without asking.
    if (m_dataDevice == nullptr || m_source != nullptr)
        return m_clipboard;
    auto types = m_selection != nullptr ? m_offers.find(m_selection) : m_offers.end();
    if (types == m_offers.end())
        return {};
    const char* wanted = nullptr;
    for (const char* type : kTextTypes)
        for (const std::string& offered : types->second)
            if (wanted == nullptr && offered == type)
                wanted = type;
    int pipeFds[2];
    if (wanted == nullptr || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    wl_data_offer_receive(m_selection, wanted, pipeFds[1]);
    close(pipeFds[1]);
    Flush();
    std::string text;
    std::int64_t until = m_clock.NowMs() + kReadLimitMs;
    for (;;) {
        char chunk[4096];
        ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
            if (text.size() > kMaxText) {
                text.clear();
                break;
            }
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            break;
        std::int64_t now = m_clock.NowMs();
        pollfd in{pipeFds[0], POLLIN, 0};
        if (now >= until || poll(&in, 1, static_cast<int>(until - now)) <= 0) {
            text.clear();
            break;
        }
    }
    close(pipeFds[0]);
    return text;
}

}  // namespace backend::wayland
