/*
 * Supplies the values expected of Tavrin2 to the shared resource checks; the empty accelerator
 * list makes them demand that no table exists.
 */
#include "program_resources.h"

namespace shelltest {

const ExpectedProgram kProgram{
    .name = "Tavrin2",
    .documentFields = {"Tavrin2", "", "Tavrin", "", "", "Tavrin2.Document", "Tavrin Document"},
    .menu = {{"&File", {{"E&xit", 57665, 0}}}, {"&Help", {{"&About Tavrin2...", 57664, 0}}}},
    .accelerators = {},
    .icons = {128, 129, 130, 133, 134},
    .aboutIconWidth = 21,
    .copyrightWidth = 158,
};

}  // namespace shelltest
