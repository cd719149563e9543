#pragma once
// The print-scheme list window and its wizard. The list shows one node per printer (the default
// with its own picture), adds, modifies and deletes schemes and makes one the default; the
// wizard picks the printer, prints the calibration page and takes the two measured distances.

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidgetItem;

namespace data {
class Connection;
}
namespace elements {
class SComboBox;
}
namespace ui {
class TreeView;
}

namespace printing {

class Frm系统管理_打印方案 : public QDialog {
 public:
  explicit Frm系统管理_打印方案(QWidget* parent = nullptr);
  ~Frm系统管理_打印方案() override;

  ui::TreeView* TreeView1;
  QLabel* LblTop;
  QLabel* LblLeft;
  QPushButton* BtnAdd;
  QPushButton* BtnModify;
  QPushButton* BtnDel;
  QAction* SetDefaultAction;  // the tree's popup command "设置为默认打印方案"

  // Reads the table into the tree again.
  void Load();
  void NodeClick(QTreeWidgetItem* node);
  void AddScheme();
  void ModifyScheme();
  void DeleteSelected();
  // The popup command "设置为默认打印方案" for the selected node.
  void SetDefaultSelected();

 protected:
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Focuses the tree and selects its first node.
  void Activate();
  // True, after the warning, when the user may not `command` (添加, 修改, 删除, 设置为默认打印方案).
  bool Refused(const QString& command);

  std::shared_ptr<data::Connection> db_;
};

class Frm系统管理_打印方案_子项 : public QDialog {
 public:
  // `caption` "添加打印方案" or "修改打印方案"; a modified scheme's printer is preselected.
  Frm系统管理_打印方案_子项(const QString& caption, const QString& modifiedPrinter, QWidget* parent = nullptr);
  ~Frm系统管理_打印方案_子项() override;

  // Set once a calibration page has been printed, for the rest of the run.
  static bool TestPrinted;

  QStackedWidget* ShowPic;
  elements::SComboBox* SComboBox1;
  QLineEdit* TopEdit;
  QLineEdit* LeftEdit;
  QSpinBox* HUpDown;
  QSpinBox* UpDown1;
  QPushButton* BtnPreStep;
  QPushButton* BtnTest;
  QPushButton* BtnNextStep;
  QPushButton* BtnCancel;

  void NextStep();
  void PreStep();
  void Test();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPage(int page);
  void Save();

  std::shared_ptr<data::Connection> db_;
  QString modifiedPrinter_;
  bool activated_ = false;
};

// Makes the main window's "打印方案" command open the list window.
void RegisterPrintingWindows();

}  // namespace printing
