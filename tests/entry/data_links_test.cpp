// Elements linked to a user data table: drop-down lists filled from it, a picked record filling
// its group, the group stored as a new record, and a related bill filled from handed-over values.
#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "elements/choice/combo_box.h"
#include "elements/text_editor.h"
#include "elements/grid/grid_services.h"
#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "library/window_openers.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bars.h"
#include "platform/data/recordset.h"
#include "platform/script/script_control.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

using automation::Variant;

// Writes every entry as "text:ID" in list order, so one comparison checks sequence, text and
// record ID together. A row whose name is Null comes out as ":8", and an item typed into the
// element's own settings carries ID 0, as in "Apple:0".
QStringList Items(elements::SComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->ListCount(); ++i) items << QStringLiteral("%1:%2").arg(combo->List(int16_t(i))).arg(combo->ListID(int16_t(i)));
  return items;
}

// A data table 客户 (名称, 城市, 区域) with rows 7 甲/北京/华北, 8 Null/上海/Null, 9 O'Brien/广州/华南, and a
// template 发货 whose drop-down 客户 and text box 城市 form the link group "A".
class DataLinkTest : public EntryTest {
 protected:
  // The base fixture comes first because the statements after it run on its database. Each test
  // then starts from three customer rows, which is why a refused save is checked with Records()
  // still being 3.
  void SetUp() override {
    EntryTest::SetUp();
    Db().Execute(QStringLiteral("CREATE TABLE [资料表_客户] (ID AUTOINCREMENT, 名称 TEXT(255), 城市 TEXT(255), 区域 TEXT(255), PRIMARY KEY (ID))"));
    // A column has to be listed in 资料总表 as well as exist in the table: the automatic save leaves
    // out a column that is missing from this list. The names are narrow literals, so they are
    // converted from UTF-8 before they go into the SQL.
    for (const char* column : {"名称", "城市", "区域"})
      Db().Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户', '%1')").arg(QString::fromUtf8(column)));
    // The IDs are given explicitly and start at 7, so none of them equals a list position (0 to 2)
    // or the 0 of an own item. Code that mixes up position and ID therefore shows in the expected
    // strings.
    Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (ID, 名称, 城市, 区域) VALUES (7, '甲', '北京', '华北')"));
    // 区域 is left out here too, so this row is an empty item in a plain list and has no root to
    // hang under in a tree.
    Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (ID, 名称, 城市) VALUES (8, NULL, '上海')"));
    // The doubled quote is SQL's escape; the stored name has a single apostrophe. Any statement
    // built from this name must escape it again, which the tests for the picker, the duplicate
    // check and the related bill go through.
    Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (ID, 名称, 城市, 区域) VALUES (9, 'O''Brien', '广州', '华南')"));
    AddTemplate(QStringLiteral("发货"));
  }
  // The settings are appended to the three link columns, not merged with them, so callers pass
  // only columns other than these three. Elements must be added before Open(), which builds the
  // window from the stored rows.
  void AddCombo(std::initializer_list<Column> settings) {
    std::vector<Column> columns{{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("名称"))},
                                {u"分组", Text(QStringLiteral("A"))}};
    columns.insert(columns.end(), settings.begin(), settings.end());
    AddElementWith(QStringLiteral("客户"), QStringLiteral("下拉框"), columns);
  }
  // The default group ties the text box to the drop-down of AddCombo, so a record picked there
  // fills it. Passing another group, such as "B", keeps the same table link but separates the two
  // boxes.
  void AddCity(const QString& group = QStringLiteral("A")) {
    AddElementWith(QStringLiteral("城市"), QStringLiteral("编辑框"),
                   {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))}, {u"分组", Text(group)}});
  }
  // Column values are SQL literals as they will stand in the statement: text goes through Text()
  // to be quoted, while numeric columns take bare digits such as 120.
  void AddElementWith(const QString& name, const QString& kind, const std::vector<Column>& columns) {
    AddElement(QStringLiteral("发货"), name, kind, columns);
  }
  // Reads the first row without checking that there is one, so the element has to be stored before
  // its ID is asked for. Both names go in with a single arg call, so a percent sign in the first
  // would not be taken for a place marker.
  long DetailId(const QString& templateName, const QString& element) {
    return Db().Execute(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 票据模板名称=%1 AND 控件名称=%2")
                            .arg(Text(templateName), Text(element)))->Fields().Item(0).Value().toLong();
  }
  // Stores one source-to-target pair of a related-bill scheme. The IDs are not checked against the
  // elements, which lets a test store a pair whose source does not exist.
  void Pair(const QString& source, const QString& target, long sourceId, long targetId) {
    Db().Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据, 原票据控件ID, 关联目的控件ID) VALUES (%1, %2, %3, %4)")
                     .arg(Text(source), Text(target)).arg(sourceId).arg(targetId));
  }
  // The bill entry windows in the frame other than `except`.
  std::vector<entry::Frm票据打印_票据打印*> OtherBillWindows(entry::Frm票据打印_票据打印* except) {
    // The cast passes over subwindows that hold something else, such as a stored-bill list, and a
    // subwindow without a widget, since casting null yields null.
    std::vector<entry::Frm票据打印_票据打印*> windows;
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
      if (auto* w = dynamic_cast<entry::Frm票据打印_票据打印*>(sub->widget()); w && w != except) windows.push_back(w);
    return windows;
  }
  // The condition is appended as it stands, so callers quote and escape values themselves. Without
  // an argument the condition is true for every row and the whole table is counted.
  long Records(const QString& where = QStringLiteral("1=1")) {
    return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [资料表_客户] WHERE ") + where)->Fields().Item(0).Value().toLong();
  }
};

// The expected items are exact and in order. In the second case "Bri" finds O'Brien although the
// name does not begin with it, so the filter matches inside the name; in the third the same text
// is ignored and the rows come in ID order 7, 8, 9.
TEST_F(DataLinkTest, DropDownListsFromTheTable) {
  const struct {
    const char* why;
    const char16_t* sortMode;
    const char16_t* comboStyle;
    const char16_t* autoFilter;
    const char16_t* typed;
    QStringList items;
  } cases[] = {
      {"descending (Chinese after Latin), nulls as empty items", u"2", u"0", u"0", u"", {QStringLiteral("甲:7"), QStringLiteral("O'Brien:9"), QStringLiteral(":8")}},
      {"the typed text filters with ComboStyle 0", u"1", u"0", u"-1", u"Bri", {QStringLiteral("O'Brien:9")}},
      {"any other ComboStyle lists the whole table", u"0", u"1", u"-1", u"Bri", {QStringLiteral("甲:7"), QStringLiteral(":8"), QStringLiteral("O'Brien:9")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The drop-down of the previous case is removed first; otherwise the template would hold two
    // elements named 客户 and the lookup below could return the one with the old settings.
    Db().Execute(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称='发货'"));
    AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT2", Text(QString::fromUtf16(c.sortMode))},
              {u"MT3", Text(QString::fromUtf16(c.comboStyle))}, {u"MT4", Text(QString::fromUtf16(c.autoFilter))},
              {u"MT9", Text(QStringLiteral("0"))}});
    // Closed before Open() so that the window is built from the settings just stored and not left
    // over from the previous case.
    CloseBillEntry();
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
    auto* combo = Element<elements::SComboBox>(window, QStringLiteral("客户"));
    ASSERT_NE(combo, nullptr);
    // The text has to be in the box before the event is raised, because the list is filled, and
    // filtered, when it opens.
    combo->Let(QStringLiteral("Text"), Variant(QString::fromUtf16(c.typed)));
    combo->RaiseEvent(QStringLiteral("DropDownOpen"));
    EXPECT_EQ(Items(combo), c.items);
  }
}

// Three drop-downs in one window: a tree with 区域 as its root column, a list of own items without a
// table, and a tree whose root column is set to "<无>". The first expects O'Brien before 甲, the
// reverse of the descending case above.
TEST_F(DataLinkTest, TreeListsRowsUnderTheirRootAndOwnItemsFilterByCase) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT2", Text(QStringLiteral("1"))}, {u"MT9", Text(QStringLiteral("1"))},
            {u"MT10", Text(QStringLiteral("区域"))}});
  // Own items are one text with a line break between entries. Two of them differ only in case,
  // which is what the two filter checks below rely on.
  AddElementWith(QStringLiteral("品名"), QStringLiteral("下拉框"),
                 {{u"MT1", Text(QStringLiteral("1"))}, {u"MT4", Text(QStringLiteral("-1"))},
                  {u"MT8", Text(QStringLiteral("Apple\r\napple\r\nPear"))}});
  AddElementWith(QStringLiteral("无根"), QStringLiteral("下拉框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("名称"))},
                  {u"MT1", Text(QStringLiteral("0"))}, {u"MT9", Text(QStringLiteral("1"))}, {u"MT10", Text(QStringLiteral("<无>"))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  auto* tree = Element<elements::SComboBox>(window, QStringLiteral("客户"));
  tree->RaiseEvent(QStringLiteral("DropDownOpen"));
  EXPECT_EQ(Items(tree), (QStringList{QStringLiteral("O'Brien:9"), QStringLiteral("甲:7")}));  // row 8 has no root
  // The root is not an item of its own: it is carried by the row's ParentStr, so the count stays
  // at two although there are two different roots.
  EXPECT_EQ(tree->Items().At(0).ParentStr, QStringLiteral("华南"));

  auto* own = Element<elements::SComboBox>(window, QStringLiteral("品名"));
  own->Let(QStringLiteral("Text"), Variant(QStringLiteral("pp")));
  own->RaiseEvent(QStringLiteral("DropDownOpen"));
  EXPECT_EQ(own->ListCount(), 2);  // Apple and apple, not Pear
  // "A" occurs in capital form in Apple alone. A match that ignored case would also bring apple
  // and Pear, since both contain an "a".
  own->Let(QStringLiteral("Text"), Variant(QStringLiteral("A")));
  own->RaiseEvent(QStringLiteral("DropDownOpen"));
  EXPECT_EQ(Items(own), QStringList{QStringLiteral("Apple:0")});

  // Declared only now because the two drop-downs opened above need no answer. One reply is queued
  // for the one message expected from the tree without a root.
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  auto* rootless = Element<elements::SComboBox>(window, QStringLiteral("无根"));
  rootless->RaiseEvent(QStringLiteral("DropDownOpen"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("下拉框为树型结构,请设置根目录关联列名！"));
  EXPECT_EQ(rootless->ListCount(), 0);
}

// The event's argument is the record ID of the closed-on item. The element's script writes the
// window title, so the title tells whether the handler ran: with 0 neither the group nor the
// script reacts, with 9 the group is filled from row 9 and the script runs.
TEST_F(DataLinkTest, ClosingOnARowFillsTheGroupAndAnOwnItemChangesNothing) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"运行代码", Text(QStringLiteral("Sub DropDownClose()\r\nMy.Caption = \"关\"\r\nEnd Sub"))}});
  AddCity();
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  auto* combo = Element(window, QStringLiteral("客户"));
  std::array<Variant, 1> none{Variant(int32_t(0))};
  combo->RaiseEvent(QStringLiteral("DropDownClose"), none);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), QString());
  EXPECT_NE(window->windowTitle(), QStringLiteral("关"));
  std::array<Variant, 1> row{Variant(int32_t(9))};
  combo->RaiseEvent(QStringLiteral("DropDownClose"), row);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), QStringLiteral("广州"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("关"));
}

// The clerk picks the customer with the keys, in a box whose Enter moves on to the next box
// (回车转下一控件) and without automatic filtering: the letters typed, Down opens the list on the
// first customer they begin, Return takes it (its group filled) and stays; the next Return moves on.
TEST_F(DataLinkTest, ReturnTakesTheCustomerLitBeforeItMovesOn) {
  // TAB 0 here and 1 on 城市 make 城市 the next box, which is where the second Return has to land. MT4
  // is "0", the value that lists the whole table in the first case of the drop-down test.
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT3", Text(QStringLiteral("0"))}, {u"MT4", Text(QStringLiteral("0"))},
            {u"MT9", Text(QStringLiteral("0"))}, {u"TAB", QStringLiteral("0")}, {u"回车转下一控件", QStringLiteral("1")},
            {u"M宽度", QStringLiteral("120")}, {u"M高度", QStringLiteral("20")}});
  AddElementWith(QStringLiteral("城市"), QStringLiteral("编辑框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))}, {u"分组", Text(QStringLiteral("A"))},
                  {u"TAB", QStringLiteral("1")}, {u"M左边距", QStringLiteral("200")}, {u"M宽度", QStringLiteral("80")},
                  {u"M高度", QStringLiteral("20")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  auto* combo = Element<elements::SComboBox>(window, QStringLiteral("客户"));
  ASSERT_NE(combo, nullptr);
  combo->Text1()->setFocus();
  QApplication::processEvents();
  // The keys go to whatever widget has the focus, looked up afresh for each key, because opening
  // and closing the list may move the focus to another widget of the same element.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_TRUE(combo->DropDownShown());
  // The same key has two meanings depending on whether the list is shown. The checks after it pin
  // the first one: list closed, name completed from "O" to "O'Brien", group filled, and the
  // current element unchanged.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(combo->DropDownShown());
  EXPECT_EQ(combo->Text(), QStringLiteral("O'Brien"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), QStringLiteral("广州")) << "the group follows the pick";
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("客户")) << "the Return that picked stays in the box";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Pending events are run before the current element is read, so that a move of the focus that
  // was posted and not made at once has taken place.
  QApplication::processEvents();
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("城市"));
  EXPECT_EQ(ValueOf(combo), QStringLiteral("O'Brien"));
}

TEST_F(DataLinkTest, ThePickerFillsTheWholeGroupWithWideIds) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}});
  AddCity();
  // The ID lies above 32767, the largest signed 16-bit number. Squeezed into 16 bits it would
  // become 40000 - 65536 = -25536, and no row would be found for it.
  Db().Execute(QStringLiteral("INSERT INTO [资料表_客户] (ID, 名称, 城市) VALUES (40000, '远', '深圳')"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  for (int32_t id : {7, 40000}) {
    QString table;
    // The picker is a static hook that stands in for the user's choice of a record. It records the
    // table it was asked for and returns this round's ID; the second round also shows that a new
    // pick replaces the values of the first.
    elements::GridServices::SetRecordPicker([&](const QString& selTab) {
      table = selTab;
      return id;
    });
    Element(window, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("DropDownPicClick"));
    EXPECT_EQ(table, QStringLiteral("客户"));
    EXPECT_EQ(Element(window, QStringLiteral("客户"))->Get(QStringLiteral("ID_Click")).toString(), QString::number(id));
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), id == 7 ? QStringLiteral("北京") : QStringLiteral("深圳"));
  }
  // The hook outlives the test and refers to variables of the loop that are gone by now, so it has
  // to be emptied before another test raises the event.
  elements::GridServices::SetRecordPicker({});
}

// Three saves of one group in a row: with nothing in it, with the values of row 9, and with new
// values. The event is raised on 城市 alone, yet the values of both members are judged and stored.
TEST_F(DataLinkTest, SavingAGroupRefusesDuplicatesAndEmptyValues) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}});
  AddCity();
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("城市"))->RaiseEvent(QStringLiteral("SaveClick"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("所有关联资料表的控件数值为空，不能保存空数据！"));

  Element(window, QStringLiteral("客户"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("O'Brien")));
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("广州")));
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("城市"))->RaiseEvent(QStringLiteral("SaveClick"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("【资料表_客户】已存在该记录,不能重复保存！"));
  EXPECT_EQ(Records(), 3);

  // Only the city changes, and the group no longer counts as a duplicate although O'Brien is still
  // in the table. The comparison therefore covers the group's values together, not the name alone.
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("佛山 南海")));
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("城市"))->RaiseEvent(QStringLiteral("SaveClick"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存资料成功！"));
  EXPECT_EQ(Records(QStringLiteral("名称='O''Brien' AND 城市='佛山 南海'")), 1);
  // No reply is left over, so each of the three saves showed its message.
  EXPECT_EQ(replies.Remaining(), 0);
}

// A group goes into its data table as a new row, which the right to add rows there guards on both
// roads: 保存资料 warns, the save after printing leaves it out without a word. The clerk 赵六 holds
// every other right.
TEST_F(DataLinkTest, SavingAGroupNeedsTheRightToAddDataTableRows) {
  // The value "2" in MT11 of the drop-down, and in MT10 of the text box, makes the element take
  // part in the save after printing. Both members need it here, or the granted save at the end
  // would miss a column.
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT11", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("城市"), QStringLiteral("编辑框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))},
                  {u"分组", Text(QStringLiteral("A"))}, {u"MT10", Text(QStringLiteral("2"))}});
  // Storing the bill itself is switched off, so what AutoSaveAfterPrint does in this test is
  // limited to the linked group.
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 打印后自动保存票据=False"));
  Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES ('赵六')"));
  QStringList rights;
  // The rights are taken from the program's own column list, so a right added there is granted
  // here as well. Each becomes a piece such as "[x]=True", and the pieces are joined with commas
  // into one UPDATE; 资料表_新增行 is the single one set to False.
  for (const QString& right : frame::TreeRightColumns())
    rights << QStringLiteral("[%1]=%2").arg(right, right == QStringLiteral("资料表_新增行") ? QStringLiteral("False") : QStringLiteral("True"));
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='赵六'").arg(rights.join(QLatin1Char(','))));
  // The current user is the name in this pane, and the refusal message quotes it. It is set before
  // the window opens and must match the row written to 系统登录表.
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("赵六"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  Element(window, QStringLiteral("客户"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("丁")));
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("成都")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("城市"))->RaiseEvent(QStringLiteral("SaveClick"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("用户\"赵六\"没有\"资料表_新增行\"权限！"));
  window->AutoSaveAfterPrint();
  // Still one request, the one from the save by hand: the automatic save was refused without
  // showing a message of its own.
  EXPECT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(Records(), 3);
  // Granted, both roads add the group once.
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 资料表_新增行=True WHERE 用户名称='赵六'"));
  // The window is not reopened after the right is granted, so the save has to go by the right as
  // it stands now and not by what held when the window was opened.
  window->AutoSaveAfterPrint();
  EXPECT_EQ(Records(QStringLiteral("名称='丁' AND 城市='成都'")), 1);
}

// The two boxes link to the same table but sit in different groups. If the check for empty values
// looked at the whole window, 西安 in group B would let the empty group A through and add a blank
// row.
TEST_F(DataLinkTest, SavingAnEmptyGroupIsRefusedWhileAnotherGroupHasValues) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}});
  AddCity(QStringLiteral("B"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("西安")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Element(window, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("SaveClick"));  // group A holds nothing
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("所有关联资料表的控件数值为空，不能保存空数据！"));
  EXPECT_EQ(Records(), 3);
}

TEST_F(DataLinkTest, AutomaticSaveWritesOnlyAutomaticMembersAndSkipsDuplicates) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT11", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("城市"), QStringLiteral("编辑框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))},
                  {u"分组", Text(QStringLiteral("A"))}, {u"MT10", Text(QStringLiteral("1"))}});  // saved by hand only
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 打印后自动保存票据=False"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  // 丙 is automatic and 西安 is not, so the row is written with the city left Null. The second save
  // then finds the row it wrote itself and stays silent, where the save by hand would report the
  // duplicate.
  Element(window, QStringLiteral("客户"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("丙")));
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("西安")));
  ui::ScriptedReplies replies;
  window->AutoSaveAfterPrint();
  EXPECT_EQ(Records(QStringLiteral("名称='丙' AND 城市 IS NULL")), 1);
  window->AutoSaveAfterPrint();  // the same values again: nothing written
  EXPECT_EQ(Records(QStringLiteral("名称='丙'")), 1);
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_发货]"))->RecordCount(), 0);  // setting off: no bill
}

// Four elements link to one table in two groups: 客户, 备注 and 区域 in A, 城市 in B. One automatic save
// has to produce two rows, 丁 without a city and 成都 without a name; a save that ignored the groups
// would put both on one row.
TEST_F(DataLinkTest, AutomaticSaveWritesEachGroupAsItsOwnRowAndClearsAZeroThatShowsNothing) {
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 打印后自动保存票据=False"));
  Db().Execute(QStringLiteral("ALTER TABLE [资料表_客户] ADD COLUMN 备注 TEXT(255)"));  // in the table, not catalogued
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT11", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("城市"), QStringLiteral("编辑框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))},
                  {u"分组", Text(QStringLiteral("B"))}, {u"MT10", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("备注"), QStringLiteral("编辑框"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("备注"))},
                  {u"分组", Text(QStringLiteral("A"))}, {u"MT10", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("区域"), QStringLiteral("金额明细"),
                 {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("区域"))}, {u"分组", Text(QStringLiteral("A"))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
  Element(window, QStringLiteral("客户"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("丁")));
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("成都")));
  Element(window, QStringLiteral("备注"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("不写")));
  // A zero is put into an amount box, which shows nothing for it. The save must not store it as
  // "0", and it empties the element as well, which the last check reads back.
  Element(window, QStringLiteral("区域"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("0")));
  ui::ScriptedReplies replies;
  window->AutoSaveAfterPrint();
  EXPECT_TRUE(replies.Requests().isEmpty());
  // Group A: 客户 written, 备注 (not catalogued) left out, the money box's 0 showing nothing cleared.
  EXPECT_EQ(Records(QStringLiteral("名称='丁' AND 城市 IS NULL AND 备注 IS NULL AND Nz(区域,'')=''")), 1);
  EXPECT_EQ(Records(QStringLiteral("城市='成都' AND 名称 IS NULL")), 1);  // group B on a row of its own
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("区域"))), QString());
}

// Each case walks through the printing of one bill: ClaimBeforePrint, then AutoSaveAfterPrint if
// the claim succeeded. 次 starts empty and the formula adds 1 per run, so its final value counts
// the runs: "3" for a new bill, "1" for a shown one, empty if the save is cancelled or switched
// off.
TEST_F(DataLinkTest, APrintedBillIsStoredAsTheSettingSaysAndItsGroupsAlways) {
  const struct {
    const char* why;
    bool setting;   // 打印后自动保存票据
    bool cancel;    // "BeforeSave" cancels
    bool shown;     // a stored bill shown from the stored-bill window
    long bills;     // stored bills afterwards
    const char16_t* number;  // 编号 afterwards
    const char16_t* runs;    // formula runs (in the save, before it stores, after it and after the numbering)
  } cases[] = {
      {"a new bill is stored, the formula runs, the number advances", true, false, false, 1, u"NO002", u"3"},
      {"BeforeSave cancels: nothing stored, nothing advanced, nothing printed", true, true, false, 0, u"NO001", u""},
      {"a stored bill shown from the stored-bill window is not stored again", true, false, true, 1, u"NO001", u"1"},
      {"the setting off: no bill", false, false, false, 0, u"NO001", u""},
  };
  // The script reads the variable 停, which every case sets on its own window, so one template
  // serves both the cancelling and the passing cases.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='Sub BeforeSave()\r\nIf 停 Then My.CancelCode = True\r\nEnd Sub', "
                              "模板公式='[次]=[次]+1' WHERE 票据模板名称='发货'"));
  // The stored-bill table gets the columns for 客户 and 次, so that those elements have a place to be
  // stored. 编号 is there already, as the INSERT for the shown bill relies on.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_发货] ADD COLUMN 客户 TEXT(255)"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_发货] ADD COLUMN 次 DOUBLE"));
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=True"));
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}, {u"MT11", Text(QStringLiteral("2"))}});
  AddElementWith(QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT1", Text(QStringLiteral("10"))}, {u"MT13", Text(QStringLiteral("1"))}});
  AddElementWith(QStringLiteral("次"), QStringLiteral("编辑框"), {{u"MT1", Text(QStringLiteral("2"))}});
  // Numbers the typed customers 丙1, 丙2 and 丙3. The customer table is not emptied between cases, so
  // without distinct names a later case would count, or be refused as a duplicate of, an earlier
  // case's row.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_发货]"));
    Db().Execute(QStringLiteral("UPDATE 账套设置 SET 打印后自动保存票据=%1").arg(c.setting ? u"True" : u"False"));
    CloseBillEntry();
    PlayedStoredBills* stored = nullptr;
    if (c.shown) {
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_发货] (客户, 编号) VALUES ('丙', 'NO001')"));
      // The stored-bill window has to be showing before the entry window opens, since that is what
      // makes the entry window take the stored bill; the assertion on BatchPrt checks it.
      stored = ShowStoredBills(QStringLiteral("票据查询 - 发货"), QStringLiteral("发货"));
    }
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("发货"));
    // Runs at the end of each round, also when an assertion leaves the test early, so the list
    // cannot affect the next case. In the cases without a list it deletes null, which does
    // nothing.
    const auto closeList = qScopeGuard([stored] { delete (stored ? stored->parentWidget() : nullptr); });
    ASSERT_EQ(window->BatchPrt, c.shown);
    // The script control belongs to the window, so the variable can be set only after Open(), and
    // it must be there before ClaimBeforePrint runs BeforeSave.
    window->ScriptControl1().SetVariable(QStringLiteral("停"), Variant(c.cancel));
    // A stored bill shown is printed as it is stored; a new one is typed.
    const QString customer = c.shown ? QStringLiteral("丙") : QStringLiteral("丙%1").arg(++n);
    if (!c.shown) {
      Element(window, QStringLiteral("客户"))->Let(QStringLiteral("Value"), Variant(customer));
      Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("NO001")));
    }
    ui::ScriptedReplies replies;
    // What 打印 does around its page: the bill settled before it, the save's end once it printed. A
    // bill the save was cancelled for is not printed.
    const bool printed = window->ClaimBeforePrint();
    EXPECT_EQ(printed, !c.cancel);
    if (printed) window->AutoSaveAfterPrint();
    EXPECT_TRUE(replies.Requests().isEmpty());
    // For the shown bill the expected 1 is the row inserted above, so a second store would make it
    // 2.
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_发货]"))->RecordCount(), c.bills);
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QString::fromUtf16(c.number));
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("次"))), QString::fromUtf16(c.runs));
    EXPECT_EQ(Records(QStringLiteral("名称=") + Text(customer)), printed ? 1 : 0);  // the linked group of every printed bill
  }
}

// Four pairs lead from one bill to another: 客户 to two targets, a source that does not exist, and a
// grid to a grid. 城市2 is in no pair and still gets its value, because 客户2 arrives with record ID 9
// and that row fills group T.
TEST_F(DataLinkTest, ARelatedBillIsMadeFromTheSchemePairsAndItsItemNotItsCaption) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}});
  AddCity();
  // The target template is named like a command: its item under 生成票据 still opens it.
  AddTemplate(QStringLiteral("保存"), QStringLiteral("Sub BeforeCreatNewNote()\r\nEnd Sub"));
  Db().Execute(QStringLiteral("CREATE TABLE [资料表_供应商] (ID AUTOINCREMENT, 名称 TEXT(255), PRIMARY KEY (ID))"));
  AddElement(QStringLiteral("保存"), QStringLiteral("客户2"), QStringLiteral("下拉框"),
             {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("名称"))}, {u"分组", Text(QStringLiteral("T"))}});
  AddElement(QStringLiteral("保存"), QStringLiteral("城市2"), QStringLiteral("编辑框"),
             {{u"关联表名", Text(QStringLiteral("客户"))}, {u"关联列名", Text(QStringLiteral("城市"))}, {u"分组", Text(QStringLiteral("T"))}});
  // Linked to 供应商 and not to 客户, so ID 9 means nothing in its table; the name is handed over
  // without a lookup.
  AddElement(QStringLiteral("保存"), QStringLiteral("供方"), QStringLiteral("下拉框"),
             {{u"关联表名", Text(QStringLiteral("供应商"))}, {u"关联列名", Text(QStringLiteral("名称"))}});
  AddElement(QStringLiteral("保存"), QStringLiteral("备注"), QStringLiteral("编辑框"), {{u"M预置数据", Text(QStringLiteral("预置"))}});
  // The pairs refer to elements by their stored IDs, so they can be written only after the
  // elements on both sides have been added.
  Pair(QStringLiteral("发货"), QStringLiteral("保存"), DetailId(QStringLiteral("发货"), QStringLiteral("客户")), DetailId(QStringLiteral("保存"), QStringLiteral("客户2")));
  Pair(QStringLiteral("发货"), QStringLiteral("保存"), DetailId(QStringLiteral("发货"), QStringLiteral("客户")), DetailId(QStringLiteral("保存"), QStringLiteral("供方")));
  Pair(QStringLiteral("发货"), QStringLiteral("保存"), 99999, DetailId(QStringLiteral("保存"), QStringLiteral("备注")));  // its source is gone
  // A grid hands its cells to a grid.
  AddElementWith(QStringLiteral("明细"), QStringLiteral("表格"), {{u"MT1", Text(QStringLiteral("2"))}, {u"MT2", Text(QStringLiteral("2"))}});
  AddElement(QStringLiteral("保存"), QStringLiteral("明细2"), QStringLiteral("表格"), {{u"MT1", QStringLiteral("'2'")}, {u"MT2", QStringLiteral("'2'")}});
  Pair(QStringLiteral("发货"), QStringLiteral("保存"), DetailId(QStringLiteral("发货"), QStringLiteral("明细")), DetailId(QStringLiteral("保存"), QStringLiteral("明细2")));
  entry::Frm票据打印_票据打印* source = Open(QStringLiteral("发货"));
  // The indexes come first and the value last: row 2, column 1. In the packed text that cell is
  // "2;1:螺丝", with the cells listed row by row and separated by "|".
  std::array<Variant, 3> cell{Variant(int32_t(2)), Variant(int32_t(1)), Variant(QStringLiteral("螺丝"))};
  Element(source, QStringLiteral("明细"))->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, cell);
  const QString cells = QStringLiteral("1;1:|1;2:|2;1:螺丝|2;2:");  // the cells as they stand, packed
  elements::GridServices::SetRecordPicker([](const QString&) { return 9; });
  Element(source, QStringLiteral("客户"))->RaiseEvent(QStringLiteral("DropDownPicClick"));  // O'Brien, 广州
  elements::GridServices::SetRecordPicker({});
  ui::CommandBar* related = source->tbSystem()->Control(14)->CommandBarPopup();
  // Four pairs, one item: the menu has an entry per target template, not per pair.
  ASSERT_EQ(related->Count(), 1);
  ui::ScriptedReplies replies;
  related->Control(1)->Action()->trigger();
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_发货]"))->RecordCount(), 0);  // no save
  const auto opened = OtherBillWindows(source);
  ASSERT_EQ(opened.size(), 1u);
  // The opened window is checked by its title and contents, and the count of stored bills above
  // shows that an item captioned 保存 was not carried out as the save command.
  entry::Frm票据打印_票据打印* target = opened[0];
  EXPECT_EQ(target->windowTitle(), QStringLiteral("票据打印 - 保存"));
  EXPECT_EQ(ValueOf(Element(target, QStringLiteral("客户2"))), QStringLiteral("O'Brien"));
  EXPECT_EQ(ValueOf(Element(target, QStringLiteral("城市2"))), QStringLiteral("广州"));  // its group from row 9
  EXPECT_EQ(ValueOf(Element(target, QStringLiteral("供方"))), QStringLiteral("O'Brien"));  // another table: the value only
  EXPECT_EQ(ValueOf(Element(target, QStringLiteral("备注"))), QString());  // a record with a name alone empties it
  EXPECT_EQ(Element(target, QStringLiteral("明细2"))->Get(QStringLiteral("GridValue")).toString(), cells);
  EXPECT_EQ(ValueOf(Element(source, QStringLiteral("客户"))), QStringLiteral("O'Brien"));  // the source stays as it was
  // The parent is the MDI subwindow, and deleting it takes the entry window along. It has to be
  // gone before the second half, which expects no other bill window at all.
  delete target->parentWidget();

  // "BeforeCreatNewNote" that cancels: no related bill.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='Sub BeforeCreatNewNote()\r\nMy.CancelCode = True\r\nEnd Sub' WHERE 票据模板名称='发货'"));
  // The window opened earlier was built before the script changed, so it is closed and opened
  // again to work with the cancelling code.
  delete source->parentWidget();
  source = Open(QStringLiteral("发货"));
  source->tbSystem()->Control(14)->CommandBarPopup()->Control(1)->Action()->trigger();
  EXPECT_TRUE(OtherBillWindows(source).empty());
}

TEST_F(DataLinkTest, ARelatedBillWhosePictureFileIsGoneIsNotOpened) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("章.png"));
  ASSERT_TRUE(WritePicture(file));
  AddElementWith(QStringLiteral("章"), QStringLiteral("图片"), {});
  AddTemplate(QStringLiteral("收货"));
  AddElement(QStringLiteral("收货"), QStringLiteral("章2"), QStringLiteral("图片"));
  Pair(QStringLiteral("发货"), QStringLiteral("收货"), DetailId(QStringLiteral("发货"), QStringLiteral("章")), DetailId(QStringLiteral("收货"), QStringLiteral("章2")));
  entry::Frm票据打印_票据打印* source = Open(QStringLiteral("发货"));
  Element(source, QStringLiteral("章"))->Let(QStringLiteral("FilePath"), Variant(file));
  Element(source, QStringLiteral("章"))->Let(QStringLiteral("Embed"), Variant(int16_t(1)));
  // The order matters: the file must exist while the path is set and be gone when the picture is
  // handed over. The message then names the source element 章, and no target window is left open.
  ASSERT_TRUE(QFile::remove(file));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  source->tbSystem()->Control(14)->CommandBarPopup()->Control(1)->Action()->trigger();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("\"章\"图片路径出错，请检查！"));
  EXPECT_TRUE(OtherBillWindows(source).empty());
}

TEST_F(DataLinkTest, ARelatedBillTakesThePickedRowsCurrentValues) {
  AddCombo({{u"MT1", Text(QStringLiteral("0"))}});
  AddCity();
  // The hand-over is built directly, one row per element, without a source bill. The fields are
  // defined before Open() and the row is added after it; MImage stays unset because the element is
  // not a picture.
  auto handOver = data::Recordset::Create();
  handOver->Fields().Append(QStringLiteral("Name"), 202, 255);
  handOver->Fields().Append(QStringLiteral("Value"), 203);
  handOver->Fields().Append(QStringLiteral("ID_Click"), 202, 255);
  handOver->Fields().Append(QStringLiteral("MImage"), 205);
  handOver->Open();
  handOver->AddNew({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("ID_Click")},
                   {Variant(QStringLiteral("客户")), Variant(QStringLiteral("甲")), Variant(QStringLiteral("7"))});
  // The template is chosen by the window title, prefix included. The record carries 甲 and the ID
  // "7" for 客户 alone, so 北京 in 城市 can come only from row 7 of the table.
  entry::Frm票据打印_票据打印* window = entry::OpenRelatedBill(QStringLiteral("票据打印 - 发货"), handOver);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("客户"))), QStringLiteral("甲"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), QStringLiteral("北京"));
  // A second call does nothing: the values were handed over once.
  Element(window, QStringLiteral("城市"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("改")));
  // A repeated fill would look up row 7 again and turn 改 back into 北京, overwriting what the clerk
  // typed.
  window->FillLinkedElements();
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("城市"))), QStringLiteral("改"));
  delete window->parentWidget();
}

}  // namespace
}  // namespace entry_test
