#pragma once
// Frm票据打印_预览移动: edits a top and a left print offset in millimetres, typed or stepped by
// half a millimetre every 100 ms while one of four arrow buttons is held (the first step one
// interval after the press). The caller sets TopValue and LeftValue, shows the dialog and reads
// them back when ResultDlg is true.

#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QTimer;

namespace dialogs {
class UpDown;
}

namespace records {

// The edit a held arrow changes and by how much: 0 above (top −0.5), 1 right (left +0.5),
// 2 below (top +0.5), 3 left (left −0.5).
struct OffsetStep {
  bool top = true;
  double delta = 0;
};
OffsetStep OffsetStepOf(int direction);

// An offset typed into an edit; nullopt when it is not a finite number.
std::optional<double> OffsetValue(const QString& text);

class Frm票据打印_预览移动 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_预览移动(QWidget* parent = nullptr);

  bool ResultDlg = false;
  double TopValue = 0;
  double LeftValue = 0;

  QLineEdit* TopEdit = nullptr;
  QLineEdit* LeftEdit = nullptr;
  dialogs::UpDown* HUpDown = nullptr;
  dialogs::UpDown* VUpDown = nullptr;
  std::array<QPushButton*, 4> Move1{};
  QTimer* Timer1 = nullptr;

  void Form_Activate();
  void MovePressed(int direction);
  void MoveReleased();
  // One tick of Timer1: the held arrow's step.
  void Tick();
  void Confirm();
  void Cancel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int direction_ = -1;
};

}  // namespace records
