#include "entry/bill_description.h"

#include "entry/bill_formula.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/money_elements.h"
#include "template/model/stored_bill_numbers.h"

namespace entry {

namespace {

using template_model::ElementRow;

QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

bool NamesTheOtherParty(const QString& name) {
  static const QStringList parties = {QStringLiteral("收款人"),   QStringLiteral("付款人"),   QStringLiteral("交款人"),
                                      QStringLiteral("缴款人"),   QStringLiteral("收款单位"), QStringLiteral("付款单位"),
                                      QStringLiteral("购货单位"), QStringLiteral("购买方")};
  return parties.contains(name) || name.contains(QStringLiteral("客户"));
}

bool IsPlainText(const ElementRow& row) {
  const QString kind = row.Kind();
  if (kind != template_model::k编辑框 && kind != template_model::k下拉框) return false;
  return row.NumberOr(QStringLiteral("MT1"), 0) != 10 && template_model::MoneyShapeOf(row) == template_model::MoneyShape::None;
}

bool IsAmountBoxes(const ElementRow& row) {
  const template_model::MoneyShape shape = template_model::MoneyShapeOf(row);
  return shape == template_model::MoneyShape::MoneyBoxes || shape == template_model::MoneyShape::AmountBoxes;
}

// An amount as a shop writes it: to the fen, with both places ("120.00").
QString AmountText(const automation::Variant& value) {
  std::optional<QString> text = FenText(value);
  if (!text) return TextOf(value);
  const qsizetype point = text->indexOf(QLatin1Char('.'));
  if (point < 0) return *text + QStringLiteral(".00");
  return text->size() - point == 2 ? *text + QLatin1Char('0') : *text;
}

}  // namespace

QString DescribeStoredBill(data::Connection& account, const QString& templateName, const QString& table, int64_t id) {
  auto bill = account.Execute(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(table).arg(id));
  if (bill->Eof()) return {};
  data::FieldCollection& fields = bill->Fields();
  const auto stored = [&](const QString& column) {
    return fields.IndexOf(column) >= 0 ? fields.Item(column).Value() : automation::Variant();
  };
  QStringList numbers;
  for (const QString& column : template_model::NumberedColumns(account, templateName))
    if (const QString number = TextOf(stored(column)); !number.isEmpty()) numbers << QStringLiteral("%1 %2").arg(column, number);
  numbers.sort();
  QStringList parts = {numbers.isEmpty() ? QStringLiteral("“%1”的一张票据（没有编号）").arg(templateName)
                                         : QStringLiteral("“%1”的票据，%2").arg(templateName, numbers.join(QStringLiteral("，")))};

  const std::vector<ElementRow> rows = template_model::ReadElementRows(account, templateName, template_model::ElementOrder::ByTab);
  const auto first = [&](const auto& fits) -> const ElementRow* {
    for (const ElementRow& row : rows)
      if (fits(row) && !TextOf(stored(row.Name())).isEmpty()) return &row;
    return nullptr;
  };
  const ElementRow* customer = first([](const ElementRow& row) { return NamesTheOtherParty(row.Name()); });
  if (!customer) customer = first(IsPlainText);
  if (customer) parts << QStringLiteral("%1 %2").arg(customer->Name(), TextOf(stored(customer->Name())));
  if (const ElementRow* amount = first(IsAmountBoxes))
    parts << QStringLiteral("%1 %2").arg(amount->Name(), AmountText(stored(amount->Name())));
  return parts.join(QStringLiteral("，"));
}

}  // namespace entry
