// Seeded random runs of a clerk's day at bill entry on the numbered cheque: typing, 保存, 打印,
// 预览, 打印 under an AfterPrint that fails after the page, 新开票, a typed number, bill entry closed
// (否 to saving its bill) and opened again, a second counter's bill entry on the set printing and
// previewing (its claim withdrawn), and beside
// the stored-bill list stepping, showing a bill, 覆盖 or 新增 and deleting a bill in the list, while
// another program stores bills on the same set. After every step: every paper's number is the number
// its stored bill holds, no bill is stored twice, no number is held twice and none is skipped (a
// number given back is kept in the set for the next bill). A failing seed prints its steps.
#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <random>
#include <stdexcept>

#include "dialogs/choice_box.h"
#include "entry/bill_entry_opener.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/spread_grid.h"
#include "platform/script/script_control.h"
#include "printing/preview_window.h"
#include "printed_numbers_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;
const QString kCaption = QStringLiteral("票据查询 - 银行支票");

// Every message box answered as its default (确定), its prompt kept; 否 to saving a bill before its
// window closes.
class AnswerEveryMessage : public ui::DialogResponder {
 public:
  AnswerEveryMessage() : before_(ui::InstallDialogResponder(this)) {}
  ~AnswerEveryMessage() override { ui::InstallDialogResponder(before_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    prompts << request.prompt;
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    ui::DialogReply reply;
    reply.button = request.prompt.contains(QStringLiteral("还没有保存，是否保存")) ? ui::vbNo : ui::vbOK;
    return reply;
  }
  QStringList prompts;

 private:
  ui::DialogResponder* before_;
};

struct SequenceRun {
  bool numberAfterSave, resetNumber;
  bool besideList;  // bill entry beside 票据查询 (else opened from the library alone)
  unsigned seed;
};

void PrintTo(const SequenceRun& r, std::ostream* os) {
  *os << "seed " << r.seed << (r.numberAfterSave ? ", numbers after a save" : ", no numbers after a save")
      << (r.resetNumber ? ", reset on 新开票" : ", not reset") << (r.besideList ? ", beside the list" : ", alone");
}

// A paper as read back (its payee word and bill number) and the stored bill it was printed for.
struct Paper {
  QString payee, number;
  int64_t id = 0;
};

class BillSequenceTest : public PrintedNumbersTest, public ::testing::WithParamInterface<SequenceRun> {
 protected:
  void SetUp() override {
    PrintedNumbersTest::SetUp();
    Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 收款人='S001' WHERE ID=1"));
    Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 收款人='S002' WHERE ID=2"));
    // The template's AfterPrint fails while 坏 is set: the paper has gone, the script stops.
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='Sub AfterPrint()\r\nIf 坏 Then x = 1 / 0\r\nEnd Sub' "
                                "WHERE 票据模板名称='银行支票'"));
  }

  std::mt19937 random_{GetParam().seed};
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  QStringList steps_;
  QSet<QString> deletedNumbers_;
  QSet<int64_t> deletedIds_;
  std::vector<Paper> papers_;
  int payees_ = 0;
  entry::Frm票据打印_票据打印* second_ = nullptr;  // the other counter's bill entry, once opened

  // The other counter's bill entry, with a payee of its own typed into a new bill.
  entry::Frm票据打印_票据打印* SecondCounter() {
    if (!second_) second_ = entry::OpenRelatedBill(QStringLiteral("票据打印 - 银行支票"), nullptr);
    if (!second_) throw std::runtime_error("the second counter's bill entry did not open");
    if (!second_->Shown().IsNew()) second_->Execute(QStringLiteral("新开票"));
    const QString payee = NextPayee(QLatin1Char('B'));
    Type(second_, QStringLiteral("收款人"), payee);
    steps_ << QStringLiteral("the second counter types %1 over %2").arg(payee, NumberShown(second_));
    return second_;
  }

  QString NextPayee(QChar who) { return QStringLiteral("%1%2").arg(who).arg(++payees_, 3, 10, QLatin1Char('0')); }

  // The stored cheques by ID: payee and number.
  QHash<int64_t, Paper> Stored() {
    QHash<int64_t, Paper> stored;
    for (auto rs = Db().Execute(QStringLiteral("SELECT ID, 收款人, 票号 FROM [票据查询_银行支票]")); !rs->Eof(); rs->MoveNext()) {
      const int64_t id = rs->Fields().Item(0).Value().toLong();
      const auto text = [&](int field) {
        const automation::Variant value = rs->Fields().Item(field).Value();
        return value.isNull() ? QStringLiteral("(none)") : value.toString();
      };
      stored.insert(id, {text(1), text(2), id});
    }
    return stored;
  }

  // The papers printed since the last look, each for the bill now shown.
  void ReadNewPapers(entry::Frm票据打印_票据打印* entry) {
    static const QRegularExpression number(QStringLiteral("^0\\d{3}$")), payee(QStringLiteral("^[SPOB]\\d{3}$"));
    const QStringList files = print::StandInFiles();
    for (qsizetype i = qsizetype(papers_.size()); i < files.size(); ++i) {
      Paper paper;
      paper.id = entry->Shown().Id();
      for (const printing_test::Word& word : printing_test::PdfWords(files[i])) {
        if (number.match(word.text).hasMatch()) paper.number = word.text;
        if (payee.match(word.text).hasMatch()) paper.payee = word.text;
      }
      steps_ << QStringLiteral("  paper: %1 %2").arg(paper.payee, paper.number);
      const auto stored = Stored();
      // What is printed is what is stored, as the paper comes out.
      EXPECT_TRUE(stored.contains(paper.id) && stored[paper.id].payee == paper.payee && stored[paper.id].number == paper.number)
          << "the paper " << paper.payee.toStdString() << " " << paper.number.toStdString() << " is not the bill stored as ID "
          << paper.id;
      papers_.push_back(paper);
    }
  }

  void TypePayee(entry::Frm票据打印_票据打印* entry) {
    const QString payee = NextPayee(QLatin1Char('P'));
    Type(entry, QStringLiteral("收款人"), payee);
    steps_ << QStringLiteral("payee %1 typed").arg(payee);
  }

  // The other program on the set: a bill stored with the number after the greatest, in one write.
  void OtherProgramSaves() {
    auto other = Open();
    other->BeginTrans();
    const automation::Variant greatest = other->Execute(QStringLiteral("SELECT MAX(票号) FROM [票据查询_银行支票]"))->Fields().Item(0).Value();
    const QString number = QStringLiteral("%1").arg((greatest.isNull() ? 0 : greatest.toString().toInt()) + 1, 4, 10, QLatin1Char('0'));
    const QString payee = NextPayee(QLatin1Char('O'));
    other->Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 票号) VALUES ('%1', '%2')").arg(payee, number));
    other->CommitTrans();
    steps_ << QStringLiteral("another program stores %1 as %2").arg(payee, number);
  }

  // The other program deletes a stored bill, chosen at random.
  void OtherProgramDeletes() {
    const QStringList ids = Rows(QStringLiteral("SELECT ID, 票号 FROM [票据查询_银行支票] ORDER BY ID"));
    if (ids.isEmpty()) return;
    const QStringList row = ids[Pick(int(ids.size()))].split(QLatin1Char(' '));
    Open()->Execute(QStringLiteral("DELETE FROM [票据查询_银行支票] WHERE ID=%1").arg(row[0]));
    deletedIds_ << row[0].toLongLong();
    deletedNumbers_ << row[1];
    steps_ << QStringLiteral("another program deletes ID %1 (%2)").arg(row[0], row[1]);
  }

  // The clerk deletes a row of the list as it now stands (read again: another program may have
  // deleted rows meanwhile), then saves it.
  void DeleteInTheList(Frm票据打印_票据查询* list) {
    list->AddTable();
    if (list->GridRows() == 0) return;
    const QHash<int64_t, Paper> before = Stored();
    const int row = 1 + Pick(list->GridRows());
    list->fpSpread1()->SetActiveCell(Column(list, QStringLiteral("收款人")), row);
    list->CommandBars_Execute(QStringLiteral("删除行"));
    list->CommandBars_Execute(QStringLiteral("保存"));
    QString number;
    const QHash<int64_t, Paper> after = Stored();
    for (const Paper& bill : before)
      if (!after.contains(bill.id)) {
        deletedIds_ << bill.id;
        deletedNumbers_ << (number = bill.number);
      }
    steps_ << QStringLiteral("the list deletes its row %1 (%2) and saves").arg(row).arg(number);
  }

  // The identities, after every step; a failure names the step.
  void Check(entry::Frm票据打印_票据打印* entry) {
    ReadNewPapers(entry);
    const QHash<int64_t, Paper> stored = Stored();
    QSet<QString> numbers, payees;
    for (const Paper& bill : stored) {
      EXPECT_FALSE(payees.contains(bill.payee)) << "the bill " << bill.payee.toStdString() << " is stored twice";
      EXPECT_FALSE(numbers.contains(bill.number)) << "the number " << bill.number.toStdString() << " is held twice";
      payees << bill.payee;
      numbers << bill.number;
    }
    // Every paper's bill still holds the paper's number (the steps type numbers into new bills only,
    // so a 覆盖 never changes one), unless it was deleted since.
    for (const Paper& paper : papers_) {
      if (stored.contains(paper.id)) EXPECT_EQ(stored[paper.id].number, paper.number) << "the paper of ID " << paper.id;
      else EXPECT_TRUE(deletedIds_.contains(paper.id)) << "the bill of the paper " << paper.payee.toStdString() << " is gone";
    }
    int greatest = 0;
    for (const QString& number : numbers) greatest = std::max(greatest, number.toInt());
    const QString shown = NumberShown(entry), shownThere = second_ ? NumberShown(second_) : QString();
    const QStringList givenBack = Rows(QStringLiteral("SELECT 编号 FROM 退回编号表 WHERE 票据模板名称='银行支票'"));
    for (int n = 1; n <= greatest; ++n) {
      const QString number = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
      EXPECT_TRUE(numbers.contains(number) || deletedNumbers_.contains(number) || number == shown || number == shownThere || givenBack.contains(number))
          << "the number " << n << " is skipped";
    }
  }
};

// While it lives: closes every preview without printing, and answers the 新增 / 覆盖 choice box at
// random, each answer going into the steps.
class ModalAnswers {
 public:
  ModalAnswers(std::function<int(int)> pick, QStringList& steps) {
    QObject::connect(&timer_, &QTimer::timeout, [pick, &steps] {
      if (auto* preview = dynamic_cast<printing::PreviewWindow*>(QApplication::activeModalWidget())) {
        if (preview->isVisible()) preview->reject();
        return;
      }
      auto* box = dynamic_cast<dialogs::Frm公共_消息框*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (pick(2) == 0) {
        steps << QStringLiteral("  新增 chosen");
        box->BtnNew->click();
      } else {
        steps << QStringLiteral("  覆盖 chosen");
        box->BtnCover->click();
      }
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};

TEST_P(BillSequenceTest, EveryPaperCarriesItsStoredNumber) {
  const SequenceRun run = GetParam();
  Settings(run.numberAfterSave, run.resetNumber);
  Frm票据打印_票据查询* list = nullptr;
  entry::Frm票据打印_票据打印* entry = nullptr;
  if (run.besideList) {
    list = OpenWindow(kCaption);
    emit list->fpSpread1()->DblClick(Column(list, QStringLiteral("收款人")), 1);
    entry = entry::SharedBillEntry();
  } else {
    entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  }
  ASSERT_NE(entry, nullptr);
  AnswerEveryMessage messages;
  if (entry->Shown().IsNew()) TypePayee(entry);
  ModalAnswers modals([this](int n) { return Pick(n); }, steps_);
  constexpr int kSteps = 200;
  for (int step = 0; step < kSteps && !HasFailure(); ++step) {
    const qsizetype shownBefore = messages.prompts.size();
    // Kinds 9 to 11 need the list beside; alone, bill entry is also closed and opened again (12).
    static const std::vector<int> alone{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15},
        beside{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};
    const std::vector<int>& kinds = run.besideList ? beside : alone;
    const int kind = kinds[size_t(Pick(int(kinds.size())))];
    try {
    switch (kind) {
      case 0:
      case 1:
        TypePayee(entry);
        break;
      case 2:
        steps_ << QStringLiteral("保存");
        entry->Execute(QStringLiteral("保存"));
        break;
      case 3:
      case 4:
        steps_ << QStringLiteral("打印");
        entry->Execute(QStringLiteral("打印"));
        break;
      case 5:
        steps_ << QStringLiteral("预览, closed without printing");
        entry->Execute(QStringLiteral("预览"));
        break;
      case 6:
        // The clerk types the next bill's payee: two bills of one payee would look like one stored twice.
        steps_ << QStringLiteral("新开票");
        entry->Execute(QStringLiteral("新开票"));
        TypePayee(entry);
        break;
      case 7:
        if (Pick(3) == 0) OtherProgramDeletes();
        else OtherProgramSaves();
        break;
      case 8:
        // A number typed over the one given: one stored or deleted before (a number past the
        // greatest would leave the numbers between unused, as the clerk chose).
        if (entry->Shown().IsNew()) {
          const QString greatest = Scalar(QStringLiteral("SELECT MAX(票号) FROM [票据查询_银行支票]"));
          const QString number = QStringLiteral("%1").arg(1 + Pick(std::max(1, greatest.toInt())), 4, 10, QLatin1Char('0'));
          Type(entry, QStringLiteral("票号"), number);
          steps_ << QStringLiteral("number %1 typed into the new bill").arg(number);
        }
        break;
      case 9: {
        static const char* const moves[] = {"最前", "上一", "下一", "最后"};
        const QString move = QString::fromUtf8(moves[Pick(4)]);
        steps_ << move;
        entry->Execute(move);
        break;
      }
      case 10: {
        list->AddTable();
        if (list->GridRows() == 0) break;
        const int row = 1 + Pick(list->GridRows());
        steps_ << QStringLiteral("the list's row %1 double-clicked").arg(row);
        emit list->fpSpread1()->DblClick(Column(list, QStringLiteral("收款人")), row);
        break;
      }
      case 11:
        DeleteInTheList(list);
        break;
      case 12:
        steps_ << QStringLiteral("bill entry closed, 否 to saving, and opened again");
        entry->Execute(QStringLiteral("退出"));
        QApplication::processEvents();
        entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
        if (!entry) throw std::runtime_error("bill entry did not open again");
        steps_ << QStringLiteral("  its box shows %1").arg(NumberShown(entry));
        if (entry->Shown().IsNew()) TypePayee(entry);
        break;
      case 13:
        steps_ << QStringLiteral("打印, its AfterPrint failing");
        entry->ScriptControl1().SetVariable(QStringLiteral("坏"), automation::Variant(true));
        entry->Execute(QStringLiteral("打印"));
        entry->ScriptControl1().SetVariable(QStringLiteral("坏"), automation::Variant(false));
        break;
      case 14: {
        entry::Frm票据打印_票据打印* second = SecondCounter();
        steps_ << QStringLiteral("the second counter prints");
        second->Execute(QStringLiteral("打印"));
        ReadNewPapers(second);
        break;
      }
      case 15:
        SecondCounter();
        steps_ << QStringLiteral("the second counter's 预览, closed without printing");
        second_->Execute(QStringLiteral("预览"));
        break;
    }
    for (qsizetype i = shownBefore; i < messages.prompts.size(); ++i) steps_ << QStringLiteral("  said: ") + messages.prompts[i];
    Check(entry);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the step of kind " << kind << " failed: " << error.what();
    }
  }
  if (HasFailure()) ADD_FAILURE() << "the steps of this seed:\n" << steps_.join(QLatin1Char('\n')).toStdString();
}

// The preview withdraws its bill and gives its number back; bill entry is closed and opened again on
// that number: the bill saved there is printed as it was stored, not stored a second time.
TEST_P(BillSequenceTest, ABillSavedOnANumberGivenBackPrintsAsStored) {
  Settings(GetParam().numberAfterSave, GetParam().resetNumber);
  entry::Frm票据打印_票据打印* entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_NE(entry, nullptr);
  AnswerEveryMessage messages;
  ModalAnswers modals([this](int n) { return Pick(n); }, steps_);
  TypePayee(entry);
  entry->Execute(QStringLiteral("预览"));
  entry->Execute(QStringLiteral("退出"));
  QApplication::processEvents();
  entry = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(NumberShown(entry), QStringLiteral("0003"));
  TypePayee(entry);
  entry->Execute(QStringLiteral("保存"));
  entry->Execute(QStringLiteral("打印"));
  EXPECT_EQ(Cheques(), (QStringList{QStringLiteral("1 S001 0001"), QStringLiteral("2 S002 0002"), QStringLiteral("4 P002 0003")}));
  ReadNewPapers(entry);
  ASSERT_EQ(papers_.size(), 1u);
  EXPECT_EQ(papers_[0].number, QStringLiteral("0003"));
}

std::vector<SequenceRun> Runs() {
  std::vector<SequenceRun> runs;
  unsigned seed = 9701;
  for (bool besideList : {false, true})
    for (bool numberAfterSave : {true, false})
      for (bool resetNumber : {true, false}) runs.push_back({numberAfterSave, resetNumber, besideList, seed++});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BillSequenceTest, ::testing::ValuesIn(Runs()));

}  // namespace
}  // namespace records_test
