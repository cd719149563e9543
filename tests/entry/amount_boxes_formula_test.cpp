// An amount the formula gives a 间隔框 of money boxes that has more digits than the boxes: it is said
// once, the boxes are left empty (never holding the amount before, which would print and be stored
// as this one), and the bill can still be cleared by 新开票 and closed by 退出.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "elements/character_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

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
  static QStringList Prompts(const ui::ScriptedReplies& replies) {
    QStringList prompts;
    for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
    return prompts;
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
