#pragma once
// Frm票据打印_票据汇总, the summary scheme dialog: the visible columns of a stored-bill window,
// one per row, with a grouping mark and an aggregate kind; schemes saved, loaded and deleted in
// 汇总方案; 确  定 keeps the summary statement in Result for the summary window, leaving the
// window summarised as it was. The statement and the schemes are summary_sql and summary_schemes;
// the dialog asks, shows and calls.

#include <QDialog>
#include <vector>

#include "records/summary_schemes.h"
#include "records/summary_sql.h"

class QComboBox;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace records {

class Frm票据打印_票据查询;

class Frm票据打印_票据汇总 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  // `caption` is "单票汇总" or "多票汇总"; `loadCaption` the caption of the window summarised.
  Frm票据打印_票据汇总(Frm票据打印_票据查询& window, const QString& caption, const QString& loadCaption,
                     QWidget* parent = nullptr);

  bool DialogResult = false;
  QString ItemSel;
  // The statement 确  定 built; empty after 取  消 or a refusal.
  SummaryResult Result;

  ui::FlexGrid* MSHFlexGrid1 = nullptr;
  QComboBox* SComboBox1 = nullptr;  // the 汇总类型 editor
  QComboBox* PlanCombo = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnDel = nullptr;
  QPushButton* BtnUp = nullptr;
  QPushButton* BtnDown = nullptr;

  void LoadSchemeList();
  void LoadScheme();
  void SaveScheme();
  void DeleteScheme();
  // Whether the user lacks the right to store the schemes, asked as each one is stored (warned).
  bool SchemeRefused(const QString& command);
  void MoveRowUp() { MoveRow(-1); }
  void MoveRowDown() { MoveRow(1); }
  void UpdateMoveButtons();
  // A double-click on cell (row, col): the 汇总类型 editor opens over a kind cell. A 分组 cell
  // ticks with one click or the space bar, as a check box does (ToggleGroup).
  void CellDblClick(int row, int col);
  // Puts the grouping mark on data row `row`, taking it from any other row, or takes it off.
  void ToggleGroup(int row);
  // The kinds the editor offers for a data row.
  QStringList KindsFor(int row) const;
  void BuildSummarySql();
  void Cancel();

  // The data rows as the statement and the schemes see them.
  std::vector<SummaryRow> GridRows() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillColumnRows();
  void SetGridRows(const std::vector<SummaryRow>& rows);
  void MoveRow(int step);
  void StyleRow(int row);

  Frm票据打印_票据查询& window_;
  SummarySchemeKey key_;
};

}  // namespace records
