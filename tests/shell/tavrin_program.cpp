/*
 * Supplies the values expected of Tavrin to the shared resource checks, which compare menus by
 * position but icons as a set.
 */
#include "program_resources.h"

namespace shelltest {

const ExpectedProgram kProgram{
    .name = "Tavrin",
    .documentFields = {"Tavrin", "", "Tavrin", "", "", "Tavrin.Document", "Tavrin Document"},
    .menu = {{"&File", {{"E&xit", 57665, 0}}}, {"&Help", {{"&About Tavrin...", 57664, 0}}}},
    .accelerators = {},
    .icons = {128, 129},
    .aboutIconWidth = 20,
    .copyrightWidth = 149,
};

}  // namespace shelltest
