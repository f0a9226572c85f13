// What the bridge keeps while it runs: its connections, the registry's answer, and the
// top-level windows in the order they were made (the application's children).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "access/bus.h"
#include "windows.h"

namespace a11y {

constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible";

// Starts the bridge at the wait that follows the first frame.
class FirstWait final : public backend::Watch {
public:
    int Descriptor() override { return -1; }
    short Events() override { return 0; }
    std::int64_t TimeoutMs() override { return 0; }
    void Serve() override;
};

// An edit field's text and caret as the bus was last told of them, so that a change is told as
// what was deleted and what inserted.
struct TextSeen {
    std::string shown;
    std::size_t caret = 0;
};

struct Bridge {
    std::string name;                  // the application's
    FirstWait firstWait;
    std::unique_ptr<Bus> session;
    std::unique_ptr<Bus> atspi;        // the accessibility bus, while assistive technologies are on
    bool enabled = false;              // org.a11y.Status: IsEnabled
    bool screenReader = false;         // org.a11y.Status: ScreenReaderEnabled
    bool addressAsked = false;         // a GetAddress is on its way
    bool embedded = false;             // the registry holds the application
    std::string desktopBus;            // the registry's root, the application's parent
    std::string desktopPath;
    std::int32_t id = 0;               // what the registry numbers the application
    HWINEVENTHOOK hook = nullptr;
    std::vector<HWND> topLevels;       // in creation order
    HWND focus = nullptr;              // as last told
    HWND active = nullptr;
    std::unordered_map<HWND, TextSeen> texts;  // while embedded
    bool reported = false;             // the one line on stderr is written
};

Bridge& TheBridge();

// The object path of `hwnd` (null: the application) and back (false for no such window).
std::string PathOf(HWND hwnd);
bool WindowOf(const char* path, HWND& hwnd);
// An interface's object lookup: 1 with the window `path` names in `found` when it is a window
// (not the application) that `answers` says answers the interface, else 0.
int FindAnswering(const char* path, void** found, bool (*answers)(HWND));
// The objects' interfaces, added to a new connection to the accessibility bus.
int AddObjects(sd_bus* bus);
// A rectangle of the screen (the window system's pixels) in the screen's pixels, or relative to
// the top-level window of `hwnd` or to its parent, as a client's coordinate type asks.
RECT InCoords(HWND hwnd, RECT screen, std::uint32_t coordType);
// An edit field's Text and EditableText (text.cpp), added by AddObjects.
int AddTextObjects(sd_bus* bus);
// The application's children, or a window's, in order.
std::vector<HWND> ChildrenOf(HWND hwnd);

}  // namespace a11y
