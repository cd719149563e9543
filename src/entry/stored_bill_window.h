#pragma once
// The stored-bill window (Frm票据打印_票据查询) as bill entry sees it. The records window
// implements it; bill entry finds it among the frame's windows by its object name. Its current
// row is the stored bill that an open bill entry window shows.

#include <QString>
#include <cstdint>
#include <memory>

namespace data {
class Recordset;
}

namespace entry {

class StoredBillWindow {
 public:
  virtual ~StoredBillWindow() = default;
  virtual QString Caption() const = 0;
  // Rebuilds the rows for the window's mode and template (rows written before the call
  // included) and moves back to the row numbered MyRow.
  virtual void AddTable() = 0;
  // Asked before a reload from outside: the window's unsaved edits are saved or dropped on the
  // user's word; false when the user keeps them, and the rows are then not reloaded.
  virtual bool MayReload() { return true; }
  // The listed rows (Adodc1's recordset); its current row is the bill shown. May be null.
  virtual std::shared_ptr<data::Recordset> Records() = 0;
  // The grid: its column count, its row count and a column's header (the field's name).
  virtual int GridColumns() const = 0;
  virtual int GridRows() const = 0;
  virtual QString HeaderText(int column) const = 0;
  virtual void SetGridMode(int mode) = 0;
  // The 1-based grid row whose bill bill entry shows.
  virtual int32_t MyRow() const = 0;
  virtual void SetMyRow(int32_t row) = 0;
};

// Whether the window lists the bills of `templateName`: its stored bills, its batch rows or its
// ledger. A summary, a lookup or another template's list holds none of that template's bills.
inline bool ListsBillsOf(const StoredBillWindow& window, const QString& templateName) {
  for (const QString& mode : {QStringLiteral("票据查询"), QStringLiteral("批量套打"), QStringLiteral("票据管理")})
    if (window.Caption() == mode + QStringLiteral(" - ") + templateName) return true;
  return false;
}

// The table of the rows a bill shown from `list` lies in, without brackets. A bill shown from a batch
// list (批量套打) is one of that list's rows: overwriting it, or adding a bill beside it that the list
// then shows, writes the list's own table, where the row's ID belongs. Every other bill is a stored bill.
inline QString BillTable(const StoredBillWindow* list, const QString& templateName) {
  const bool batch = list && list->Caption().startsWith(QStringLiteral("批量套打"));
  return (batch ? QStringLiteral("批量套打_") : QStringLiteral("票据查询_")) + templateName;
}

}  // namespace entry
