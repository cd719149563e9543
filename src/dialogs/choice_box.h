#pragma once
// Frm公共_消息框: the choice box that asks for one of three actions. The caller sets the
// captions of BtnNew and BtnCover and the question (SLabel1's Value), shows it modally and
// reads DialogResult: "New", "Cover" or "Close" (the third button or the close box).

#include <QDialog>
#include <QPushButton>

namespace elements {
class SImage;
class SLabel;
}  // namespace elements

namespace dialogs {

class Frm公共_消息框 : public QDialog {
 public:
  explicit Frm公共_消息框(QWidget* parent = nullptr);

  QString DialogResult = QStringLiteral("Close");

  elements::SImage* SImage1;
  elements::SLabel* SLabel1;
  QPushButton* BtnNew;
  QPushButton* BtnCover;
  QPushButton* BtnExit;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Answer(const QString& result);
};

}  // namespace dialogs
