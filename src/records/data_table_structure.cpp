// Frm票据打印_资料表: new, rename, copy and delete of tables and columns. The window asks its
// questions, then runs one operation of data_table_store.h, which changes the catalogue, the
// table and the template links in one transaction.
#include <QTabBar>

#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"

namespace records {

namespace {

// "名称"X"已存在" style quoting: the name between ASCII double quotes.
QString Quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A typed name that cannot be used is refused with the reason.
bool Refused(const QString& name) {
  // The store refuses the same names by throwing. Asking here first shows the plain reason,
  // without the text about a failed operation that Structure puts in front.
  const QString why = NameRefusal(name);
  if (why.isEmpty()) return false;
  ui::MsgBox(why, ui::vbExclamation);
  return true;
}

}  // namespace

// Runs one store operation and turns a DataError into a message. Callers change tabs, flags and
// grid only after a true result, so the window keeps matching the account set. Other exception
// types pass through.
bool Frm票据打印_资料表::Structure(const std::function<void()>& operation) {
  try {
    operation();
    return true;
  } catch (const data::DataError& error) {
    // The operation rolled back: nothing changed.
    ui::MsgBox(QStringLiteral("操作失败，数据表未作任何修改：") + error.description(), ui::vbExclamation);
    return false;
  }
}

// True means there is no table and the user has been told, so the caller just returns.
bool Frm票据打印_资料表::NoTable() {
  if (tabs_->count() > 0) return false;
  ui::MsgBox(QStringLiteral("请先建立表！"), ui::vbInformation);
  return true;
}

void Frm票据打印_资料表::NewTable() {
  // Pending edits are settled before the question, because the window moves to another table
  // afterwards.
  if (!SaveFirst(Table())) return;
  const QString name = ui::InputBox(QStringLiteral("新增表名称："));
  // An empty answer, as after a cancelled input box, ends the command without a message.
  if (name.isEmpty() || Refused(name)) return;
  if (TableNameTaken(Account(), name)) {
    ui::MsgBox(QStringLiteral("表名") + Quoted(name) + QStringLiteral("已存在，请重新命名！"), ui::vbExclamation);
    return;
  }
  // The count is taken before AddTab, so it equals the zero-based place of the new tab.
  if (!Structure([&] { CreateDataTable(Account(), name, tabs_->count()); })) return;
  AddTab(name, false);
  tabs_->setCurrentIndex(tabs_->count() - 1);
  // QTabBar makes the first tab ever added current by itself, and then setCurrentIndex changes
  // nothing and sends no signal. The comparison loads the table in that case and avoids a second
  // load when the switch has already happened.
  if (shownTab_ != tabs_->currentIndex()) SwitchTable();
  grid_->setVisible(tabs_->count() != 0);
}

void Frm票据打印_资料表::RenameTable() {
  if (tabs_->count() == 0) return;
  const QString old = Table();
  // Read from the account set and not from the tab, and ahead of the save and the question, so a
  // protected table costs the user no typing.
  if (TableProtected(Account(), old)) {
    ui::MsgBox(QStringLiteral("表") + Quoted(old) + QStringLiteral("已设置了保护,请在操作菜单中点击去掉表的保护属性后再修改！"),
               ui::vbExclamation);
    return;
  }
  if (!SaveFirst(old)) return;
  const QString name = ui::InputBox(QStringLiteral("修改表名称："), QString(), old);
  if (name.isEmpty() || name == old || Refused(name)) return;
  if (TableNameTaken(Account(), name) && name.compare(old, Qt::CaseInsensitive) != 0) {
    ui::MsgBox(QStringLiteral("表名") + Quoted(name) + QStringLiteral("已存在，请重新命名！"), ui::vbExclamation);
    return;
  }
  if (!Structure([&] { RenameDataTable(Account(), old, name); })) return;
  // Done only after the operation succeeded, so a failed rename leaves the old name on the tab.
  tabs_->setTabText(tabs_->currentIndex(), name);
  // The rows now live under the new name: reloading shows them and keeps no edit for the old table.
  dataEdited_ = false;
  LoadTable();
}

void Frm票据打印_资料表::CopyTable() {
  if (tabs_->count() == 0) return;
  const QString source = Table();
  const QString name = ui::InputBox(QStringLiteral("复制表名称："));
  if (name.isEmpty() || Refused(name)) return;
  // The copy is made by SQL from the stored table, so edits have to be saved first to be part of
  // it.
  if (!SaveFirst(source)) return;
  if (TableNameTaken(Account(), name)) {
    ui::MsgBox(QStringLiteral("表名") + Quoted(name) + QStringLiteral("已存在，请重新命名！"), ui::vbExclamation);
    return;
  }
  // Any answer but yes copies the columns without their rows.
  const bool rows = ui::MsgBox(QStringLiteral("是否复制表内数据？"), ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
  if (!Structure([&] { CopyDataTable(Account(), source, name, rows, tabs_->count()); })) return;
  // The catalogue copy takes 保护 along, so the new tab starts with the protection state of the
  // source tab, which is still current here.
  AddTab(name, tabs_->tabData(tabs_->currentIndex()).toInt() != 0);
  tabs_->setCurrentIndex(tabs_->count() - 1);
  grid_->setVisible(tabs_->count() != 0);
  ui::MsgBox(QStringLiteral("复制表成功！"), ui::vbInformation);
}

void Frm票据打印_资料表::DeleteTable() {
  if (tabs_->count() == 0) return;
  const QString name = Table();
  if (TableProtected(Account(), name)) {
    ui::MsgBox(QStringLiteral("表") + Quoted(name) + QStringLiteral("已设置了保护,请在操作菜单中点击去掉表的保护属性后再删除！"),
               ui::vbExclamation);
    return;
  }
  if (ui::MsgBox(QStringLiteral("确定删除表") + Quoted(name) + QStringLiteral("及所含数据吗？"), ui::vbInformation | ui::vbOKCancel) !=
      ui::vbOK)
    return;
  if (!Structure([&] { DropDataTable(Account(), name); })) return;
  // The pending edits belonged to the dropped table: they go with it, so no later save writes there.
  dataEdited_ = false;
  // The recordset is released and the grid detached before the tab goes, so a switch set off by
  // removeTab finds nothing of the dropped table.
  records_.reset();
  grid_->SetDataSource(nullptr);
  tabs_->removeTab(tabs_->currentIndex());
  grid_->setVisible(tabs_->count() != 0);
  if (tabs_->count() == 0) {
    // -1 stands for no table shown, so it equals no real tab index when the next table is added.
    shownTab_ = -1;
    tree_->hide();
  } else if (shownTab_ != tabs_->currentIndex() || !records_) {
    // The neighbour can take over the removed index: when tab 1 of three goes, the old tab 2
    // becomes tab 1. The index then looks unchanged, and the released recordset is what shows that
    // the table still has to be loaded.
    SwitchTable();
  }
}

void Frm票据打印_资料表::NewColumn() {
  if (NoTable()) return;
  if (!SaveFirst(Table())) return;
  const QString name = ui::InputBox(QStringLiteral("新增列名称："), QStringLiteral("新增列"));
  if (name.isEmpty() || Refused(name)) return;
  if (records_)
    for (int f = 0; f < records_->Fields().Count(); ++f) {
      const QString field = records_->Fields().Item(f).Name();
      // Jet treats names that differ only in letter case as the same column, so the comparison
      // ignores case. The ID is among the fields and is therefore refused too.
      if (field.compare(name, Qt::CaseInsensitive) == 0) {
        ui::MsgBox(QStringLiteral("列") + Quoted(field) + QStringLiteral("已存在！"), ui::vbExclamation);
        return;
      }
    }
  if (!Structure([&] { AddDataColumn(Account(), Table(), name); })) return;
  SwitchTable();
}

void Frm票据打印_资料表::RenameColumn() {
  if (NoTable()) return;
  if (!SaveFirst(Table()) || grid_->MaxCols() == 0) return;
  int col = 0;
  // The search stops at the leftmost marked column; other marks are ignored.
  for (int c = 1; c <= grid_->MaxCols() && col == 0; ++c)
    if (marks_.contains(c)) col = c;
  if (col == 0) {
    // Without a mark there is no column the user chose: renaming the last one would be a guess.
    ui::MsgBox(QStringLiteral("请先单击列标题选定要修改的列！"), ui::vbInformation);
    return;
  }
  const QString old = grid_->Text(col, 0);
  if (ColumnProtected(Account(), Table(), old)) {
    ui::MsgBox(QStringLiteral("列") + Quoted(old) + QStringLiteral("已设置了保护,请在列属性中去掉保护后再修改！"), ui::vbExclamation);
    // The mark is taken away with the refusal, so the next attempt starts from a new choice of
    // column.
    marks_.remove(col);
    grid_->SetHeaderMarks(marks_);
    return;
  }
  const QString name = ui::InputBox(QStringLiteral("修改列名称："), QStringLiteral("修改列"), old);
  // A change of letter case alone also ends here: RenameDataColumn adds the new column while the
  // old one still exists, and Jet would take both for the same name.
  if (name.isEmpty() || name.compare(old, Qt::CaseInsensitive) == 0 || Refused(name)) return;
  for (int c = 1; c <= grid_->MaxCols(); ++c) {
    if (c != col && grid_->Text(c, 0).compare(name, Qt::CaseInsensitive) == 0) {
      ui::MsgBox(QStringLiteral("列") + Quoted(grid_->Text(c, 0)) + QStringLiteral("已存在！"), ui::vbExclamation);
      return;
    }
  }
  if (!Structure([&] { RenameDataColumn(Account(), Table(), old, name); })) return;
  SwitchTable();
}

// Drops every marked column, from left to right. The grid keeps its old columns until SwitchTable
// at the end, so the marked numbers and header texts stay valid while columns disappear from the
// table.
void Frm票据打印_资料表::DeleteColumn() {
  if (NoTable()) return;
  if (!SaveFirst(Table())) return;
  for (int c = 1; c <= grid_->MaxCols(); ++c) {
    if (!marks_.contains(c)) continue;
    const QString column = grid_->Text(c, 0);
    if (ColumnProtected(Account(), Table(), column)) {
      ui::MsgBox(QStringLiteral("列") + Quoted(column) + QStringLiteral("已设置了保护,请在列属性中去掉保护后再删除！"),
                 ui::vbExclamation);
      marks_.remove(c);
      grid_->SetHeaderMarks(marks_);
      return;
    }
    if (!Structure([&] { DropDataColumn(Account(), Table(), column); })) return;
  }
  SwitchTable();
}

}  // namespace records
