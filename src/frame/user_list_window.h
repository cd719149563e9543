#pragma once
// Frm系统管理_用户管理, caption "用户管理": the users of the open account set, with new user,
// rename, delete and rights setting. Open to the built-in user 系统管理员 only.

#include <QDialog>
#include <memory>

class QPushButton;
class QTreeWidgetItem;

namespace data {
class Command;
}
namespace ui {
class TreeView;
}

namespace frame {

// The built-in user: always there, never renamed or deleted.
inline const QString kAdministrator = QStringLiteral("系统管理员");

class Frm系统管理_用户管理 : public QDialog {
 public:
  explicit Frm系统管理_用户管理(QWidget* parent = nullptr);
  ~Frm系统管理_用户管理() override;

  // Fills the list again from 系统登录表.
  void LoadUsers();
  QString SelectedUser() const;

  ui::TreeView* TreeView1;
  QPushButton* BtnAdd;
  QPushButton* BtnModify;
  QPushButton* BtnDel;
  QPushButton* BtnSet;

  void AddClicked();
  void ModifyClicked();
  void DeleteClicked();
  void RightsClicked();

 private:
  void NodeSelected(QTreeWidgetItem* node);

  std::unique_ptr<data::Command> command_;
};

}  // namespace frame
