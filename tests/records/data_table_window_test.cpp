// Frm票据打印_资料表 offscreen on a first account set: tables, columns and rows made through its
// commands, the duplicate warning, the category tree, renames followed by the catalogue and the
// templates, copy, reorder and delete, and the picker.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>
#include <utility>

#include "dialogs/column_props_dialog.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/import_dialog.h"
#include "dialogs/replace_dialog.h"
#include "dialogs/sort_dialog.h"
#include "elements/choice/combo_box.h"
#include "elements/grid/grid_services.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/workbook.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"
#include "records/reorder_dialog.h"
#include "support/import_wizard.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_资料表;

// Runs `act` on the modal dialog of type T once it shows (checked every 10 ms for at most 5 s); a
// dialog of another kind that shows meanwhile is closed, and so is one that `act` leaves open (a
// failed assertion returns early), so that no test waits for ever.
template <class T>
void WhenModal(std::function<void(T*)> act, int tries = 500) {
  // Arm this before the command that opens the dialog: that command blocks the test until the
  // dialog closes, and the timer fires inside the dialog's own event loop. Whatever `act` captures
  // by reference must therefore live until the command returns.
  QTimer::singleShot(10, [act, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    // The cast gives null both when no modal widget is up and when one of another type is, so both
    // cases go on to the retry below.
    if (auto* dialog = dynamic_cast<T*>(modal); dialog && dialog->isVisible()) {
      act(dialog);
      // The pointer is read again after `act`, so `act` may close the dialog but must not delete
      // it.
      if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->close();
      }
      return;
    }
    // Each look arms a fresh single shot with one try fewer, so no timer is left to stop once the
    // dialog has been handled.
    if (tries > 0) return WhenModal<T>(act, tries - 1);
    ADD_FAILURE() << "the expected dialog did not show";
    if (modal) modal->close();
  });
}

class DataTableWindowTest : public WindowTest {
 protected:
  // The base comes first, and the registration follows for the tests that reach the window without
  // constructing it themselves, through GridServices::PickRecord or a drop-down in bill entry.
  void SetUp() override {
    WindowTest::SetUp();
    records::RegisterDataTableWindow();
  }
  void TearDown() override {
    // The window goes before the base is torn down, so it does not outlive what the base provides.
    window_.reset();
    WindowTest::TearDown();
  }
  // The window shown (not yet modal) with its tabs filled, as the timer fills them.
  Frm票据打印_资料表* Show(const QString& selTab = {}, bool picker = false) {
    // A second call replaces the earlier window, which the tests that loop over cases rely on.
    // SelTab and RowNoEdit have to be set before Form_Load. The wait is an EXPECT because a
    // function that returns a value cannot use ASSERT, so on a timeout the test goes on with tabs
    // that are not filled.
    window_ = std::make_unique<Frm票据打印_资料表>();
    window_->SelTab = selTab;
    window_->RowNoEdit = picker;
    window_->Form_Load();
    window_->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->TabsLoaded(); }, 30000));
    return window_.get();
  }
  // Commands are chosen by their caption text, so a caption changed in the window has to be
  // changed in these tests too. Replies to the boxes a command shows must be queued before the
  // call.
  void Run(const QString& caption) { window_->CommandBars_Execute(caption); }
  // The data table 客户 with its column 名称, and a workbook of one customer (新一) under that name.
  QString CustomersAndTheirBook() {
    records::CreateDataTable(Db(), QStringLiteral("客户"), 0);
    records::AddDataColumn(Db(), QStringLiteral("客户"), QStringLiteral("名称"));
    ui::Workbook book;
    book.sheets.emplace_back();
    book.sheets[0].name = QStringLiteral("表1");
    // Workbook cells are addressed as row, column from 0, so the headers are in row 0. The grid is
    // addressed as column, row from 1, with its headers in row 0.
    book.sheets[0].SetText(0, 0, QStringLiteral("名称"));
    book.sheets[0].SetText(1, 0, QStringLiteral("新一"));
    const QString source = QDir(dir_.path()).filePath(QStringLiteral("客户.xlsx"));
    ui::WriteWorkbook(source, book);
    return source;
  }
  // Grid columns count from 1, so 0 means that no column bears this header. Hidden columns are
  // found as well, which the checks on a hidden 账号 depend on.
  int Col(const QString& header) {
    for (int c = 1; c <= Grid()->MaxCols(); ++c)
      if (Grid()->Text(c, 0) == header) return c;
    return 0;
  }
  ui::SpreadGrid* Grid() { return window_->fpSpread1(); }
  // Gives a cell a new value as a user would: the double-click opens the row, then the value goes
  // in through the view's model. The grid counts from 1 and the model from 0, so column 2 of row 1
  // is model index (0, 1). A failed ASSERT leaves this helper but not the test that called it.
  void Type(int row, const QString& header, const QString& text) {
    emit Grid()->DblClick(Col(header), row);  // row editing
    QAbstractItemModel* model = Grid()->View()->model();
    ASSERT_TRUE(model->flags(model->index(row - 1, Col(header) - 1)) & Qt::ItemIsEditable);
    model->setData(model->index(row - 1, Col(header) - 1), text, Qt::EditRole);
  }
  // Lists the rows the grid holds at the moment, in grid order, so a filter shortens the list and
  // a sort reorders it.
  QStringList Texts(const QString& header) {
    QStringList texts;
    for (int r = 1; r <= Grid()->MaxRows(); ++r) texts << Grid()->Text(Col(header), r);
    return texts;
  }
  // Whether find marked the cell red.
  bool Red(int col, int row) {
    // The colour is read from the model's foreground role, so no painting is needed. The indexes
    // are shifted from the grid's count from 1 to the model's count from 0.
    return Grid()->View()->model()->index(row - 1, col - 1).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
  }
  static void ClickCell(ui::FlexGrid* grid, int row, int col) {
    // An item view takes its mouse events on the viewport, and visualRect is in viewport
    // coordinates. The cell has to be laid out on screen for its centre to be a point that can be
    // clicked.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Cells().index(row, col)).center());
  }
  QStringList Tabs() {
    QStringList tabs;
    for (int i = 0; i < window_->TabControl1()->count(); ++i) tabs << window_->TabControl1()->tabText(i);
    return tabs;
  }
  // 收款单位 with 名称 (no duplicates), 账号, 开户行 and three saved rows, made in the window.
  void MakePayees(ui::ScriptedReplies& replies) {
    // The answer is queued first because the command asks for the name while it runs.
    replies.PushText(QStringLiteral("收款单位"));
    Run(QStringLiteral("新增表"));
    for (const char* column : {"名称", "账号", "开户行"}) {
      replies.PushText(QString::fromUtf8(column));
      Run(QStringLiteral("新增列"));
    }
    // 资料总表 holds one row for each column of a table, with its flags. The flag is written there
    // directly, -1 standing for true.
    Db().Execute(QStringLiteral("UPDATE 资料总表 SET 无重复=-1 WHERE 列名='名称'"));
    const char* rows[][3] = {{"甲公司", "001", "工行"}, {"乙公司", "002", "农行"}, {"丙公司", "003", "工行"}};
    // The table starts empty, so each new row lands at r + 1. The three names differ, so no
    // duplicate warning comes up to use a reply.
    for (int r = 0; r < 3; ++r) {
      Run(QStringLiteral("新增行"));
      Type(r + 1, QStringLiteral("名称"), QString::fromUtf8(rows[r][0]));
      Type(r + 1, QStringLiteral("账号"), QString::fromUtf8(rows[r][1]));
      Type(r + 1, QStringLiteral("开户行"), QString::fromUtf8(rows[r][2]));
    }
    // The save ends with a message box, which takes this reply.
    replies.Push(ui::vbOK);
    Run(QStringLiteral("保存"));
  }

  // Null until Show is called. Run, Grid, Col and Tabs all dereference it, so Show has to come
  // first in a test that uses them.
  std::unique_ptr<Frm票据打印_资料表> window_;
};

TEST_F(DataTableWindowTest, AnEmptyAccountSetShowsNoTabAndRowCommandsAskForATable) {
  Show();
  EXPECT_EQ(window_->TabControl1()->count(), 0);
  EXPECT_FALSE(Grid()->isVisible());
  ui::ScriptedReplies replies;
  // Each of these four commands shows one box, and each takes one reply.
  for (const char* caption : {"新增列", "修改列", "删除列", "新增行"}) {
    replies.Push(ui::vbOK);
    Run(QString::fromUtf8(caption));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请先建立表！")) << caption;
  }
  // No replies are queued for these six, because without a table they are to do nothing and ask
  // nothing.
  for (const char* caption : {"修改表", "复制表", "删除表", "保存", "排序", "文件(&F)"}) Run(QString::fromUtf8(caption));
  // Four requests in all: one from each caption of the first loop and none from the second. A
  // caption added to the first loop raises this number.
  EXPECT_EQ(replies.Requests().size(), 4);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(DataTableWindowTest, TheMainRoadOfATable) {
  // The link is written before the table exists, so that the renames further down have a template
  // entry that must follow them.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 关联表名='收款单位',关联列名='名称' WHERE 控件名称='收款人'"));
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  EXPECT_EQ(Tabs(), QStringList({"收款单位"}));
  EXPECT_FALSE(window_->DataEdited());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位]")), QStringLiteral("3"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 表排序 FROM 资料总表 WHERE 表名='收款单位' AND 列名='ID'")), QStringLiteral("0"));
  // ID takes grid column 1 but is hidden, so the first visible column is 2. That is why the
  // double-clicks in other tests name column 2.
  EXPECT_TRUE(Grid()->ColHidden(1));  // ID

  // A duplicate above the edited row is warned with its row number; the value stays.
  Run(QStringLiteral("新增行"));
  replies.Push(ui::vbOK);
  // 乙公司 was saved as the second of the three rows, so the warning for row 4 names row 2.
  Type(4, QStringLiteral("名称"), QStringLiteral("乙公司"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("列【名称】已设置了无重复,【乙公司】内容已在第2行存在！"));
  EXPECT_TRUE(window_->DataEdited());
  Run(QStringLiteral("取消"));  // the edit is dropped without a question
  // Row 4 was never saved, so reloading the stored rows brings the count back to 3.
  EXPECT_EQ(Grid()->MaxRows(), 3);
  EXPECT_FALSE(window_->DataEdited());

  // Categorised by 开户行: the tree lists the values and a value node filters the loaded rows.
  Db().Execute(QStringLiteral("UPDATE 资料总表 SET 分类=-1 WHERE 列名='开户行'"));
  // The flag was changed behind the window's back by SQL. 取消 reloads the table, and only then does
  // the tree appear.
  Run(QStringLiteral("取消"));
  ASSERT_FALSE(window_->TreeView1()->isHidden());
  // A value node's key is "R" followed by the value, and the root's key is "Parent". 工行 belongs to
  // the first and third payees, so two rows are expected, and the root brings back all three.
  QTreeWidgetItem* node = window_->TreeView1()->Node(QStringLiteral("R工行"));
  ASSERT_TRUE(node);
  window_->TreeView1_NodeClick(node);
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"甲公司", "丙公司"}));
  window_->TreeView1_NodeClick(window_->TreeView1()->Node(QStringLiteral("Parent")));
  EXPECT_EQ(Grid()->MaxRows(), 3);

  // Renaming the table and a marked column: the catalogue, the table and the cheque's link follow.
  replies.PushText(QStringLiteral("往来单位"));
  Run(QStringLiteral("修改表"));
  EXPECT_EQ(Tabs(), QStringList({"往来单位"}));
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"甲公司", "乙公司", "丙公司"}));
  // 修改列 works on the column marked by a click on its header, so the mark has to be set before the
  // command runs.
  window_->OnHeaderClick(Col(QStringLiteral("名称")));
  EXPECT_TRUE(Grid()->HeaderMarked(Col(QStringLiteral("名称"))));
  replies.PushText(QStringLiteral("单位名称"));
  Run(QStringLiteral("修改列"));
  EXPECT_EQ(Texts(QStringLiteral("单位名称")), QStringList({"甲公司", "乙公司", "丙公司"}));
  // Both halves of the link are joined into one value, so a single read shows that the table
  // rename and the column rename each reached the template.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联表名 & '/' & 关联列名 FROM 模板明细表 WHERE 控件名称='收款人'")),
            QStringLiteral("往来单位/单位名称"));
  // Four catalogue rows: ID and the three columns. More would mean that a rename added entries
  // instead of changing them.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 资料总表 WHERE 表名='往来单位'")), QStringLiteral("4"));

  // Copy with rows, reorder the tabs, delete.
  replies.PushText(QStringLiteral("副本"));
  // The replies are used in the order queued: the text names the copy, Yes takes the rows along,
  // and OK closes the success message.
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  Run(QStringLiteral("复制表"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("复制表成功！"));
  EXPECT_EQ(Tabs(), QStringList({"往来单位", "副本"}));
  // The copy becomes the current table, so the row count below is that of 副本.
  EXPECT_EQ(window_->Table(), QStringLiteral("副本"));
  EXPECT_EQ(Grid()->MaxRows(), 3);

  WhenModal<records::Frm票据打印_重排票夹>([](records::Frm票据打印_重排票夹* dialog) {
    // List rows count from 0, so row 1 is 副本, and one move up puts it before 往来单位.
    dialog->ListBox1->setCurrentRow(1);
    dialog->MoveUp();
    dialog->BtnOK->click();
  });
  Run(QStringLiteral("重排表"));
  EXPECT_EQ(Tabs(), QStringList({"副本", "往来单位"}));
  // The window stays on the table and not on the tab position: 副本 was at index 1 and is now at
  // index 0.
  EXPECT_EQ(window_->Table(), QStringLiteral("副本"));

  replies.Push(ui::vbOK);
  Run(QStringLiteral("删除表"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除表\"副本\"及所含数据吗？"));
  EXPECT_EQ(Tabs(), QStringList({"往来单位"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 资料总表 WHERE 表名='副本'")), QStringLiteral("0"));
  EXPECT_TRUE(replies.Failures().isEmpty());
  // With no failures and nothing remaining, every box shown had its reply and every queued reply
  // was used.
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST_F(DataTableWindowTest, RenameColumnWithoutAMarkAsksForOne) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  replies.Push(ui::vbOK);
  Run(QStringLiteral("修改列"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请先单击列标题选定要修改的列！"));
  // 开户行 is the last column MakePayees adds. Finding it still in the catalogue shows that the
  // refused command did not rename it.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 资料总表 WHERE 列名='开户行'")), QStringLiteral("1"));
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST_F(DataTableWindowTest, DeletingATableDropsItsPendingEdits) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  replies.PushText(QStringLiteral("乙表"));
  Run(QStringLiteral("新增表"));
  // Index 0 is 收款单位, the older table, so the edit is made in the table that is then deleted and
  // not in 乙表.
  window_->TabControl1()->setCurrentIndex(0);
  Type(1, QStringLiteral("名称"), QStringLiteral("改过"));
  ASSERT_TRUE(window_->DataEdited());
  // This answers the confirmation of the delete. It is the last reply queued, so a question about
  // saving would be recorded as a failure.
  replies.Push(ui::vbOK);
  Run(QStringLiteral("删除表"));
  // No question about saving into the dropped table, now or when closing.
  EXPECT_FALSE(window_->DataEdited());
  EXPECT_EQ(Tabs(), QStringList({"乙表"}));
  // True means that the window may close. Edits still pending for the dropped table would make it
  // ask first.
  EXPECT_TRUE(window_->Form_Unload());
  EXPECT_EQ(replies.Remaining(), 0);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(DataTableWindowTest, PastedRowsCarryTheValuesAsTheyWereCopied) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  // Columns of -1 select whole rows, here rows 1 to 2.
  Grid()->SetSelection(-1, 1, -1, 2);
  Run(QStringLiteral("复制行"));
  EXPECT_TRUE(window_->Toolbar()->Control(13)->Enabled());
  Type(1, QStringLiteral("名称"), QStringLiteral("后改"));  // an edit after the copy
  Grid()->SetSelection(-1, 3, -1, 3);
  // Two copied rows are pasted from row 3 of a three-row table: the first replaces 丙公司 and the
  // second is added as row 4. Row 3 shows 甲公司 although row 1 now reads 后改, so the paste takes the
  // values held since the copy and does not read the source rows again.
  Run(QStringLiteral("粘贴行"));
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"后改", "乙公司", "甲公司", "乙公司"}));
  EXPECT_EQ(Texts(QStringLiteral("账号")), QStringList({"001", "002", "001", "002"}));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("保存"));
  // One match: row 1 was saved as 后改, so the pasted row 3 is the only 甲公司 left.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位] WHERE 名称='甲公司'")), QStringLiteral("1"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位]")), QStringLiteral("4"));
}

// The right to change rows holds on every road to a changed stored row: the double-click that
// opens a row for typing, 替换, 粘贴行 over stored rows, and 保存 of values typed while the right
// was held and withdrawn since. A row added under the right to add rows is filled in without it.
// The clerk 赵六 holds every other right; each row is a road, the messages the clerk meets on it
// and the names stored afterwards.
TEST_F(DataTableWindowTest, TheRightToChangeRowsHoldsOnEveryRoad) {
  const QString refused = QStringLiteral("用户\"赵六\"没有\"修改行\"权限！");
  const struct {
    const char* why;
    QStringList withheld;
    std::function<void()> road;
    QStringList shown;
    QString names;
  } cases[] = {
      {"without the right the double-click leaves a stored row closed to typing", {"资料表_修改行"},
       [this] {
         // The signal is emitted directly because Type would fail its own assertion on a cell that
         // stays closed to editing.
         emit Grid()->DblClick(Col(QStringLiteral("名称")), 1);
         QAbstractItemModel* model = Grid()->View()->model();
         EXPECT_FALSE(model->flags(model->index(0, Col(QStringLiteral("名称")) - 1)) & Qt::ItemIsEditable);
       },
       {refused}, "甲公司,乙公司,丙公司"},
      {"without the right 替换 is refused before its dialog", {"资料表_修改行"}, [this] { Run(QStringLiteral("替换")); },
       {refused}, "甲公司,乙公司,丙公司"},
      {"without the right rows are not pasted over stored rows", {"资料表_修改行"},
       [this] {
         // Copying row 1 gives no message, so the single refusal expected comes from pasting over
         // row 2.
         Grid()->SetSelection(-1, 1, -1, 1);
         Run(QStringLiteral("复制行"));
         Grid()->SetSelection(-1, 2, -1, 2);
         Run(QStringLiteral("粘贴行"));
         EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"甲公司", "乙公司", "丙公司"}));
       },
       {refused}, "甲公司,乙公司,丙公司"},
      {"without the right to change, a row added under the right to add is filled in and saved", {"资料表_修改行"},
       [this] {
         // The new row is the fourth. Typing into it and saving it give no refusal, although the
         // right to change stored rows is withheld.
         Run(QStringLiteral("新增行"));
         Type(4, QStringLiteral("名称"), QStringLiteral("丁公司"));
         Run(QStringLiteral("保存"));
       },
       {"保存成功！"}, "甲公司,乙公司,丙公司,丁公司"},
      {"a value typed while the right was held is not saved once it is withdrawn", {},
       [this] {
         Type(1, QStringLiteral("名称"), QStringLiteral("戊公司"));
         // The right is taken away in the database while the window is open and holds the typed
         // value, so this road passes only if 保存 looks the right up again.
         Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 资料表_修改行=False WHERE 用户名称='赵六'"));
         Run(QStringLiteral("保存"));
         EXPECT_TRUE(window_->DataEdited()) << "the typed value stays with the window";
       },
       {refused}, "甲公司,乙公司,丙公司"},
      {"with the right a stored row typed is saved", {},
       [this] {
         Type(1, QStringLiteral("名称"), QStringLiteral("戊公司"));
         Run(QStringLiteral("保存"));
       },
       {"保存成功！"}, "戊公司,乙公司,丙公司"},
      {"保存 with nothing typed says there is nothing to store, never 保存成功", {}, [this] { Run(QStringLiteral("保存")); },
       {"没有需要保存的修改！"}, "甲公司,乙公司,丙公司"},
  };
  Show();
  {
    // The payees are made before any clerk logs in, so no withheld right gets in the way. The
    // inner scope ends these replies before the loop sets up its own.
    ui::ScriptedReplies replies;
    MakePayees(replies);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case logs in anew with its own list of withheld rights. The case after the withdrawal
    // needs 修改行 again, so the login must also give back what an earlier road took away.
    LogInClerk(QStringLiteral("赵六"), c.withheld);
    ui::ScriptedReplies replies;
    // One OK for each message expected. The comparison below covers the texts, their order and
    // their number, so an extra or missing box fails the case.
    for (qsizetype i = 0; i < c.shown.size(); ++i) replies.Push(ui::vbOK);
    c.road();
    QStringList shown;
    for (const auto& request : replies.Requests()) shown << request.prompt;
    EXPECT_EQ(shown, c.shown);
    QStringList names;
    for (auto rows = Db().Execute(QStringLiteral("SELECT 名称 FROM [资料表_收款单位] ORDER BY ID")); !rows->Eof(); rows->MoveNext())
      names << rows->Fields().Item(0).Value().toString();
    EXPECT_EQ(names.join(QLatin1Char(',')), c.names);
    // The next road starts from the stored rows: 丁公司 goes, 戊公司 is 甲公司 again.
    Run(QStringLiteral("取消"));
    Db().Execute(QStringLiteral("DELETE FROM [资料表_收款单位] WHERE 名称='丁公司'"));
    Db().Execute(QStringLiteral("UPDATE [资料表_收款单位] SET 名称='甲公司' WHERE 名称='戊公司'"));
    Run(QStringLiteral("取消"));
  }
}

TEST_F(DataTableWindowTest, ProtectionRefusesStructureChanges) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  Run(QStringLiteral("保护"));
  // The tab's data shows the protection: 303 while it is on, 0 once it is off.
  EXPECT_EQ(window_->TabControl1()->tabData(0).toInt(), 303);
  // Protection is kept for each column, so all four catalogue rows of the table carry it, ID among
  // them.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 资料总表 WHERE 表名='收款单位' AND 保护<>0")), QStringLiteral("4"));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("删除表"));
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("表\"收款单位\"已设置了保护,请在操作菜单中点击去掉表的保护属性后再删除！"));
  window_->OnHeaderClick(Col(QStringLiteral("账号")));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("删除列"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("列\"账号\"已设置了保护,请在列属性中去掉保护后再删除！"));
  // The refused delete also takes the mark off the column, so a second 删除列 would not act on it by
  // accident.
  EXPECT_FALSE(window_->Marked(Col(QStringLiteral("账号"))));
  // The same command switches protection off when it is on, and the flag goes from all the rows
  // again.
  Run(QStringLiteral("保护"));
  EXPECT_EQ(window_->TabControl1()->tabData(0).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 资料总表 WHERE 保护<>0")), QStringLiteral("0"));
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST_F(DataTableWindowTest, ThePickerReturnsWideIdsAndStaysOnItsTable) {
  records::CreateDataTable(Db(), QStringLiteral("甲"), 0);
  records::CreateDataTable(Db(), QStringLiteral("乙"), 1);
  records::AddDataColumn(Db(), QStringLiteral("乙"), QStringLiteral("名称"));
  // 40000 is above 32767, the largest signed 16-bit number, so an ID squeezed into 16 bits on its
  // way back would come out wrong.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_乙] (ID,名称) VALUES (40000,'远')"));
  Show(QStringLiteral("乙"), true);
  EXPECT_EQ(window_->Table(), QStringLiteral("乙"));
  EXPECT_FALSE(window_->Toolbar()->Control(1)->Enabled());  // 保存 is an editor's
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // The box comes up inside this call, so its reply is already queued. The window then has to be
  // back on 乙.
  window_->TabControl1()->setCurrentIndex(0);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("选择数据不能处理其他表！"));
  EXPECT_EQ(window_->Table(), QStringLiteral("乙"));
  // The arguments are column, then row. In the picker a double-click chooses the row: its ID goes
  // to ResultDlg and the window hides, but the object stays alive for the checks.
  emit Grid()->DblClick(2, 1);
  EXPECT_EQ(window_->ResultDlg, 40000);
  EXPECT_FALSE(window_->isVisible());

  // Through the grid element's service, closed without a choice: 0.
  WhenModal<Frm票据打印_资料表>([](Frm票据打印_资料表* picker) { picker->close(); });
  EXPECT_EQ(elements::GridServices::PickRecord(QStringLiteral("乙")), 0);
}

TEST_F(DataTableWindowTest, ACategoryValueWithAQuoteFiltersItsRows) {
  records::CreateDataTable(Db(), QStringLiteral("客户"), 0);
  for (const char* column : {"名称", "城市"}) records::AddDataColumn(Db(), QStringLiteral("客户"), QString::fromUtf8(column));
  // The flag and the rows are in place before Show, so the first load builds the tree and no 取消 is
  // needed.
  Db().Execute(QStringLiteral("UPDATE 资料总表 SET 分类=-1 WHERE 列名='城市'"));
  // The doubled quote is SQL's way to write one quote, so the stored value is O'Fallon and the
  // node's key carries a single quote. The filter has to treat that quote as part of the value and
  // not as the end of a string.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称,城市) VALUES ('甲','O''Fallon')"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称,城市) VALUES ('乙','北京')"));
  Show();
  QTreeWidgetItem* node = window_->TreeView1()->Node(QStringLiteral("RO'Fallon"));
  ASSERT_TRUE(node);
  window_->TreeView1_NodeClick(node);
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"甲"}));
}

// 覆盖导入 of a data table deletes its rows: it needs 资料表_删除行 (a user with 资料表_导入 alone is
// refused before anything changes), and asks how many rows go, with 否 keeping them.
TEST_F(DataTableWindowTest, OverwriteImportNeedsTheRightToDeleteRowsAndAsksFirst) {
  struct Case {
    const char* what;
    bool mayDelete;
    int answer;
    QString box;
    QStringList names;  // after 保存
  };
  const QStringList kept{"旧甲", "旧乙"};
  const Case cases[] = {
      {"without the right to delete rows", false, ui::vbOK, QStringLiteral("用户\"系统管理员\"没有\"删除行\"权限！"), kept},
      {"with it, 否", true, ui::vbNo, QStringLiteral("覆盖导入将删除现有的2行数据，是否继续？"), kept},
      {"with it, 是", true, ui::vbYes, QStringLiteral("覆盖导入将删除现有的2行数据，是否继续？"), {"新一"}},
  };
  // The workbook is made once and only read by the cases. The rows and the right are set again for
  // each case.
  const QString source = CustomersAndTheirBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db().Execute(QStringLiteral("DELETE FROM [资料表_客户]"));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称) VALUES ('旧甲')"));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称) VALUES ('旧乙')"));
    Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 资料表_删除行=%1 WHERE 用户名称='系统管理员'")
                     .arg(c.mayDelete ? QStringLiteral("True") : QStringLiteral("False")));
    Show();
    ui::ScriptedReplies replies;
    // The wizard's browse button takes this path instead of opening a file dialog.
    replies.PushFile(source);
    QString box;
    WhenModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入* wizard) {
      QTest::mouseClick(wizard->btnEditBuddy, Qt::LeftButton);
      wizard->CheckBox1->click();
      // The first Next leads to the matching of columns, the second past the choice of import
      // kind, and the third starts the import.
      QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);
      QTest::mouseClick(wizard->BtnMatch, Qt::LeftButton);
      wizard->RadioButton1[0]->click();  // 覆盖导入
      // The answer is queued before the last two clicks because the box opens inside one of them.
      replies.Push(c.answer);
      QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);
      QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);
      // The text is read while the wizard is still open, before the later save puts its own box
      // last.
      box = replies.LastRequest().prompt;
      wizard->close();
    });
    Run(QStringLiteral("导入"));
    EXPECT_EQ(box, c.box);
    // One reply is enough in every case: the save shows a single box whether there is something to
    // store or not.
    replies.Push(ui::vbOK);
    Run(QStringLiteral("保存"));
    QStringList names;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 名称 FROM [资料表_客户] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      names << rs->Fields().Item(0).Value().toString();
    EXPECT_EQ(names, c.names);
    // The window is closed before the next case deletes and inserts rows under it.
    window_->close();
  }
}

// The right to import is asked again as the import starts: taken away while the wizard is open,
// 开始导入 gives the rights warning and adds no row, so the next 保存 stores none.
TEST_F(DataTableWindowTest, ARightToImportTakenAwayWhileTheWizardIsOpenAddsNoRow) {
  const QString source = CustomersAndTheirBook();
  Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (名称) VALUES ('旧甲')"));
  Show();
  ui::ScriptedReplies replies;
  QString box;
  WhenModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入* wizard) {
    // No file reply is queued here, since the helper is given the path and brings the wizard to
    // matched columns.
    test_support::MatchByName(*wizard, source);
    QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);
    // The wizard has already passed its earlier steps with the right in place, so only a check
    // made at the start of the import can refuse.
    Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 资料表_导入=False WHERE 用户名称='系统管理员'"));
    replies.Push(ui::vbOK);
    QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);  // 开始导入
    box = replies.LastRequest().prompt;
    wizard->close();
  });
  Run(QStringLiteral("导入"));
  EXPECT_EQ(box, QStringLiteral("用户\"系统管理员\"没有\"导入\"权限！"));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("保存"));
  // The count is 1, the row inserted before the window opened. An import that had gone through
  // would have added 新一.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_客户]")), QStringLiteral("1"));
}

TEST_F(DataTableWindowTest, FiveHundredRowsImportedFromXlsxExportAsTheSameXls) {
  records::CreateDataTable(Db(), QStringLiteral("收款单位"), 0);
  for (const char* column : {"名称", "账号"}) records::AddDataColumn(Db(), QStringLiteral("收款单位"), QString::fromUtf8(column));
  ui::Workbook book;
  book.sheets.emplace_back();
  book.sheets[0].name = QStringLiteral("表1");
  book.sheets[0].SetText(0, 0, QStringLiteral("名称"));
  book.sheets[0].SetText(0, 1, QStringLiteral("账号"));
  for (int r = 1; r <= 500; ++r) {
    book.sheets[0].SetText(r, 0, QStringLiteral("单位%1").arg(r));
    // The number is padded with zeros to six digits, so row 377 gives 6222000377, the value looked
    // up after the save.
    book.sheets[0].SetText(r, 1, QStringLiteral("6222%1").arg(r, 6, 10, QLatin1Char('0')));
  }
  const QString source = QDir(dir_.path()).filePath(QStringLiteral("单位.xlsx"));
  ui::WriteWorkbook(source, book);
  Show();
  ui::ScriptedReplies replies;
  replies.PushFile(source);
  WhenModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入* wizard) {
    EXPECT_EQ(wizard->fpSpread2->MaxRows(), 2);  // the shown columns, not ID
    QTest::mouseClick(wizard->btnEditBuddy, Qt::LeftButton);
    wizard->CheckBox1->click();  // the first row holds the headers
    // Four clicks on Next, with the matching done before the second. The third starts the import
    // and the fourth ends the wizard. Nothing here closes it, so WhenModal reports a failure if it
    // stays open.
    for (int step = 0; step < 4; ++step) {
      if (step == 1) QTest::mouseClick(wizard->BtnMatch, Qt::LeftButton);
      QTest::mouseClick(wizard->BtnNextStep, Qt::LeftButton);
    }
  });
  Run(QStringLiteral("导入"));
  // The import fills the grid and marks it as edited. The rows reach the database with 保存.
  EXPECT_TRUE(window_->DataEdited());
  EXPECT_EQ(Grid()->MaxRows(), 500);
  replies.Push(ui::vbOK);
  Run(QStringLiteral("保存"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位]")), QStringLiteral("500"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 账号 FROM [资料表_收款单位] WHERE 名称='单位377'")), QStringLiteral("6222000377"));

  const QString target = QDir(dir_.path()).filePath(QStringLiteral("导出.xls"));
  replies.PushFile(target);
  replies.Push(ui::vbOK);
  Run(QStringLiteral("导出"));
  EXPECT_TRUE(replies.LastRequest().prompt.endsWith(QStringLiteral("成功！")));
  const ui::Workbook back = ui::ReadWorkbook(target);
  ASSERT_EQ(back.sheets.size(), 1u);
  const ui::WorkbookSheet& sheet = back.sheets[0];
  // One header row and 500 data rows. The two columns checked next show that the hidden ID is not
  // exported.
  ASSERT_EQ(sheet.RowCount(), 501);
  ASSERT_EQ(sheet.ColCount(), 2);
  for (int r = 0; r <= 500; ++r)
    for (int c = 0; c < 2; ++c) ASSERT_EQ(sheet.Text(r, c), book.sheets[0].Text(r, c)) << r << "," << c;
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(DataTableWindowTest, EachTableKeepsItsOwnPageSettings) {
  records::CreateDataTable(Db(), QStringLiteral("甲"), 0);
  records::CreateDataTable(Db(), QStringLiteral("乙"), 1);
  Show();
  ui::ScriptedReplies replies;
  // Each 页面设置 takes one page setup reply, so a second is queued after the change of tab.
  replies.PushPageSetup();
  Run(QStringLiteral("页面设置"));
  window_->TabControl1()->setCurrentIndex(1);
  replies.PushPageSetup();
  Run(QStringLiteral("页面设置"));
  // Settings are stored under "资料表 - " and the table's name. One shared entry would give a count
  // of 1.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 页面设置 WHERE 所属窗体 IN ('资料表 - 甲','资料表 - 乙')")), QStringLiteral("2"));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(DataTableWindowTest, ALinkedDropDownInBillEntryPicksARow) {
  records::CreateDataTable(Db(), QStringLiteral("收款单位"), 0);
  for (const char* column : {"名称", "账号", "开户行"}) records::AddDataColumn(Db(), QStringLiteral("收款单位"), QString::fromUtf8(column));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号,开户行) VALUES ('甲公司','001','工行')"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号,开户行) VALUES ('乙公司','002','农行')"));
  // The cheque's payee becomes a drop-down of 收款单位.名称; a new text box 账号 joins its group.
  Db().Execute(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  // Each string fills four values in the middle of the insert: control name, control type, MT1 and
  // linked column. Both rows get the same linked table and the group A, so a row picked for 收款人
  // also fills 账号.
  for (const char* row : {"'收款人','下拉框','0','名称'", "'账号','编辑框',NULL,'账号'"})
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,关联列名,关联表名,分组) "
                                "VALUES ('银行支票',%1,'收款单位','A')")
                     .arg(QString::fromUtf8(row)));
  ui::ScriptedReplies replies;  // any message would be a failure, never a wait
  entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_TRUE(bill);
  ASSERT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QLatin1Char('\n')).toStdString();
  auto* payee = dynamic_cast<automation::Object*>(bill->Control(QStringLiteral("收款人_Name")));
  auto* account = dynamic_cast<automation::Object*>(bill->Control(QStringLiteral("账号_Name")));
  ASSERT_TRUE(payee && account);
  QString shown;
  WhenModal<Frm票据打印_资料表>([&](Frm票据打印_资料表* picker) {
    // This picker is opened by the drop-down and not by Show, so the wait for its tabs has to be
    // made here, inside its modal loop.
    EXPECT_TRUE(QTest::qWaitFor([picker] { return picker->TabsLoaded(); }, 30000));  // the window's timer fills the tabs
    shown = picker->Table();
    // Column 2 is 名称, since ID is column 1, and row 2 is 乙公司 with account 002.
    emit picker->fpSpread1()->DblClick(2, 2);
  });
  // The call returns once the picker has closed, so `shown` and both values can be checked
  // straight after it.
  payee->RaiseEvent(QStringLiteral("DropDownPicClick"));
  EXPECT_EQ(shown, QStringLiteral("收款单位"));
  EXPECT_EQ(payee->Get(QStringLiteral("Value")).toString(), QStringLiteral("乙公司"));
  EXPECT_EQ(account->Get(QStringLiteral("Value")).toString(), QStringLiteral("002"));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// Find marks the matching cells red; replace writes into the rows, which the save stores.
TEST_F(DataTableWindowTest, FindAndReplaceRunThroughTheGridDialog) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);
  const int bank = Col(QStringLiteral("开户行"));
  WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
    // 查找 and 替换 share one dialog. For 查找 the replacement box is hidden and the same button marks
    // all the matches.
    EXPECT_FALSE(dialog->ReplaceText->isVisible());
    dialog->FindText->insert(QStringLiteral("工"));
    QTest::mouseClick(dialog->BtnAllReplace, Qt::LeftButton);
  });
  Run(QStringLiteral("查找"));
  QList<bool> red;
  for (int r = 1; r <= 3; ++r) red << Red(bank, r);
  // Part of a cell is enough for a match: 工 is found in 工行 in rows 1 and 3, and 农行 in row 2 stays
  // unmarked.
  EXPECT_EQ(red, QList<bool>({true, false, true}));
  EXPECT_FALSE(Red(Col(QStringLiteral("名称")), 1));

  WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
    dialog->FindText->insert(QStringLiteral("工行"));
    dialog->ReplaceText->insert(QStringLiteral("工商银行"));
    QTest::mouseClick(dialog->BtnAllReplace, Qt::LeftButton);
  });
  Run(QStringLiteral("替换"));
  EXPECT_EQ(Texts(QStringLiteral("开户行")), QStringList({"工商银行", "农行", "工商银行"}));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("保存"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位] WHERE 开户行='工商银行'")), QStringLiteral("2"));

  // Column-wise: every row of the chosen column takes the new text.
  WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
    // This check box switches to replacing by column, so no search text is entered and the column
    // is chosen by name.
    dialog->CheckBox2->click();
    dialog->ComboBox1->setCurrentText(QStringLiteral("账号"));
    dialog->ReplaceText->insert(QStringLiteral("待补"));
    QTest::mouseClick(dialog->BtnAllReplace, Qt::LeftButton);
  });
  Run(QStringLiteral("替换"));
  replies.Push(ui::vbOK);
  Run(QStringLiteral("保存"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [资料表_收款单位] WHERE 账号='待补'")), QStringLiteral("3"));
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"甲公司", "乙公司", "丙公司"}));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// Sort, filter and column properties each store what the dialog chose and reload the grid by it.
TEST_F(DataTableWindowTest, SortFilterAndColumnPropertiesReloadTheGrid) {
  Show();
  ui::ScriptedReplies replies;
  MakePayees(replies);

  WhenModal<dialogs::Frm公共_排序>([](dialogs::Frm公共_排序* dialog) {
    // A failed assertion leaves only this function. WhenModal then closes the dialog, and the test
    // goes on after the command.
    ASSERT_EQ(dialog->MSHFlexGrid1->Rows(), 3);  // the shown columns, not ID
    EXPECT_EQ(dialog->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("账号"));
    // The buttons follow the grid that holds the focus, which comes only once the dialog is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    ClickCell(dialog->MSHFlexGrid1, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->BtnAdd->isEnabled(); }, 30000));
    QTest::mouseClick(dialog->BtnAdd, Qt::LeftButton);
    // A click on the second column of the chosen row brings up the drop-down for its direction.
    ClickCell(dialog->MSHFlexGrid2, 0, 1);
    ASSERT_TRUE(dialog->SComboBox1->isVisible());
    dialog->SComboBox1->SetListIndex(1);  // ↓降
    QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  });
  Run(QStringLiteral("排序"));
  EXPECT_EQ(window_->OrderStr(), QStringLiteral(" ORDER BY [账号] DESC"));
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"丙公司", "乙公司", "甲公司"}));

  WhenModal<dialogs::Frm公共_过滤>([](dialogs::Frm公共_过滤* dialog) {
    for (auto [box, index] : {std::pair{dialog->Combo2[0], 2}, std::pair{dialog->Combo3[0], 0}}) {
      box->OpenCombo();
      box->SetListIndex(int16_t(index));  // 开户行 =
      box->OpenCombo();
    }
    dialog->Combo4[0]->SetValue(QStringLiteral("工行"));
    QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  });
  Run(QStringLiteral("过滤"));
  // The filter keeps the two 工行 rows, and the descending sort still holds, so 丙公司 (003) comes
  // before 甲公司 (001).
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"丙公司", "甲公司"}));

  // 账号 hidden and 开户行 moved before it; the filter stays until the tab is chosen again.
  WhenModal<dialogs::Frm公共_列属性>([](dialogs::Frm公共_列属性* dialog) {
    ui::FlexGrid* grid = dialog->MSHFlexGrid1;
    ASSERT_EQ(grid->TextMatrix(2, 1), QStringLiteral("账号"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Row 2 is 账号 and column 4 its 显示 setting, so the double-click turns a shown column into a
    // hidden one.
    dialog->CellDoubleClicked(2, 4);  // 显示
    // Row 3 is 开户行. Moving it up by one puts it before 账号.
    ClickCell(grid, 3, 1);
    QTest::mouseClick(dialog->BtnUp, Qt::LeftButton);
    QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  });
  Run(QStringLiteral("列属性"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 显示 FROM 资料总表 WHERE 表名='收款单位' AND 列名='账号'")), QStringLiteral("False"));
  EXPECT_TRUE(Grid()->ColHidden(Col(QStringLiteral("账号"))));
  EXPECT_LT(Col(QStringLiteral("开户行")), Col(QStringLiteral("账号")));
  EXPECT_EQ(Texts(QStringLiteral("名称")), QStringList({"丙公司", "甲公司"}));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

}  // namespace
}  // namespace records_test
