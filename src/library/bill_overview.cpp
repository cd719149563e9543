#include "library/bill_overview.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace library {

namespace {

long Count(data::Recordset& rows, const char16_t* field) {
  return long(rows.Fields().Item(QString::fromUtf16(field)).Value().toDouble());
}

void CountBills(data::Connection& connection, BillOverviewRow& row) {
  const QString t = data::SqlName(QStringLiteral("票据查询_") + row.templateName);
  const auto counts = connection.Execute(
      QStringLiteral("SELECT (SELECT COUNT(出票) FROM %1 WHERE 出票='√') AS 出票,(SELECT COUNT(报销) FROM %1 WHERE 报销='√') AS "
                     "报销,(SELECT COUNT(核销) FROM %1 WHERE 核销='√') AS 核销,(SELECT COUNT(作废) FROM %1 WHERE 作废='√') AS 作废,"
                     "(SELECT COUNT(ID) FROM %1) AS 合计 From 账套设置")
          .arg(t));
  row.issued = Count(*counts, u"出票");
  row.reimbursed = Count(*counts, u"报销");
  row.writtenOff = Count(*counts, u"核销");
  row.voided = Count(*counts, u"作废");
  row.total = Count(*counts, u"合计");
  row.blank = row.total - row.issued - row.reimbursed - row.writtenOff - row.voided;

  const QString name = data::SqlText(row.templateName);
  const auto dateElement = connection.Execute(
      QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=(SELECT 关联控件ID FROM 票据账户 WHERE 票据模板名称=%1)")
          .arg(name));
  if (dateElement->Eof()) return;
  const QString date = data::SqlName(dateElement->Fields().Item(0).Value().toString());
  const auto due = connection.Execute(
      QStringLiteral("SELECT COUNT(ID) AS 到期 FROM %1 WHERE (作废='' OR 作废 IS NULL) AND 出票='√' AND %2<DateAdd('d',-(SELECT "
                     "提醒日期 FROM 票据账户 WHERE 票据模板名称=%3),date())")
          .arg(t, date, name));
  row.due = Count(*due, u"到期");
}

}  // namespace

std::vector<BillOverviewRow> BillOverview(data::Connection& connection) {
  std::vector<BillOverviewRow> overview;
  const auto accounts = connection.Execute(QStringLiteral("SELECT 票据模板名称 From 票据账户"));
  for (; !accounts->Eof(); accounts->MoveNext()) {
    BillOverviewRow row;
    row.templateName = accounts->Fields().Item(0).Value().toString();
    try {
      CountBills(connection, row);
    } catch (const data::DataError& e) {
      row = BillOverviewRow{row.templateName, 0, 0, 0, 0, 0, 0, std::nullopt, e.description()};
    }
    overview.push_back(row);
  }
  return overview;
}

}  // namespace library
