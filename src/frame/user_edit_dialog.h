#pragma once
// Frm系统管理_用户管理_子项: one layout for three purposes — adding a user (caption "新增用户"),
// renaming one (caption "修改用户 - " + name) and changing the logged-in user's password
// (name label "旧 密 码：", caption "修改密码 - " + name). Passwords go through password_hash.
// The three input boxes are text box elements in fill-in state; the two new-password boxes mask
// every character with "*", the name box only when it takes the old password.

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace elements {
class STextBox;
}

namespace data {
class Command;
}

namespace frame {

class Frm系统管理_用户管理_子项 : public QDialog {
 public:
  explicit Frm系统管理_用户管理_子项(QWidget* parent = nullptr);
  ~Frm系统管理_用户管理_子项() override;

  // Prepares the dialog for the callers' three uses.
  void PrepareAdd();
  void PrepareRename(const QString& user);
  void PreparePasswordChange(const QString& user);

  // True only when this showing added or renamed a user.
  bool ResultDlg = false;

  QLabel* LblName;
  elements::STextBox* UseName;
  QLabel* Label2;
  elements::STextBox* NewPsw;
  QLabel* Label3;
  elements::STextBox* ConFirmPsw;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void OkClicked();

 private:
  // Whether a user other than `except` already bears `name` (compared as the lookups compare).
  bool NameTaken(const QString& name, const QString& except);

  std::unique_ptr<data::Command> command_;
};

}  // namespace frame
