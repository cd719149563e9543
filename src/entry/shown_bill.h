#pragma once
// The bill that bill entry shows: either a new bill or one stored bill (its table and ID, the
// numbers it was stored with and how its elements stood when it was stored or shown), never a mix.
// The window owns one such value; 保存, the save after printing, 新开票, stepping and the number rule
// all read it: a new bill is added and never written over another, a stored bill is written over
// in place and keeps its number, and a number moves on only past a number a stored bill holds.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace data {
class Connection;
}

namespace entry {

class ShownBill {
 public:
  ShownBill() = default;  // a new bill
  // A stored bill: the row `id` of `table` (bracketed), the numbers its numbered elements hold and
  // the elements' fingerprint as it was stored or shown. `added`: the window has just added it.
  static ShownBill Stored(QString table, int64_t id, QHash<QString, QString> numbers, QStringList fingerprint,
                          bool added = false);

  bool IsNew() const { return !stored_; }
  QString Table() const { return stored_ ? stored_->table : QString(); }
  int64_t Id() const { return stored_ ? stored_->id : 0; }
  // The number a numbered element was stored with; empty for a new bill.
  QString StoredNumber(const QString& element) const { return stored_ ? stored_->numbers.value(element) : QString(); }
  // A stored bill the window added by its last save: the number rule may move its numbers on.
  bool JustAdded() const { return stored_ && stored_->added; }
  // A stored bill whose elements stand as they were stored or shown.
  bool Unchanged(const QStringList& fingerprint) const { return stored_ && stored_->fingerprint == fingerprint; }
  // Whether any numbered element now shows another number than the one it was stored with.
  bool NumbersMoved(const QHash<QString, QString>& numbers) const;

 private:
  struct StoredRow {
    QString table;
    int64_t id = 0;
    QHash<QString, QString> numbers;
    QStringList fingerprint;
    bool added = false;
  };
  std::optional<StoredRow> stored_;
};

// How 保存 writes the bill on screen. A new bill is added without a question (覆盖 is not offered);
// a stored bill left as it was is not written again; a changed one is written over without a
// question from the ledger (票据管理, `ledger`), the clerk chooses 新增 or 覆盖 when the window steps
// through a list (`listMode`), and without a list it is added as another bill.
enum class SaveWay { Add, AddOrCover, Cover, Unchanged };
SaveWay WayToSave(const ShownBill& shown, bool ledger, bool listMode, const QStringList& fingerprint);

// Whether the save after printing stores the printed bill: a new bill always; a stored bill only
// when it was changed and the window does not step through a list (whose bills it reprints).
bool SaveAfterPrinting(const ShownBill& shown, bool listMode, const QStringList& fingerprint);

// The number a numbered column of the template's stored bills gives a bill: `number` itself while no
// stored bill holds it (or it is empty), else the first free number after the greatest stored one.
// When no next number is left (a number without room for another), `number` is empty and `stuck`
// names where it stopped; a text without digits is kept as it is.
struct NumberFor {
  QString number;
  QString stuck;
  bool taken = false;  // `number` given was held by a stored bill
};
NumberFor NumberFreeFor(data::Connection& account, const QString& templateName, const QString& column, const QString& number);

}  // namespace entry
