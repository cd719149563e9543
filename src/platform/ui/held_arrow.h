#pragma once

class QTimer;

namespace ui {

// An arrow button held down to step a value: pressing starts the step timer for that arrow's
// direction (a press while it runs changes nothing), releasing stops it and forgets the direction
// (-1), so a tick that comes late steps nothing.
void PressHeldArrow(QTimer* timer, int& direction, int pressed);
void ReleaseHeldArrow(QTimer* timer, int& direction);

}  // namespace ui
