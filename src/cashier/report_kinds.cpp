/*
 * Maps captions to kinds and back through one list whose positions equal the enum values, groups
 * kinds by their place in that order, and colours total rows by their text.
 */
#include "cashier/report_kinds.h"

namespace cashier {

// Must keep the order of ReportKind, as both lookups cast between index and enum: 现金日记账 is index 3
// in each.
QStringList ReportCaptions() {
  return {QStringLiteral("出纳初始数据"),   QStringLiteral("银行期初未达账"), QStringLiteral("企业期初未达账"),
          QStringLiteral("现金日记账"),     QStringLiteral("银行日记账"),     QStringLiteral("银行对账单"),
          QStringLiteral("现金日报表"),     QStringLiteral("银行存款日报表"), QStringLiteral("银行对账日报表"),
          QStringLiteral("资金月报表"),     QStringLiteral("银行存款余额调节表"), QStringLiteral("长期未达账")};
}

std::optional<ReportKind> KindOfCaption(const QString& caption) {
  const qsizetype at = ReportCaptions().indexOf(caption);
  if (at < 0) return std::nullopt;
  return ReportKind(at);
}

QString CaptionOfKind(ReportKind kind) { return ReportCaptions().at(int(kind)); }

bool IsBook(ReportKind kind) { return kind >= ReportKind::现金日记账 && kind <= ReportKind::银行对账单; }

bool IsOpeningItems(ReportKind kind) { return kind == ReportKind::银行期初未达账 || kind == ReportKind::企业期初未达账; }

// Has no upper bound, so a kind appended to the enum counts as a report.
bool IsReport(ReportKind kind) { return kind >= ReportKind::现金日报表; }

}  // namespace cashier

namespace cashier {

// Matches the whole text exactly. In BGR order 15791601 is 0xF0F5F1: blue 240, green 245, red 241.
int64_t TotalRowColour(const QString& summary) {
  static const std::pair<QStringList, int64_t> colours[] = {
      {{QStringLiteral("期初余额"), QStringLiteral("年初余额"), QStringLiteral("银行日记账余额")}, 15791601},
      {{QStringLiteral("本日合计"), QStringLiteral("加：银行已收企业未收"), QStringLiteral("减：银行已付企业未付")}, 15725818},
      {{QStringLiteral("本期合计"), QStringLiteral("日记账调整后余额")}, 14352383},
      {{QStringLiteral("本年累计")}, 13103070},
  };
  for (const auto& [texts, colour] : colours)
    if (texts.contains(summary)) return colour;
  return -1;
}

}  // namespace cashier
