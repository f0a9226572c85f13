#include <new>

#include "Tavrin2.h"
#include "program_fixture.h"

namespace programtest {

const ProgramFacts kProgram{
    .name = "Tavrin2",
    .menu =
        {
            {"&File", {{"E&xit", ID_APP_EXIT}}},
            {"&Help", {{"&About Tavrin2...", ID_APP_ABOUT}}},
        },
    .hasAccelerators = false,
};

void RenewApplication()
{
    theApp.~CTavrin2App();
    new (&theApp) CTavrin2App;
}

}  // namespace programtest
