// Starting and ending the window system, and the few services it has beyond the platform's
// own calls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "windows.h"

namespace backend {
class Backend;
}

namespace winsys {

// Starts the window system on `backend`. Each start is a fresh system: no classes, windows,
// timers or objects remain from an earlier one. Each of its pixels is shown as `scale` by
// `scale` pixels of the screen; 0 takes WINSYS_SCALE, or else what the backend prefers.
void Startup(std::unique_ptr<backend::Backend> backend, int scale = 0);
// Destroys every window and object and closes the backend.
void Shutdown();
// What runs when the display goes away: `handler` may write what must not be lost, but may call
// nothing of the window system; the process then ends at once, with status 1 and one line on
// stderr. Null runs nothing.
void SetDisplayLostHandler(void (*handler)());
bool IsStarted();
// The start the window system is in: 0 while it is not running, and a number no earlier start
// had while it is. What belongs to one start is refused once that start is over.
unsigned StartNumber();
backend::Backend& Backend();
// Screen pixels along each axis for each of the window system's (1 when not started).
int Scale();
// Waits up to `timeoutMs` while the program is busy with something that cannot be left to its
// message loop (the settings waiting for another program's lock): the windows are painted and
// shown as they need, input waits in the queue for the loop, and a quit ends the wait at once,
// staying posted for the loop. False when a quit ended it.
bool WaitBusy(int timeoutMs);
// Runs `handler` once, when the loop has presented a frame that reached the screen (the first,
// or the next when one already has): what need not come before the first frame (the
// accessibility bridge) starts there.
void AfterFirstFrame(std::function<void()> handler);
// Whether the backend has said that the session is ending (a quit signal): no one is there to
// answer a box any more.
bool SessionEnding();

// Writes what the top-level window of `hwnd` shows, as a PNG file.
bool SaveWindowPng(HWND hwnd, const std::string& path);

}  // namespace winsys
