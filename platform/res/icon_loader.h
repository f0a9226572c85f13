// Lets LoadIconA find icons in the registered resource modules.
#pragma once

namespace res {

// Hands the graphics layer the loader that builds an icon from an icon group of a
// registered module. Doing it again changes nothing.
void InstallIconLoader();

}  // namespace res
