// The caret's timing, shared by every control that shows one.
#include "windows.h"

namespace {

// Half a period of the blink: as long as the caret shows, and as long as it stays hidden.
constexpr UINT kCaretBlinkMs = 530;

}  // namespace

UINT GetCaretBlinkTime() { return kCaretBlinkMs; }
