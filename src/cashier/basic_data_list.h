#pragma once
// One of the cashier's lookup lists (凭证字 or 结算方式) as the basic data editor works on it: the
// items in their stored order, each tied to its row of a batch recordset. Adding, renaming,
// deleting and moving change the list and the batch together; nothing reaches the table before
// Save, which writes the whole batch at once.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/automation/variant.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace cashier {

class BasicDataList {
 public:
  // Reads "SELECT * FROM table ORDER BY 排序". The table name is quoted as a name.
  BasicDataList(std::shared_ptr<data::Connection> connection, const QString& table);

  const QStringList& Items() const { return items_; }
  int Count() const { return int(items_.size()); }

  // Appends an item at the end (排序 = its position) and returns that position; -1 for an
  // empty text, which adds nothing.
  int Add(const QString& text);
  // Renames the item at `position`; an empty or unchanged text changes nothing.
  void Rename(int position, const QString& text);
  void Remove(int position);
  // Moves the item at `position` one place up (-1) or down (+1), renumbers every item's 排序 by
  // its place in the list, and returns the item's new position.
  int Move(int position, int step);

  // Writes every pending change (data::DataError when it cannot).
  void Save();

 private:
  void MoveTo(int position);

  std::shared_ptr<data::Recordset> records_;
  QStringList items_;
  std::vector<automation::Variant> bookmarks_;  // the batch row of each item
};

}  // namespace cashier
