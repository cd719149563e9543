// The composer between the bill entry window and the printer: the scheme question, printing at
// once, and what follows a printed (or unprinted) bill. The window is played by a small host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "library/window_openers.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/composer_host.h"
#include "printing/frm_preview.h"
#include "printing/preview_window.h"
#include "printing/printing_fixture.h"

namespace {

using printing::FrmPreview;
using printing_test::PrintingFixture;

// A bill of one line on the template 支票, composed for an account set of the fixture's.
class LineBillHost : public printing::ComposerHost {
 public:
  explicit LineBillHost(data::Connection& account) : account_(account) {
    template_model::ElementRow row;
    row.Set(QStringLiteral("M控件类型"), automation::Variant::String(QStringLiteral("直线")));
    row.Set(QStringLiteral("控件名称"), automation::Variant::String(QStringLiteral("线")));
    row.Set(QStringLiteral("p是否打印"), automation::Variant::String(QStringLiteral("1")));
    for (const char* column : {"p左边距", "p顶边距", "p宽度", "p高度"})
      row.Set(QString::fromUtf8(column), automation::Variant::Double(20));
    for (const char* column : {"MT1", "MT2", "MT3"}) row.Set(QString::fromLatin1(column), automation::Variant::Long(1));
    rows.push_back(row);
  }

  std::vector<template_model::ElementRow> rows;
  QStringList calls;
  QStringList cancels;

  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows; }
  void SetDetailRows(std::vector<template_model::ElementRow> r) override { rows = std::move(r); }
  automation::Object* ElementControl(const QString&) override { return nullptr; }
  QString TemplateCode() const override { return QStringLiteral("Sub BeforePrint\nEnd Sub\nSub AfterPrint\nEnd Sub"); }
  QString Caption() const override { return QStringLiteral("票据打印 - 支票"); }
  bool MyCode(const QString&, const QString& procedure) override {
    calls << procedure;
    return cancels.contains(procedure);
  }
  bool CheckDate() override {
    calls << QStringLiteral("CheckDate");
    return false;
  }
  bool ClaimBeforePrint() override {
    calls << QStringLiteral("Claim");
    return !refuseClaim;
  }
  void PrintNotMade() override { calls << QStringLiteral("NotMade"); }
  // What the page's claim is told as copies go to the print service.
  bool PageSending() override {
    handOff << QStringLiteral("Sending");
    return !refuseSending;
  }
  void PageRefused() override { handOff << QStringLiteral("Refused"); }
  void PageHandedOver() override { handOff << QStringLiteral("Taken"); }
  QStringList handOff;
  bool refuseSending = false;
  void AfterPrintStopped() override { calls << QStringLiteral("Stopped"); }
  void AutoSaveAfterPrint() override { calls << QStringLiteral("AutoSave"); }
  bool refuseClaim = false;
  // As the bill window does: the edited box is left, and no other box entered.
  bool CommitEdit() override {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    return true;
  }
  data::Connection* Account() override { return &account_; }

 private:
  data::Connection& account_;
};

class ComposerHandOff : public ::testing::Test, public PrintingFixture {
 protected:
  void SetUp() override {
    AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
    library::Openers().printSchemes = [this] { ++schemeWindows; };
  }
  void TearDown() override {
    library::Openers().printSchemes = nullptr;
    EXPECT_EQ(replies.Remaining(), 0);
  }
  void Print(bool nowPrint = true) { printing::BillPageComposer(host).DrawPrt(nowPrint); }
  // Shows the bill in the preview, where the user gives these commands one after another.
  void Preview(const QStringList& commands) {
    QTimer timer;
    int waits = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* window = dynamic_cast<printing::PreviewWindow*>(QApplication::activeModalWidget());
      if (!window && ++waits < 500) return;
      timer.stop();
      ASSERT_NE(window, nullptr) << "the preview was not shown";
      for (const QString& command : commands) window->Execute(command);
    });
    timer.start(10);
    Print(false);
  }

  // The bill window's two boxes, the first one being edited: committing the edit leaves it.
  struct EditedBoxes {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    EditedBoxes() {
      second->move(0, 40);
      window.show();
      QApplication::setActiveWindow(&window);
      first->setFocus();
      QApplication::processEvents();
    }
  };

  ui::ScriptedReplies replies;
  LineBillHost host{Db()};
  int schemeWindows = 0;
};

TEST_F(ComposerHandOff, NoSchemeAndNoComposesNothing) {
  FrmPreview::Instance().SetCaption(QStringLiteral("打印预览 - 单票打印 - 旧票"));
  EditedBoxes boxes;
  ASSERT_TRUE(boxes.first->hasFocus());
  replies.Push(ui::vbNo);
  Print();
  EXPECT_TRUE(boxes.first->hasFocus()) << "the edit was not committed";
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("系统尚未创建打印方案,是否现在创建?"));
  EXPECT_EQ(schemeWindows, 0);
  EXPECT_TRUE(host.calls.isEmpty()) << "not even the required-element check runs";
  EXPECT_EQ(FrmPreview::Instance().Caption(), QStringLiteral("打印预览 - 单票打印 - 旧票"));
  EXPECT_TRUE(Jobs().isEmpty());
}

TEST_F(ComposerHandOff, NoSchemeAndYesOpensTheSchemesThenPrintsUncorrected) {
  EditedBoxes boxes;
  replies.Push(ui::vbYes);
  Print();
  EXPECT_FALSE(boxes.first->hasFocus()) << "the edit was committed";
  EXPECT_FALSE(boxes.second->hasFocus()) << "and no other box entered";
  EXPECT_EQ(schemeWindows, 1);
  EXPECT_EQ(Jobs().size(), 1);
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("AfterPrint"), QStringLiteral("AutoSave")}));
}

TEST_F(ComposerHandOff, APrintedBillRunsAfterPrintThenTheSave) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  FrmPreview::Instance().PrintDlg = false;  // printing at once never asks the preview's flag
  Print();
  ASSERT_EQ(Jobs().size(), 1);
  EXPECT_TRUE(QFile::exists(Jobs()[0]));
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("AfterPrint"), QStringLiteral("AutoSave")}));
}

// The page is on paper: an "AfterPrint" that fails or cancels is said, and the bill keeps what was
// claimed for it (its number is printed), printed at once or from the preview.
TEST_F(ComposerHandOff, AnAfterPrintThatStopsKeepsTheClaimOfAPrintedPage) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  host.cancels << QStringLiteral("AfterPrint");
  Print();
  EXPECT_EQ(Jobs().size(), 1);
  const QStringList kept{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("AfterPrint"), QStringLiteral("Stopped"),
                         QStringLiteral("AutoSave")};
  EXPECT_EQ(host.calls, kept);
  host.calls.clear();
  Preview({QStringLiteral("打印"), QStringLiteral("退出")});
  EXPECT_EQ(Jobs().size(), 2);
  EXPECT_EQ(host.calls, kept) << "printed from the preview";
}

// The bill is settled before its page is composed: a refusal there composes and prints nothing.
TEST_F(ComposerHandOff, ARefusedClaimComposesNothing) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  FrmPreview::Instance().SetCaption(QStringLiteral("打印预览 - 单票打印 - 旧票"));
  host.refuseClaim = true;
  Print();
  EXPECT_TRUE(Jobs().isEmpty());
  EXPECT_EQ(FrmPreview::Instance().Caption(), QStringLiteral("打印预览 - 单票打印 - 旧票")) << "the preview not set up";
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim")}));
}

TEST_F(ComposerHandOff, ABillThatWasNotPrintedRunsNoAfterPrint) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  print::InstallStandInPrinters({QStringLiteral("票据机")}, Folder() + QStringLiteral("/no/such/folder"));
  replies.Push(ui::vbOK);  // the failing job's message
  Print();
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("NotMade")})) << "no AfterPrint, no save";
}

TEST_F(ComposerHandOff, APreviewClosedWithoutPrintingRunsNoAfterPrint) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  Preview({QStringLiteral("退出")});
  EXPECT_TRUE(Jobs().isEmpty());
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("NotMade")}));
}

TEST_F(ComposerHandOff, PrintingFromThePreviewRunsAfterPrintThenTheSave) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  Preview({QStringLiteral("打印"), QStringLiteral("退出")});
  EXPECT_EQ(Jobs().size(), 1);
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("AfterPrint"), QStringLiteral("AutoSave")}));
}

// The page's claim is told as its copies go: marked sending before the first copy leaves, ended
// as the print service takes it, whichever road printed it; later copies and a second paper from
// the preview tell it nothing more. A copy the service refuses is said to be refused; a mark that
// cannot be written stops the print.
TEST_F(ComposerHandOff, TheClaimIsToldAsTheFirstCopyGoesToThePrintService) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  const QStringList printed{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("AfterPrint"), QStringLiteral("AutoSave")};
  const QStringList notMade{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("NotMade")};
  const struct {
    const char* road;
    bool preview;
    long copies;
    bool noPrinter, refuseSending;
    QList<int> replies;
    QStringList handOff, calls;
    int jobs;
  } roads[] = {
      {"打印", false, 1, false, false, {}, {"Sending", "Taken"}, printed, 1},
      {"打印, 份数 2", false, 2, false, false, {}, {"Sending", "Taken"}, printed, 2},
      {"the preview's 打印, then another paper", true, 1, false, false, {ui::vbYes}, {"Sending", "Taken"}, printed, 2},
      {"打印 to a printer that takes no job", false, 1, true, false, {ui::vbOK}, {"Refused"}, notMade, 0},
      {"打印, the mark not written", false, 1, false, true, {}, {"Sending"}, notMade, 0},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    host.calls.clear();
    host.handOff.clear();
    host.refuseSending = road.refuseSending;
    print::InstallStandInPrinters({QStringLiteral("票据机")}, road.noPrinter ? Folder() + QStringLiteral("/no/such/folder") : Folder());
    FrmPreview::Instance().SetCopies(road.copies);
    for (int reply : road.replies) replies.Push(reply);
    if (road.preview) Preview({QStringLiteral("打印"), QStringLiteral("打印"), QStringLiteral("退出")});
    else Print();
    EXPECT_EQ(host.handOff, road.handOff);
    EXPECT_EQ(host.calls, road.calls);
    const QStringList files = print::StandInFiles();
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const QString& file) { return QFile::exists(file); }), road.jobs)
        << "papers out";
  }
}

TEST_F(ComposerHandOff, PositionsSavedInThePreviewAreReadAgainInTabOrder) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  for (const auto& [element, tab] : {std::pair{"甲", 2}, std::pair{"乙", 1}})
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, TAB) VALUES ('支票', '%1', '编辑框', %2)")
                     .arg(QString::fromUtf8(element))
                     .arg(tab));
  replies.Push(ui::vbOK);  // "保存成功！"
  Preview({QStringLiteral("调整"), QStringLiteral("位置框"), QStringLiteral("保存"), QStringLiteral("退出")});
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  QStringList names;
  for (const template_model::ElementRow& row : host.rows) names << row.Name();
  EXPECT_EQ(names, (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CheckDate"), QStringLiteral("Claim"), QStringLiteral("NotMade")})) << "saving positions prints nothing";
}

}  // namespace
