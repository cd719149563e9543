#pragma once
// Frm票据打印_资料表, the data-table window: the user data tables as tabs, the selected table's
// rows in a spreadsheet grid bound to a client-side batch recordset, a category tree that filters
// the loaded rows, and the commands that edit rows and change structure. Always modal; opened
// with RowNoEdit true it is a picker whose double-click returns the row's ID in ResultDlg. The
// statements are the widget-free code of data_table_store.h; the window asks, shows and calls.

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTabBar;
class QTimer;
class QTreeWidgetItem;

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace ui {
class CommandBar;
class CommandBars;
class SpreadGrid;
class TreeView;
}  // namespace ui

namespace records {

class Frm票据打印_资料表 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_资料表(QWidget* parent = nullptr);
  ~Frm票据打印_资料表() override;

  // Set by the opener before the modal show.
  QString SelTab;
  bool RowNoEdit = false;
  // The ID of the row double-clicked in picker mode; 0 when closed otherwise.
  int32_t ResultDlg = 0;

  // The rights check of this window's command (frame::RightCommandTable): true when the current
  // user lacks its right, after the warning naming it.
  bool CommandRefused(const QString& command);
  // The grid as a report: printed at once (true) or in the modal preview.
  void DrawGrid(bool printNow);

  // Window events (the modal show runs Form_Load; the timer's first tick LoadTabs).
  void Form_Load();
  void LoadTabs();
  // False when the user chose to keep the window (Cancel at the save question).
  bool Form_Unload();
  void CommandBars_Execute(const QString& caption);
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  // The picker's double-click and the row editing double-click.
  void OnDblClick(int col, int row);
  // Opens a row for typing (a double-click, or a key typed after one click): false when the
  // window picks rows, or the right to change a stored row is denied (which says so).
  bool OpenRowForTyping(int row);
  void OnHeaderClick(int col);

  QTabBar* TabControl1() const { return tabs_; }
  ui::SpreadGrid* fpSpread1() const { return grid_; }
  ui::TreeView* TreeView1() const { return tree_; }
  ui::CommandBars* Bars() const { return bars_; }
  ui::CommandBar* Toolbar() const { return toolbar_; }
  std::shared_ptr<data::Recordset> Records() const { return records_; }
  bool DataEdited() const { return dataEdited_; }
  QString WhereStr() const { return whereStr_; }
  QString OrderStr() const { return orderStr_; }
  // The selected table, empty when there is no tab.
  QString Table() const;
  bool Marked(int col) const { return marks_.contains(col); }
  int TopRow() const { return topRow_; }
  // The timer has filled the tabs since the last Form_Load.
  bool TabsLoaded() const { return tabsLoaded_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  data::Connection& Account();
  void Reconnect();
  void BuildCommandBars();
  void SwitchTable();
  void OnTabChanged(int index);
  void FillTree(const QString& column);
  void LoadTable();
  void Bind();
  void SetupColumns();
  void SetRowHeight();
  void PlaceControls();
  void SelectTab(int index);
  void SetTabIcon(int index, bool protectedTable);
  // The save steps: commit the cell being edited, then SaveBatch; false when it failed (shown).
  bool SaveSteps();
  // The save question before an action; false when the save failed and the action must stop.
  bool SaveFirst(const QString& what);
  void OnChange(int col, int row);
  void OnColWidthChange(int col);
  void HighlightRow(int y);
  // Commands (data_table_commands_window.cpp).
  void SaveCommand();
  void CancelCommand();
  void ProtectCommand();
  void CopyRows();
  void PasteRows();
  void ToggleTree();
  void ReorderCommand();
  void FindCommand(bool replace);
  void SortCommand();
  void FilterCommand();
  void ColumnPropertiesCommand();
  void PageSetupCommand();
  // Rows, import and export (data_table_rows.cpp).
  bool NoTable();
  void AddRow();
  void DeleteRows();
  void ImportData();
  void ExportExcel();
  // Structure (data_table_structure.cpp).
  bool Structure(const std::function<void()>& operation);
  void NewTable();
  void RenameTable();
  void CopyTable();
  void DeleteTable();
  void NewColumn();
  void RenameColumn();
  void DeleteColumn();
  void AddTab(const QString& name, bool protectedTable);
  QStringList ColumnTexts(int col) const;
  // A row added since the table was loaded and not yet saved: filled in under the right to add
  // rows; every other row is changed under the right to change rows.
  bool RowIsNew(int row);

  ui::CommandBars* bars_;
  ui::CommandBar* toolbar_ = nullptr;
  QTabBar* tabs_;
  ui::SpreadGrid* grid_;
  ui::TreeView* tree_;
  QTimer* timer_;
  std::shared_ptr<data::Connection> connection_;
  std::shared_ptr<data::Recordset> records_;
  bool dataEdited_ = false;
  bool storedRowsEdited_ = false;  // a value of a stored row was changed, not only rows added
  QString whereStr_;
  QString orderStr_;
  int topRow_ = 1;
  int shownTab_ = -1;           // the tab whose table is loaded
  bool selecting_ = false;      // the window selects a tab itself (not refused in picker mode)
  QSet<int> marks_;             // marked columns (bold headers)
  int highlighted_ = 0;         // the hover row, 0 for none
  bool tabsLoaded_ = false;
  // 复制行: the rows' numbers and their values by column header as they were copied.
  QString CopyFirstRow, CopyLastRow;
  std::vector<QHash<QString, QString>> copied_;
};

// Shows the window modally as the main window and bill entry do (RowNoEdit false); `selTab`
// selects a table, none keeps SelTab of the last showing.
void OpenDataTables(const std::optional<QString>& selTab);
// The picker on `table`, centred: the chosen row's ID, 0 for none.
int32_t PickDataRow(const QString& table);
// Makes the main window, bill entry and the grid element open this window and the reorder dialog.
void RegisterDataTableWindow();

}  // namespace records
