#pragma once
// Pieces the small cashier dialogs share: the two buttons at their foot and a frame of exclusive
// option buttons (a control array).

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace cashier {

// `okCaption` and "取  消" at the right of a row; their accessible names are the captions without
// the blanks.
QHBoxLayout* FootButtons(QWidget* dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel);

// A frame (titled when `title` is not empty) holding one option button per caption side by side,
// exclusive, numbered from 0 into `buttons`.
QGroupBox* OptionFrame(QWidget* parent, const QString& title, const QStringList& captions, QRadioButton** buttons);

}  // namespace cashier
