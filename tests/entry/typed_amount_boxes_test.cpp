// What a clerk types into amount boxes (金额明细, a 间隔框 of money boxes, a 表格's money cell) is the
// amount kept, or it is refused with one message that names the box: a key the boxes could only take
// otherwise than typed (a decimal more than they have boxes for, a point where no box holds decimals,
// a digit past the highest box) is held and refused as the focus leaves, the typing and the focus
// kept, and 保存 stores nothing while it stands. Each case types its keys into the boxes of each
// kind (the sample cheque's 金额 as shipped, 亿 to 分, or with its highest and lowest box changed)
// and leaves them with Tab.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "elements/character_box.h"
#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/money_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

// Where the keys are typed: the sample cheque's 金额 (amount boxes, 金额明细), a receipt's 小写 (a
// 间隔框 of money boxes) and the cell on line 1, column 2 of the receipt's 明细 (a 表格 whose second
// column holds amount boxes). Each is clicked where a clerk clicks it: in its middle.
enum class Kind { AmountBoxes, SpacedBoxes, MoneyCell };
constexpr Kind kKinds[] = {Kind::AmountBoxes, Kind::SpacedBoxes, Kind::MoneyCell};

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::AmountBoxes: return "金额明细";
    case Kind::SpacedBoxes: return "间隔框";
    case Kind::MoneyCell: return "表格的金额列";
  }
  return "";
}
// The box as the message names it.
QString BoxName(Kind kind) {
  switch (kind) {
    case Kind::AmountBoxes: return QStringLiteral("金额");
    case Kind::SpacedBoxes: return QStringLiteral("小写");
    case Kind::MoneyCell: return QStringLiteral("明细第1行第2列");
  }
  return {};
}

// Box positions: 1 亿, 5 万, 9 元, 10 角, 11 分.
struct BoxCase {
  const char* what;
  int max, min;
  const char* keys;
  const char* stored;   // the amount stored by 保存; nullptr: refused
  const char* message;  // the one message of a refusal: %1 the box's name, %2 the keys typed
  const char* kept;     // after a refusal, Backspace takes the held keys back: the amount then stored
};

struct KindCase {
  Kind kind;
  BoxCase keys;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << KindName(c.kind) << ", " << c.keys.what << ": " << c.keys.keys; }

// What the message boxes asked, in order.
QStringList Prompts(const ui::ScriptedReplies& replies) {
  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  return prompts;
}

const char* const kPastTheFen = "“%1”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%2”不行。";

class TypedAmountBoxesTest : public EntryTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // The template of the kind, its boxes from `max` to `min`, open in bill entry.
  void OpenWithBoxes(Kind kind, int max, int min) {
    if (kind == Kind::AmountBoxes) {
      Db().Execute(QStringLiteral("UPDATE 模板明细表 SET MT3='%1', MT4='%2' WHERE 票据模板名称='银行支票' AND 控件名称='金额'")
                       .arg(max)
                       .arg(min));
      window_ = Open(QStringLiteral("银行支票"));
      return;
    }
    AddTemplate(QStringLiteral("收据"));
    for (const char* column : {"小写 TEXT(50)", "明细 MEMO"})
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN %1").arg(QString::fromUtf8(column)));
    AddElement(QStringLiteral("收据"), QStringLiteral("小写"), QStringLiteral("间隔框"),
               {{u"MT1", QStringLiteral("'0'")}, {u"MT3", Text(QString::number(max))}, {u"MT4", Text(QString::number(min))},
                {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QStringLiteral("20")}, {u"M宽度", QStringLiteral("330")},
                {u"M高度", QStringLiteral("30")}, {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QStringLiteral("5")},
                {u"p宽度", QStringLiteral("82.5")}, {u"p高度", QStringLiteral("7.5")}, {u"TAB", QStringLiteral("1")}});
    const QString style = elements::SetColStyleKey(
        elements::SetColStyleKey(elements::ChangeColumnType(elements::ColStyleForColumnCount(2, 480), 2, elements::kMoneyColumn),
                                 2, QStringLiteral("33"), QString::number(max)),
        2, QStringLiteral("34"), QString::number(min));
    AddElement(QStringLiteral("收据"), QStringLiteral("明细"), QStringLiteral("表格"),
               {{u"MT1", QStringLiteral("'2'")}, {u"MT2", QStringLiteral("'2'")}, {u"Mmemo", Text(style)},
                {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QStringLiteral("80")}, {u"M宽度", QStringLiteral("480")},
                {u"M高度", QStringLiteral("60")}, {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QStringLiteral("20")},
                {u"p宽度", QStringLiteral("120")}, {u"p高度", QStringLiteral("15")}, {u"TAB", QStringLiteral("2")}});
    window_ = Open(QStringLiteral("收据"));
  }
  elements::SMoney* Money() { return Element<elements::SMoney>(window_, QStringLiteral("金额")); }
  elements::SSpace* Spaced() { return Element<elements::SSpace>(window_, QStringLiteral("小写")); }
  elements::SGrid* Lines() { return Element<elements::SGrid>(window_, QStringLiteral("明细")); }
  QWidget* Panel(Kind kind) {
    switch (kind) {
      case Kind::AmountBoxes: return Money()->PicSource();
      case Kind::SpacedBoxes: return Spaced()->PicSource();
      case Kind::MoneyCell: return Lines()->PicSource();
    }
    return nullptr;
  }
  void ClickBoxes(Kind kind) {
    QWidget* panel = Panel(kind);
    // The grid's cell (1, 2): the right half of its first line.
    const QPoint middle = kind == Kind::MoneyCell ? QPoint(panel->width() * 3 / 4, panel->height() / 4)
                                                  : QPoint(panel->width() / 2, panel->height() / 2);
    QTest::mouseClick(panel, Qt::LeftButton, {}, middle);
    QApplication::processEvents();
  }
  QString Held(Kind kind) {
    switch (kind) {
      case Kind::AmountBoxes: return Money()->HeldTyping();
      case Kind::SpacedBoxes: return Spaced()->HeldTyping();
      case Kind::MoneyCell: return Lines()->HeldMoneyTyping();
    }
    return {};
  }
  // The amounts stored, to the fen, in the order of their bills; the cell's as the stored bill's
  // 表格 gives it back when the bill is stepped to.
  QStringList Stored(Kind kind) {
    QStringList amounts;
    const QString sql = kind == Kind::AmountBoxes ? QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] ORDER BY ID")
                        : kind == Kind::SpacedBoxes ? QStringLiteral("SELECT 小写 FROM [票据查询_收据] ORDER BY ID")
                                                    : QStringLiteral("SELECT 明细 FROM [票据查询_收据] ORDER BY ID");
    for (auto rows = Db().Execute(sql); !rows->Eof(); rows->MoveNext()) {
      const QString value = rows->Fields().Item(0).Value().toString();
      if (kind != Kind::MoneyCell) {
        amounts << QString::number(value.toDouble(), 'f', 2);
        continue;
      }
      elements::SGrid stored;
      stored.SetColStyle(Lines()->ColStyle());
      stored.SetRows(2);
      stored.SetCols(2);
      stored.SetGridValue(value);
      amounts << QString::number(stored.CellValue(1, 2).toDouble(), 'f', 2);
    }
    return amounts;
  }
  static QString Fen(const char* amount) { return QString::number(QString::fromUtf8(amount).toDouble(), 'f', 2); }

  entry::Frm票据打印_票据打印* window_ = nullptr;
};

TEST_P(TypedAmountBoxesTest, TypedKeysAreTheAmountStoredOrRefusedOnceNamingTheBox) {
  const Kind kind = GetParam().kind;
  const BoxCase& c = GetParam().keys;
  OpenWithBoxes(kind, c.max, c.min);
  ASSERT_NE(window_, nullptr);
  if (kind == Kind::AmountBoxes) {
    ASSERT_EQ(Money()->max(), c.max);
    ASSERT_EQ(Money()->min(), c.min);
  }
  QWidget* panel = Panel(kind);
  ui::ScriptedReplies replies;
  ClickBoxes(kind);
  ASSERT_TRUE(panel->hasFocus());
  QTest::keyClicks(panel, QString::fromUtf8(c.keys));
  if (c.message) replies.Push(ui::vbOK);
  QTest::keyClick(panel, Qt::Key_Tab);
  QApplication::processEvents();

  if (!c.message) {
    EXPECT_EQ(Prompts(replies), QStringList()) << "taken without a word";
    replies.Push(ui::vbOK);
    window_->Execute(QStringLiteral("保存"));
    EXPECT_EQ(Prompts(replies), QStringList{QStringLiteral("保存成功！")});
    EXPECT_EQ(Stored(kind), QStringList{Fen(c.stored)}) << "stored as typed";
    return;
  }
  const QString message = QString::fromUtf8(c.message).replace(QStringLiteral("%1"), BoxName(kind)).replace(QStringLiteral("%2"), QString::fromUtf8(c.keys));
  EXPECT_EQ(Prompts(replies), QStringList{message}) << "one message naming the box";
  EXPECT_TRUE(panel->hasFocus()) << "the focus stays in the boxes";
  EXPECT_EQ(Held(kind), QString::fromUtf8(c.keys).remove(u'-')) << "the typing is kept";
  // 保存 meets the refusal again: said once more, nothing stored.
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(Prompts(replies), (QStringList{message, message}));
  EXPECT_EQ(Stored(kind), QStringList()) << "nothing stored";
  // Backspace takes back what the boxes could not hold; the boxes' amount is then stored as shown.
  QTest::keyClick(panel, Qt::Key_Backspace);
  QTest::keyClick(panel, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(replies.Requests().size(), 2) << "taken without a word";
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Stored(kind), QStringList{Fen(c.kept)});
}

const BoxCase kCases[] = {
    // The sample cheque's 金额 as shipped: 亿 to 分.
    {"a third decimal", 1, 11, "12.341", nullptr, kPastTheFen, "12.34"},
    {"a third decimal of 5", 1, 11, "12.345", nullptr, kPastTheFen, "12.34"},
    {"a second point", 1, 11, "12.3.4", nullptr, kPastTheFen, "12.30"},
    {"a digit past 亿", 1, 11, "1234567890", nullptr, "“%1”须在 -999999999.99 到 999999999.99 之间。", "123456789"},
    {"to the fen", 1, 11, "12.34", "12.34", nullptr, nullptr},
    {"every place", 1, 11, "123456789.01", "123456789.01", nullptr, nullptr},
    {"whole yuan and fen", 1, 11, "12345.67", "12345.67", nullptr, nullptr},
    {"fen only", 1, 11, "0.05", "0.05", nullptr, nullptr},
    {"a trailing zero", 1, 11, "12.340", "12.34", nullptr, nullptr},
    {"negative", 1, 11, "-12.5", "-12.5", nullptr, nullptr},
    // Lowest box 角.
    {"a decimal past 角", 1, 10, "12.35", nullptr, "“%1”最多保存 1 位小数。", "12.3"},
    {"to 角", 1, 10, "12.3", "12.3", nullptr, nullptr},
    // Lowest box 元.
    {"a point where no box holds decimals", 1, 9, "12.5", nullptr, "“%1”须为整数。", "12"},
    {"decimals where no box holds them", 1, 9, "12345.67", nullptr, "“%1”须为整数。", "12345"},
    {"whole yuan", 1, 9, "125", "125", nullptr, nullptr},
    {"a point and no decimal", 1, 9, "12.", "12", nullptr, nullptr},
    // Highest box 万.
    {"a digit past 万", 5, 11, "123456.78", nullptr, "“%1”须在 -99999.99 到 99999.99 之间。", "12345"},
    {"up to 万", 5, 11, "98765.43", "98765.43", nullptr, nullptr},
};

std::vector<KindCase> AllCases() {
  std::vector<KindCase> cases;
  for (Kind kind : kKinds)
    for (const BoxCase& c : kCases) cases.push_back({kind, c});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAmountBoxesTest, ::testing::ValuesIn(AllCases()));


// An amount the formula gives amount boxes (a 间隔框 of money boxes, a 金额明细) that has more digits
// than the boxes: it is said once, the boxes are left empty (never holding the amount before, which
// would print and be stored as this one), and the bill can still be cleared by 新开票 and closed by 退出.
QString TooLarge(const QString& kind) {
  const QString box = kind == QStringLiteral("间隔框") ? kind : QStringLiteral("金额框");
  return QStringLiteral("“小写”的金额 1234567.89 的位数超出了%1的最高位，未被接受：%1已留空，打印和保存时都是空的。").arg(box);
}
const QString kUnsaved = QStringLiteral("这张新票据还没有保存，是否保存？");

// A receipt: 合计 (a 数字 box the clerk types) and 小写, money boxes from 万 down to the lowest box
// given, of the kind given, that the formula fills.
class ReceiptBoxesTest : public EntryTest {
 protected:
  void OpenReceipt(const QString& kind, int lowest) {
    kind_ = kind;
    AddTemplate(QStringLiteral("收据"));
    for (const char* column : {"合计 TEXT(50)", "小写 TEXT(50)"})
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN %1").arg(QString::fromUtf8(column)));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[小写]=[合计]' WHERE 票据模板名称='收据'"));
    const auto place = [](int top) {
      return std::vector<Column>{{u"M左边距", QStringLiteral("10")}, {u"M顶边距", QString::number(top)},
                                 {u"M宽度", QStringLiteral("300")},  {u"M高度", QStringLiteral("30")},
                                 {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QString::number(top / 4)},
                                 {u"p宽度", QStringLiteral("75")},   {u"p高度", QStringLiteral("7.5")},
                                 {u"新开票重置", QStringLiteral("'1'")}};
    };
    std::vector<Column> total = place(20);
    total.insert(total.end(), {{u"MT1", QStringLiteral("'11'")}, {u"MT2", QStringLiteral("''")}, {u"TAB", QStringLiteral("1")}});
    AddElement(QStringLiteral("收据"), QStringLiteral("合计"), QStringLiteral("编辑框"), total);
    std::vector<Column> boxes = place(80);
    boxes.insert(boxes.end(), {{u"MT1", QStringLiteral("'0'")}, {u"MT3", QStringLiteral("'5'")},
                               {u"MT4", QStringLiteral("'%1'").arg(lowest)}, {u"TAB", QStringLiteral("2")}});
    AddElement(QStringLiteral("收据"), QStringLiteral("小写"), kind, boxes);
    window_ = Open(QStringLiteral("收据"));
    ASSERT_NE(window_, nullptr);
  }
  elements::TextEditor* Total() { return Element<elements::STextBox>(window_, QStringLiteral("合计"))->Text1(); }
  QString Kind() const { return kind_; }
  elements::Element* Boxes() { return Element<elements::Element>(window_, QStringLiteral("小写")); }
  void TypeTotal(const QString& amount) {
    QTest::mouseClick(Total(), Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClick(Total(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Total(), amount);
    QTest::keyClick(Total(), Qt::Key_Tab);
    QApplication::processEvents();
  }

  entry::Frm票据打印_票据打印* window_ = nullptr;
  QString kind_;
};

class AmountBoxesFormulaTest : public ReceiptBoxesTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ReceiptBoxesTest::SetUp();
    OpenReceipt(QString::fromUtf8(GetParam()), 11);
  }
};

TEST_P(AmountBoxesFormulaTest, AnAmountTooLargeIsSaidOnceTheBoxesLeftEmptyAndTheWindowGoes) {
  const QString kTooLarge = TooLarge(Kind());
  ui::ScriptedReplies replies;
  TypeTotal(QStringLiteral("12.5"));
  EXPECT_EQ(Boxes()->Value(), QStringLiteral("12.50"));
  replies.Push(ui::vbOK);
  TypeTotal(QStringLiteral("1234567.89"));
  EXPECT_EQ(Prompts(replies), QStringList{kTooLarge});
  EXPECT_EQ(Boxes()->Value(), QString()) << "empty, not the 12.50 before";
  EXPECT_EQ(Boxes()->Text().trimmed(), QString());

  // 新开票 asks over the typing, says nothing of the boxes again, and clears the bill.
  replies.Push(ui::vbNo);
  window_->Execute(QStringLiteral("新开票"));
  EXPECT_EQ(Prompts(replies), (QStringList{kTooLarge, kUnsaved}));
  EXPECT_TRUE((QStringList{QString(), QStringLiteral("0")}).contains(ValueOf(Element(window_, QStringLiteral("合计")))))
      << "cleared, not " << ValueOf(Element(window_, QStringLiteral("合计"))).toStdString();
  EXPECT_TRUE((QStringList{QString(), QStringLiteral("0")}).contains(Boxes()->Value())) << "empty";
  EXPECT_EQ(Boxes()->Text().trimmed(), QString());

  // The same on the next bill: said once as it is typed, and 退出 closes the window.
  replies.Push(ui::vbOK);
  TypeTotal(QStringLiteral("1234567.89"));
  replies.Push(ui::vbNo);
  const QPointer<entry::Frm票据打印_票据打印> window(window_);
  window_->Execute(QStringLiteral("退出"));
  QApplication::processEvents();
  EXPECT_EQ(Prompts(replies), (QStringList{kTooLarge, kUnsaved, kTooLarge, kUnsaved}));
  EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the window is closed";
}

// Saved as it stands, the bill stores the total typed and the boxes empty, as the message said.
TEST_P(AmountBoxesFormulaTest, SavedTheBillStoresTheBoxesEmpty) {
  const QString kTooLarge = TooLarge(Kind());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  TypeTotal(QStringLiteral("1234567.89"));
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(Prompts(replies), (QStringList{kTooLarge, QStringLiteral("保存成功！")}));
  const auto rows = Db().Execute(QStringLiteral("SELECT 合计, 小写 FROM [票据查询_收据]"));
  ASSERT_FALSE(rows->Eof());
  EXPECT_EQ(rows->Fields().Item(0).Value().toString(), QStringLiteral("1234567.89"));
  EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("小写"))), QString());
  const automation::Variant boxes = rows->Fields().Item(1).Value();
  EXPECT_TRUE(boxes.isNull() || boxes.toString().isEmpty()) << boxes.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, AmountBoxesFormulaTest, ::testing::Values("间隔框", "金额明细"));

}  // namespace
}  // namespace entry_test

namespace entry_test {
namespace {

// The formula's amount into boxes whose lowest box is 分, 角 or 元: an amount with a digit below the
// lowest box is not cut (12.34 would show 12.3 in boxes down to 角 and 12 down to 元, and print so,
// while 12.34 is stored): the boxes are left empty and it is said once, naming the box and the
// amount, so what shows, prints and is stored agree. An amount whose lower places are 0 is shown.
struct LowestCase {
  const char* kind;
  int lowest;           // 11 分, 10 角, 9 元
  const char* total;    // typed into 合计
  const char* value;    // what 小写 then holds, and 保存 stores
  const char* shown;    // its boxes, blanks left out
  const char* message;  // said once; nullptr: nothing said
};

void PrintTo(const LowestCase& c, std::ostream* os) { *os << c.kind << " lowest " << c.lowest << " given " << c.total; }

class FormulaLowestBoxTest : public ReceiptBoxesTest, public ::testing::WithParamInterface<LowestCase> {
 protected:
  void SetUp() override {
    ReceiptBoxesTest::SetUp();
    OpenReceipt(QString::fromUtf8(GetParam().kind), GetParam().lowest);
  }
};

TEST_P(FormulaLowestBoxTest, ShowsStoresAndPrintsOneAmountOrLeavesTheBoxesEmptyAndSaysSo) {
  const LowestCase& c = GetParam();
  ui::ScriptedReplies replies;
  TypeTotal(QStringLiteral("5"));  // boxes holding an amount before: not kept for the one refused
  ASSERT_EQ(Boxes()->Value(), QStringLiteral("5.00"));
  if (c.message) replies.Push(ui::vbOK);
  TypeTotal(QString::fromUtf8(c.total));
  const QStringList said = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList();
  EXPECT_EQ(Prompts(replies), said);
  EXPECT_EQ(Boxes()->Value(), QString::fromUtf8(c.value));
  EXPECT_EQ(QString(Boxes()->Text()).remove(u' '), QString::fromUtf8(c.shown));
  // The formula runs again at the next change: nothing said again.
  TypeTotal(QString::fromUtf8(c.total));
  EXPECT_EQ(Prompts(replies), said);

  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(Prompts(replies), said + QStringList{QStringLiteral("保存成功！")});
  const auto rows = Db().Execute(QStringLiteral("SELECT 小写 FROM [票据查询_收据]"));
  ASSERT_FALSE(rows->Eof());
  const automation::Variant stored = rows->Fields().Item(0).Value();
  EXPECT_EQ(stored.isNull() ? QString() : stored.toString(), QString::fromUtf8(c.value));
}

#define BELOW(boxes, place) \
  "“小写”的金额 12.34 有" boxes "最低位（" place "）以下的位数，未被接受：" boxes "已留空，打印和保存时都是空的。"

INSTANTIATE_TEST_SUITE_P(
    Places, FormulaLowestBoxTest,
    ::testing::Values(LowestCase{"金额明细", 11, "12.34", "12.34", "1234", nullptr},
                      LowestCase{"金额明细", 10, "12.34", "", "", BELOW("金额框", "角")},
                      LowestCase{"金额明细", 9, "12.34", "", "", BELOW("金额框", "元")},
                      LowestCase{"金额明细", 10, "12.3", "12.30", "123", nullptr},
                      LowestCase{"金额明细", 9, "12", "12.00", "12", nullptr},
                      LowestCase{"间隔框", 11, "12.34", "12.34", "1234", nullptr},
                      LowestCase{"间隔框", 10, "12.34", "", "", BELOW("间隔框", "角")},
                      LowestCase{"间隔框", 9, "12.34", "", "", BELOW("间隔框", "元")},
                      LowestCase{"间隔框", 10, "12.3", "12.30", "123", nullptr},
                      LowestCase{"间隔框", 9, "12", "12.00", "12", nullptr}));

}  // namespace
}  // namespace entry_test
