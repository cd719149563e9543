#pragma once
// VB's key codes (KeyCode of KeyDown/KeyUp) and KeyAscii of a Qt key event.

#include <QKeyEvent>
#include <cstdint>

namespace elements {

inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDelete = 46;

// The VB key code of the key, 0 when it has none.
int16_t VbKeyCode(const QKeyEvent& event);
// The character code a key types (8 for Backspace, 13 for Enter), 0 when it types none.
int32_t VbKeyAscii(const QKeyEvent& event);

}  // namespace elements
