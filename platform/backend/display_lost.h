// The end of a program whose display has gone: the handler it gave (the framework's writes what
// must not be lost), one line on stderr, and _exit(1), so that no exit handler or destructor
// touches the dead connection.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "backend/backend.h"

namespace backend {

[[noreturn]] inline void EndOnDisplayLost(DisplayLostHandler handler, const char* displayName)
{
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (handler != nullptr)
            handler();
        std::fprintf(stderr, "lost the connection to the display %s; the program ends\n",
                     displayName != nullptr && *displayName != '\0' ? displayName : "(unknown)");
        std::fflush(stderr);
    }
    _exit(1);
}

}  // namespace backend
