// A window system header that the graphics layer below must not reach.
#pragma once
