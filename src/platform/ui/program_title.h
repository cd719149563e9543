#pragma once

#include <QString>

namespace ui {

// The program's title (VB's App.Title): the caption of message and input boxes
// that are shown without a title of their own.
QString ProgramTitle();
void SetProgramTitle(const QString& title);

} // namespace ui
