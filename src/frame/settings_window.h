#pragma once
// Frm系统管理_账套设置, caption "账套设置": edits the one row of 账套设置 — the unit name, the
// backup options, the backup before period closing and the bill-printing options — and shows
// the cashier's start and current periods.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/automation/typed_numbers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace data {
class Command;
}

namespace frame {

// The backup period typed in its box: whole days from 0 to 365, or the one message that refuses it.
automation::BoxNumber ReadBackupDays(const QString& typed);

class Frm系统管理_账套设置 : public QDialog {
 public:
  explicit Frm系统管理_账套设置(QWidget* parent = nullptr);
  ~Frm系统管理_账套设置() override;

  QLineEdit* CompanyName;
  QCheckBox* ExitBackUp;
  QLineEdit* DayEdit;  // the day count, as typed
  QSpinBox* HUpDown;  // steps DayEdit from 0 to 365
  QLineEdit* BackPath;
  QPushButton* BtnPath;
  QCheckBox* EndBackUp;
  QLabel* LblFirst;
  QLabel* LblNow;
  QCheckBox* SaveAutoAdd;
  QCheckBox* PrtSaveNote;
  QCheckBox* AllowMin;
  QCheckBox* OpenTaobao;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void OkClicked();
  void PathClicked();

 private:
  void BuildControls();
  void LoadSettings();

  std::unique_ptr<data::Command> command_;
  QString storedBackPath_;  // 备份路径 as the row holds it (empty: the program folder)
};

}  // namespace frame
