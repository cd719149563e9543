#pragma once
// Frm公共_基础资料: the modal editor of one lookup list of the cashier book, 凭证字 or 结算方式,
// named by the frame's LoadCaption when it opens. Items are added, renamed, deleted and moved in
// a batch (BasicDataList) that 确定 writes at once; closing with changes asks whether to save.

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "cashier/basic_data_list.h"

namespace cashier {

class Frm公共_基础资料 : public QDialog {
 public:
  explicit Frm公共_基础资料(QWidget* parent = nullptr);
  ~Frm公共_基础资料() override;

  bool DataChanged = false;

  QListWidget* ListBox1;
  QPushButton* BtnAdd;
  QPushButton* BtnModify;
  QPushButton* BtnDel;
  QPushButton* BtnUp;
  QPushButton* BtnDown;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void FillList();
  void SetButtons();
  void Select(int position);
  void Add();
  void Modify();
  void Delete();
  void Move(int step);
  // True, after the warning, when the user may not `command` (新增, 修改, 删除, ↑, ↓, 确定).
  bool Refused(const QString& command);
  // Writes the batch; false (after saying why) when it cannot be written.
  bool SaveChanges();
  // Whether the dialog may close: asks about unsaved changes.
  bool MayClose();

  std::shared_ptr<data::Connection> connection_;
  std::unique_ptr<BasicDataList> list_;
  bool closing_ = false;
};

// Opens the editor of `table` modally (LoadCaption and caption both the table's name).
void OpenBasicData(const QString& table);

// Makes the cashier windows known to the main window.
void RegisterCashierWindows();

}  // namespace cashier
