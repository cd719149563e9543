#pragma once
// The batch of the journal entry window: the rows of 出纳凭证 being entered or the one row being
// corrected, held in a client-side recordset until they are saved together. Adding a row fills
// what the window knows (book, account, user, date, line number); saving checks every row first
// and writes nothing at all when one breaks a rule, then writes the whole batch in one
// transaction, the window's values replacing stored ones that changed meanwhile.

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <utility>

#include "cashier/periods.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace cashier {

class VoucherBatch {
 public:
  VoucherBatch(std::shared_ptr<data::Connection> connection, QString caption);

  const QString& Caption() const { return caption_; }
  // Reads the batch afresh: the row of `id` to correct, or none for new rows (id empty). Pending
  // rows and changes are dropped.
  void Open(const QString& id);
  // Reads the same rows again (取消).
  void Reload() { Open(id_); }
  bool Correcting() const { return !id_.isEmpty(); }
  std::shared_ptr<data::Recordset> Records() const { return records_; }
  int Count() const;

  // Appends a row (新增) for account `account` entered by `user` on `today`. An opening item is
  // dated before the account's start: the first one by the account's 启用日期, later ones as the
  // first row of the batch. Leaves the new row current.
  void AddRow(const QString& account, const QString& user, const QDate& today);

  // Stores a typed text into field `field` of row `row` (from 1); false when the text cannot be
  // stored there: the field keeps its value, and the batch remembers the text as refused, so the
  // check names it until the cell is typed again or its row is taken out.
  bool SetText(int row, int field, const QString& text);
  // Whether SetText would store `text` in field `field` (the field's type and length).
  bool Accepts(int field, const QString& text) const;
  // The refused text of a cell, or a null string.
  QString RefusedText(int row, int field) const;

  // Takes rows `low` to `high` (from 1) out of the batch before they are written. A row already
  // stored stays: stored rows are deleted in the ledger.
  void RemoveRows(int low, int high);

  // Checks every row in order and sets its 会计期间; the warning for the first row that breaks a
  // rule (a refused text first; then a corrected row that is ticked, its date, amounts or
  // direction changed or the row taken out; then CheckLine's rules, a bank line before its
  // account's start, a line that would carry its book's balance past what the books hold), or
  // empty when all pass.
  // `empty` tells a batch without rows apart.
  struct Check {
    bool passed = false;
    bool empty = false;
    QString warning;
  };
  Check CheckRows(const BookPeriods& periods);

  // Writes every pending change in one transaction; rows whose stored values changed since they
  // were read are read again and written over. Throws data::DataError when the batch cannot be
  // written; the batch then keeps its rows and changes.
  void Write();

 private:
  void MoveToRow(int row);
  // The refusal of the corrected row's change when it is ticked: its book, account, date, amounts
  // or direction changed, or the row gone from the batch (TickedLineRefusal); empty otherwise.
  QString TickedRowRefusal();
  // The account of the corrected row as stored.
  QString StoredAccount();

  std::shared_ptr<data::Connection> connection_;
  QString caption_;
  QString id_;
  std::shared_ptr<data::Recordset> records_;
  std::map<std::pair<int, int>, QString> refused_;  // (row, field) → the text typed there
};

}  // namespace cashier
