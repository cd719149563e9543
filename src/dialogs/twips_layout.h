#pragma once
// Placing the dialogs' controls from their stored twips geometry (15 twips a pixel).

#include <QWidget>

namespace dialogs {

// Moves and sizes a control from left, top, width and height in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Fixes a dialog's client area in twips and gives it a close box without minimise or maximise.
void SetClientTwips(QWidget* dialog, int width, int height);
// The dialog background RGB(236, 241, 245) shared by the choice box and find-and-replace.
void PaintDialogBackground(QWidget* dialog);

}  // namespace dialogs
