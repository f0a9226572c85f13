// The message box: a dialog built in code around a text, an icon and a row of buttons.
#pragma once

namespace user {

// The identifiers of the message box's own statics, as the platform numbers them.
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxIconId = 0x0014;

}  // namespace user
