#pragma once

#include <QString>
#include <QStringList>

namespace graphics {

// Maps the font names that templates and windows ask for (the Chinese system's
// 宋体, 黑体, 楷体 … and Western names such as Arial) onto fonts installed here.
// Call once, after the QGuiApplication exists and before any window is built.
void RegisterFontSubstitutions();

// The installed families a requested name is drawn with, in order of preference.
QStringList SubstitutesFor(const QString& family);

} // namespace graphics
