#pragma once
// FrmCustomPaper: a user names a paper and gives its width and height in millimetres; the paper
// becomes one of the program's own forms (SetCustomPaper) unless a form of that size exists.
// ResultDlg describes the paper added ("A4 - 210 mm X 297 mm"), "" otherwise.

#include <QDialog>

#include "platform/automation/typed_numbers.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace printing {

// A paper side typed in its box (`box`: "纸张宽", "纸张高"): millimetres from 0 to 5000 to the
// thousandth a paper form keeps, or the one message that refuses it.
automation::BoxNumber ReadPaperSide(const QString& typed, const QString& box);

class FrmCustomPaper : public QDialog {
 public:
  explicit FrmCustomPaper(QWidget* parent = nullptr);

  QString ResultDlg;

  QLineEdit* PName;
  QLineEdit* PWidth;   // millimetres as typed
  QLineEdit* PHeight;
  QSpinBox* HUpDown;   // steps PWidth by 1 from 0 to 5000
  QSpinBox* VUpDown;   // steps PHeight
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void BtnOK_Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "名称 - 210.5 mm X 99 mm": sizes in 1/1000 mm shown in millimetres without trailing zeros.
QString PaperDescription(const QString& name, int cx, int cy);

}  // namespace printing
