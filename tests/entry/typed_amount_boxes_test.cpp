// What a clerk types into amount boxes (金额明细) is the amount kept, or it is refused with one
// message that names the box: a key the boxes could only take otherwise than typed (a decimal more
// than they have boxes for, a point where no box holds decimals, a digit past the highest box) is
// held and refused as the focus leaves, the typing and the focus kept, and 保存 stores nothing while
// it stands. Each case types its keys into the sample cheque's 金额 (as shipped, 亿 to 分, or with its
// highest and lowest box changed) and leaves it with Tab.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "elements/character_box.h"
#include "elements/money_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

// Box positions: 1 亿, 5 万, 9 元, 10 角, 11 分.
struct BoxCase {
  const char* what;
  int max, min;
  const char* keys;
  const char* stored;   // the amount stored by 保存; nullptr: refused
  const char* message;  // the one message of a refusal
  const char* kept;     // after a refusal, Backspace takes the held keys back: the amount then stored
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.what << ": " << c.keys; }

// What the message boxes asked, in order.
QStringList Prompts(const ui::ScriptedReplies& replies) {
  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  return prompts;
}

const char* const kPastTheFen = "“金额”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%1”不行。";

class TypedAmountBoxesTest : public EntryTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  elements::SMoney* Money() { return Element<elements::SMoney>(window_, QStringLiteral("金额")); }
  QWidget* Panel() { return Money()->PicSource(); }
  QStringList Stored() {
    QStringList amounts;
    for (auto rows = Db().Execute(QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] ORDER BY ID")); !rows->Eof(); rows->MoveNext())
      amounts << QString::number(rows->Fields().Item(0).Value().toDouble(), 'f', 2);
    return amounts;
  }
  static QString Fen(const char* amount) { return QString::number(QString::fromUtf8(amount).toDouble(), 'f', 2); }

  entry::Frm票据打印_票据打印* window_ = nullptr;
};

TEST_P(TypedAmountBoxesTest, TypedKeysAreTheAmountStoredOrRefusedOnceNamingTheBox) {
  const BoxCase& c = GetParam();
  Db().Execute(QStringLiteral("UPDATE 模板明细表 SET MT3='%1', MT4='%2' WHERE 票据模板名称='银行支票' AND 控件名称='金额'")
                   .arg(c.max)
                   .arg(c.min));
  window_ = Open(QStringLiteral("银行支票"));
  ASSERT_NE(window_, nullptr);
  ASSERT_EQ(Money()->max(), c.max);
  ASSERT_EQ(Money()->min(), c.min);
  ui::ScriptedReplies replies;
  QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(Panel()->width() / 2, Panel()->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(Panel()->hasFocus());
  QTest::keyClicks(Panel(), QString::fromUtf8(c.keys));
  if (c.message) replies.Push(ui::vbOK);
  QTest::keyClick(Panel(), Qt::Key_Tab);
  QApplication::processEvents();

  if (!c.message) {
    EXPECT_EQ(Prompts(replies), QStringList()) << "taken without a word";
    EXPECT_FALSE(Panel()->hasFocus());
    replies.Push(ui::vbOK);
    window_->Execute(QStringLiteral("保存"));
    EXPECT_EQ(Prompts(replies), QStringList{QStringLiteral("保存成功！")});
    EXPECT_EQ(Stored(), QStringList{Fen(c.stored)}) << "stored as typed";
    return;
  }
  QString message = QString::fromUtf8(c.message);
  if (message.contains(QStringLiteral("%1"))) message = message.arg(QString::fromUtf8(c.keys));
  EXPECT_EQ(Prompts(replies), QStringList{message}) << "one message naming the box";
  EXPECT_TRUE(Panel()->hasFocus()) << "the focus stays in the boxes";
  EXPECT_TRUE(Money()->Editing());
  EXPECT_EQ(Money()->HeldTyping(), QString::fromUtf8(c.keys)) << "the typing is kept";
  // 保存 meets the refusal again: said once more, nothing stored.
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(Prompts(replies), (QStringList{message, message}));
  EXPECT_EQ(Stored(), QStringList()) << "nothing stored";
  // Backspace takes back what the boxes could not hold; the boxes' amount is then stored as shown.
  QTest::keyClick(Panel(), Qt::Key_Backspace);
  QTest::keyClick(Panel(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(replies.Requests().size(), 2) << "taken without a word";
  replies.Push(ui::vbOK);
  window_->Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Stored(), QStringList{Fen(c.kept)});
}

const BoxCase kCases[] = {
    // The sample cheque's 金额 as shipped: 亿 to 分.
    {"a third decimal", 1, 11, "12.341", nullptr, kPastTheFen, "12.34"},
    {"a third decimal of 5", 1, 11, "12.345", nullptr, kPastTheFen, "12.34"},
    {"a second point", 1, 11, "12.3.4", nullptr, kPastTheFen, "12.30"},
    {"a digit past 亿", 1, 11, "1234567890", nullptr, "“金额”须在 -999999999.99 到 999999999.99 之间。", "123456789"},
    {"to the fen", 1, 11, "12.34", "12.34", nullptr, nullptr},
    {"every place", 1, 11, "123456789.01", "123456789.01", nullptr, nullptr},
    {"whole yuan and fen", 1, 11, "12345.67", "12345.67", nullptr, nullptr},
    {"fen only", 1, 11, "0.05", "0.05", nullptr, nullptr},
    {"a trailing zero", 1, 11, "12.340", "12.34", nullptr, nullptr},
    {"negative", 1, 11, "-12.5", "-12.5", nullptr, nullptr},
    // Lowest box 角.
    {"a decimal past 角", 1, 10, "12.35", nullptr, "“金额”最多保存 1 位小数。", "12.3"},
    {"to 角", 1, 10, "12.3", "12.3", nullptr, nullptr},
    // Lowest box 元.
    {"a point where no box holds decimals", 1, 9, "12.5", nullptr, "“金额”须为整数。", "12"},
    {"decimals where no box holds them", 1, 9, "12345.67", nullptr, "“金额”须为整数。", "12345"},
    {"whole yuan", 1, 9, "125", "125", nullptr, nullptr},
    {"a point and no decimal", 1, 9, "12.", "12", nullptr, nullptr},
    // Highest box 万.
    {"a digit past 万", 5, 11, "123456.78", nullptr, "“金额”须在 -99999.99 到 99999.99 之间。", "12345"},
    {"up to 万", 5, 11, "98765.43", "98765.43", nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Keys, TypedAmountBoxesTest, ::testing::ValuesIn(kCases));


// An amount the formula gives a 间隔框 of money boxes that has more digits than the boxes: it is said
// once, the boxes are left empty (never holding the amount before, which would print and be stored
// as this one), and the bill can still be cleared by 新开票 and closed by 退出.
const QString kTooLarge = QStringLiteral("金额 1234567.89 的位数超出了间隔框的最高位，未被接受：间隔框已留空，打印和保存时都是空的。");
const QString kUnsaved = QStringLiteral("这张新票据还没有保存，是否保存？");

// A receipt: 合计 (a 数字 box the clerk types) and 小写, money boxes 万 to 分 that the formula fills.
class AmountBoxesFormulaTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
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
    boxes.insert(boxes.end(), {{u"MT1", QStringLiteral("'0'")}, {u"MT3", QStringLiteral("'5'")}, {u"MT4", QStringLiteral("'11'")},
                               {u"TAB", QStringLiteral("2")}});
    AddElement(QStringLiteral("收据"), QStringLiteral("小写"), QStringLiteral("间隔框"), boxes);
    window_ = Open(QStringLiteral("收据"));
    ASSERT_NE(window_, nullptr);
  }
  elements::TextEditor* Total() { return Element<elements::STextBox>(window_, QStringLiteral("合计"))->Text1(); }
  elements::SSpace* Boxes() { return Element<elements::SSpace>(window_, QStringLiteral("小写")); }
  void TypeTotal(const QString& amount) {
    QTest::mouseClick(Total(), Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClick(Total(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Total(), amount);
    QTest::keyClick(Total(), Qt::Key_Tab);
    QApplication::processEvents();
  }

  entry::Frm票据打印_票据打印* window_ = nullptr;
};

TEST_F(AmountBoxesFormulaTest, AnAmountTooLargeIsSaidOnceTheBoxesLeftEmptyAndTheWindowGoes) {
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
  EXPECT_EQ(Boxes()->Value(), QString());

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
TEST_F(AmountBoxesFormulaTest, SavedTheBillStoresTheBoxesEmpty) {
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

}  // namespace
}  // namespace entry_test
