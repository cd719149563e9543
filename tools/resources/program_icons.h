#pragma once

#include "drawing.h"

// Window icons, markers and the cursor, in the 32 × 32 design square.
void PaintProgramIcon(QPainter& p);   // MyIcon.ico: a bill over a printer
void PaintUpdateIcon(QPainter& p);    // Update_32.ico: two turning arrows
void PaintPreviewIcon(QPainter& p);   // PreView.ico: a page under a magnifier
void PaintDropDownArrow(QPainter& p); // DropDown.ico: the drop-down button's arrow
void PaintCutMarker(QPainter& p);     // 剪切.ico: scissors
void PaintCopyMarker(QPainter& p);    // 复制.ico: two pages
void PaintHand(QPainter& p);          // hand.cur: a pointing hand, fingertip at (12, 1)
