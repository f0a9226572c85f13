// The entry point of each program: the static application object already exists; the window
// system starts on the backend the environment chooses (the user's display), and the
// framework's main routine takes it from there.
#include "stdafx.h"

#include <cstring>

#include "access/bridge.h"
#include "backend/display/display.h"
#include "winsys.h"

int main(int argc, char** argv)
{
    std::unique_ptr<backend::Backend> display = backend::OpenDisplay();
    if (!display)
        return 1;
    winsys::Startup(std::move(display));
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    a11y::Start(slash != nullptr ? slash + 1 : argc > 0 ? argv[0] : "");
    int status = AfxWinMain(argc, argv);
    a11y::Stop();
    winsys::Shutdown();
    return status;
}
