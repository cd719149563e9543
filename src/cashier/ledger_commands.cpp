// The commands of the ledger and report window: accounts in the account list, rows through the
// journal entry window, audit and posting marks, the filter and column dialogs, page set-up,
// printing and export. Commands are told apart by caption.

#include <QMdiSubWindow>

#include "cashier/account_dialog.h"
#include "cashier/account_store.h"
#include "cashier/closed_lines.h"
#include "cashier/entry_window.h"
#include "cashier/filter_dialogs.h"
#include "cashier/grid_printing.h"
#include "cashier/ledger_window.h"
#include "dialogs/column_props_dialog.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"

namespace cashier {

namespace {

const QString kMark = QStringLiteral("√");

// The column of the grid headed `name` (from 1), 0 when none.
int ColumnNamed(const ui::SpreadGrid& grid, const QString& name) {
  for (int c = 1; c <= grid.MaxCols(); ++c)
    if (grid.Text(c, 0) == name) return c;
  return 0;
}

}  // namespace

void Frm出纳管理_账表::CommandBars_Execute(const QString& caption) {
  // The kind the caption names was opened under its right; what stores rows asks it again.
  if (frame::CommandRefused(*connection_, windowTitle(), caption)) return;
  if (caption == QStringLiteral("打印")) {
    DrawGrid(true);
  } else if (caption == QStringLiteral("预览")) {
    DrawGrid(false);
  } else if (caption == QStringLiteral("页面")) {
    PageSetup();
  } else if (caption == QStringLiteral("新增") || caption == QStringLiteral("修改") || caption == QStringLiteral("删除")) {
    if (windowTitle() == QStringLiteral("出纳初始数据")) AccountCommand(caption);
    else RowCommand(caption);
  } else if (caption == QStringLiteral("启用") || caption == QStringLiteral("停用")) {
    if (windowTitle() == QStringLiteral("出纳初始数据")) AccountCommand(caption);
  } else if (caption == QStringLiteral("企业未达") || caption == QStringLiteral("银行未达")) {
    OpenOpeningItems(caption);
  } else if (caption == QStringLiteral("过滤")) {
    FilterCommand();
  } else if (caption == QStringLiteral("导出")) {
    ExportExcel();
  } else if (caption == QStringLiteral("列属性")) {
    ColumnsCommand();
  } else if (caption == QStringLiteral("审核") || caption == QStringLiteral("过账") || caption == QStringLiteral("反审核") ||
             caption == QStringLiteral("反过账")) {
    MarkRows(caption, false);
  } else if (caption.startsWith(QStringLiteral("全部"))) {
    MarkRows(caption.mid(2), true);
  } else if (caption == QStringLiteral("退出")) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
  } else if (caption == QStringLiteral("类别")) {
    AddTable();
  }
}

void Frm出纳管理_账表::AccountCommand(const QString& caption) {
  const int row = ActiveRow();
  const QString category = ToolbarControl(17)->Text();
  const int enabledCol = ColumnNamed(*fpSpread1, QStringLiteral("启用"));
  const bool enabled = row > 0 && enabledCol > 0 && Cell(enabledCol, row) == kMark;
  const QString code = row > 0 ? Cell(ColumnNamed(*fpSpread1, QStringLiteral("账户代码")), row).remove(QLatin1Char(' ')) : QString();
  const QString id = row > 0 ? Cell(1, row) : QString();
  const auto accountDialog = [&](const QString& dialogId, const QString& title) {
    Frm出纳管理_账户管理 dialog(this);
    dialog.ID = dialogId;
    dialog.AccItem->setText(category);
    dialog.setWindowTitle(title);
    dialog.exec();
    if (dialog.ResultDlg) AddTable();
  };
  if (caption == QStringLiteral("新增")) {
    accountDialog(QString(), QStringLiteral("新增账户"));
    return;
  }
  if (row == 0) return;
  if (caption == QStringLiteral("修改")) {
    if (enabled) ui::MsgBox(QStringLiteral("账户已启用，不能修改！"), ui::vbExclamation);
    else accountDialog(id, QStringLiteral("修改账户"));
  } else if (caption == QStringLiteral("删除")) {
    if (enabled) {
      ui::MsgBox(QStringLiteral("账户已启用，不能删除！"), ui::vbExclamation);
    } else if (ui::MsgBox(QStringLiteral("确定删除账户代码为\"%1\"的账户吗？").arg(code), ui::vbQuestion | ui::vbOKCancel) == ui::vbOK) {
      const QString refusal = DeleteAccount(*connection_, int(id.toLong()));
      if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return;
      }
      Reconnect();
      AddTable();
    }
  } else if (caption == QStringLiteral("启用")) {
    if (enabled) {
      ui::MsgBox(QStringLiteral("账户代码\"%1\"已启用！").arg(code), ui::vbInformation);
      return;
    }
    const QString journal = Cell(ColumnNamed(*fpSpread1, QStringLiteral("日记账调整后余额")), row);
    const QString statement = Cell(ColumnNamed(*fpSpread1, QStringLiteral("对账单调整后余额")), row);
    if (CategoryIndex() == 2 && journal != statement) {
      ui::MsgBox(QStringLiteral("日记账和对账单调整后余额不平衡，不能启用！"), ui::vbExclamation);
      return;
    }
    if (const QString refusal = AccountSwitchRefusal(*connection_, int(id.toLong()), caption); !refusal.isEmpty()) {
      ui::MsgBox(refusal, ui::vbExclamation);
      return;
    }
    fpSpread1->SetText(enabledCol, row, kMark);
    connection_->Execute(QStringLiteral("UPDATE 账户管理 SET 启用='√' WHERE ID=") + QString::number(id.toLong()));
    ui::MsgBox(QStringLiteral("启用成功！"), ui::vbInformation);
  } else if (caption == QStringLiteral("停用")) {
    if (!enabled) {
      ui::MsgBox(QStringLiteral("账户代码\"%1\"尚未启用！").arg(code), ui::vbInformation);
    } else if (const QString refusal = AccountSwitchRefusal(*connection_, int(id.toLong()), caption); !refusal.isEmpty()) {
      ui::MsgBox(refusal, ui::vbExclamation);
    } else if (ui::MsgBox(QStringLiteral("确定停用账户代码\"%1\"吗？").arg(code), ui::vbQuestion | ui::vbOKCancel) == ui::vbOK) {
      fpSpread1->SetText(enabledCol, row, QString());
      connection_->Execute(QStringLiteral("UPDATE 账户管理 SET 启用='' WHERE ID=") + QString::number(id.toLong()));
      ui::MsgBox(QStringLiteral("停用成功！"), ui::vbInformation);
    }
  }
}

void Frm出纳管理_账表::RowCommand(const QString& caption) {
  const std::optional<ReportKind> kind = KindOfCaption(windowTitle());
  // Reports hold no row of 出纳凭证: only the books and the opening items edit rows.
  if (!kind || !(IsBook(*kind) || IsOpeningItems(*kind))) return;
  // An account's opening items are fixed once it stands in a closed month.
  if (IsOpeningItems(*kind)) {
    const QString refusal = ClosedOpeningItemsRefusal(*connection_, Filter.MyAcc, caption);
    if (!refusal.isEmpty()) {
      ui::MsgBox(refusal, ui::vbExclamation);
      return;
    }
  }
  // New rows of an opening-items window go under its own account.
  ReportFilter* filter = &Filter;
  const auto myAcc = [filter] { return filter->MyAcc; };
  // The entry window closing without unsaved rows has the ledger show what it stored; the ledger
  // coming forward as it closes rebuilds anyway, so the two are done once.
  QPointer<Frm出纳管理_账表> self(this);
  const auto rebuild = [self] {
    if (self) self->AddTableSoon();
  };
  if (caption == QStringLiteral("新增")) {
    OpenCashierEntry(windowTitle() + QStringLiteral("录入"), QString(), myAcc, rebuild);
    return;
  }
  const int row = ActiveRow();
  if (row == 0) return;
  const QString id = Cell(1, row);
  if (id == QStringLiteral("-1") || id.isEmpty()) return;
  // Column 2 holds 审核 in the journals and the bank-side opening items; in the bank statement it
  // holds the tick, which is no audit: a ticked line is judged as a ticked line.
  const bool audited = Cell(2, row) == kMark && ColumnNamed(*fpSpread1, QStringLiteral("审核")) == 2;
  if (const QString refusal = LedgerLineRefusal(*connection_, id.toLongLong(), caption, audited, IsBook(*kind)); !refusal.isEmpty()) {
    ui::MsgBox(refusal, ui::vbExclamation);
  } else if (caption == QStringLiteral("修改")) {
    OpenCashierEntry(windowTitle() + QStringLiteral("录入"), QString::number(id.toLong()), myAcc, rebuild);
  } else if (ui::MsgBox(QStringLiteral("确定删除该记录吗？"), ui::vbQuestion | ui::vbOKCancel) == ui::vbOK) {
    connection_->Execute(QStringLiteral("DELETE * FROM 出纳凭证 WHERE ID=") + QString::number(id.toLong()));
    Reconnect();
    AddTable();
  }
}

void Frm出纳管理_账表::MarkRows(const QString& caption, bool all) {
  const std::optional<ReportKind> kind = KindOfCaption(windowTitle());
  if (!kind || !(IsBook(*kind) || *kind == ReportKind::银行期初未达账)) return;
  const bool audit = caption.endsWith(QStringLiteral("审核"));
  const bool set = !caption.startsWith(QChar(u'反'));
  const int col = ColumnNamed(*fpSpread1, audit ? QStringLiteral("审核") : QStringLiteral("过账"));
  if (col == 0) return;
  const QString sql = QStringLiteral("UPDATE 出纳凭证 SET %1=%2 WHERE ID=")
                          .arg(audit ? QStringLiteral("审核") : QStringLiteral("过账"), set ? QStringLiteral("'√'") : QStringLiteral("''"));
  // Lines of closed months keep their marks; the first refusal is shown once.
  QString refusal;
  const auto mark = [&](int row) {
    const QString id = Cell(1, row);
    if (id == QStringLiteral("-1") || id.isEmpty()) return;
    if (IsBook(*kind)) {
      const QString closed = ClosedLineRefusal(*connection_, id.toLongLong(), caption);
      if (!closed.isEmpty()) {
        if (refusal.isEmpty()) refusal = closed;
        return;
      }
    }
    connection_->Execute(sql + QString::number(id.toLong()));
    fpSpread1->SetText(col, row, set ? kMark : QString());
  };
  if (!all) {
    if (const int row = ActiveRow(); row > 0) mark(row);
  } else {
    for (int row = 1; row <= fpSpread1->MaxRows(); ++row) mark(row);
  }
  if (!refusal.isEmpty()) ui::MsgBox(refusal, ui::vbExclamation);
}

void Frm出纳管理_账表::OpenOpeningItems(const QString& caption) {
  if (windowTitle() != QStringLiteral("出纳初始数据") || CategoryIndex() != 2) return;
  const int row = ActiveRow();
  if (row == 0) return;
  const QString code = Cell(ColumnNamed(*fpSpread1, QStringLiteral("账户代码")), row).remove(QLatin1Char(' '));
  // The new window keeps its own members; the account list remembers the account last opened.
  auto* filter = new ReportFilter(Filter);
  filter->MyAcc = code;
  Filter.MyAcc = code;
  auto* window = new Frm出纳管理_账表(*filter);
  QObject::connect(window, &QObject::destroyed, [filter] { delete filter; });
  window->Form_Load();
  window->setWindowTitle(caption == QStringLiteral("企业未达") ? QStringLiteral("企业期初未达账") : QStringLiteral("银行期初未达账"));
  ShowInFrame(window, [window] { window->AddTable(); });
  openingWindow_ = window;
}

void Frm出纳管理_账表::FilterCommand() {
  const std::optional<ReportKind> kind = KindOfCaption(windowTitle());
  if (!kind || *kind == ReportKind::出纳初始数据 || IsOpeningItems(*kind)) return;
  if (RunLedgerFilter(windowTitle(), this)) AddTable();
}

void Frm出纳管理_账表::ColumnsCommand() {
  frame::MDIFrm::Instance().LoadCaption = windowTitle();
  dialogs::Frm公共_列属性 dialog(this);
  dialog.BtnUp->hide();
  dialog.BtnDown->hide();
  dialog.setWindowTitle(windowTitle());
  dialog.exec();
  if (!dialog.DialogResult) return;
  Reconnect();
  AddTable();
}

}  // namespace cashier
