#include "user/scaled_backend.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace user {

namespace {

// Division rounding towards minus infinity, so a pointer left of or above a window (with the
// mouse captured) stays outside it.
int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }
int CeilDiv(int value, int by) { return -FloorDiv(-value, by); }

}  // namespace

std::optional<int> ParseScale(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxScale)
        return std::nullopt;
    return value;
}

int ChooseScale(backend::Backend& backend)
{
    if (const char* setting = std::getenv("WINSYS_SCALE"); setting != nullptr && *setting != '\0') {
        if (std::optional<int> scale = ParseScale(setting))
            return *scale;
        static bool reported = false;
        if (!reported) {
            reported = true;
            std::fprintf(stderr, "WINSYS_SCALE=%s is not a scale from 1 to %d; it is ignored\n", setting, kMaxScale);
        }
    }
    return std::clamp(backend.PreferredScale(), 1, kMaxScale);
}

ScaledBackend::ScaledBackend(std::unique_ptr<backend::Backend> inner, int scale)
    : m_inner(std::move(inner)), m_scale(scale)
{
}

RECT ScaledBackend::ScreenRect()
{
    // Whole pixels of the window system that lie on the screen.
    RECT screen = m_inner->ScreenRect();
    return RECT{CeilDiv(screen.left, m_scale), CeilDiv(screen.top, m_scale), FloorDiv(screen.right, m_scale),
                FloorDiv(screen.bottom, m_scale)};
}

backend::NativeWindow ScaledBackend::CreateNativeWindow(const backend::WindowDesc& desc)
{
    backend::WindowDesc scaled = desc;
    scaled.x *= m_scale;
    scaled.y *= m_scale;
    scaled.width *= m_scale;
    scaled.height *= m_scale;
    return m_inner->CreateNativeWindow(scaled);
}

void ScaledBackend::DestroyNativeWindow(backend::NativeWindow window)
{
    m_shown.erase(window);
    m_inner->DestroyNativeWindow(window);
}

void ScaledBackend::SetBounds(backend::NativeWindow window, int x, int y, int width, int height)
{
    m_inner->SetBounds(window, x * m_scale, y * m_scale, width * m_scale, height * m_scale);
}

void ScaledBackend::Present(backend::NativeWindow window, const backend::Pixels& surface, const std::vector<RECT>& dirty)
{
    const int s = m_scale;
    gdi::Surface& shown = m_shown[window];
    shown.Resize(surface.width * s, surface.height * s);
    std::vector<RECT> scaled;
    scaled.reserve(dirty.size());
    for (const RECT& r : dirty) {
        int left = std::max<int>(0, r.left), right = std::min<int>(surface.width, r.right);
        int top = std::max<int>(0, r.top), bottom = std::min<int>(surface.height, r.bottom);
        if (left >= right || top >= bottom)
            continue;
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* from = surface.data + static_cast<std::size_t>(y) * surface.width;
            std::uint32_t* first = shown.Row(y * s) + left * s;
            for (int x = left; x < right; ++x)
                std::fill_n(first + (x - left) * s, s, from[x]);
            for (int k = 1; k < s; ++k)
                std::copy_n(first, (right - left) * s, shown.Row(y * s + k) + left * s);
        }
        scaled.push_back(RECT{left * s, top * s, right * s, bottom * s});
    }
    if (!scaled.empty())
        m_inner->Present(window, {shown.pixels.data(), shown.width, shown.height}, scaled);
}

bool ScaledBackend::PollEvent(backend::Event& event)
{
    if (!m_inner->PollEvent(event))
        return false;
    switch (event.type) {
    case backend::EventType::MouseMove:
    case backend::EventType::MouseDown:
    case backend::EventType::MouseUp:
    case backend::EventType::MouseWheel:
    case backend::EventType::Moved:
        event.x = FloorDiv(event.x, m_scale);
        event.y = FloorDiv(event.y, m_scale);
        break;
    case backend::EventType::Resized:
        // A size the window manager chose that is no multiple of the scale is rounded up, so
        // the window system's pixels cover the whole native window.
        event.x = CeilDiv(event.x, m_scale);
        event.y = CeilDiv(event.y, m_scale);
        break;
    default:
        break;
    }
    return true;
}

}  // namespace user
