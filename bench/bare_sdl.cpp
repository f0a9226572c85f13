// The least a program can do to put the demo's first frame on screen with SDL2: the
// reference the window system's start-up time is measured against. It opens a 480x320
// window with the hints the window system's SDL backend uses, fills it white with the
// demo's navy rectangle and shows that one frame. With WINSYS_EXIT_AFTER_FIRST_FRAME set it
// exits then; otherwise it shows the frame again on each exposure until it is closed.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr SDL_Rect kNavyArea{20, 20, 200, 120};

void SetBackendHints()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
}

bool ExitAfterFirstFrame()
{
    const char* value = std::getenv("WINSYS_EXIT_AFTER_FIRST_FRAME");
    return value != nullptr && *value != '\0';
}

// Until the window is closed or the program is asked to quit; false when a frame fails.
bool ShowUntilClosed(SDL_Window* window)
{
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            return true;
        if (event.type != SDL_WINDOWEVENT)
            continue;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && SDL_UpdateWindowSurface(window) != 0)
            return false;
    }
    return false;
}

}  // namespace

int main()
{
    SetBackendHints();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("bare SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface != nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
        SDL_FillRect(surface, &kNavyArea, SDL_MapRGB(surface->format, 0, 0, 128));
        if (SDL_UpdateWindowSurface(window) == 0 &&
            (ExitAfterFirstFrame() || ShowUntilClosed(window)))
            status = 0;
    }
    if (status != 0)
        std::fprintf(stderr, "cannot show the frame: %s\n", SDL_GetError());
    if (window != nullptr)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
