#pragma once
// Frm票据打印_打印设置: how one template is overprinted: its printer (only one with a print
// scheme), upright or sideways feed, where a sideways bill lies, and an overall shift right and
// down. Confirming writes the template's row; the copies go back to the caller. Offsets and
// copies are checked before anything is written.

#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace data {
class Connection;
}
namespace elements {
class SComboBox;
class SLabel;
}  // namespace elements

namespace printing {

class Frm票据打印_打印设置 : public QDialog {
 public:
  // The caption is "页面设置 - " + template name.
  explicit Frm票据打印_打印设置(const QString& caption, QWidget* parent = nullptr);
  ~Frm票据打印_打印设置() override;

  bool ResultDlg = false;
  int CopyMost = 1;

  elements::SComboBox* SComboBox1;
  elements::SLabel* LblPaper;
  QRadioButton* RadioPortrait;
  QRadioButton* RadioLandscape;
  QGroupBox* GroupBox1;
  QRadioButton* RadioLeft;
  QRadioButton* RadioMiddle;
  QRadioButton* RadioRight;
  QLineEdit* HFlatEdit;
  QLineEdit* VFlatEdit;
  QPushButton* Move1[4];
  QLineEdit* CopyEdit;
  QSpinBox* UpDown1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QTimer* Timer1;

  QString TemplateName() const;
  void Confirm();
  // Holding a nudge button: 0 up, 1 right, 2 down, 3 left; releasing stops.
  void PressMove(int direction);
  void ReleaseMove();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void ApplyFeedDirection();
  void Tick();

  std::shared_ptr<data::Connection> db_;
  int direction_ = -1;
  bool activated_ = false;
};

// Shows the dialog modally for the preview's page set-up: true when confirmed, with the copies.
bool ShowPrintSettings(const QString& caption, bool directionEnabled, long* copies);

}  // namespace printing
