#pragma once
// FrmCustomPaper: a user names a paper and gives its width and height in millimetres; the paper
// becomes one of the program's own forms (SetCustomPaper) unless a form of that size exists.
// ResultDlg describes the paper added ("A4 - 210 mm X 297 mm"), "" otherwise.

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace printing {

class FrmCustomPaper : public QDialog {
 public:
  explicit FrmCustomPaper(QWidget* parent = nullptr);

  QString ResultDlg;

  QLineEdit* PName;
  QDoubleSpinBox* PWidth;   // its arrows are the up-down of the width, 0 to 5000 in steps of 1
  QDoubleSpinBox* PHeight;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void BtnOK_Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "名称 - 210.5 mm X 99 mm": sizes in 1/1000 mm shown in millimetres without trailing zeros.
QString PaperDescription(const QString& name, int cx, int cy);

}  // namespace printing
