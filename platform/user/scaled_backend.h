// The window system on a screen with `scale` times as many pixels along each axis: it keeps
// working in its own pixels, and this backend, put between it and the real one, turns its
// geometry into the screen's. Native windows are made, moved and sized at `scale` times the
// window system's rectangles, the screen is divided, and so is the pointer (rounding down).
// What is presented is already at the screen's resolution: each top-level window's surface
// has `scale` pixels along each axis for each of the window system's.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "backend/backend.h"

namespace user {

constexpr int kMaxScale = 4;

// WINSYS_SCALE's value as a scale, or nothing when it is not a whole number from 1 to kMaxScale.
std::optional<int> ParseScale(std::string_view text);
// The scale to run at: WINSYS_SCALE when it is set and valid (a value that is not is reported
// once on stderr and passed over), otherwise what the backend prefers, kept within 1..kMaxScale.
int ChooseScale(backend::Backend& backend);

class ScaledBackend : public backend::Backend {
public:
    ScaledBackend(std::unique_ptr<backend::Backend> inner, int scale);

    backend::Clock& GetClock() override { return m_inner->GetClock(); }
    RECT ScreenRect() override;
    int PreferredScale() override { return m_inner->PreferredScale(); }

    backend::NativeWindow CreateNativeWindow(const backend::WindowDesc& desc) override;
    void DestroyNativeWindow(backend::NativeWindow window) override { m_inner->DestroyNativeWindow(window); }
    void SetTitle(backend::NativeWindow window, const std::string& utf8) override { m_inner->SetTitle(window, utf8); }
    void SetIcon(backend::NativeWindow window, const std::uint32_t* argb, int width, int height) override
    {
        m_inner->SetIcon(window, argb, width, height);
    }
    void Show(backend::NativeWindow window, bool visible) override { m_inner->Show(window, visible); }
    void SetBounds(backend::NativeWindow window, int x, int y, int width, int height) override;
    void Raise(backend::NativeWindow window) override { m_inner->Raise(window); }
    void Focus(backend::NativeWindow window) override { m_inner->Focus(window); }
    void SetModal(backend::NativeWindow window, bool modal) override { m_inner->SetModal(window, modal); }
    void Minimize(backend::NativeWindow window) override { m_inner->Minimize(window); }
    void Maximize(backend::NativeWindow window) override { m_inner->Maximize(window); }
    void Restore(backend::NativeWindow window) override { m_inner->Restore(window); }
    bool Present(backend::NativeWindow window, const backend::Pixels& surface, const std::vector<RECT>& dirty) override
    {
        return m_inner->Present(window, surface, dirty);
    }

    void Pump() override { m_inner->Pump(); }
    bool PollEvent(backend::Event& event) override;
    void WaitEvent(std::int64_t timeoutMs) override { m_inner->WaitEvent(timeoutMs); }
    void AddWatch(backend::Watch& watch) override { m_inner->AddWatch(watch); }
    void RemoveWatch(backend::Watch& watch) override { m_inner->RemoveWatch(watch); }
    unsigned ModifierState() override { return m_inner->ModifierState(); }
    void CaptureMouse(bool capture) override { m_inner->CaptureMouse(capture); }
    void SetCursor(backend::CursorShape shape) override { m_inner->SetCursor(shape); }

    void StartTextInput(backend::NativeWindow window, const RECT& caret) override;
    void StopTextInput(backend::NativeWindow window) override { m_inner->StopTextInput(window); }

    void SetClipboardText(const std::string& utf8) override { m_inner->SetClipboardText(utf8); }
    std::string GetClipboardText() override { return m_inner->GetClipboardText(); }
    void SetDisplayLostHandler(backend::DisplayLostHandler handler) override
    {
        m_inner->SetDisplayLostHandler(handler);
    }

private:
    std::unique_ptr<backend::Backend> m_inner;
    int m_scale;
};

}  // namespace user
