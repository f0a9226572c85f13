#include "user/scaled_backend.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "gdi/region.h"

namespace user {

using gdi::CeilDiv;
using gdi::FloorDiv;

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

void ScaledBackend::SetBounds(backend::NativeWindow window, int x, int y, int width, int height)
{
    m_inner->SetBounds(window, x * m_scale, y * m_scale, width * m_scale, height * m_scale);
}

void ScaledBackend::StartTextInput(backend::NativeWindow window, const RECT& caret)
{
    m_inner->StartTextInput(window, RECT{caret.left * m_scale, caret.top * m_scale, caret.right * m_scale,
                                         caret.bottom * m_scale});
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
        // Rounding down, so that a pointer left of or above a window (the mouse captured)
        // stays outside it.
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
