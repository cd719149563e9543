#pragma once
// The bill that bill entry shows: either a new bill or one stored bill (its table and ID, the
// numbers it was stored with and how its elements stood when it was stored or shown), never a mix.
// The window owns one such value; 保存, 打印, 新开票, stepping and the number rule all read it: a new
// bill is added and never written over another, a stored bill is written over in place and keeps
// its number, a stored bill left as it was is that stored bill (not stored again, printed with its
// stored number), and a number moves on only past a number a stored bill holds.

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
  ShownBill() = default;  // a new bill holding typing (that of a stored bill found deleted)
  // A new bill as the window set it up: empty, or showing only what the window gave it (its
  // defaults, its number, the clock of a date), the clerk's hand not on it yet.
  static ShownBill Blank();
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
  // The numbers it was stored with, by numbered element.
  QHash<QString, QString> StoredNumbers() const { return stored_ ? stored_->numbers : QHash<QString, QString>(); }
  // The number rule moved the numbers on after the save for the next bill (to `numbers`), leaving
  // the elements as `fingerprint` has them: standing so, the bill on screen is still the stored bill.
  void NumbersMovedOn(QStringList fingerprint, QHash<QString, QString> numbers) {
    if (!stored_) return;
    stored_->movedOn = std::move(fingerprint);
    stored_->movedNumbers = std::move(numbers);
  }
  // The number a numbered element shows when the bill is written over: its stored number while it
  // shows the number the rule moved it on to (the clerk corrects this bill, not the next), else `shown`.
  QString NumberToCover(const QString& element, const QString& shown) const {
    if (stored_ && !stored_->movedOn.isEmpty() && stored_->movedNumbers.value(element) == shown)
      return stored_->numbers.value(element);
    return shown;
  }
  // The stored bill left as it was stored or shown, or as the number rule left it after the save.
  bool Unchanged(const QStringList& fingerprint) const {
    return stored_ && (stored_->fingerprint == fingerprint || (!stored_->movedOn.isEmpty() && stored_->movedOn == fingerprint));
  }
  // A new bill as set up, before the clerk's first key or click in its elements: the elements
  // stand as `fingerprint` has them just before it. Elements fill themselves meanwhile (a date
  // showing the clock, the formula's words for an amount): only what changes after it is typing.
  bool AwaitsFirstInput() const { return !stored_ && asGiven_; }
  void FirstInput(QStringList fingerprint) {
    if (!AwaitsFirstInput()) return;
    asGiven_ = false;
    beforeInput_ = std::move(fingerprint);
  }
  // The formula ran over a new bill the clerk has not typed into (it stood as `before`, as at her
  // first input): what it filled in (a total of empty lines, the words of an amount) is no typing.
  void FormulaFilled(const QStringList& before, QStringList after) {
    if (!stored_ && !asGiven_ && beforeInput_ && *beforeInput_ == before) beforeInput_ = std::move(after);
  }
  // Whether closing the window would lose what the clerk typed: a stored bill changed since it was
  // stored or shown; a new bill changed by the clerk since it was set up or printed, or holding
  // typing kept.
  bool HoldsUnsavedTyping(const QStringList& fingerprint) const {
    if (stored_) return !Unchanged(fingerprint);
    if (asGiven_) return false;
    return !beforeInput_ || *beforeInput_ != fingerprint;
  }
  // A new bill printed as it stands without being stored: on paper, it holds nothing to lose.
  void PrintedUnstored() {
    if (stored_) return;
    asGiven_ = true;
    beforeInput_.reset();
  }
  // Unchanged, but showing the numbers moved on for the next bill rather than its own.
  bool ShowsNumbersMovedOn(const QStringList& fingerprint) const {
    return stored_ && stored_->fingerprint != fingerprint && Unchanged(fingerprint);
  }
  // Whether the numbered boxes, showing `shown` (by element), show this stored bill's own number:
  // changed so, the bill on screen is this bill corrected. Numbers all moved on for the next bill
  // (by the number rule, or typed over by the clerk) make the typing another bill, as does a bill
  // without numbered boxes, which shows no number of its own.
  bool ShowsItsNumbers(const QHash<QString, QString>& shown) const {
    if (!stored_) return false;
    for (auto it = shown.begin(); it != shown.end(); ++it)
      if (stored_->numbers.value(it.key()) == it.value()) return true;
    return false;
  }

 private:
  struct StoredRow {
    QString table;
    int64_t id = 0;
    QHash<QString, QString> numbers;
    QStringList fingerprint;
    QStringList movedOn;  // the fingerprint once the numbers moved on; empty while they have not
    QHash<QString, QString> movedNumbers;
    bool added = false;
  };
  std::optional<StoredRow> stored_;
  bool asGiven_ = false;                    // a new bill untouched since set up or printed
  std::optional<QStringList> beforeInput_;  // a new bill's elements before the clerk's first input
};

// How 保存 writes the bill on screen, whose numbered boxes show `numbers`: the number the box shows
// is the number 保存 writes. A new bill is added without a question (覆盖 is not offered); a stored
// bill left as it was is not written again; a changed one is written over without a question from
// the ledger (票据管理, `ledger`), and the clerk chooses 新增 or 覆盖 when the window steps through a
// list (`listMode`) or shows the stored bill's own number (a correction of the bill just saved or
// printed: added without a word, it would be a second sale of one paper). Showing numbers moved on
// for the next bill, the typing is the next bill, added with them.
enum class SaveWay { Add, AddOrCover, Cover, Unchanged };
SaveWay WayToSave(const ShownBill& shown, bool ledger, bool listMode, const QStringList& fingerprint,
                  const QHash<QString, QString>& numbers);

// What 打印 (and 预览, whose page may be printed) does with the bill on screen before its page is
// composed. What is printed is what is stored: a stored bill left as it was is printed again as it
// is stored (Reprint); with 打印后自动保存票据 (`autoSave`) a new or changed bill is stored first,
// its numbers claimed in that write (Store); without it a new bill is printed unstored
// (PrintUnstored) and a changed stored bill is refused until it is saved (Refuse).
enum class PrintWay { Reprint, Store, PrintUnstored, Refuse };
PrintWay WayToPrint(const ShownBill& shown, bool autoSave, bool ledger, bool listMode, const QStringList& fingerprint,
                    const QHash<QString, QString>& numbers);

// Numbers of a numbered column given back (given_back_numbers.h): the bill stored for a page that
// was then not printed is withdrawn, and its number is free again below the numbers other copies of
// the program have stored since. The next bill begun takes the lowest of them.
using GivenBack = QStringList;

// The number a numbered column of the template's stored bills gives a bill: `number` itself while no
// stored bill holds it (or it is empty), else the lowest number given back that no stored bill holds,
// else the first free number after the greatest stored one. When no next number is left (a number
// without room for another), `number` is empty and `stuck` names where it stopped; a text without
// digits is kept as it is.
struct NumberFor {
  QString number;
  QString stuck;
  bool taken = false;  // `number` given was held by a stored bill
};
NumberFor NumberFreeFor(data::Connection& account, const QString& templateName, const QString& column, const QString& number,
                        const GivenBack& givenBack = {});

// The number of the bill after one stored with `number`: the first number after it that no stored
// bill holds (another copy of the program may have stored the next ones meanwhile), or a lower
// number given back that none holds. Empty, with `stuck`, when there is none.
NumberFor NextFreeNumber(data::Connection& account, const QString& templateName, const QString& column,
                         const QString& number, const GivenBack& givenBack = {});

// The number a bill the window begins takes where the window chose `number` itself (at set-up, on
// 新开票): the lowest number given back that no stored bill holds when it is lower, else `number`.
QString NumberForNewBill(data::Connection& account, const QString& templateName, const QString& column,
                         const QString& number, const GivenBack& givenBack);

}  // namespace entry
