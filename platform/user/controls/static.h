// The static control ("Static"): labels, icons, rectangles and frames, which take no input
// unless SS_NOTIFY asks for clicks.
#pragma once

namespace user {

// Registers the "Static" class as one of the window system's own.
void RegisterStaticClass();

}  // namespace user
