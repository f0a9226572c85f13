// A header the window manager keeps to itself.
#pragma once
