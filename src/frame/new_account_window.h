#pragma once
// Frm系统管理_新建账套, caption "新建账套": a new account set for another company, made as a
// copy of the open one that keeps only what the user ticks in the keep tree, with its own unit
// name and start period. The open account set is never changed.

#include <QDialog>
#include <memory>

class QPushButton;

namespace elements {
class STextBox;
}

namespace data {
class Command;
}
namespace ui {
class MonthBox;
class TreeView;
}

namespace frame {

class Frm系统管理_新建账套 : public QDialog {
 public:
  explicit Frm系统管理_新建账套(QWidget* parent = nullptr);
  ~Frm系统管理_新建账套() override;

  // True when the window closed after making the new account set; its path is NewAccountPath,
  // which the caller puts into the login window's account box.
  bool ResultDlg = false;
  QString NewAccountPath;

  // The unit name: a text box element in fill-in state, used as a plain one-line box.
  elements::STextBox* CompanyName;
  ui::MonthBox* DateTimePicker1;  // the start period, typed or stepped
  ui::TreeView* TreeView1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void OkClicked();

 private:
  // Makes the new account set at `target` starting in `period` ("2016年02月"); empty on success,
  // else why it failed.
  QString MakeAccountSet(const QString& target, const QString& period);

  std::unique_ptr<data::Command> command_;
};

}  // namespace frame
