// What a clerk types into amount boxes (金额明细) is the amount kept, or it is refused with one
// message that names the box: a key the boxes could only take otherwise than typed (a decimal more
// than they have boxes for, a point where no box holds decimals, a digit past the highest box) is
// held and refused as the focus leaves, the typing and the focus kept, and 保存 stores nothing while
// it stands. Each case types its keys into the sample cheque's 金额 (as shipped, 亿 to 分, or with its
// highest and lowest box changed) and leaves it with Tab.
#include <QApplication>
#include <QTest>

#include "elements/money_box.h"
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
  static QStringList Prompts(const ui::ScriptedReplies& replies) {
    QStringList prompts;
    for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
    return prompts;
  }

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

}  // namespace
}  // namespace entry_test
