// What a clerk types into an amount of a bill (a box or a 表格 cell whose value is read as money: by
// capital words, amount boxes, a pattern of two places, or a total that adds it) is stored as typed
// or refused with one message that names the box: never rounded by the words or the page behind
// the row's back. A refusal keeps the typing and the focus where they were and stops the command
// that met it, whichever way out of the box or cell the clerk took. Each case is one road (a key,
// a click elsewhere, a toolbar command) with one text typed.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/grid/model/grid_value.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

// The receipt: 明细 of six lines (品名, 数量, 单价, 金额 typed by the clerk, every number column in its
// default #,##0.00), 合计 (a 数字 box) = the sum of the 金额 cells, 大写 (中文大写一) = 合计; 税额 (a
// box of the pattern 0.00, typed) and 备注 (a box of text). 合计 and 税额 pass Enter to the next box.
QString Formula() {
  QStringList amounts;
  for (int r = 1; r <= 6; ++r) amounts << QStringLiteral("[明细.(%1,4)]").arg(r);
  return QStringLiteral("[合计]=%1\n[大写]=[合计]").arg(amounts.join(QLatin1Char('+')));
}

// Where a road leaves the box or the cell typed into.
enum class Road { Tab, Enter, Up, Down, ClickCell, ClickBox, Save, Print, Preview, NewBill, Close };
bool IsCommand(Road road) { return road >= Road::Save; }

const char* RoadName(Road road) {
  switch (road) {
    case Road::Tab: return "Tab";
    case Road::Enter: return "Enter";
    case Road::Up: return "Up";
    case Road::Down: return "Down";
    case Road::ClickCell: return "a click on another cell";
    case Road::ClickBox: return "a click on another box";
    case Road::Save: return "保存";
    case Road::Print: return "打印";
    case Road::Preview: return "预览";
    case Road::NewBill: return "新开票";
    case Road::Close: return "退出";
  }
  return "";
}

// An amount as decimal text without the zeros that end its places ("12.30" and "12.3" are one
// amount; a number box keeps the number typed). An emptied amount is none: zero, as the template's
// formula reads an empty number box.
QString Amount(QString text) {
  if (text.isEmpty()) return QStringLiteral("0");
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  return text;
}

// One road out of one box or cell with one text typed into it.
struct TypedCase {
  const char* where;    // a box's name; "明细" the 金额 cell of line 2, "数量" the 数量 cell of line 2
  const char* typed;
  const char* refusal;  // nullptr: taken as typed; else the box as the one message names it
  Road road;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.where << " ← \"" << c.typed << "\", then " << RoadName(c.road);
}

// The receipt prints on a stand-in printer that writes each job as a PDF.
class TypedAmountsTest : public PrintingEntryTest, public ::testing::WithParamInterface<TypedCase> {
 protected:
  void SetUp() override {
    PrintingEntryTest::SetUp();
    print::SetFormStoreFile(QDir(jobs_.path()).filePath(QStringLiteral("forms.ini")));
    print::InstallStandInPrinters({QStringLiteral("票据机")}, jobs_.path());
    AddTemplate(QStringLiteral("收据"));
    for (const char* column : {"明细 MEMO", "合计 TEXT(50)", "大写 TEXT(50)", "税额 TEXT(50)", "备注 TEXT(50)"})
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN %1").arg(QString::fromUtf8(column)));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1, 打印机名称='票据机' WHERE 票据模板名称='收据'").arg(Text(Formula())));
    QString lines = elements::ColStyleForColumnCount(4, 600);
    for (int c = 2; c <= 4; ++c) lines = elements::SetColStyleKey(lines, c, QStringLiteral("15"), QStringLiteral("1"));
    AddElement(QStringLiteral("收据"), QStringLiteral("明细"), QStringLiteral("表格"),
               {{u"MT1", QStringLiteral("'6'")}, {u"MT2", QStringLiteral("'4'")}, {u"Mmemo", Text(lines)},
                {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QStringLiteral("10")}, {u"M宽度", QStringLiteral("600")},
                {u"M高度", QStringLiteral("180")}, {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QStringLiteral("2.5")},
                {u"p宽度", QStringLiteral("150")}, {u"p高度", QStringLiteral("45")}, {u"TAB", QStringLiteral("1")},
                {u"新开票重置", QStringLiteral("'1'")}});
    AddBox(QStringLiteral("合计"), 2, QStringLiteral("11"), QString(), true);
    AddBox(QStringLiteral("大写"), 3, QStringLiteral("1"), QString(), false);
    AddBox(QStringLiteral("税额"), 4, QStringLiteral("12"), QStringLiteral("0.00"), true);
    AddBox(QStringLiteral("备注"), 5, QStringLiteral("0"), QString(), false);
    window_ = Open(QStringLiteral("收据"));
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    CloseBillEntry();
    print::InstallStandInPrinters({}, QString());
    PrintingEntryTest::TearDown();
  }
  // A box on line `tab` below the 表格, of the kind MT1 with the pattern MT2.
  void AddBox(const QString& name, int tab, const QString& kind, const QString& pattern, bool enterMoves) {
    const int top = 200 + 30 * tab;
    AddElement(QStringLiteral("收据"), name, QStringLiteral("编辑框"),
               {{u"MT1", Text(kind)}, {u"MT2", Text(pattern)}, {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QString::number(top)},
                {u"M宽度", QStringLiteral("200")}, {u"M高度", QStringLiteral("20")}, {u"p左边距", QStringLiteral("2.5")},
                {u"p顶边距", QString::number(top / 4)}, {u"p宽度", QStringLiteral("50")}, {u"p高度", QStringLiteral("5")},
                {u"MT4", QStringLiteral("'0'")}, {u"MT5", QStringLiteral("'0'")}, {u"MT7", QStringLiteral("'0'")},
                {u"P字体颜色", QStringLiteral("0")}, {u"TAB", QString::number(tab)}, {u"回车转下一控件", enterMoves ? QStringLiteral("'1'") : QStringLiteral("'0'")},
                {u"新开票重置", QStringLiteral("'1'")}});
  }
  elements::STextBox* Box(const QString& name) { return Element<elements::STextBox>(window_, name); }
  elements::SGrid* Grid() { return Element<elements::SGrid>(window_, QStringLiteral("明细")); }
  static int ColumnOf(const QString& where) { return where == QStringLiteral("数量") ? 2 : 4; }
  static bool InGrid(const QString& where) { return where == QStringLiteral("明细") || where == QStringLiteral("数量"); }
  // A press on the 表格's cell (row, column): rows of 30 pixels, columns of 150.
  void ClickCell(int row, int column) {
    QTest::mouseClick(Grid()->PicSource(), Qt::LeftButton, {}, QPoint(150 * (column - 1) + 20, 30 * (row - 1) + 15));
    QApplication::processEvents();
  }
  // The clerk clicks into the box or the cell, empties it and types `text`: the editor typed into.
  elements::TextEditor* TypeInto(const QString& where, const QString& text) {
    elements::TextEditor* editor = nullptr;
    if (InGrid(where)) {
      ClickCell(2, ColumnOf(where));
      editor = Grid()->Text1();
    } else {
      editor = Box(where)->Text1();
      QTest::mouseClick(editor, Qt::LeftButton);
    }
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    return editor;
  }
  void Leave(Road road, elements::TextEditor* editor) {
    switch (road) {
      case Road::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
      case Road::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
      case Road::Up: QTest::keyClick(editor, Qt::Key_Up); break;
      case Road::Down: QTest::keyClick(editor, Qt::Key_Down); break;
      case Road::ClickCell: ClickCell(1, 1); break;
      case Road::ClickBox: QTest::mouseClick(Box(QStringLiteral("备注"))->Text1(), Qt::LeftButton); break;
      default: window_->Execute(QString::fromUtf8(RoadName(road))); break;
    }
    QApplication::processEvents();
  }
  // The column `name` of the bill stored last, as text.
  QString Stored(const QString& name) {
    const auto rows = Db().Execute(QStringLiteral("SELECT %1 FROM [票据查询_收据] ORDER BY ID DESC").arg(name));
    const automation::Variant value = rows->Fields().Item(0).Value();
    return value.isNull() ? QString() : value.toString();
  }
  long StoredBills() { return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据]"))->Fields().Item(0).Value().toLong(); }
  // What the box or the cell holds as committed: a cell's part of the 表格's value.
  QString Committed(const QString& where) {
    if (!InGrid(where)) return ValueOf(Box(where));
    QString value;
    for (const elements::GridValueItem& item : elements::UnpackGridValue(Grid()->GridValue()))
      if (item.row == 2 && item.col == ColumnOf(where)) value = item.value;
    return value;
  }

  entry::Frm票据打印_票据打印* window_ = nullptr;
  QTemporaryDir jobs_;
};

TEST_P(TypedAmountsTest, ATypedAmountIsStoredAsTypedOrRefusedOnceWithTheTypingKept) {
  const TypedCase& c = GetParam();
  const QString where = QString::fromUtf8(c.where), typed = QString::fromUtf8(c.typed);
  // An emptied box or cell held an amount before.
  if (typed.isEmpty()) {
    if (InGrid(where)) Grid()->SetCellValue(2, ColumnOf(where), QStringLiteral("5"));
    else Box(where)->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("5")));
  }
  ui::ScriptedReplies replies;
  elements::TextEditor* editor = TypeInto(where, typed);
  const bool saves = c.road == Road::Save;
  if (c.refusal || saves) replies.Push(ui::vbOK);  // the refusal, or "保存成功！"
  Leave(c.road, editor);

  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  if (!c.refusal) {
    EXPECT_EQ(prompts, saves ? QStringList{QStringLiteral("保存成功！")} : QStringList{}) << "taken without a word";
    // A cell's typing stands in the cell as the grid moves on; the grid packs it as the focus leaves.
    const QString held = InGrid(where) ? Grid()->CellValue(2, ColumnOf(where)) : Committed(where);
    if (!IsCommand(c.road)) {
      EXPECT_EQ(Amount(held), Amount(typed)) << "the amount typed, not rounded";
    }
    if (!saves) return;
    if (!InGrid(where)) {
      EXPECT_EQ(Amount(Stored(where)), Amount(typed)) << "stored as typed";
    } else {
      QString stored;
      for (const elements::GridValueItem& item : elements::UnpackGridValue(Stored(QStringLiteral("明细"))))
        if (item.row == 2 && item.col == ColumnOf(where)) stored = item.value;
      EXPECT_EQ(Amount(stored), Amount(typed)) << "stored as typed";
    }
    return;
  }
  ASSERT_EQ(prompts.size(), 1) << "one message: " << prompts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(prompts[0].contains(QStringLiteral("“%1”").arg(QString::fromUtf8(c.refusal)))) << prompts[0].toStdString();
  EXPECT_TRUE(prompts[0].contains(typed)) << prompts[0].toStdString();
  EXPECT_EQ(editor->text(), typed) << "the typing is kept";
  EXPECT_FALSE(editor->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), editor) << "the focus is back on the box or cell";
  EXPECT_NE(Committed(where), typed) << "nothing refused is committed";
  EXPECT_EQ(StoredBills(), 0) << "nothing stored";
  EXPECT_TRUE(print::StandInFiles().isEmpty()) << "nothing printed";
  EXPECT_EQ(entry::SharedBillEntry(), window_);
  EXPECT_TRUE(window_->isVisible()) << "the window stays";

  // The clerk empties 合计 (the formula fills it), or types the amount to the fen, and 保存 stores
  // it as typed.
  if (where == QStringLiteral("合计")) {
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(replies.Requests().size(), 1) << "an emptied box is taken";
    return;
  }
  replies.Push(ui::vbOK);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("227.74"));
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Committed(where), QStringLiteral("227.74"));
}

// What a script assigns is no typing: it is not refused, and 保存 keeps it to the fen as the formula
// keeps its own amounts, on screen as in the row.
TEST_F(TypedAmountsTest, WhatAScriptAssignsIsKeptToTheFenNotRefused) {
  ui::ScriptedReplies replies;
  Box(QStringLiteral("税额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("227.735")));
  Grid()->SetCellValue(2, 4, QStringLiteral("227.735"));
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Stored(QStringLiteral("税额")), QStringLiteral("227.74"));
  EXPECT_EQ(Box(QStringLiteral("税额"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("227.74"));
}

// A clerk who was in 税额 (which passes Enter on to the next box) clicks into the 表格 and types: the
// Enter there is the 表格's own and moves down a line, not on to the box after 税额.
TEST_F(TypedAmountsTest, EnterInACellClickedAfterABoxThatPassesEnterOnMovesDownTheTable) {
  ui::ScriptedReplies replies;
  QTest::mouseClick(Box(QStringLiteral("税额"))->Text1(), Qt::LeftButton);
  QApplication::processEvents();
  ClickCell(1, 4);
  QTest::keyClicks(Grid()->Text1(), QStringLiteral("5"));
  QTest::keyClick(Grid()->Text1(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Grid()->CurRow(), 2) << "down one line";
  EXPECT_TRUE(Grid()->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the 表格";
  EXPECT_EQ(Grid()->CellValue(1, 4), QStringLiteral("5"));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

std::vector<TypedCase> Cases() {
  const Road box[] = {Road::Tab, Road::Enter, Road::ClickBox, Road::Save, Road::Print, Road::Preview, Road::NewBill, Road::Close};
  const Road cell[] = {Road::Tab,      Road::Enter, Road::Up,      Road::Down,    Road::ClickCell, Road::ClickBox,
                       Road::Save,     Road::Print, Road::Preview, Road::NewBill, Road::Close};
  const char* const refused[] = {"227.735", "1,5", "1e3"};
  const char* const taken[] = {"12.30", ""};
  std::vector<TypedCase> cases;
  for (const Road road : box) {
    for (const char* text : refused) cases.push_back({"税额", text, "税额", road});
    if (road <= Road::Save)
      for (const char* text : taken) cases.push_back({"税额", text, nullptr, road});
  }
  for (const Road road : cell) {
    for (const char* text : refused) cases.push_back({"明细", text, "明细第2行第4列", road});
    if (road <= Road::Save)
      for (const char* text : taken) cases.push_back({"明细", text, nullptr, road});
  }
  // The total the words read is an amount; a note and a quantity are none.
  for (const Road road : {Road::Tab, Road::Save}) {
    cases.push_back({"合计", "227.735", "合计", road});
    cases.push_back({"备注", "227.735", nullptr, road});
    cases.push_back({"数量", "0.125", nullptr, road});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, TypedAmountsTest, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace entry_test
