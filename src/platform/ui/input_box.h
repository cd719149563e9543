#pragma once

#include <QString>

namespace ui {

// VB's InputBox: a prompt, a title (empty: the program's title) and a default answer,
// with OK and Cancel. Cancel gives the empty text, so callers cannot tell it from an
// empty answer, as in VB.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace ui
