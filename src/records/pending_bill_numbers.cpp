/*
 * Collects a recordset's unsaved rows as NumberedBill entries and lets template_model::NumberClash
 * judge them. One clone, filtered to pending rows, drives the loop, while a second, unfiltered
 * clone only turns bookmarks into row positions. A template without numbered columns or a
 * recordset that is not open ends the check early with no clash.
 */
#include "records/pending_bill_numbers.h"

#include "platform/data/ado_constants.h"
#include "platform/data/recordset.h"
#include "template/model/stored_bill_numbers.h"

namespace records {

using automation::Variant;

std::optional<QString> PendingNumberClash(data::Connection& account, const QString& templateName, data::Recordset& records) {
  const QStringList columns = template_model::NumberedColumns(account, templateName);
  if (columns.isEmpty() || records.State() != data::adStateOpen) return std::nullopt;
  const int idField = records.Fields().IndexOf(QStringLiteral("ID"));
  // Clones share the rows and their edits; their filter and position leave the list's own alone.
  const auto pending = records.Clone();
  // Left unfiltered so that AbsolutePosition counts among all the rows, not just the pending ones.
  const auto places = records.Clone();
  pending->SetFilter(Variant(int32_t(data::adFilterPendingRecords)));
  std::vector<template_model::NumberedBill> bills;
  for (pending->MoveFirst(); !pending->Eof(); pending->MoveNext()) {
    template_model::NumberedBill bill;
    const Variant id = idField >= 0 ? pending->Fields().Item(idField).Value() : Variant::Null();
    bill.removed = (pending->Status() & data::adRecDeleted) != 0;
    // A stored row is identified by its ID. A new row is named by its position instead, so the
    // fifth row reads 第5行的新票据.
    if (!id.isNull() && !(pending->Status() & data::adRecNew)) {
      bill.id = int64_t(id.toDouble());
    } else if (!bill.removed) {
      places->SetBookmark(pending->Bookmark());
      bill.name = QStringLiteral("第%1行的新票据").arg(places->AbsolutePosition());
    }
    for (const QString& column : columns) {
      const int field = records.Fields().IndexOf(column);
      const Variant value = field >= 0 ? pending->Fields().Item(field).Value() : Variant::Null();
      // A missing column or a null value adds no entry, so the bill claims no number there.
      if (!value.isNull() && !value.isEmpty()) bill.numbers.insert(column, value.toString());
    }
    bills.push_back(std::move(bill));
  }
  return template_model::NumberClash(account, templateName, bills);
}

}  // namespace records
