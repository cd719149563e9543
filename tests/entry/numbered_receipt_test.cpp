// A grocery's receipt numbered by a text box its designer turned to 连续编号 (the sheet's own edit,
// with the grey prompt 请输入起始号码 it sets), printed at bill entry as a clerk prints it: every
// paper carries the number its stored receipt holds, from the first receipt after bill entry opens
// and the first of an empty set; no receipt is stored without its paper.
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/frame_test_support.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "receipt_papers.h"
#include "support/designed_elements.h"

namespace entry_test {
namespace {

using automation::Variant;
using test_support::DesignedColumns;

// The print place of a box (mm) and where it lies on the screen (pixels).
DesignedColumns Place(double top, int screenTop) {
  return {{QStringLiteral("p左边距"), Variant(10.0)}, {QStringLiteral("p顶边距"), Variant(top)},
          {QStringLiteral("p宽度"), Variant(50.0)},   {QStringLiteral("p高度"), Variant(8.0)},
          {QStringLiteral("M左边距"), Variant(int32_t(40))}, {QStringLiteral("M顶边距"), Variant(int32_t(screenTop))}};
}

// Every message answered as a clerk answers it: 确定, 否 to saving a bill before its window closes,
// and the starting number asked for on an empty set.
class Clerk : public ui::DialogResponder {
 public:
  Clerk() : before_(ui::InstallDialogResponder(this)) {}
  ~Clerk() override { ui::InstallDialogResponder(before_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    prompts << request.prompt;
    ui::DialogReply reply;
    if (request.kind == ui::DialogKind::InputBox) {
      reply.text = startingNumber;
      return reply;
    }
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    reply.button = request.prompt.contains(QStringLiteral("是否保存")) ? ui::vbNo : ui::vbOK;
    return reply;
  }
  QStringList prompts;
  QString startingNumber = QStringLiteral("0001");

 private:
  ui::DialogResponder* before_;
};

class NumberedReceiptTest : public StandInPrinterTest {
 protected:
  void SetUp() override {
    StandInPrinterTest::SetUp();
    AddTemplate(QStringLiteral("收据"));
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 收款人 TEXT(50)"));
    test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("编号"), test_support::DesignedNumberBox(),
                                     Place(10, 20));
    test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("收款人"),
                                     test_support::DesignedElement(QStringLiteral("编辑框"), {}), Place(30, 80));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='收据'"));
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
    Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=True, 打印后自动保存票据=True"));
  }
  void TearDown() override {
    if (second_) {
      QWidget* outer = second_->parentWidget() ? second_->parentWidget() : second_.data();
      delete outer;
    }
    StandInPrinterTest::TearDown();
  }

  static elements::STextBox* NumberBox(entry::Frm票据打印_票据打印* window) {
    return dynamic_cast<elements::STextBox*>(window->Control(QStringLiteral("编号_Name")));
  }
  static QString Member(entry::Frm票据打印_票据打印* window, const QString& element, const char* member) {
    const Variant value = window->ElementControl(element)->Get(QString::fromLatin1(member));
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
  }
  QString NextPayee() { return QStringLiteral("P%1").arg(++payees_, 3, 10, QLatin1Char('0')); }
  void TypePayee(entry::Frm票据打印_票据打印* window) {
    const QString payee = NextPayee();
    window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(payee));
    steps_ << QStringLiteral("  payee %1 typed, the number box showing \"%2\"").arg(payee, Member(window, QStringLiteral("编号"), "Text"));
  }
  // 预览 with the preview closed without printing.
  static void PreviewWithdrawn(entry::Frm票据打印_票据打印* window) {
    frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
    window->Execute(QStringLiteral("预览"));
  }
  void SeedStoredNumber(const QString& payee, const QString& number) {
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('%1','%2')").arg(number, payee));
  }

  // Every page printed, read back; the stored receipts; what a shop would find amiss between them.
  static std::vector<Paper> Papers() { return PapersOf(print::StandInFiles()); }
  QHash<QString, QString> Stored() { return StoredReceipts(Db(), QStringLiteral("[票据查询_收据]")); }
  QStringList Faults(const QSet<QString>& seeded = {}) { return PaperFaults(Papers(), Stored(), seeded); }

  QPointer<entry::Frm票据打印_票据打印> second_;
  int payees_ = 0;
  QStringList steps_;
};

// The designer's box, on a set that holds numbers: bill entry opened shows the next number in the
// box (not the prompt over it), and 打印 without touching the box prints that number, which its row
// stores; the prompt comes back only when the box is emptied.
TEST_F(NumberedReceiptTest, TheFirstReceiptAfterOpeningPrintsTheNumberItsRowStores) {
  ASSERT_EQ(test_support::ColumnOf(test_support::DesignedNumberBox(), QStringLiteral("MT12")).toString(), QStringLiteral("请输入起始号码"));
  SeedStoredNumber(QStringLiteral("S000"), QStringLiteral("0078"));
  Clerk clerk;
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ASSERT_NE(window, nullptr);
  elements::STextBox* box = NumberBox(window);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Value(), QStringLiteral("0079"));
  EXPECT_EQ(box->Text(), QStringLiteral("0079")) << "the box shows its number, not the prompt";
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("0079"));
  TypePayee(window);
  window->Execute(QStringLiteral("打印"));
  EXPECT_EQ(Faults({QStringLiteral("S000")}), QStringList()) << clerk.prompts.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(Papers().size(), 1u);
  EXPECT_EQ(Papers()[0].number, QStringLiteral("0079"));
  // Emptied, the box shows its prompt again, and a click shows it empty for the clerk's number.
  box->SetValue(QString());
  box->Refresh();
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("请输入起始号码"));
  EXPECT_EQ(box->Text(), QString());
}

// An empty set: the clerk clicks the box that shows the prompt and types 0001 (it is stored and
// printed as typed); printed without a number, the first receipt asks for the starting number
// before anything is stored, and one refused or not given stores and prints nothing.
TEST_F(NumberedReceiptTest, TheFirstReceiptOfAnEmptySetTakesTheStartingNumberBeforeItIsStored) {
  Clerk clerk;
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  elements::STextBox* box = NumberBox(window);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("请输入起始号码"));
  // Typed over the prompt: the clerk's number, nothing before it.
  QTest::mouseClick(box->Text1(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClicks(box->Text1(), QStringLiteral("0001"));
  TypePayee(window);
  window->Execute(QStringLiteral("打印"));
  EXPECT_EQ(Faults(), QStringList());
  EXPECT_EQ(Stored().value(QStringLiteral("P001")), QStringLiteral("0001"));
  EXPECT_EQ(box->Value(), QStringLiteral("0002"));

  // Another set's first receipt printed without touching the box: asked, not stored blank.
  Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));
  CloseBillEntry();
  print::InstallStandInPrinters({QStringLiteral("票据机")}, JobsFolder());
  window = Open(QStringLiteral("收据"));
  const struct {
    const char* answer;
    bool stored;
  } answers[] = {{"", false}, {"无号", false}, {"NO0500", true}};
  for (const auto& answer : answers) {
    clerk.prompts.clear();
    clerk.startingNumber = QString::fromUtf8(answer.answer);
    TypePayee(window);
    window->Execute(QStringLiteral("打印"));
    ASSERT_FALSE(clerk.prompts.isEmpty());
    EXPECT_TRUE(clerk.prompts[0].contains(QStringLiteral("起始号码"))) << clerk.prompts[0].toStdString();
    EXPECT_EQ(Stored().size(), answer.stored ? 1 : 0) << answer.answer;
    EXPECT_EQ(int(print::StandInFiles().size()), answer.stored ? 1 : 0) << answer.answer;
  }
  EXPECT_EQ(Stored().value(QStringLiteral("P004")), QStringLiteral("NO0500"));
  EXPECT_EQ(NumberBox(window)->Value(), QStringLiteral("NO0501"));
}

struct DaySeed {
  unsigned seed;
};
void PrintTo(const DaySeed& d, std::ostream* os) { *os << "seed " << d.seed; }

class ClerksDayTest : public NumberedReceiptTest, public ::testing::WithParamInterface<DaySeed> {};

// A clerk's day in seeded random steps: print without touching the box, 新开票, bill entry closed
// and opened again, a preview withdrawn, the second counter printing on the same set. After every
// step every paper's number is its row's, none blank, none twice, no receipt without its paper.
TEST_P(ClerksDayTest, EveryPaperCarriesTheNumberItsRowHolds) {
  std::mt19937 random(GetParam().seed);
  const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  Clerk clerk;
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  for (int step = 0; step < 18; ++step) {
    switch (pick(6)) {
      case 0:
      case 1:
        steps_ << QStringLiteral("打印");
        TypePayee(window);
        window->Execute(QStringLiteral("打印"));
        break;
      case 2:
        steps_ << QStringLiteral("新开票");
        window->Execute(QStringLiteral("新开票"));
        break;
      case 3:
        steps_ << QStringLiteral("bill entry closed (退出) and opened again");
        window->Execute(QStringLiteral("退出"));
        CloseBillEntry();
        window = Open(QStringLiteral("收据"));
        break;
      case 4:
        steps_ << QStringLiteral("预览, closed without printing");
        TypePayee(window);
        PreviewWithdrawn(window);
        break;
      case 5:
        steps_ << QStringLiteral("the second counter prints");
        if (!second_) second_ = entry::OpenRelatedBill(QStringLiteral("票据打印 - 收据"), nullptr);
        ASSERT_NE(second_, nullptr);
        if (!second_->Shown().IsNew()) second_->Execute(QStringLiteral("新开票"));
        TypePayee(second_);
        second_->Execute(QStringLiteral("打印"));
        break;
    }
    const QStringList faults = Faults();
    ASSERT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nsteps:\n"
                                  << steps_.join(QLatin1Char('\n')).toStdString() << "\nmessages:\n"
                                  << clerk.prompts.join(QLatin1Char('\n')).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClerksDayTest, ::testing::Values(DaySeed{11}, DaySeed{29}, DaySeed{2026}));

// Other tests write a numbered box's columns one by one: the box they get is the designer's, in
// every column the designer writes for it (its place on the form aside).
TEST_F(NumberedReceiptTest, ANumberedBoxWrittenByItsColumnsIsTheDesigners) {
  AddElement(QStringLiteral("收据"), QStringLiteral("票号"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'10'")}});
  const QStringList placement = {QStringLiteral("M左边距"), QStringLiteral("M顶边距"), QStringLiteral("M宽度"), QStringLiteral("M高度"),
                                 QStringLiteral("p左边距"), QStringLiteral("p顶边距"), QStringLiteral("p宽度"), QStringLiteral("p高度")};
  auto written = Db().Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='收据' AND 控件名称='票号'"));
  ASSERT_FALSE(written->Eof());
  for (const auto& [column, designed] : test_support::DesignedNumberBox()) {
    if (placement.contains(column) || designed.isNull() || written->Fields().IndexOf(column) < 0) continue;
    const Variant value = written->Fields().Item(column).Value();
    const auto text = [](const Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); };
    EXPECT_EQ(text(value), text(designed)) << column.toStdString();
  }
}

}  // namespace
}  // namespace entry_test
