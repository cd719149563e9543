// A freight bill's totals on screen follow its 表格 however the clerk ends the edit of a cell: Tab,
// Shift+Tab, Enter, Shift+Enter, Up, Down (on the last line that way too), a click on another cell,
// on another box, on a button, outside the window. After each, the totals shown are the sums of
// what was typed, as 保存 stores and 打印 prints them: the formula ran before the screen showed
// again. A seeded run of a clerk's typing checks it after every step; a failing seed prints its steps.
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolButton>
#include <array>
#include <random>

#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "template/controls/plain_controls.h"

namespace entry_test {
namespace {

constexpr int kLines = 6;

// Where the clerk's edit of a cell ends.
enum class End { Tab, BackTab, Enter, ShiftEnter, Up, Down, ClickCell, ClickBox, ClickButton, Outside };
constexpr End kEnds[] = {End::Tab,      End::BackTab,  End::Enter,       End::ShiftEnter, End::Up,
                         End::Down,     End::ClickCell, End::ClickBox, End::ClickButton, End::Outside};

const char* EndName(End end) {
  switch (end) {
    case End::Tab: return "Tab";
    case End::BackTab: return "Shift+Tab";
    case End::Enter: return "Enter";
    case End::ShiftEnter: return "Shift+Enter";
    case End::Up: return "Up";
    case End::Down: return "Down";
    case End::ClickCell: return "a click on another cell";
    case End::ClickBox: return "a click on 托运人";
    case End::ClickButton: return "a click on the button 核对";
    case End::Outside: return "a click outside the window";
  }
  return "";
}

void PrintTo(End end, std::ostream* out) { *out << EndName(end); }

// Fen as the decimal text a clerk reads: 1010 → "10.1", 1565 → "15.65", 0 → "0".
QString FenText(long long fen) {
  QString text = QStringLiteral("%1%2.%3")
                     .arg(fen < 0 ? QStringLiteral("-") : QString())
                     .arg(std::llabs(fen) / 100)
                     .arg(std::llabs(fen) % 100, 2, 10, QLatin1Char('0'));
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

// A figure as shown, as a number's shortest text ("15.650" and "15.65" are one figure; a box the
// formula has not filled yet shows none, which is 0).
QString Shown(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : QString::number(text.toDouble(), 'g', 15); }

// The freight bill: 货物 of six lines of 品名, 件数 and 运费 (columns of 150 pixels, lines of 30);
// 合计件数 and 合计运费 the formula's sums of the last two; below them 托运人 (text) and the button 核对.
// 合计保价 sums the 保价费 of 保价 (a 表格 of two lines whose second column holds amount boxes).
class GridTotalsTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    AddTemplate(QStringLiteral("运单"));
    for (const char* column : {"货物 MEMO", "保价 MEMO", "托运人 TEXT(50)", "合计件数 TEXT(50)", "合计运费 TEXT(50)", "合计保价 TEXT(50)"})
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_运单] ADD COLUMN %1").arg(QString::fromUtf8(column)));
    QStringList pieces, freight;
    for (int r = 1; r <= kLines; ++r) {
      pieces << QStringLiteral("[货物.(%1,2)]").arg(r);
      freight << QStringLiteral("[货物.(%1,3)]").arg(r);
    }
    const QString formula = QStringLiteral("[合计件数]=%1\n[合计运费]=%2\n[合计保价]=[保价.(1,2)]+[保价.(2,2)]")
                                .arg(pieces.join(QLatin1Char('+')), freight.join(QLatin1Char('+')));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='运单'").arg(Text(formula)));
    QString goods = elements::ColStyleForColumnCount(3, 450);
    for (int c = 2; c <= 3; ++c) goods = elements::SetColStyleKey(goods, c, QStringLiteral("15"), QStringLiteral("1"));
    AddGrid(QStringLiteral("货物"), kLines, 3, goods, 10, 1);
    AddBox(QStringLiteral("托运人"), 2, QStringLiteral("0"));
    AddBox(QStringLiteral("合计件数"), 3, QStringLiteral("11"));
    AddBox(QStringLiteral("合计运费"), 4, moneyFreight_ ? QStringLiteral("12") : QStringLiteral("11"),
           moneyFreight_ ? QStringLiteral("0.00") : QString());
    AddElement(QStringLiteral("运单"), QStringLiteral("核对"), QStringLiteral("按钮"),
               {{u"M左边距", QStringLiteral("300")}, {u"M顶边距", QStringLiteral("260")}, {u"M宽度", QStringLiteral("80")},
                {u"M高度", QStringLiteral("24")}, {u"TAB", QStringLiteral("5")}, {u"M可见", QStringLiteral("1")}});
    // 保价费 in amount boxes from 千 to 分.
    const QString insured = elements::SetColStyleKey(
        elements::SetColStyleKey(elements::ChangeColumnType(elements::ColStyleForColumnCount(2, 300), 2, elements::kMoneyColumn), 2,
                                 QStringLiteral("33"), QStringLiteral("6")),
        2, QStringLiteral("34"), QStringLiteral("11"));
    AddGrid(QStringLiteral("保价"), 2, 2, insured, 400, 6);
    AddBox(QStringLiteral("合计保价"), 7, QStringLiteral("11"));
    window_ = Open(QStringLiteral("运单"));
    ASSERT_NE(window_, nullptr);
    other_.resize(200, 100);
  }
  void TearDown() override {
    other_.hide();
    CloseBillEntry();
    EntryTest::TearDown();
  }
  void AddGrid(const QString& name, int lines, int columns, const QString& style, int top, int tab) {
    AddElement(QStringLiteral("运单"), name, QStringLiteral("表格"),
               {{u"MT1", Text(QString::number(lines))}, {u"MT2", Text(QString::number(columns))}, {u"Mmemo", Text(style)},
                {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QString::number(top)}, {u"M宽度", QString::number(150 * columns)},
                {u"M高度", QString::number(30 * lines)}, {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QString::number(top / 4)},
                {u"p宽度", QString::number(150 * columns / 4)}, {u"p高度", QString::number(30 * lines / 4)},
                {u"TAB", QString::number(tab)}});
  }
  // A box on line `tab` below 货物, of the kind MT1 (and the number pattern MT2).
  void AddBox(const QString& name, int tab, const QString& kind, const QString& pattern = QString()) {
    const int top = 200 + 30 * tab;
    AddElement(QStringLiteral("运单"), name, QStringLiteral("编辑框"),
               {{u"MT1", Text(kind)}, {u"MT2", Text(pattern)}, {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QString::number(top)},
                {u"M宽度", QStringLiteral("200")}, {u"M高度", QStringLiteral("20")}, {u"p左边距", QStringLiteral("2.5")},
                {u"p顶边距", QString::number(top / 4)}, {u"p宽度", QStringLiteral("50")}, {u"p高度", QStringLiteral("5")},
                {u"MT4", QStringLiteral("'0'")}, {u"MT5", QStringLiteral("'0'")}, {u"MT7", QStringLiteral("'0'")},
                {u"P字体颜色", QStringLiteral("0")}, {u"TAB", QString::number(tab)}, {u"回车转下一控件", QStringLiteral("'1'")}});
  }
  elements::SGrid* Grid(const QString& name = QStringLiteral("货物")) { return Element<elements::SGrid>(window_, name); }
  QString Total(const QString& name) { return Shown(ValueOf(Element(window_, name))); }
  // A press on the cell (line, column) of a 表格: lines of 30 pixels, columns of 150.
  void ClickCell(int line, int column, const QString& grid = QStringLiteral("货物")) {
    QTest::mouseClick(Grid(grid)->PicSource(), Qt::LeftButton, {}, QPoint(150 * (column - 1) + 20, 30 * (line - 1) + 15));
    QApplication::processEvents();
  }
  // The clerk clicks into the cell, empties it and types `text`.
  void TypeInto(int line, int column, const QString& text) {
    if (other_.isVisible()) {  // back from the other window
      other_.hide();
      QApplication::setActiveWindow(&frame::MDIFrm::Instance());
      QApplication::processEvents();
    }
    ClickCell(line, column);
    elements::TextEditor* editor = Grid()->Text1();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Figures come from the keys; names in Chinese from the input method, as a clerk's do.
    bool keys = true;
    for (const QChar c : text) keys = keys && c.unicode() < 0x80;
    if (keys) {
      QTest::keyClicks(editor, text);
    } else {
      QInputMethodEvent committed;
      committed.setCommitString(text);
      QApplication::sendEvent(editor, &committed);
    }
  }
  // Ends the edit of the current cell of 货物; `elsewhere` the cell a click goes to.
  void EndEdit(End end, std::pair<int, int> elsewhere = {1, 1}) {
    QWidget* editor = QApplication::focusWidget();
    switch (end) {
      case End::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
      case End::BackTab: QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier); break;
      case End::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
      case End::ShiftEnter: QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier); break;
      case End::Up: QTest::keyClick(editor, Qt::Key_Up); break;
      case End::Down: QTest::keyClick(editor, Qt::Key_Down); break;
      case End::ClickCell: ClickCell(elsewhere.first, elsewhere.second); break;
      case End::ClickBox: QTest::mouseClick(Element<elements::STextBox>(window_, QStringLiteral("托运人"))->Text1(), Qt::LeftButton); break;
      case End::ClickButton:
        QTest::mouseClick(dynamic_cast<template_controls::PushButtonControl*>(window_->Control(QStringLiteral("核对_Name")))->Button(),
                          Qt::LeftButton);
        break;
      case End::Outside:
        other_.show();
        QApplication::setActiveWindow(&other_);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &other_) << "the other window took the activation";
        break;
    }
    QApplication::processEvents();
  }

  entry::Frm票据打印_票据打印* window_ = nullptr;
  bool moneyFreight_ = false;  // 合计运费 shows money (0.00), and so the 运费 it adds is money
  QWidget other_;  // another program's window, for a click outside
};

// The clerk's figures as the freight bill had them: 10.10 on the first line and Return, 5.55
// on the second and a click on 托运人 shows 15.65, not 10.1; so does Return on the last line.
TEST_F(GridTotalsTest, TheTotalShowsTheLineTypedBeforeAClickOnAnotherBox) {
  ui::ScriptedReplies replies;
  TypeInto(1, 3, QStringLiteral("10.10"));
  EndEdit(End::Enter);
  EXPECT_EQ(Total(QStringLiteral("合计运费")), QStringLiteral("10.1"));
  QTest::keyClicks(Grid()->Text1(), QStringLiteral("5.55"));
  EndEdit(End::ClickBox);
  EXPECT_EQ(Total(QStringLiteral("合计运费")), QStringLiteral("15.65"));

  TypeInto(kLines, 3, QStringLiteral("287"));
  EndEdit(End::Enter);
  EXPECT_EQ(Grid()->CurRow(), kLines) << "the last line stays";
  EXPECT_EQ(Total(QStringLiteral("合计运费")), QStringLiteral("302.65"));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

// A cell of amount boxes finished by Enter or Down on the last line: the total counts it.
class AmountCellTotalsTest : public GridTotalsTest, public ::testing::WithParamInterface<End> {};

TEST_P(AmountCellTotalsTest, AnAmountCellFinishedOnTheLastLineCounts) {
  ui::ScriptedReplies replies;
  ClickCell(2, 1, QStringLiteral("保价"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // on to the amount boxes, the caret on 元
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("36"));
  EndEdit(GetParam());
  EXPECT_EQ(Shown(Grid(QStringLiteral("保价"))->CellValue(2, 2)), QStringLiteral("36"));
  EXPECT_EQ(Grid(QStringLiteral("保价"))->CurRow(), 2) << "the last line stays";
  EXPECT_EQ(Total(QStringLiteral("合计保价")), QStringLiteral("36"));
  EXPECT_TRUE(replies.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, AmountCellTotalsTest, ::testing::Values(End::Enter, End::Down));

// The figures shown and the figures stored: 保存 right after a click on another box stores what the
// screen showed.
TEST_F(GridTotalsTest, WhatTheScreenShowsAfterAClickIsWhat保存Stores) {
  ui::ScriptedReplies replies;
  TypeInto(1, 3, QStringLiteral("82.5"));
  EndEdit(End::ClickButton);  // a button that takes no focus
  const QString shown = ValueOf(Element(window_, QStringLiteral("合计运费")));
  EXPECT_EQ(Shown(shown), QStringLiteral("82.5"));
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 合计运费 FROM [票据查询_运单]"))->Fields().Item(0).Value().toString(), shown);
  EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("合计运费"))), shown) << "保存 changed nothing on screen";
}

// The freight bill whose 合计运费 shows money: the 运费 it adds is money too.
class MoneyFreightTest : public GridTotalsTest {
 protected:
  void SetUp() override {
    moneyFreight_ = true;
    GridTotalsTest::SetUp();
  }
};

// A procedure of the template's code sets a line's 运费 past the fen (typing there is refused): 保存
// keeps it to the fen as the formula keeps its own amounts, in the stored 表格 and on screen, and
// 合计运费 adds it as stored.
TEST_F(MoneyFreightTest, AFreightAScriptSetsPastTheFenIsKeptToTheFenAndTheTotalFollowsIt) {
  ui::ScriptedReplies replies;
  TypeInto(1, 3, QStringLiteral("82.5"));
  EndEdit(End::ClickButton);
  automation::Object* goods = window_->ElementControl(QStringLiteral("货物"));
  std::array<automation::Variant, 3> set{automation::Variant(int32_t(2)), automation::Variant(int32_t(3)),
                                         automation::Variant(QStringLiteral("10.105"))};
  goods->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, set);
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Grid()->CellValue(2, 3), QStringLiteral("10.11"));
  const auto row = Db().Execute(QStringLiteral("SELECT 货物, 合计运费 FROM [票据查询_运单]"));
  EXPECT_TRUE(row->Fields().Item(0).Value().toString().contains(QStringLiteral("10.11"))) << row->Fields().Item(0).Value().toString().toStdString();
  EXPECT_FALSE(row->Fields().Item(0).Value().toString().contains(QStringLiteral("10.105")));
  EXPECT_EQ(Shown(row->Fields().Item(1).Value().toString()), QStringLiteral("92.61"));
  EXPECT_EQ(Total(QStringLiteral("合计运费")), QStringLiteral("92.61"));
}

// A clerk's day on the freight bill, seeded: a cell clicked, emptied, a figure typed as offices
// type them (10.10, 5.5, 287, an empty cell), the edit ended one of the ten ways. After every step
// 合计件数 and 合计运费 show the sums of what stands typed, and a fresh run of the formula shows the
// same.
class GridTotalsWalk : public GridTotalsTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(GridTotalsWalk, TheTotalsOnScreenAreTheSumsTypedAfterEveryWayACellsEditEnds) {
  std::mt19937 random(GetParam());
  const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const QStringList goods{QStringLiteral("钢管"), QStringLiteral("水泥"), QStringLiteral("化肥"), QStringLiteral("纸箱")};
  long long pieces[kLines + 1] = {}, fen[kLines + 1] = {};
  QStringList steps;
  ui::ScriptedReplies replies;
  for (int step = 0; step < 40; ++step) {
    // The last line and the first come up often: Enter, Down, Up and Tab find no cell that way there.
    const int line = pick(3) == 0 ? (pick(2) ? kLines : 1) : 1 + pick(kLines);
    const int column = 1 + pick(3);
    QString typed;
    if (column == 1) {
      typed = goods[pick(goods.size())];
    } else if (pick(8) == 0) {
      typed = QString();  // a cell emptied
    } else if (column == 2) {
      typed = QString::number(1 + pick(60));
    } else {
      const long long amount = 1 + pick(99999);
      // 287, 82.5, 10.10, 5.55: as the figure comes and as the clerk writes it.
      typed = amount % 100 == 0 && pick(2) ? QString::number(amount / 100)
                                          : QStringLiteral("%1.%2").arg(amount / 100).arg(amount % 100, 2, 10, QLatin1Char('0'));
      if (pick(3) == 0 && typed.contains(u'.') && typed.endsWith(u'0')) typed.chop(1);
    }
    const End end = kEnds[pick(std::size(kEnds))];
    // A press on the cell typed into goes on with its edit: the click goes to another one.
    std::pair<int, int> elsewhere{1 + pick(kLines), 1 + pick(3)};
    if (elsewhere == std::pair{line, column}) elsewhere.second = column % 3 + 1;
    steps << QStringLiteral("line %1 column %2 ← \"%3\", %4%5")
                 .arg(line)
                 .arg(column)
                 .arg(typed, QString::fromUtf8(EndName(end)),
                      end == End::ClickCell ? QStringLiteral(" (%1,%2)").arg(elsewhere.first).arg(elsewhere.second) : QString());
    TypeInto(line, column, typed);
    EndEdit(end, elsewhere);
    if (column == 2) pieces[line] = typed.toLongLong();
    if (column == 3) fen[line] = typed.isEmpty() ? 0 : std::llround(typed.toDouble() * 100);
    long long allPieces = 0, allFen = 0;
    for (int r = 1; r <= kLines; ++r) {
      allPieces += pieces[r];
      allFen += fen[r];
    }
    const std::string trace = "seed " + std::to_string(GetParam()) + ":\n  " + steps.join(QStringLiteral("\n  ")).toStdString();
    ASSERT_EQ(Total(QStringLiteral("合计件数")).toStdString(), FenText(allPieces * 100).toStdString()) << trace;
    ASSERT_EQ(Total(QStringLiteral("合计运费")).toStdString(), FenText(allFen).toStdString()) << trace;
    const QString shownPieces = ValueOf(Element(window_, QStringLiteral("合计件数")));
    const QString shownFreight = ValueOf(Element(window_, QStringLiteral("合计运费")));
    window_->RunFormula();
    ASSERT_EQ(ValueOf(Element(window_, QStringLiteral("合计件数"))), shownPieces) << "a fresh run; " << trace;
    ASSERT_EQ(ValueOf(Element(window_, QStringLiteral("合计运费"))), shownFreight) << "a fresh run; " << trace;
    ASSERT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString() << "; " << trace;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GridTotalsWalk, ::testing::Range(1u, 11u));

}  // namespace
}  // namespace entry_test
