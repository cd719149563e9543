#pragma once
// Frm出纳管理_银行对账: the bank statement lines (fpSpread1) and the bank journal lines (fpSpread2)
// of one bank account over a range, side by side or one above the other. 自动 ticks by the rules of
// 对账设置, 手工 ticks the lines marked "*" by a double-click when their totals balance (those it
// leaves unticked stay marked), 取消 and 全消 take ticks off; every command is one transaction
// (bank_matcher.h) and reloads the grids.
// The window is a modeless child of the frame with one instance; its account, range and tick
// option are the members the reconciliation filter writes (ReconciliationMembers).

#include <QGroupBox>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "cashier/bank_matcher.h"
#include "cashier/report_filter.h"

namespace data {
class Connection;
}
namespace ui {
class CommandBars;
class SpreadGrid;
}  // namespace ui

namespace cashier {

// MyAcc, BeginDate, EndDate and c1 of the one reconciliation window, as Frm出纳管理_对账过滤 writes
// them; they outlive the window's closing.
ReportFilter& ReconciliationMembers();
// The members as the matcher takes them.
ReconciliationScope CurrentScope();

// Frm出纳管理_对账过滤 on the members, shown modally; true when confirmed.
bool RunReconciliationFilter(QWidget* parent = nullptr);

// Where GroupBox1, GroupBox2, fpSpread1 and fpSpread2 go in a client area of w × h twips (the
// grids within their group boxes); nullopt when the area is too small and nothing moves.
std::optional<std::array<QRect, 4>> ReconciliationLayout(int w, int h, bool sideBySide);

class Frm出纳管理_银行对账 : public QWidget {
 public:
  explicit Frm出纳管理_银行对账(QWidget* parent = nullptr);
  ~Frm出纳管理_银行对账() override;

  ui::CommandBars* CommandBars;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  ui::SpreadGrid* fpSpread1;  // statement lines: 1 ID, 2 勾对, 7 借方金额, 8 贷方金额
  ui::SpreadGrid* fpSpread2;  // journal lines: 1 ID, 2 勾对, 8 借方金额, 9 贷方金额

  void Form_Load();
  void LoadGrids();
  // Runs a command by its caption, as the menus and toolbar do.
  void RunCommand(const QString& caption);
  // The selection mark of a grid row: "*" on an empty cell, empty otherwise.
  void ToggleMark(ui::SpreadGrid& grid, int row);
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandBars();
  void LoadGrid(ui::SpreadGrid& grid, const QString& key, const QString& sql);
  void Reconnect();
  void AutoMatchCommand();
  void ManualMatchCommand();
  void UntickMarkedCommand();
  void UntickAllCommand();
  void SettingsCommand();
  void FilterCommand();
  // The IDs of the rows marked "*", the statement grid's first.
  std::vector<long> MarkedIds() const;
  // Marks again the rows of `ids` that show no tick (after the grids reload).
  void RestoreMarks(std::vector<long> ids);
  // Runs a write; false (after saying what failed) when it failed and wrote nothing.
  bool Write(const QString& what, const std::function<void()>& write);
  // Shows a refusal and says whether there was one.
  static bool Refused(const QString& refusal);
  void SaveColumnWidth(ui::SpreadGrid& grid, const QString& key, int col);

  std::shared_ptr<data::Connection> connection_;
};

// Shows the one reconciliation window of the frame, loading it the first time.
Frm出纳管理_银行对账* OpenReconciliation();

// Makes the reconciliation, its settings, the period closing and the cash count known to the main
// window.
void RegisterReconciliationWindows();

}  // namespace cashier
