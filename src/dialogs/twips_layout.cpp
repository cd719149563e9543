/*
 * Turns twips geometry into whole pixels for a dialog and its controls, and sets the dialog's
 * frame and background.
 */
#include "dialogs/twips_layout.h"

#include <QPalette>

#include "platform/graphics/units.h"

namespace dialogs {

namespace {
// Rounds to the nearest pixel: at 15 twips a pixel, 100 twips are 6.67 and become 7.
int Px(int twips) { return qRound(graphics::Twips(twips).ToPixels().value); }
}  // namespace

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void SetClientTwips(QWidget* dialog, int width, int height) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(Px(width), Px(height));
}

void PaintDialogBackground(QWidget* dialog) {
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, QColor(236, 241, 245));
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}

}  // namespace dialogs
