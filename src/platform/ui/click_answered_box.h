#pragma once
// A question that a key meant for the window beneath must not answer: one that comes up as a window
// opens, while the user may be typing into it. Only a click on one of its buttons answers it.

#include <QString>

#include "platform/ui/message_box.h"

namespace ui {

// MsgBoxWithText, with no key pressing a button of the box whenever it is typed (Return, Space,
// Escape, a button's letter). The keys that read the text under the prompt (arrows, pages, Home,
// End, copying) still move about in it.
int MsgBoxAnsweredByClick(const QString& prompt, const QString& text, int buttons, const QString& title = {});

}  // namespace ui
