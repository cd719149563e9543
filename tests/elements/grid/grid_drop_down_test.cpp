// The drop-down of grid cells on a real account set whose data table's name holds a quote:
// list sizes, entries, the pick and the linked fill of a row, hovering, the record picker, and
// the faults mended (a list outliving the focus, item-list picks, failing lookups).

#include "grid_fixture.h"

#include "elements/choice/combo_drop_down.h"
#include "elements/grid/grid_services.h"
#include "elements/grid/model/column_codes.h"
#include "elements/text_editor.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/ui/scripted_replies.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace elements {
namespace {

const QString kTable = QStringLiteral("客户'表");

class GridDropDown : public testing::GridTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("测试.P16"));
    frame::CreateFirstAccountSet(path, QDate(2016, 5, 3));
    GridServices::SetConStr(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    db_ = data::Connection::Create();
    db_->Open(GridServices::ConStr());
    db_->Execute("CREATE TABLE [资料表_客户'表] (ID COUNTER PRIMARY KEY, 名称 TEXT(50), 地址 TEXT(50), 电话 TEXT(50), 备注 TEXT(50))");
    for (const char* column : {"名称", "地址", "电话"})
      db_->Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户''表', '%1')").arg(QString::fromUtf8(column)));
    Insert(1, "'甲'", "'北京'", "'010'");
    Insert(2, "Null", "'上海'", "'021'");  // no name: not listed
    Insert(3, "''", "'广州'", "'020'");     // an empty name is listed as an empty entry
    Insert(40000, "'乙'", "'深圳'", "'0755'");
  }
  void TearDown() override {
    GridServices::SetRecordPicker({});
    db_->Close();
  }
  void Insert(int id, const char* name, const char* address, const char* phone) {
    db_->Execute(QStringLiteral("INSERT INTO [资料表_客户'表] (ID, 名称, 地址, 电话) VALUES (%1, %2, %3, %4)")
                     .arg(id).arg(QString::fromUtf8(name), QString::fromUtf8(address), QString::fromUtf8(phone)));
  }

  // Four drop-down columns of 60 pixels: 1-3 linked to the table in group "g" (address, name,
  // phone), column 4 to the table's name in group "h".
  void ShowLinkedGrid() {
    QString style = ColStyleForColumnCount(4, 241);
    const char* columns[] = {"地址", "名称", "电话", "名称"};
    for (int c = 1; c <= 4; ++c) {
      style = ChangeColumnType(style, c, kDropDownColumn);
      style = SetColStyleKey(style, c, "29", kTable);
      style = SetColStyleKey(style, c, "2A", QString::fromUtf8(columns[c - 1]));
      style = SetColStyleKey(style, c, "2B", c < 4 ? "g" : "h");
    }
    ShowGrid(240, 61, style, 2, 4);
    FillIn();
  }
  // Column 2 shows the grid's own button picture: its button opens the record picker.
  void OwnButtonOnColumn2() {
    QImage own(16, 16, QImage::Format_ARGB32);
    own.fill(Qt::darkGreen);
    grid().SetDropDownPic(own);
    grid().SetColStyle(SetColStyleKey(grid().ColStyle(), 2, "26", "1"));
  }
  void PressCell(int row, int col) { PressTwips((col - 1) * 900 + 100, (row - 1) * 450 + 100); }
  void PressButton() { QTest::mouseClick(grid().PicButton(), Qt::LeftButton, {}, QPoint(5, 5)); }
  // A press on the open list at y pixels.
  void PressList(int y) { QTest::mouseClick(grid().PicCombo(), Qt::LeftButton, {}, QPoint(10, y)); }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> db_;
};

using test_support::Key;
using test_support::KeyStep;
using test_support::Typed;

struct CellKeyCase {
  const char* what;
  bool listOnly;                 // 下拉列表框: no text box, the keys find the entries
  std::vector<KeyStep> steps;    // after a click on the first row's cell
  const char* value;             // the cell's value afterwards
  int row;                       // the current row afterwards
  const char* refusal;           // the one message shown, or none
};

void PrintTo(const CellKeyCase& c, std::ostream* os) { *os << c.what; }

// The keys of a drop-down cell are those of the customer drop-down: Down opens the list on the
// entry the cell names (the top one in an empty cell) and walks it with Up, F4 and Alt+Down open
// and close it, typing into the open list lights the entry the text names, Return takes the
// entry lit (with none lit it is the cell's own Return, which moves down), Esc closes the list and
// the cell keeps its value. A list-only cell picks the entry its keys begin, lit in the list, and
// refuses keys that begin none, once; every key that leaves its open list but Esc takes the entry
// lit (Tab and Shift+Tab too, and F4 closing it after the keys lit one).
class GridCellKeys : public GridDropDown, public ::testing::WithParamInterface<CellKeyCase> {};

TEST_P(GridCellKeys, TheCellHoldsWhatTheClerkTookOrTyped) {
  const CellKeyCase& c = GetParam();
  ShowLinkedGrid();
  QString style = SetColStyleKey(grid().ColStyle(), 4, "25", "1");
  style = SetColStyleKey(style, 4, "27", "杭州水果摊010\r\n杭州书店\r\n宁波书店\r\n宁波书城\r\n温州鞋厂");
  style = SetColStyleKey(style, 4, "29", "<无>");
  style = SetColStyleKey(style, 4, "28", c.listOnly ? "1" : "0");
  grid().SetColStyle(style);
  grid().Refresh();
  PressCell(1, 4);
  ASSERT_EQ(QApplication::focusWidget(), c.listOnly ? grid().PicSource() : grid().Text1());
  ui::ScriptedReplies replies;
  if (c.refusal) replies.Push(ui::vbOK);
  for (const KeyStep& step : c.steps) test_support::PressStep(step);
  EXPECT_EQ(grid().CellValue(1, 4), QString::fromUtf8(c.value));
  EXPECT_EQ(grid().CurRow(), c.row);
  EXPECT_FALSE(grid().ListOpen());
  QStringList said;
  for (const auto& request : replies.Requests()) said << request.prompt;
  EXPECT_EQ(said, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridCellKeys,
    ::testing::Values(
        // A cell with a text box of its own (下拉组合框).
        CellKeyCase{"typed prefix, Down, Return: the first entry it begins", false,
                    {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书店", 1, nullptr},
        CellKeyCase{"typed prefix, Down, Down, Return: the next one", false,
                    {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书城", 1, nullptr},
        CellKeyCase{"typed prefix, Down, Down, Up, Return: back to the first", false,
                    {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up), Key(Qt::Key_Return)},
                    "宁波书店", 1, nullptr},
        CellKeyCase{"typed, Return with the list closed: kept as typed, on to the row below", false,
                    {Typed("宁波书"), Key(Qt::Key_Return)}, "宁波书", 2, nullptr},
        CellKeyCase{"typed prefix, Down, Esc: closed, the typing kept", false,
                    {Typed("宁波书"), Key(Qt::Key_Down), Key(Qt::Key_Escape)}, "宁波书", 1, nullptr},
        CellKeyCase{"F4 on an empty cell lights the top entry, Return takes it", false,
                    {Key(Qt::Key_F4), Key(Qt::Key_Return)}, "杭州水果摊010", 1, nullptr},
        CellKeyCase{"F4, then typing moves through the open list, Return", false,
                    {Key(Qt::Key_F4), Typed("温州"), Key(Qt::Key_Return)}, "温州鞋厂", 1, nullptr},
        CellKeyCase{"Alt+Down, Down, Return", false,
                    {Key(Qt::Key_Down, Qt::AltModifier), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "杭州书店", 1, nullptr},
        CellKeyCase{"F4 twice: opened and closed, nothing taken", false, {Key(Qt::Key_F4), Key(Qt::Key_F4)}, "", 1, nullptr},
        CellKeyCase{"a text naming no entry lights none: Return closes the list and moves on, the text kept", false,
                    {Typed("上海"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "上海", 2, nullptr},
        CellKeyCase{"Tab from the open list: nothing taken, the typing kept", false,
                    {Typed("宁波"), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Tab)}, "宁波", 2, nullptr},
        // A list-only cell (下拉列表框).
        CellKeyCase{"list only: a key picks the entry it begins, Down lights the next, Return takes it and "
                    "moves on to the next cell (the last column's: the next line's first)", true,
                    {Typed("宁"), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "宁波书城", 2, nullptr},
        CellKeyCase{"list only: keys pick, Esc closes the list keeping the pick", true,
                    {Typed("宁波"), Key(Qt::Key_Escape)}, "宁波书店", 1, nullptr},
        CellKeyCase{"list only: Down opens on the top entry, Down, Return, on to the next cell", true,
                    {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Return)}, "杭州书店", 2, nullptr},
        CellKeyCase{"list only: F4 twice on an empty cell: opened to look and closed, nothing taken", true,
                    {Key(Qt::Key_F4), Key(Qt::Key_F4)}, "", 1, nullptr},
        CellKeyCase{"list only: F4, Down, F4: the entry walked to is taken as the list closes", true,
                    {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_F4)}, "杭州书店", 1, nullptr},
        CellKeyCase{"list only: Down, Down, Esc: closed without a pick", true,
                    {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Escape)}, "", 1, nullptr},
        CellKeyCase{"list only: F4, Down, Shift+Tab: the entry lit taken, on to the cell before", true,
                    {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_Tab, Qt::ShiftModifier)}, "杭州书店", 1, nullptr},
        CellKeyCase{"list only: keys that begin no entry are refused once, the pick stays", true,
                    {Typed("温"), Typed("x"), Key(Qt::Key_Escape)}, "温州鞋厂", 1, "“温x”不在列表中，请从列表中选择。"}));

// An invoice's line from the keyboard: the goods picked in a list-only cell, then the weight typed.
// However the list was opened (F4, Alt+Down, Down, the first letter) and however it was left
// (Return, Tab, or closed first by F4, Alt+Down or Esc and then Return), the entry lit is taken and
// the next key goes to the next cell of the same line: the weight is typed into its own cell, not
// refused as a name the list lacks.
struct PickThenTypeCase {
  const char* what;
  std::vector<KeyStep> steps;  // after a click on the first line's goods
  const char* goods;
};

void PrintTo(const PickThenTypeCase& c, std::ostream* os) { *os << c.what; }

class GridPickThenType : public GridDropDown, public ::testing::WithParamInterface<PickThenTypeCase> {};

TEST_P(GridPickThenType, ReturnTakesTheGoodsAndTheWeightGoesToTheNextCell) {
  const PickThenTypeCase& c = GetParam();
  QString style = ChangeColumnType(ColStyleForColumnCount(4, 241), 1, kDropDownColumn);
  style = SetColStyleKey(style, 1, "25", "1");
  style = SetColStyleKey(style, 1, "27", "苹果\r\n香蕉\r\n宁波年糕");
  style = SetColStyleKey(style, 1, "28", "1");
  style = SetColStyleKey(style, 1, "29", "<无>");
  ShowGrid(240, 61, style, 2, 4);
  FillIn();
  PressCell(1, 1);
  ASSERT_EQ(QApplication::focusWidget(), grid().PicSource());
  ui::ScriptedReplies replies;
  for (const KeyStep& step : c.steps) test_support::PressStep(step);
  EXPECT_FALSE(grid().ListOpen());
  test_support::PressStep(Typed("5"));
  test_support::PressStep(test_support::Key(Qt::Key_Tab));
  EXPECT_EQ(grid().CellValue(1, 1), QString::fromUtf8(c.goods));
  EXPECT_EQ(grid().CellValue(1, 2), QStringLiteral("5"));
  EXPECT_EQ(grid().CellValue(2, 1), QString());
  EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridPickThenType,
    ::testing::Values(PickThenTypeCase{"F4, Return", {Key(Qt::Key_F4), Key(Qt::Key_Return)}, "苹果"},
                      PickThenTypeCase{"Alt+Down, Return", {Key(Qt::Key_Down, Qt::AltModifier), Key(Qt::Key_Return)}, "苹果"},
                      PickThenTypeCase{"Alt+Down, Down, Return",
                                       {Key(Qt::Key_Down, Qt::AltModifier), Key(Qt::Key_Down), Key(Qt::Key_Return)},
                                       "香蕉"},
                      PickThenTypeCase{"F4, Down, Enter", {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_Enter)}, "香蕉"},
                      PickThenTypeCase{"Down, Return", {Key(Qt::Key_Down), Key(Qt::Key_Return)}, "苹果"},
                      PickThenTypeCase{"the first letter, Return", {Typed("宁"), Key(Qt::Key_Return)}, "宁波年糕"},
                      // The list the first letter opened, closed by F4 or Alt+Down (the clerk's habit
                      // of opening it): the entry stays taken, and Return goes on along the line.
                      PickThenTypeCase{"the first letter, F4, Return", {Typed("宁"), Key(Qt::Key_F4), Key(Qt::Key_Return)},
                                       "宁波年糕"},
                      PickThenTypeCase{"the first letter, Alt+Down, Return",
                                       {Typed("宁"), Key(Qt::Key_Down, Qt::AltModifier), Key(Qt::Key_Return)}, "宁波年糕"},
                      PickThenTypeCase{"the first letter, Down, F4, Return",
                                       {Typed("香"), Key(Qt::Key_Down), Key(Qt::Key_F4), Key(Qt::Key_Return)}, "宁波年糕"},
                      PickThenTypeCase{"the first letter, F4, F4, Return",
                                       {Typed("香"), Key(Qt::Key_F4), Key(Qt::Key_F4), Key(Qt::Key_Return)}, "香蕉"},
                      PickThenTypeCase{"F4, Down, Alt+Up, Return",
                                       {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_Up, Qt::AltModifier), Key(Qt::Key_Return)},
                                       "香蕉"},
                      PickThenTypeCase{"the first letter, Esc, Return", {Typed("香"), Key(Qt::Key_Escape), Key(Qt::Key_Return)}, "香蕉"},
                      // Tab from the open list takes the entry lit and moves right, as Return does.
                      PickThenTypeCase{"F4, Down, Tab", {Key(Qt::Key_F4), Key(Qt::Key_Down), Key(Qt::Key_Tab)}, "香蕉"},
                      PickThenTypeCase{"F4, Tab", {Key(Qt::Key_F4), Key(Qt::Key_Tab)}, "苹果"},
                      PickThenTypeCase{"the first letter, Down, Tab", {Typed("苹"), Key(Qt::Key_Down), Key(Qt::Key_Tab)}, "香蕉"}));

TEST_F(GridDropDown, ALinkedListLeavesOutNullRowsAndHangsUnderTheCell) {
  ShowLinkedGrid();
  PressCell(1, 2);
  PressButton();
  ComboDropDown* list = grid().PicCombo();
  ASSERT_TRUE(list->isVisible());
  QStringList entries;
  for (const ComboItem& item : grid().DropItems().Items()) entries << item.ComboStr + "#" + QString::number(item.ID);
  EXPECT_EQ(entries, (QStringList{"甲#1", "#3", "乙#40000"}));
  EXPECT_EQ(list->height(), 3 * 18 + 4);
  const QPoint cellBottomLeft = grid().mapToGlobal(QPoint(60, 30));
  EXPECT_EQ(list->geometry().topLeft(), cellBottomLeft);
  EXPECT_EQ(list->width(), 60);
  EXPECT_EQ(list->Highlight(), 0) << "the top row is lit";
}

TEST_F(GridDropDown, ListHeightsAndScrolling) {
  ShowLinkedGrid();
  PressCell(1, 2);
  for (int id = 10; id < 16; ++id) Insert(id, "'丙'", "''", "''");
  PressButton();
  EXPECT_EQ(grid().DropItems().ListCount(), 9);
  EXPECT_EQ(grid().PicCombo()->height(), 148);
  EXPECT_TRUE(grid().PicCombo()->ScrollBarShown());
  EXPECT_EQ(grid().PicCombo()->ScrollMax(), 1);
  // Down and Up light the next and the previous entry, the list scrolling to keep it in sight.
  const struct {
    const char* what;
    Qt::Key key;
    int times;
    int lit;
    int offset;
  } keys[] = {{"the top row is lit at the opening; Up stays there", Qt::Key_Up, 1, 0, 0},
              {"down to the last visible row", Qt::Key_Down, 7, 7, 0},
              {"the ninth entry scrolls into sight", Qt::Key_Down, 1, 8, 1},
              {"the last entry stays lit", Qt::Key_Down, 1, 8, 1},
              {"back to the first entry", Qt::Key_Up, 8, 0, 0}};
  for (const auto& k : keys) {
    for (int i = 0; i < k.times; ++i) QTest::keyClick(grid().PicSource(), k.key);
    EXPECT_EQ(grid().PicCombo()->ScrollOffset() + grid().PicCombo()->Highlight(), k.lit) << k.what;
    EXPECT_EQ(grid().PicCombo()->ScrollOffset(), k.offset) << k.what;
  }
  PressButton();
  EXPECT_FALSE(grid().PicCombo()->isVisible()) << "a second press closes the list";

  grid().SetColStyle(SetColStyleKey(SetColStyleKey(grid().ColStyle(), 2, "25", "1"), 2, "27", "一"));
  PressButton();
  EXPECT_EQ(grid().PicCombo()->height(), 22) << "one entry";
}

TEST_F(GridDropDown, PickFillsTheGroupOfTheRow) {
  ShowLinkedGrid();
  grid().SetGridValue("1;1:旧|1;2:旧|1;3:旧|1;4:旧");
  PressCell(1, 2);
  PressButton();
  PressList(2);  // Y = 30 twips: the first visible row
  EXPECT_EQ(grid().CellValue(1, 1), "北京");
  EXPECT_EQ(grid().CellValue(1, 2), "甲");
  EXPECT_EQ(grid().CellValue(1, 3), "010");
  EXPECT_EQ(grid().CellValue(1, 4), "旧") << "another group keeps its value";
  EXPECT_EQ(grid().Store().Cell(1, 2).CellID, 1);
  EXPECT_EQ(grid().Text1()->text(), "甲") << "the editing box shows the pick";
  EXPECT_FALSE(grid().PicCombo()->isVisible());

  PressButton();
  PressList(3 * 18 + 4 - 4);  // the list height less 60 twips: the last visible row
  EXPECT_EQ(grid().CellValue(1, 2), "乙");
  EXPECT_EQ(grid().Store().Cell(1, 2).CellID, 40000);
}

TEST_F(GridDropDown, HoverLightsARowAndKeepsItAsHotRow) {
  ShowLinkedGrid();
  PressCell(1, 2);
  PressButton();
  const QPointF third(10, 2 + 2 * 18 + 5);
  QMouseEvent move(QEvent::MouseMove, third, grid().PicCombo()->mapToGlobal(third), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid().PicCombo(), &move);
  EXPECT_EQ(grid().HotRow(), 2);
  EXPECT_EQ(grid().PicCombo()->Highlight(), 2);
}

TEST_F(GridDropDown, ItemListEntriesReachTheCell) {
  ShowLinkedGrid();
  QString style = SetColStyleKey(grid().ColStyle(), 4, "25", "1");
  style = SetColStyleKey(style, 4, "27", "上\r\n\r\n下");
  style = SetColStyleKey(style, 4, "29", "<无>");
  grid().SetColStyle(style);
  PressCell(2, 4);
  PressButton();
  ASSERT_TRUE(grid().PicCombo()->isVisible()) << "an item list needs no linked table";
  QStringList entries;
  for (const ComboItem& item : grid().DropItems().Items()) entries << item.ComboStr;
  EXPECT_EQ(entries, (QStringList{"上", "", "下"}));
  PressList(2 + 2 * 18 + 5);
  EXPECT_EQ(grid().CellValue(2, 4), "下");
  EXPECT_EQ(grid().Store().Cell(2, 4).CellID, 0);
}

TEST_F(GridDropDown, TheListClosesWithTheFocusAndALaterPickWritesNothing) {
  ShowLinkedGrid();
  PressCell(1, 2);
  PressButton();
  ASSERT_TRUE(grid().PicCombo()->isVisible());
  w.other->setFocus();
  EXPECT_FALSE(grid().PicCombo()->isVisible());
  EXPECT_EQ(grid().CurRow(), -1);
  emit grid().PicCombo()->rowPressed(0);  // a press that was already on its way
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|1;4:|2;1:|2;2:|2;3:|2;4:");
  EXPECT_EQ(grid().CellValue(1, 2), "");
}

TEST_F(GridDropDown, APressElsewhereAndHidingCloseTheList) {
  ShowLinkedGrid();
  PressCell(1, 2);
  PressButton();
  PressCell(2, 1);
  EXPECT_FALSE(grid().PicCombo()->isVisible());
  PressCell(1, 2);
  PressButton();
  ASSERT_TRUE(grid().PicCombo()->isVisible());
  grid().hide();
  EXPECT_FALSE(grid().PicCombo()->isVisible());
}

TEST_F(GridDropDown, ThePlayedRecordPicker) {
  ShowLinkedGrid();
  OwnButtonOnColumn2();
  grid().SetGridValue("1;1:旧|1;2:旧|1;3:旧|1;4:旧");
  QStringList shown;
  int32_t answer = 0;
  GridServices::SetRecordPicker([&](const QString& table) {
    shown << table;
    return answer;
  });
  PressCell(1, 2);
  testing::EventLog log(grid());
  PressButton();
  EXPECT_EQ(shown, QStringList{kTable});
  EXPECT_EQ(grid().CellValue(1, 2), "旧") << "closed without a choice: nothing changes";
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown"}));
  EXPECT_FALSE(grid().PicCombo()->isVisible()) << "the picker replaces the list";
  answer = 40000;  // above 32767
  PressButton();
  EXPECT_EQ(grid().CellValue(1, 1), "深圳");
  EXPECT_EQ(grid().CellValue(1, 2), "乙");
  EXPECT_EQ(grid().CellValue(1, 4), "旧");
}

TEST_F(GridDropDown, WithoutAPickerTheButtonSaysTheDataTablesAreNotAvailable) {
  ShowLinkedGrid();
  OwnButtonOnColumn2();
  grid().SetGridValue("1;1:旧|1;2:旧|1;3:旧|1;4:旧");
  PressCell(1, 2);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  testing::EventLog log(grid());
  PressButton();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "资料表暂不可用。");
  EXPECT_EQ(grid().CellValue(1, 2), "旧");
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown"}));
  EXPECT_FALSE(grid().PicCombo()->isVisible()) << "no list opens in the picker's place";
}

TEST_F(GridDropDown, APickerThatTakesTheFocusStillFillsTheRowAndItIsPacked) {
  ShowLinkedGrid();
  OwnButtonOnColumn2();
  GridServices::SetRecordPicker([&](const QString&) {
    w.other->setFocus();  // the data-table window takes the focus while it is shown
    return int32_t(1);
  });
  PressCell(2, 2);
  PressButton();
  EXPECT_EQ(grid().CellValue(2, 2), "甲");
  EXPECT_EQ(grid().GridValue(), "1;1:|1;2:|1;3:|1;4:|2;1:北京|2;2:甲|2;3:010|2;4:");
}

TEST_F(GridDropDown, AFailingLookupSaysOnceWhatIsMissingAndKeepsTheCell) {
  ShowLinkedGrid();
  // 资料总表 lists a column 传真 that the table does not have.
  db_->Execute("INSERT INTO 资料总表 (表名, 列名) VALUES ('客户''表', '传真')");
  QString style = SetColStyleKey(grid().ColStyle(), 1, "2A", "传真");
  style = SetColStyleKey(style, 3, "2A", "传真");
  grid().SetColStyle(style);
  grid().SetGridValue("1;1:旧|1;2:旧|1;3:旧");
  replies.Push(1);
  PressCell(1, 2);
  PressButton();
  PressList(2);
  EXPECT_EQ(grid().CellValue(1, 2), "甲");
  EXPECT_EQ(grid().CellValue(1, 1), "旧");
  EXPECT_EQ(grid().CellValue(1, 3), "旧");
  ASSERT_EQ(replies.Requests().size(), 1) << "one message for the row";
  EXPECT_EQ(replies.LastRequest().prompt, "数据表\"客户'表\"或列\"传真\"不存在！");

  grid().SetColStyle(SetColStyleKey(SetColStyleKey(grid().ColStyle(), 4, "29", "不存在"), 4, "2B", "h"));
  replies.Push(1);
  PressCell(1, 4);
  PressButton();
  EXPECT_FALSE(grid().PicCombo()->isVisible());
  EXPECT_EQ(replies.LastRequest().prompt, "数据表\"不存在\"或列\"名称\"不存在！");
}

TEST_F(GridDropDown, ALookupThatFindsNoRowChangesNothing) {
  ShowLinkedGrid();
  grid().SetGridValue("1;1:旧|1;2:旧|1;3:旧");
  PressCell(1, 2);
  PressButton();
  db_->Execute("DELETE FROM [资料表_客户'表] WHERE ID=1");
  PressList(2);
  EXPECT_EQ(grid().CellValue(1, 1), "旧");
  EXPECT_EQ(grid().CellValue(1, 3), "旧");
}

}  // namespace
}  // namespace elements
