// A key as the window system's programs know it: its virtual-key code and its scan code.
#pragma once

namespace backend {

struct KeyIdentity {
    int virtualKey = 0;  // VK_*, 0 for a key the window system has no code for
    int scanCode = 0;    // the PC keyboard's make code, without the 0xE0 prefix of extended keys
};

}  // namespace backend
