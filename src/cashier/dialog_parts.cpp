/*
 * Builds two ready-made pieces of a dialog, a right-aligned button pair and a row of exclusive
 * option buttons, and leaves their signals to the caller.
 */
#include "cashier/dialog_parts.h"

#include <QButtonGroup>

namespace cashier {

QHBoxLayout* FootButtons(QWidget* dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel) {
  const auto button = [dialog](const QString& caption) {
    auto* b = new QPushButton(caption, dialog);
    b->setAccessibleName(QString(caption).remove(QLatin1Char(' ')));
    return b;
  };
  ok = button(okCaption);
  cancel = button(QStringLiteral("取  消"));
  // The row has no parent yet: the caller must add it to a layout, which then owns it.
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QGroupBox* OptionFrame(QWidget* parent, const QString& title, const QStringList& captions, QRadioButton** buttons) {
  auto* frame = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(frame);
  auto* group = new QButtonGroup(frame);
  // `buttons` must have room for captions.size() pointers; each button's index is also its id in
  // the group.
  for (int i = 0; i < captions.size(); ++i) {
    buttons[i] = new QRadioButton(captions[i], frame);
    buttons[i]->setAccessibleName(captions[i]);
    group->addButton(buttons[i], i);
    row->addWidget(buttons[i]);
  }
  return frame;
}

}  // namespace cashier
