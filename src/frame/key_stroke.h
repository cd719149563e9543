#pragma once
// SendKeyStroke: one synthetic key event to the focused widget. Windows send a Tab press so
// that the control being edited commits its text before they read the values of their controls.

#include <cstdint>

namespace frame {

// Sends a press (release false) or a release (release true) of the key with this character
// code to the widget that has the focus, then lets pending events run, so that the focus
// change a Tab causes has happened when the call returns.
void SendKeyStroke(int32_t key, bool release);

}  // namespace frame
