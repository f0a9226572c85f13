// The bridge to the desktop's accessibility bus (AT-SPI2): it exports the program's windows and
// controls as objects a screen reader, a magnifier or a switch device reads and works. It costs
// nothing until it is asked for: at the loop's first wait after its first frame reached the screen
// it asks the session bus whether assistive technologies are on, connects to the accessibility
// bus only while they are, and follows the setting as it changes. Both connections are served
// from the loop's own wait (backend::Watch). Without a session bus, or with a bus that goes
// away, the program goes on as it was.
#pragma once

#include <string>

namespace a11y {

// Starts the bridge for the program `name` (how the bus names the application), once the
// window system has started.
void Start(const std::string& name);
// Ends it, before the window system shuts down.
void Stop();

}  // namespace a11y
