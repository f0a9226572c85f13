// The entry point of each program: the static application object already exists; the window
// system starts on the backend the environment chooses (the user's display), and the
// framework's main routine takes it from there.
#include "stdafx.h"

#include "backend/display/display.h"
#include "winsys.h"

int main(int argc, char** argv)
{
    std::unique_ptr<backend::Backend> display = backend::OpenDisplay();
    if (!display)
        return 1;
    winsys::Startup(std::move(display));
    int status = AfxWinMain(argc, argv);
    winsys::Shutdown();
    return status;
}
