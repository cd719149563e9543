#pragma once
// Frm系统管理_用户权限, caption "权限设置 - " + user: every right of one user as a tri-state
// check tree arranged as the rights tree; 确定 writes every right it shows back to 系统登录表
// (the leaves, and the sub-groups that are rights of their own: rights_ticks.h).

#include <QDialog>
#include <memory>

class QPushButton;

namespace data {
class Command;
}
namespace ui {
class TreeView;
}

namespace frame {

class Frm系统管理_用户权限 : public QDialog {
 public:
  Frm系统管理_用户权限(const QString& user, QWidget* parent = nullptr);
  ~Frm系统管理_用户权限() override;

  ui::TreeView* TreeView1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void OkClicked();

 private:
  void LoadRights();

  QString user_;
  std::unique_ptr<data::Command> command_;
};

}  // namespace frame
