#pragma once
// The twelve kinds of the ledger and report window, told apart by the window's caption, and what
// each offers: its filter dialog family and the rows its toolbar and menus hide.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace cashier {

enum class ReportKind {
  出纳初始数据,
  银行期初未达账,
  企业期初未达账,
  现金日记账,
  银行日记账,
  银行对账单,
  现金日报表,
  银行存款日报表,
  银行对账日报表,
  资金月报表,
  银行存款余额调节表,
  长期未达账,
};

// The kind a caption names, in the order the window compares them; nullopt for none.
std::optional<ReportKind> KindOfCaption(const QString& caption);
QString CaptionOfKind(ReportKind kind);
QStringList ReportCaptions();

bool IsBook(ReportKind kind);            // the three books with running balances
bool IsOpeningItems(ReportKind kind);    // 银行期初未达账, 企业期初未达账
bool IsReport(ReportKind kind);          // the daily, monthly, reconciliation and long-outstanding reports

}  // namespace cashier

namespace cashier {

// The background of a row whose 摘要 (or 企业项目) reads `summary`, as an OLE colour (BGR); -1 for
// the rows that keep theirs.
int64_t TotalRowColour(const QString& summary);

}  // namespace cashier
