// Artwork of the drop-down, date and check box elements, drawn in code at the sizes the faces use:
// button arrows, the hover and pressed faces of a button, the edge strips, the save button and
// mark, and the calendar's buttons.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace elements::art {

inline const QColor kSelectionFill(56, 144, 208);
inline const QColor kDropDownFrame(84, 165, 213);
inline const QColor kButtonLine(78, 160, 209);  // hex D1A04E as BGR

enum class Arrow { Down, Up, Left, Right };

// A small blue triangle on a transparent 16 x 16 pixmap.
QPixmap ArrowIcon(Arrow direction);
// The light-blue face of a button under the pointer (hover) or pressed, stretched to `size`.
QPixmap ButtonFace(QSize size, bool pressed);
// The one-pixel strip along the top or bottom edge of a button; `upper` is the lighter one.
QColor StripColor(bool upper);
// A drop-down button area of width x height pixels under the pointer or pressed: the face at the
// left, the two edge strips and the line along its left edge.
void DrawDropButton(QPainter& p, int width, int height, bool pressed);
// 16 x 16 floppy disk of the save button; 8 x 8 plus sign of the automatic-save mark.
QPixmap SaveIcon();
QPixmap AutoSaveMark();
// 16 x 16 cross of the calendar's clear button.
QPixmap ClearIcon();

}  // namespace elements::art
