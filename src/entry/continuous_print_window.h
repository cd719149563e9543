#pragma once
// Frm票据打印_连续套打: the dialog through which the stored-bill window prints a run of its rows,
// one bill a page, as one previewed document. It asks for the printer, the paper type with its
// fine adjustment and the range, then hands the run (continuous_run.h) the rows; it keeps a
// paper form named after the template while it is open and removes it only when it added it.

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "entry/continuous_run.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace data {
class Connection;
}

namespace dialogs {
class UpDown;
}

namespace entry {

class StoredBillWindow;

class Frm票据打印_连续套打 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  // `records` is the stored-bill window whose rows print; `blocks` its grid's selection blocks.
  Frm票据打印_连续套打(StoredBillWindow& records, std::vector<RowBlock> blocks, QWidget* parent = nullptr);
  ~Frm票据打印_连续套打() override;

  QString TemplateName() const;
  int BlockCount() const { return int(blocks_.size()); }
  ContinuousRun* Run() { return run_.get(); }

  // Click of 预览: checks the range and the fine adjustment, stores the choices, composes the
  // pages and shows the preview. False when the run stopped before the preview.
  bool BtnPrint_Click();
  // Shows the composed run; the preview window by default (tests put their own).
  std::function<void()> showPreview;

  QComboBox* LblPrt = nullptr;
  QLabel* LblPaper = nullptr;
  QRadioButton* RadioButton1[2] = {};  // 单页纸, 连续纸
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* DitEdit = nullptr;
  dialogs::UpDown* WidUpDown = nullptr;  // steps DitEdit by 1 up to 999
  QRadioButton* RadioButton2[3] = {};  // 全部, 部分, 选定
  QWidget* PartBox = nullptr;
  QLineEdit* FEdit = nullptr;
  QLineEdit* LEdit = nullptr;
  dialogs::UpDown* FUpDown = nullptr;  // step FEdit and LEdit from 1 up to the record count
  dialogs::UpDown* LUpDown = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Form_Load();
  void FirstActivation();
  void LoadPrinterChoice();
  void ShowFineAdjustment();
  void SetupPaperForm();
  void DeletePaperForm();
  void UpdateEnabled();

  StoredBillWindow& records_;
  std::vector<RowBlock> blocks_;
  std::shared_ptr<data::Connection> command_;
  std::unique_ptr<ContinuousRun> run_;
  bool activated_ = false;
  bool formAdded_ = false;
};

// Makes the stored-bill window's 连续套打 command open this dialog.
void RegisterContinuousPrinting();

}  // namespace entry
