#pragma once
// Frm票据打印_多票联查, the lookup scheme dialog: templates (rows) against output columns, each
// cell the element of its row's template that feeds the column; schemes kept in 多票联查. The
// statement and the schemes are lookup_sql and lookup_schemes; the dialog asks, shows and calls.

#include <QDialog>

#include "records/lookup_sql.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace records {

class Frm票据打印_多票联查 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_多票联查(QWidget* parent = nullptr);

  bool DialogResult = false;
  // What 确定 built, for the stored-bill window.
  LookupBuild Result;

  ui::FlexGrid* MSHFlexGrid1 = nullptr;
  QComboBox* SComboBox1 = nullptr;  // template and element editor
  QLineEdit* STextBox1 = nullptr;   // title editor
  QComboBox* PlanCombo = nullptr;
  QPushButton *BtnAddRow, *BtnDelRow, *BtnAddCol, *BtnDelCol, *BtnUp, *BtnDown, *BtnAllClear, *BtnSave, *BtnDel,
      *BtnOK, *BtnCancel;

  LookupGrid Grid() const;
  void SetGrid(const LookupGrid& grid);
  void LoadScheme();
  void SaveScheme();
  void DeleteScheme();
  // Whether the user lacks the right to store the schemes, asked as each one is stored (warned).
  bool SchemeRefused(const QString& command);
  // Lists the schemes of the account set anew, `shown` in the name box.
  void RefillSchemes(const QString& shown);
  void AllClear();
  void AddRow();
  void AddCol();
  void DelRow();
  void DelCol();
  void MoveRow(int step);
  // A click on cell (row, col): the editor for it, filled with what it offers.
  void CellClick(int row, int col);
  void BuildLookupSql();
};

// Serves the main window's 多票联查 task: the dialog, then the lookup handed to the shared
// stored-bill window.
void RegisterLookupDialog();

}  // namespace records
