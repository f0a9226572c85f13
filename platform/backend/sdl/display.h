// The backend a program runs on: the user's display, through SDL2.
#pragma once

#include <memory>
#include <string>

#include "backend/backend.h"

namespace backend {

// The SDL2 backend on the user's display; null, with `error` filled, when no display can
// be opened.
std::unique_ptr<Backend> CreateSdlBackend(std::string& error);
// The same, saying in one line on stderr why there is none.
std::unique_ptr<Backend> OpenDisplay();

}  // namespace backend
