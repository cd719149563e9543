// The stored-bill window offscreen on a first account set: bills saved in bill entry are
// listed with the template's layout, sorted, restricted by the tree, opened by a double-click,
// edited, saved, deleted and recomputed by the formula.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/automation/byte_array.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using automation::Variant;
using records::Frm票据打印_票据查询;

// Fixture for the stored-bill window. Its helpers prepare the template 银行支票 and its two tables
// through SQL or through bill entry itself. Changes are made in the window and then read back from
// the table, so a value that reached only the grid is not taken for a saved one.
class StoredBillWindowTest : public WindowTest {
 protected:
  // Gives four elements a position, a width and the display flag, and the template one frozen
  // column and a row height of 24. The tests call it before the window opens and rely on these
  // numbers: a width of 120 is expected back as 1800 and the height 24 as 360, 15 grid units to
  // one stored unit.
  void Layout() {
    const QString t = QStringLiteral("票据模板名称='银行支票'");
    const auto order = [&](const char* name, int position, int width) {
      Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=%1, 列宽=%2, 显示=-1 WHERE %3 AND 控件名称='%4'")
                       .arg(position).arg(width).arg(t, QString::fromUtf8(name)));
    };
    order("金额", 1, 90);
    order("收款人", 2, 120);
    order("出票日期", 3, 100);
    order("大写金额", 4, 100);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 冻结列=1, 行高=24 WHERE ") + t);
  }
  // The window `title` of the laid-out cheque, whose template computes `formula`, after `insert`:
  // its column 大写金额 is computed, so it is locked and shaded. Gives the window.
  Frm票据打印_票据查询* OpenComputedWords(const QString& title, const QString& formula, const QString& insert) {
    Layout();
    // The formula is placed between single quotes in the SQL text, so it must not contain one
    // itself.
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='%1' WHERE 票据模板名称='银行支票'").arg(formula));
    Db().Execute(insert);
    Frm票据打印_票据查询* window = OpenWindow(title);
    // The grid counts columns and rows from 1 and its model counts from 0, hence the capital - 1
    // here and the same shift wherever a test reads the model.
    QAbstractItemModel* model = window->fpSpread1()->View()->model();
    const int capital = Column(window, QStringLiteral("大写金额"));
    EXPECT_FALSE(model->flags(model->index(0, capital - 1)) & Qt::ItemIsEditable) << "the words are not typed apart";
    EXPECT_EQ(model->index(0, capital - 1).data(Qt::BackgroundRole).value<QColor>(), QColor(245, 245, 220));
    return window;
  }
  // A check box and a stored picture that shows live, added with their columns.
  void AddCheckAndPicture() {
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,排序,列宽,显示) VALUES ('银行支票','加急','检查框','空√',5,40,-1)"));
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT5,MT6,MT7,排序,列宽,显示) VALUES ('银行支票','印章','图片','1','1','1',6,60,-1)"));
    // Stored bills and batch rows of the template lie in separate tables, so an element added to
    // the template needs its column in both.
    for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"}) {
      Db().Execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN 加急 TEXT(255)").arg(QString::fromUtf8(table)));
      Db().Execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN 印章 OLEObject").arg(QString::fromUtf8(table)));
    }
  }
  // Encodes a small red square as PNG in memory and writes it through an updatable recordset,
  // since the bytes go in as a binary value and not as SQL text. The bill with this ID must
  // already be stored.
  void StorePicture(long id) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT ID,印章 FROM [票据查询_银行支票] WHERE ID=%1").arg(id), Open(), data::adOpenStatic,
             data::adLockOptimistic);
    rs->Fields().Item(QStringLiteral("印章")).SetValue(automation::BytesToVariant(bytes));
    rs->Update();
  }
  // Three cheques saved in bill entry, which stays open.
  entry::Frm票据打印_票据打印* SaveThreeInBillEntry() {
    // Fills, saves and clears the form once for each bill, setting the boxes by their control
    // names. NewBill also runs after the third save, so bill entry is left on an empty bill, which
    // the double-click test relies on to be asked nothing.
    entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
    const std::pair<const char*, const char*> bills[] = {{"张三", "1234.05"}, {"李四", "300"}, {"王五", "56.5"}};
    for (const auto& [payee, amount] : bills) {
      automation::Object* payeeBox = dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("收款人_Name")));
      automation::Object* amountBox = dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("金额_Name")));
      EXPECT_TRUE(payeeBox && amountBox);
      // The EXPECT above records a failure but does not stop, so this return keeps a missing box
      // from being dereferenced.
      if (!payeeBox || !amountBox) return entry;
      payeeBox->Let(QStringLiteral("Value"), Variant(QString::fromUtf8(payee)));
      amountBox->Let(QStringLiteral("Value"), Variant(QString::fromUtf8(amount)));
      EXPECT_TRUE(entry->Save());
      entry->NewBill();
    }
    return entry;
  }
  // Deletes the enclosing sub-window, which takes bill entry with it as its child, or bill entry
  // itself when it has no parent. Does nothing if none is open. Pointers to the old window are
  // invalid afterwards and have to be fetched again from SharedBillEntry.
  void CloseBillEntry() {
    if (entry::Frm票据打印_票据打印* shared = entry::SharedBillEntry()) {
      QWidget* outer = shared->parentWidget() ? shared->parentWidget() : shared;
      delete outer;
    }
    QApplication::processEvents();
  }
  // Joins the payees as the table holds them, in ID order, so the result shows what was saved,
  // whatever the grid's sort, tree filter or pending edits.
  QString Payees() {
    QStringList payees;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      payees << rs->Fields().Item(0).Value().toString();
    return payees.join(QLatin1Char(','));
  }
};

// One long session in which each step starts from the state the last one left: the layout, the
// sort, the tree, the double-clicks, then editing and deleting. Moving a step changes the row
// numbers and payees that the later ones expect.
TEST_F(StoredBillWindowTest, BillsSavedInBillEntryOpenWithTheTemplatesLayoutTreeDoubleClickEditAndDelete) {
  Layout();
  AddCheckAndPicture();
  entry::Frm票据打印_票据打印* entry = SaveThreeInBillEntry();
  ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), QStringLiteral("3"));
  // 李四 gets the check mark and 张三 the picture, so each of the two columns has a row with a value
  // and a row without one to compare below.
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 加急='1' WHERE 收款人='李四'"));
  StorePicture(Scalar(QStringLiteral("SELECT ID FROM [票据查询_银行支票] WHERE 收款人='张三'")).toLong());

  // Bill entry's 票据查询 opens the window on the stored bills.
  entry->Execute(QStringLiteral("票据查询"));
  Frm票据打印_票据查询* window = records::SharedStoredBills();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("票据查询 - 银行支票"));
  // ID comes first, then the elements by their 排序: 1 to 4 from Layout, 5 and 6 from
  // AddCheckAndPicture.
  EXPECT_EQ(Headers(window), (QStringList{"ID", "金额", "收款人", "出票日期", "大写金额", "加急", "印章"}));
  ui::SpreadGrid* grid = window->fpSpread1();
  EXPECT_TRUE(grid->ColHidden(1));
  EXPECT_EQ(grid->ColWidth(Column(window, QStringLiteral("收款人"))), 1800);
  // One frozen column is stored, but the hidden ID column in front counts as well: 1 + 1 = 2.
  EXPECT_EQ(grid->ColsFrozen(), 2);
  EXPECT_EQ(grid->RowHeight(-1), 360);
  const auto format = [&](const char* header) { return grid->CurrentSheet().Format(Column(window, QString::fromUtf8(header)), 1); };
  EXPECT_EQ(format("出票日期").type, ui::SpreadCellType::Date);
  EXPECT_EQ(format("金额").type, ui::SpreadCellType::Number);
  EXPECT_EQ(format("金额").decimals, 2);
  EXPECT_EQ(format("加急").type, ui::SpreadCellType::CheckBox);
  EXPECT_EQ(format("印章").type, ui::SpreadCellType::Picture);
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("金额")), (QStringList{"1,234.05", "300.00", "56.50"}));
  QAbstractItemModel* model = grid->View()->model();
  EXPECT_EQ(model->index(1, Column(window, QStringLiteral("加急")) - 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  EXPECT_EQ(model->index(0, Column(window, QStringLiteral("加急")) - 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  EXPECT_FALSE(model->index(0, Column(window, QStringLiteral("印章")) - 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
  EXPECT_TRUE(model->index(1, Column(window, QStringLiteral("印章")) - 1).data(Qt::DecorationRole).value<QPixmap>().isNull());

  // A saved sort order.
  Db().Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称,控件名称ID,排序) SELECT 票据模板名称,模板明细ID,'DESC' FROM 模板明细表 "
                              "WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
  window->AddTable();
  // Falling amounts 1234.05, 300 and 56.5 are also the order in which the bills were saved, so it
  // is this string that shows the stored sort was read. The row numbers used further down stay the
  // same.
  EXPECT_EQ(window->OrderStr(), QStringLiteral(" ORDER BY [金额] DESC"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"张三", "李四", "王五"}));

  // A category tree over 收款人; a value node restricts the rows, the root shows all again.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  window->AddTable();
  ui::TreeView* tree = window->TreeView1();
  EXPECT_FALSE(tree->isHidden());
  ASSERT_NE(tree->Node(QStringLiteral("R李四")), nullptr);
  // The root with the key Parent and one node for each of the three payees, keyed by R and the
  // value.
  EXPECT_EQ(tree->Nodes().size(), 4);
  window->TreeView1_NodeClick(tree->Node(QStringLiteral("R李四")));
  EXPECT_EQ(window->TreeFilter, QStringLiteral("[收款人]='李四'"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"李四"}));
  window->TreeView1_NodeClick(window->TreeView1()->Node(QStringLiteral("Parent")));
  // All three rows are needed again, because the double-click below is aimed at row 2 of the full
  // list.
  EXPECT_EQ(window->GridRows(), 3);

  // A double-click with bill entry open on a new bill holding no typing asks nothing (a bill holding
  // typing is asked about, bill_on_screen_test): the same bill window comes to the front on the
  // bill double-clicked.
  const auto shownPayee = [](entry::Frm票据打印_票据打印* bill) {
    return dynamic_cast<automation::Object*>(bill->Control(QStringLiteral("收款人_Name")))->Get(QStringLiteral("Value")).toString();
  };
  ui::ScriptedReplies replies;
  EXPECT_EQ(shownPayee(entry), QString());
  emit grid->DblClick(2, 2);
  QApplication::processEvents();
  // No reply was queued, and a question would have been recorded here as a request.
  EXPECT_TRUE(replies.Requests().isEmpty());
  // The bill is shown in the window that was already open, not in a second one.
  ASSERT_EQ(entry::SharedBillEntry(), entry);
  EXPECT_EQ(window->MyRow(), 2);
  EXPECT_EQ(shownPayee(entry), QStringLiteral("李四"));
  EXPECT_FALSE(entry->parentWidget()->isMinimized());
  CloseBillEntry();
  QTableView* view = grid->View();
  const QRect cell = view->visualRect(model->index(1, Column(window, QStringLiteral("收款人")) - 1));
  // Real mouse events on the cell this time, where the step above emitted the grid's signal
  // itself. Bill entry was closed just before, so this double-click has to open a new one on 李四.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
  entry = entry::SharedBillEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(window->MyRow(), 2);
  EXPECT_EQ(dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("收款人_Name")))->Get(QStringLiteral("Value")).toString(),
            QStringLiteral("李四"));
  // Bill entry steps through the window's rows.
  entry->Execute(QStringLiteral("上一"));
  // Stepping back in bill entry moves the row this window remembers from 2 to 1, so the two
  // windows stay on the same bill.
  EXPECT_EQ(window->MyRow(), 1);
  EXPECT_EQ(dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("收款人_Name")))->Get(QStringLiteral("Value")).toString(),
            QStringLiteral("张三"));
  CloseBillEntry();

  // Two cells edited, 保存: the rows in the table.
  TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("张三丰"));
  TypeInto(window, Column(window, QStringLiteral("金额")), 3, QStringLiteral("60.25"));
  EXPECT_TRUE(window->DataEdited());
  // Activating the window must not reload the grid while edits are pending, or the two values just
  // typed would be lost before 保存.
  window->Form_Activate();  // coming back to the window keeps the edits
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")).first(), QStringLiteral("张三丰"));
  // The reply is queued before the command, since the message box comes up while the command is
  // still running.
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_FALSE(window->DataEdited());
  // Only the edited cells changed: 张三 became 张三丰, and the other two payees are as bill entry
  // stored them.
  EXPECT_EQ(Payees(), QStringLiteral("张三丰,李四,王五"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] WHERE 收款人='王五'")), QStringLiteral("60.25"));

  // Two selected rows deleted, both of them.
  grid->SetSelection(-1, 1, -1, 2);
  window->CommandBars_Execute(QStringLiteral("删除行"));
  // The rows leave the grid at once, 3 - 2 = 1; the table is checked after the 保存 that follows.
  EXPECT_EQ(window->GridRows(), 1);
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(Payees(), QStringLiteral("王五"));
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QLatin1Char('\n')).toStdString();
  window->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/stored_bill_window.png"));
}

TEST_F(StoredBillWindowTest, AFormulaColumnIsLockedInTheBatchWindowAndRecomputedAfterACellChange) {
  Frm票据打印_票据查询* window = OpenComputedWords(QStringLiteral("批量套打 - 银行支票"), QStringLiteral("[大写金额]=[金额]*2"),
                                                   QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额) VALUES ('甲',10)"));
  const int capital = Column(window, QStringLiteral("大写金额"));
  TypeInto(window, Column(window, QStringLiteral("金额")), 1, QStringLiteral("21"));
  // Typing 21 runs the template's formula again, 21 * 2 = 42, in a column the clerk cannot type
  // into. The inserted row gave that column no value, so 42 can only come from the formula.
  EXPECT_EQ(window->fpSpread1()->Text(capital, 1), QStringLiteral("42"));
  EXPECT_TRUE(window->DataEdited());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 大写金额 FROM [批量套打_银行支票]")), QStringLiteral("42"));

}

// The formula copies the amount, so a stale value is easy to see: both columns start at 12345.67,
// and after 100 is typed both must read 100, first on the screen and then in the table.
TEST_F(StoredBillWindowTest, AnAmountCorrectedInAStoredBillTakesItsWordsAlongAndTheWordsAreNotTypedApart) {
  Frm票据打印_票据查询* window = OpenComputedWords(QStringLiteral("票据查询 - 银行支票"), QStringLiteral("[大写金额]=[金额]"),
                                                   QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,大写金额) VALUES ('甲',12345.67,'12345.67')"));
  const int capital = Column(window, QStringLiteral("大写金额"));
  TypeInto(window, Column(window, QStringLiteral("金额")), 1, QStringLiteral("100"));
  EXPECT_EQ(window->fpSpread1()->Text(capital, 1), QStringLiteral("100")) << "the words follow their amount on the screen";
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  // Both columns are joined into one value, so a save that stored the amount without its words, or
  // the words without the amount, fails this single check.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 & '|' & 大写金额 FROM [票据查询_银行支票]")), QStringLiteral("100|100"))
      << "the stored bill holds one figure";
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StoredBillWindowTest, AFailedSaveIsReportedAndKeepsTheEditsPending) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  // The unique index makes the database itself turn down the save: changing 乙 to 甲 in row 2 would
  // store the same payee twice.
  Db().Execute(QStringLiteral("CREATE UNIQUE INDEX 唯一收款人 ON [票据查询_银行支票] (收款人)"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  TypeInto(window, Column(window, QStringLiteral("收款人")), 2, QStringLiteral("甲"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  // Exactly one message: the failure is reported, and no success message follows it.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("保存失败："))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(replies.LastRequest().icon, int(ui::vbExclamation));
  EXPECT_TRUE(window->DataEdited());
  // The grid still shows the rejected value in row 2. It was not reloaded from the table, so the
  // clerk can correct it in place.
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"甲", "甲"}));
  // Mended and saved again: the kept edit goes in.
  TypeInto(window, Column(window, QStringLiteral("收款人")), 2, QStringLiteral("丙"));
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Payees(), QStringLiteral("甲,丙"));
}

// The clerk's row is inserted with a name and no rights, so each command must be refused with a
// warning naming the clerk and the missing right. 新增行 is refused under 批量套打_新增 even in the
// stored-bill window.
TEST_F(StoredBillWindowTest, RightsAreRefusedWithTheExactWarning) {
  Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('赵六')"));
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  // The name is put into the frame's user pane before the window opens, and it is the name the
  // warnings below have to quote.
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("赵六"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::ScriptedReplies replies;
  const std::pair<const char*, const char*> cases[] = {
      {"删除行", "用户\"赵六\"没有\"票据查询_删除\"权限！"},
      {"新增行", "用户\"赵六\"没有\"批量套打_新增\"权限！"},
      {"连续套打", "用户\"赵六\"没有\"票据查询_连续套打\"权限！"},
  };
  for (const auto& [caption, warning] : cases) {
    replies.Push(ui::vbOK);
    window->CommandBars_Execute(QString::fromUtf8(caption));
    EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(warning)) << caption;
  }
  // Neither the refused deletion nor the refused new row touched the grid.
  EXPECT_EQ(window->GridRows(), 1);
  replies.Push(ui::vbOK);
  emit window->fpSpread1()->DblClick(2, 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"赵六\"没有\"票据查询_修改\"权限！"));
  EXPECT_EQ(entry::SharedBillEntry(), nullptr);
}

// The right to change stored bills holds on every road to a changed bill: the grid's cells, the
// double-click, 替换, and 保存 of values typed while the right was held and withdrawn since. The
// clerk 赵六 holds every other right; deleting, guarded by its own right, still saves. Each row is
// a road, the messages the clerk meets on it and the payees stored afterwards.
TEST_F(StoredBillWindowTest, TheRightToChangeBillsHoldsOnEveryRoad) {
  using Road = std::function<void(Frm票据打印_票据查询*)>;
  const QString refused = QStringLiteral("用户\"赵六\"没有\"票据查询_修改\"权限！");
  // A row's shown list serves twice: it sets how many OK replies are queued, and it is compared
  // with the messages that came up. A missing, additional or reordered message therefore fails the
  // case.
  const struct {
    const char* why;
    QStringList withheld;
    Road road;
    QStringList shown;
    QString payees;
  } cases[] = {
      {"without the right no cell of the grid takes typing: the first key is refused naming the right, and 保存 "
       "says there is nothing to store",
       {"票据查询_修改"},
       [this](Frm票据打印_票据查询* window) {
         QAbstractItemModel* model = window->fpSpread1()->View()->model();
         for (const char* header : {"收款人", "金额", "出票日期"})
           EXPECT_FALSE(model->flags(model->index(0, Column(window, QString::fromUtf8(header)) - 1)) & Qt::ItemIsEditable)
               << header;
         // A key on a cell opens no editor: the clerk is told which right she lacks.
         window->fpSpread1()->SetActiveCell(Column(window, QStringLiteral("收款人")), 1);
         QTest::keyClick(window->fpSpread1()->View(), Qt::Key_X);
         // Return would commit the text if the key before it had opened an editor, so the
         // unchanged payees below show that none was opened.
         QTest::keyClick(window->fpSpread1()->View(), Qt::Key_Return);
         EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"甲", "乙"}));
         EXPECT_FALSE(window->DataEdited());
         window->CommandBars_Execute(QStringLiteral("保存"));
       },
       {refused, QStringLiteral("没有需要保存的修改！")}, "甲,乙"},
      {"without the right the double-click opens no bill", {"票据查询_修改"},
       [](Frm票据打印_票据查询* window) { emit window->fpSpread1()->DblClick(2, 1); },
       {refused}, "甲,乙"},
      {"without the right 替换 is refused before its dialog", {"票据查询_修改"},
       [](Frm票据打印_票据查询* window) { window->CommandBars_Execute(QStringLiteral("替换")); },
       {refused}, "甲,乙"},
      {"a value typed while the right was held is not saved once it is withdrawn", {},
       [this](Frm票据打印_票据查询* window) {
         TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("丙"));
         // The right is taken away in the table while the window stays open with its edit, so 保存
         // has to look the right up again and cannot rely on what held when the value was typed.
         Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据查询_修改=False WHERE 用户名称='赵六'"));
         window->CommandBars_Execute(QStringLiteral("保存"));
         EXPECT_TRUE(window->DataEdited()) << "the typed value stays with the window";
       },
       {refused}, "甲,乙"},
      {"without the right to change, a row deleted under the right to delete is saved", {"票据查询_修改"},
       [](Frm票据打印_票据查询* window) {
         // Column -1 selects whole rows, here from row 1 to row 1.
         window->fpSpread1()->SetSelection(-1, 1, -1, 1);
         window->CommandBars_Execute(QStringLiteral("删除行"));
         window->CommandBars_Execute(QStringLiteral("保存"));
       },
       {"保存成功！"}, "乙"},
      {"with the right a typed value is saved", {},
       [this](Frm票据打印_票据查询* window) {
         TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("丙"));
         window->CommandBars_Execute(QStringLiteral("保存"));
       },
       {"保存成功！"}, "丙,乙"},
      {"with the right, 保存 with nothing typed says there is nothing to store", {},
       [](Frm票据打印_票据查询* window) { window->CommandBars_Execute(QStringLiteral("保存")); },
       {QStringLiteral("没有需要保存的修改！")}, "甲,乙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The cases before this one may have changed or deleted bills, so each starts again from the
    // same two, 甲 in row 1 and 乙 in row 2.
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_银行支票]"));
    AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
    AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
    LogInClerk(QStringLiteral("赵六"), c.withheld);
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    // OpenWindow can hand back the window left open by the previous case, so the rows are loaded
    // again from the refilled table.
    window->AddTable();
    ui::ScriptedReplies replies;
    for (qsizetype i = 0; i < c.shown.size(); ++i) replies.Push(ui::vbOK);
    c.road(window);
    QStringList shown;
    for (const auto& request : replies.Requests()) shown << request.prompt;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Payees(), c.payees);
    EXPECT_EQ(entry::SharedBillEntry(), nullptr);
    // The next clerk starts from a window without edits.
    if (window->DataEdited()) window->CommandBars_Execute(QStringLiteral("取消"));
  }
}

// In the batch list a key and a double-click change a row under one right: a row added and not
// stored yet under 批量套打_新增, which added it, a stored row under 批量套打_修改. The clerk 赵六
// opens the list without the rights `withheld`, adds a row (row 2; row 1 is stored), loses the
// rights `withdrawn`, then presses a key on, or double-clicks, a row; she meets the messages
// `shown`, and the row then takes typing or not.
TEST_F(StoredBillWindowTest, ABatchRowTakesAKeyAndADoubleClickUnderTheSameRight) {
  const QString noChange = QStringLiteral("用户\"赵六\"没有\"批量套打_修改\"权限！");
  const QString noAdd = QStringLiteral("用户\"赵六\"没有\"批量套打_新增\"权限！");
  const QStringList change{QStringLiteral("批量套打_修改")};
  const QStringList add{QStringLiteral("批量套打_新增")};
  const struct {
    const char* why;
    QStringList withheld, withdrawn;
    bool doubleClick;
    int row;
    QStringList shown;
    bool takesTyping;
  } cases[] = {
      {"without 修改 a key types into the new row", change, {}, false, 2, {}, true},
      {"without 修改 a double-click edits the new row", change, {}, true, 2, {}, true},
      {"without 修改 a key on the stored row is refused naming 修改", change, {}, false, 1, {noChange}, false},
      {"without 修改 a double-click on the stored row is refused naming 修改", change, {}, true, 1, {noChange}, false},
      {"新增 withdrawn: a key on the new row is refused naming 新增", change, add, false, 2, {noAdd}, false},
      {"新增 withdrawn: a double-click on the new row is refused naming 新增", change, add, true, 2, {noAdd}, false},
      {"with 修改 a double-click edits the stored row", {}, {}, true, 1, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Db().Execute(QStringLiteral("DELETE FROM [批量套打_银行支票]"));
    Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额) VALUES ('甲',10)"));
    LogInClerk(QStringLiteral("赵六"), c.withheld);
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("批量套打 - 银行支票"));
    window->AddTable();
    window->CommandBars_Execute(QStringLiteral("新增行"));
    ASSERT_EQ(window->GridRows(), 2);
    // The second login comes after the row was added. The clerk needs 新增 to add it, and the cases
    // that withdraw this right take it away only now, with the unsaved row 2 already in the grid.
    LogInClerk(QStringLiteral("赵六"), c.withheld + c.withdrawn);
    ui::SpreadGrid* grid = window->fpSpread1();
    const int col = Column(window, QStringLiteral("收款人"));
    ui::ScriptedReplies replies;
    for (qsizetype i = 0; i < c.shown.size(); ++i) replies.Push(ui::vbOK);
    if (c.doubleClick) {
      emit grid->DblClick(col, c.row);
    } else {
      grid->SetActiveCell(col, c.row);
      // The view needs the focus so that an editor opened by the key becomes the focus widget,
      // which is how the next lines find it.
      grid->View()->setFocus();
      QTest::keyClick(grid->View(), Qt::Key_X);
      // When the key opened an editor, Escape closes it without keeping the typed letter. When the
      // key was refused there is no line edit in focus and nothing is sent.
      if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(editor, Qt::Key_Escape);
    }
    QStringList shown;
    for (const auto& request : replies.Requests()) shown << request.prompt;
    EXPECT_EQ(shown, c.shown);
    QAbstractItemModel* model = grid->View()->model();
    // Read after the key or the double-click, so it shows whether the row takes typing once the
    // clerk has tried, and not merely how it was loaded.
    EXPECT_EQ(bool(model->flags(model->index(c.row - 1, col - 1)) & Qt::ItemIsEditable), c.takesTyping);
    // Drops the added row and any open edit, so the next case does not begin with pending changes.
    window->CommandBars_Execute(QStringLiteral("取消"));
  }
}

TEST_F(StoredBillWindowTest, EveryCaptionOfTheBarsReachesItsCommand) {
  AddManagementColumns();
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  QStringList served;
  // Replaces the opener with one that just notes the caption, so the test sees which commands are
  // handed on without opening their windows.
  library::Openers().storedBillCommand = [&](const QString& caption, QWidget*) { served << caption; };
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  // The report and spreadsheet commands are the window's own (their tests:
  // stored_bill_output_test.cpp); these reach the windows that serve them.
  for (const char* caption : {"连续套打", "票据汇总"})
    window->CommandBars_Execute(QString::fromUtf8(caption));
  // The lambda holds a reference to the local served, so it must be taken out again before the
  // test ends.
  library::Openers().storedBillCommand = nullptr;
  EXPECT_EQ(served, (QStringList{"连续套打", "票据汇总"}));
  // Editing commands run in the window itself: 新增行 adds a row.
  window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  window->CommandBars_Execute(QStringLiteral("新增行"));
  EXPECT_EQ(window->GridRows(), 2);
  EXPECT_TRUE(window->DataEdited());
  window->CommandBars_Execute(QStringLiteral("取消"));
  EXPECT_EQ(window->GridRows(), 1);
  EXPECT_FALSE(window->DataEdited());
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("20"));
  window->CommandBars_Execute(QStringLiteral("行高"));
  // The typed 20 becomes 20 * 15 = 300 on the grid, while the template keeps the 20 as typed.
  EXPECT_EQ(window->fpSpread1()->RowHeight(-1), 300);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 行高 FROM 票据模板表 WHERE 票据模板名称='银行支票'")), QStringLiteral("20"));
  replies.PushText(QStringLiteral("2"));
  window->CommandBars_Execute(QStringLiteral("冻结列"));
  // Two columns asked for, plus the hidden ID column, make 3.
  EXPECT_EQ(window->fpSpread1()->ColsFrozen(), 3);
  replies.PushText(QStringLiteral("不是数字"));
  window->CommandBars_Execute(QStringLiteral("冻结列"));
  // Text that is not a number leaves the earlier setting of 3 in place.
  EXPECT_EQ(window->fpSpread1()->ColsFrozen(), 3);
}

TEST_F(StoredBillWindowTest, ManagementRowsAreColouredByStatusWhenPainted) {
  AddManagementColumns();
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 作废='√' WHERE 收款人='乙'"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  EXPECT_EQ(Headers(window).mid(0, 6), (QStringList{"ID", "票据号码", "出票", "报销", "核销", "作废"}));
  EXPECT_EQ(window->RowColour(1), window->StatusColors()[0]);
  // 作废 is the fourth of the four status columns and takes colour 4; the row without a mark takes
  // colour 0.
  EXPECT_EQ(window->RowColour(2), window->StatusColors()[4]);
  // The row that only has 作废: 反作废 in the menu, 作废 off in the tool bar.
  window->fpSpread1()->SetActiveCell(2, 2);
  // The signal is emitted by hand so that the window's click handler runs for row 2, which is what
  // the menu and tool bar states below are checked against.
  emit window->fpSpread1()->Click(2, 2);
  ui::CommandBar* manage = window->Bars()->ActiveMenuBar()->Control(4)->CommandBarPopup();
  EXPECT_TRUE(manage->Control(9)->Enabled());
  EXPECT_FALSE(manage->Control(2)->Enabled());
  EXPECT_FALSE(window->toolbar->Control(5)->Enabled());
  EXPECT_TRUE(window->toolbar->Control(1)->Visible());
}

TEST_F(StoredBillWindowTest, ADraggedColumnWidthIsStoredWhereTheNextLayoutReadsIt) {
  AddManagementColumns();
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ui::SpreadGrid* grid = window->fpSpread1();
  const int payee = Column(window, QStringLiteral("收款人"));
  grid->SetColWidth(payee, 1650);
  // SetColWidth stands for the drag and the signal for its end. The width is stored in the
  // template's own unit: 1650 / 15 = 110.
  emit grid->ColWidthChange(payee, payee);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")), QStringLiteral("110"));
  // In bill management a management column goes to 票据管理属性, an element column nowhere.
  window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  grid = window->fpSpread1();
  const int voided = Column(window, QStringLiteral("作废"));
  grid->SetColWidth(voided, 900);
  emit grid->ColWidthChange(voided, voided);
  // 900 / 15 = 60, written to the table of the management columns and not to the template's
  // elements.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 票据管理属性 WHERE 控件名称='作废'")), QStringLiteral("60"));
  const int element = Column(window, QStringLiteral("收款人"));
  grid->SetColWidth(element, 3000);
  emit grid->ColWidthChange(element, element);
  // The 3000 set here would be stored as 200; the 110 from the first half of the test shows that
  // nothing was written.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")), QStringLiteral("110"));
}

TEST_F(StoredBillWindowTest, ADoubleClickOnABatchPictureCellTakesAPictureFile) {
  AddCheckAndPicture();
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人) VALUES ('甲')"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("批量套打 - 银行支票"));
  const int seal = Column(window, QStringLiteral("印章"));
  ui::ScriptedReplies replies;
  // The first double-click meets a cancelled file dialog, before a picture exists, so a change
  // reported after it could only come from the cancel itself.
  replies.PushCancel();
  emit window->fpSpread1()->DblClick(seal, 1);
  EXPECT_FALSE(window->DataEdited()) << "a cancelled dialog changes nothing";
  QImage image(6, 6, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString path = dir_.filePath(QStringLiteral("章.png"));
  ASSERT_TRUE(image.save(path));
  replies.PushFile(path);
  emit window->fpSpread1()->DblClick(seal, 1);
  EXPECT_EQ(replies.LastRequest().filter, ui::kPictureFilesFilter);
  // The chosen picture is a pending edit like a typed value: it shows in the cell at once, and the
  // table is checked after 保存.
  EXPECT_TRUE(window->DataEdited());
  EXPECT_EQ(window->fpSpread1()->OperationMode(), int(ui::SpreadGrid::OperationModeRow));
  QAbstractItemModel* model = window->fpSpread1()->View()->model();
  EXPECT_FALSE(model->index(0, seal - 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [批量套打_银行支票] WHERE 印章 IS NOT NULL")), QStringLiteral("1"));
}

TEST_F(StoredBillWindowTest, ATreeClickAsksBeforeItsReloadDropsPendingEdits) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  // Marked as a category before the window opens, so the tree is already built when the node R乙 is
  // looked up.
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("丙"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  window->TreeView1_NodeClick(window->TreeView1()->Node(QStringLiteral("R乙")));
  // The question is the one message shown; the save that Yes sets off adds no success message of
  // its own.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("分类前需保存已修改的数据,是否保存?"));
  // Both halves matter: the edit 甲 to 丙 reached the table before the reload, and the reload then
  // kept just the row of the clicked node 乙.
  EXPECT_EQ(Payees(), QStringLiteral("丙,乙"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"乙"}));
}

}  // namespace
}  // namespace records_test
