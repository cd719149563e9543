#pragma once
// What prints of an element's text is what the canvas and bill entry show: the face and size of
// its 字体 (M字体) are those of its 打印字体 (p字体). The 字体 item moves the print font along where
// the two were alike; 保存 names the elements whose two differ.

#include <QString>

namespace designer::properties {

// Whether the kind's text shows in 字体 and prints in 打印字体 (a 表格 shows and prints its own
// font, a code its bars, a picture or a line no text).
bool PrintsInPrintFont(const QString& kind);

// Whether two font texts name the same face, size and style (bold, underline, strikethrough,
// italic, name, size); the print values after the size do not count.
bool SameFace(const QString& screenFont, const QString& printFont);

// The print font in the face, size and style of `screenFont`, keeping its own print values.
QString PrintFontOfFace(const QString& screenFont, const QString& printFont);

// The print font after 字体 went from `oldScreen` to `newScreen`: where it was alike the old one,
// it takes the new face, size and style and keeps its print values; otherwise it stays as set.
QString PrintFontAfterScreenFont(const QString& oldScreen, const QString& newScreen, const QString& printFont);

}  // namespace designer::properties
