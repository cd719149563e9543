#pragma once
// Frm公共_导入: the spreadsheet import wizard. The caller gives its recordset (and, for journal
// entry, its caption, account and user) as an ImportTarget, lists its visible column headers in
// column 1 of the mapping grid fpSpread2, shows the wizard modally and marks its data changed
// when ResultDlg is True. The wizard writes no table; it adds and deletes records in the
// caller's recordset, which the caller saves.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "dialogs/import_run.h"
#include "dialogs/up_down.h"
#include "platform/ui/spread_grid.h"

namespace dialogs {

class Frm公共_导入 : public QDialog {
 public:
  explicit Frm公共_导入(ImportTarget target, QWidget* parent = nullptr);

  // The most sheets of a workbook the window lists; a file with more is offered its first ones,
  // with a word to the user.
  static constexpr int kMaxSheets = 10000;

  QString ActForm() const { return target_.ActForm; }
  bool ResultDlg = false;
  // The rows the last run added and skipped.
  int Imported = 0;
  int Skipped = 0;

  ui::SpreadGrid* fpSpread1;  // the workbook, every sheet
  ui::SpreadGrid* fpSpread2;  // mapping: 1 "表格列名" (filled by the caller), 2 "工作表列名"
  QWidget* Resizer1[3];       // the three pages
  QLabel* Label1;
  QLineEdit* FilePathEdit;
  QPushButton* btnEditBuddy;
  QGroupBox* GroupBox1;
  QLabel* Label2;
  QCheckBox* CheckBox1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QGroupBox* GroupBox4;
  QRadioButton* RadioButton1[2];  // 覆盖导入, 追加导入
  QGroupBox* GroupBox5;
  QRadioButton* RadioButton2[2];  // 全部, 部分
  QWidget* PartBox;
  QLabel* Label3;  // "第" of the range line
  QLineEdit* FEdit;
  QLineEdit* LEdit;
  UpDown* FUpDown;
  UpDown* LUpDown;
  QLabel* Image1;
  QGroupBox* GroupBox6;
  QListWidget* ListBox1;
  QProgressBar* ProgressBar1;
  QPushButton* BtnMatch;
  QPushButton* BtnPreStep;
  QPushButton* BtnNextStep;
  QPushButton* BtnCancel;

  // The page on show, 0 to 2.
  int Page() const;

  // Closing gives back the memory of the loaded workbook at once (the caller may keep the
  // window a while after it closes).
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseFile();
  // Loads the workbook the path box names; a file that cannot be read leaves the grid empty.
  void LoadWorkbook();
  void ClearWorkbook();
  void UseSheet(int sheet);
  void FillMatchList();
  void SwitchTitles();
  void ShowSheetTab(int sheet);
  void AutoMatch();
  void NextStep();
  void PreviousStep();
  void ShowPage(int page);
  void RunImport();
  // The overwrite's right and question; false stops the run before anything changes.
  bool MayOverwrite();
  void SetRange(int last);

  ImportTarget target_;
  QString triedPath_;  // the path last loaded or refused
  bool leaving_ = false;  // while the window closes
  // By sheet from 0: whether it was sized to its used cells and given letter headers. Only the
  // sheets the user looks at are, so a workbook of thousands of sheets and columns loads in the
  // time of its cells.
  std::vector<bool> prepared_;
};

}  // namespace dialogs
