#include <new>

#include "Tavrin.h"
#include "program_fixture.h"

namespace programtest {

const ProgramFacts kProgram{
    .name = "Tavrin",
    .menu =
        {
            {"&File", {{"E&xit", ID_APP_EXIT}}},
            {"&Help", {{"&About Tavrin...", ID_APP_ABOUT}}},
        },
    .hasAccelerators = false,
};

void RenewApplication()
{
    theApp.~CTavrinApp();
    new (&theApp) CTavrinApp;
}

}  // namespace programtest
