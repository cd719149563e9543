/*
 * Keeps the entry window's rows in a client-side recordset and the texts it could not store in a
 * map beside it, keyed by row and field. Open comes first, since the other row methods work on the
 * recordset it creates. Typed texts go through SetText, which either stores the value or records
 * the refusal that CheckRows later reports. CheckRows also fills 会计期间, so it has to pass before
 * Write sends the batch to the database. The methods move the recordset's one current row, so none
 * of them relies on where another left it.
 */
#include "cashier/voucher_batch.h"

#include <array>

#include "cashier/amounts.h"
#include "cashier/batch_save.h"
#include "cashier/closed_lines.h"
#include "cashier/line_limits.h"
#include "cashier/voucher_rows.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

using automation::Variant;

namespace {

// The columns stand in the order of the k field constants, because fields are reached by position;
// a column added or moved here must be moved there and in VoucherFieldName as well. %1 is the 序号
// expression and %2 the ID, where 0 is used to fetch the columns without a row.
const QString kSelect = QStringLiteral(
    "SELECT ID,所属窗体,账户代码,会计期间,%1,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人 FROM 出纳凭证 WHERE ID=%2");

Variant DateValue(const QDate& date) { return Variant::Date(automation::ToOleDate(date.year(), date.month(), date.day())); }

}  // namespace

VoucherBatch::VoucherBatch(std::shared_ptr<data::Connection> connection, QString caption)
    : connection_(std::move(connection)), caption_(std::move(caption)) {}

void VoucherBatch::Open(const QString& id) {
  id_ = id;
  // Refusals are keyed by row number, so they would attach to the wrong rows if they outlived the
  // batch they were typed into.
  refused_.clear();
  QString source;
  if (id.isEmpty()) {
    source = kSelect.arg(QStringLiteral("序号"), QStringLiteral("0"));
  } else {
    bool ok = false;
    const int key = id.toInt(&ok);  // IDs are 32-bit; anything else names no row
    // The corrected row shows as line 1; its stored 序号 stays as it is.
    source = kSelect.arg(QStringLiteral("'1' AS 序号"), ok ? QString::number(key) : QStringLiteral("0"));
  }
  auto records = data::Recordset::Create();
  records->Open(source, connection_, data::adOpenStatic, data::adLockBatchOptimistic);
  records_ = std::move(records);
}

int VoucherBatch::Count() const { return records_ ? int(records_->RecordCount()) : 0; }

// Needs an opened batch. The date is settled before AddNew, because reading the first row moves
// the current row. The line number is the count before the append plus one, so a batch of three
// rows gets number 4.
void VoucherBatch::AddRow(const QString& account, const QString& user, const QDate& today) {
  data::Recordset& rs = *records_;
  QDate date = today;
  if (IsOpeningItemsCaption(caption_)) {
    if (rs.RecordCount() == 0) {
      const auto start = connection_->Execute(QStringLiteral("SELECT 启用日期 FROM 账户管理 WHERE 账户代码=") + data::SqlText(account));
      const Variant started = start->Eof() ? Variant::Null() : start->Fields().Item(0).Value();
      // Without an account or its start date there is no day before it: the row takes today.
      if (!started.isNull() && !started.isEmpty())
        date = OpeningItemDate(automation::FromOleDate(started.toDate()).date());
    } else {
      // The first row is read at each append, so a date the user has since corrected there carries
      // over to the rows added afterwards.
      rs.MoveFirst();
      const Variant first = rs.Fields().Item(k日期).Value();
      if (!first.isNull() && !first.isEmpty()) date = automation::FromOleDate(first.toDate()).date();
    }
  }
  const int number = int(rs.RecordCount()) + 1;
  rs.AddNew();
  // When correcting, 序号 comes from the text literal '1' in the query, so the value is given as a
  // string; for new rows it is the table's number column.
  rs.Fields().Item(k序号).SetValue(Correcting() ? Variant::String(QString::number(number)) : Variant::Long(number));
  rs.Fields().Item(k所属窗体).SetValue(Variant::String(BookOfEntryCaption(caption_)));
  rs.Fields().Item(k账户代码).SetValue(Variant::String(account));
  // Texts start empty and numbers start Null. CheckLine takes both as not given, so an untouched
  // row is refused for its missing amounts.
  for (int field : {k结算方式, k结算号, k凭证字, k摘要, k备注}) rs.Fields().Item(field).SetValue(Variant::String(QString()));
  for (int field : {k凭证号, k借方金额, k贷方金额}) rs.Fields().Item(field).SetValue(Variant::Null());
  rs.Fields().Item(k日期).SetValue(DateValue(date));
  rs.Fields().Item(k制单人).SetValue(Variant::String(user));
  rs.Update();
}

// Rows count from 1, so row 3 is two moves past the first. The caller must have checked the row
// against Count.
void VoucherBatch::MoveToRow(int row) {
  records_->MoveFirst();
  if (row > 1) records_->Move(row - 1);
}

bool VoucherBatch::SetText(int row, int field, const QString& text) {
  // A row or field outside the batch is turned down without being remembered, since there is no
  // cell that CheckRows could name.
  if (row < 1 || row > Count() || field <= kID || field >= kVoucherFieldCount) return false;
  const auto refuse = [&] {
    refused_[{row, field}] = text;
    return false;
  };
  // Testing before the move keeps the recordset untouched by a bad text, and guarantees that the
  // value dereferenced below is present.
  if (!Accepts(field, text)) return refuse();
  const std::optional<Variant> value = FieldValueOfText(field, text);
  MoveToRow(row);
  try {
    records_->Fields().Item(field).SetValue(*value);
    records_->Update();
  } catch (const data::DataError&) {
    records_->CancelUpdate();  // too long for the column and the like: the field keeps its value
    return refuse();
  }
  // A text that fits clears the cell's earlier refusal, which would otherwise go on blocking
  // CheckRows.
  refused_.erase({row, field});
  return true;
}

bool VoucherBatch::Accepts(int field, const QString& text) const {
  if (field <= kID || field >= kVoucherFieldCount) return false;
  const std::optional<Variant> value = FieldValueOfText(field, text);
  if (!value) return false;
  // A text longer than its column would only fail when the batch is written.
  const data::Field target = records_->Fields().Item(field);
  // Only strings are measured, and a DefinedSize of 0 or less sets no limit. In a column of size
  // 10, ten characters pass and eleven are refused.
  return !(value->isString() && target.DefinedSize() > 0 && value->rawString().size() > target.DefinedSize());
}

QString VoucherBatch::RefusedText(int row, int field) const {
  const auto found = refused_.find({row, field});
  return found == refused_.end() ? QString() : found->second;
}

void VoucherBatch::RemoveRows(int low, int high) {
  // Goes from the bottom up, so a deletion does not shift the rows still to be visited. The range
  // is cut to the batch: 0 to 99 over three rows visits 3, 2, 1.
  for (int row = std::min(high, Count()); row >= std::max(low, 1); --row) {
    MoveToRow(row);
    if (!(records_->Status() & data::adRecNew)) continue;
    records_->Delete();
    // The refused texts of the rows below move up with them.
    std::map<std::pair<int, int>, QString> kept;
    // With row 2 removed, a refusal at row 3 moves to row 2, one at row 1 stays, and row 2's own
    // are dropped.
    for (const auto& [cell, text] : refused_)
      if (cell.first != row) kept[{cell.first > row ? cell.first - 1 : cell.first, cell.second}] = text;
    refused_ = std::move(kept);
  }
}

// Stops at the first warning. Rows that passed before it already have their 会计期间 set in the batch,
// but nothing reaches the database until Write.
VoucherBatch::Check VoucherBatch::CheckRows(const BookPeriods& periods) {
  Check check;
  data::Recordset& rs = *records_;
  if (rs.RecordCount() == 0) {
    check.empty = true;
    return check;
  }
  if (!refused_.empty()) {
    // The map is ordered by row and then field, so its first entry is the topmost refused cell:
    // row 1's amount is named before row 2's date.
    const auto& [cell, text] = *refused_.begin();
    check.warning = RefusedTextWarning(cell.first, cell.second, text);
    return check;
  }
  // A line of a closed month stays as it was closed, ticked or not, and so do the opening items of
  // an account in one; its tick cannot come off there either, so that is said first.
  const bool openingItems = IsOpeningItemsCaption(caption_);
  // The stored line is judged here, before the batch's values. For opening items that means the
  // account the row had in the database; the account now entered is tested in the loop.
  if (Correcting()) {
    check.warning = openingItems ? ClosedOpeningItemsRefusal(*connection_, StoredAccount(), QStringLiteral("修改"))
                                 : ClosedLineRefusal(*connection_, id_.toLongLong(), QStringLiteral("修改"));
    if (!check.warning.isEmpty()) return check;
  }
  check.warning = TickedRowRefusal();
  if (!check.warning.isEmpty()) return check;
  const QString book = BookOfEntryCaption(caption_);
  std::map<QString, QDate> starts;  // of the accounts met, read once
  std::optional<long> replaced;
  if (Correcting()) replaced = id_.toLong();
  BookBalanceBound balances(*connection_, replaced);
  OpeningItemsBound items(*connection_, replaced);
  int n = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    ++n;
    const auto value = [&](int field) { return rs.Fields().Item(field).Value(); };
    VoucherLine line{value(k日期), value(k借方金额), value(k贷方金额), value(k凭证字), value(k凭证号), openingItems};
    const QString account = value(k账户代码).toString();
    const auto startOf = [&] {
      // try_emplace reports an insertion only at the first meeting, so an account without a valid
      // start date is not looked up again either.
      const auto start = starts.try_emplace(account);
      if (start.second) start.first->second = AccountStartDate(*connection_, account);
      return start.first->second;
    };
    if (!openingItems) {
      line.account = account;
      line.accountStart = startOf();
    }
    check.warning = CheckLine(n, line, periods);
    if (!check.warning.isEmpty()) return check;
    // CheckLine has already refused a row without a date, so the conversion has a value to work
    // on.
    const QDate date = automation::FromOleDate(line.日期.toDate()).date();
    if (openingItems) {
      check.warning = ClosedOpeningItemsRefusal(*connection_, account, Correcting() ? QStringLiteral("修改") : QStringLiteral("新增"));
      if (check.warning.isEmpty()) check.warning = OpeningItemRefusal(n, account, date, periods.start, startOf());
    }
    if (!check.warning.isEmpty()) return check;
    const Money debit = MoneyOf(line.借方金额), credit = MoneyOf(line.贷方金额);
    if (!(openingItems ? items.Add(book, account, debit, credit) : balances.Add(book, account, date, debit, credit))) {
      check.warning = BeyondBooksWarning(n, account, debit, credit);
      return check;
    }
    // The period is derived from the date that just passed, replacing whatever the field held, so
    // the two agree when the batch is written.
    rs.Fields().Item(k会计期间).SetValue(Variant::Double(PeriodOfDate(date)));
    rs.Update();
  }
  check.passed = true;
  return check;
}

// Read from the database because the batch may already hold another account. Empty when the row is
// gone or has no account.
QString VoucherBatch::StoredAccount() {
  const auto stored = connection_->Execute(QStringLiteral("SELECT 账户代码 FROM 出纳凭证 WHERE ID=%1").arg(id_.toLongLong()));
  const Variant code = stored->Eof() ? Variant::Null() : stored->Fields().Item(0).Value();
  stored->Close();
  return code.isNull() || code.isEmpty() ? QString() : code.toString();
}

QString VoucherBatch::TickedRowRefusal() {
  if (!Correcting()) return QString();
  const qint64 key = id_.toLongLong();
  // No row comes back when the line is unticked or no longer stored, and either way there is
  // nothing to refuse. The order of the columns fixes the indexes of `was` below.
  const auto stored =
      connection_->Execute(QStringLiteral("SELECT 日期,借方金额,贷方金额,账户代码,所属窗体 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND ID=%1").arg(key));
  if (stored->Eof()) {
    stored->Close();
    return QString();
  }
  std::array<Variant, 5> was;
  for (int i = 0; i < 5; ++i) was[size_t(i)] = stored->Fields().Item(i).Value();
  stored->Close();
  // A missing date becomes an invalid QDate, so two missing dates compare equal, and a time of day
  // makes no difference.
  const auto day = [](const Variant& value) {
    return value.isNull() || value.isEmpty() ? QDate() : automation::FromOleDate(value.toDate()).date();
  };
  const auto text = [](const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); };
  data::Recordset& rs = *records_;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const auto value = [&](int field) { return rs.Fields().Item(field).Value(); };
    const Variant id = value(kID);
    // Rows added to the batch may have no ID yet; they are passed over in the search for the
    // corrected one.
    if (id.isNull() || id.isEmpty() || qint64(id.toDouble()) != key) continue;
    // Only these five fields are held fixed by a tick; 摘要 or 备注 may still be changed on a ticked
    // row.
    const bool same = day(value(k日期)) == day(was[0]) && MoneyOf(value(k借方金额)) == MoneyOf(was[1]) &&
                      MoneyOf(value(k贷方金额)) == MoneyOf(was[2]) && text(value(k账户代码)) == text(was[3]) &&
                      text(value(k所属窗体)) == text(was[4]);
    return same ? QString() : TickedLineRefusal(*connection_, key, QStringLiteral("修改账户、日期、金额或借贷方向"));
  }
  // The stored row went from the batch (an import written over it).
  return TickedLineRefusal(*connection_, key, QStringLiteral("删除"));
}

// Does no checking of its own: the caller runs CheckRows first and writes only when it passed.
void VoucherBatch::Write() { SaveBatch(*records_); }

}  // namespace cashier
