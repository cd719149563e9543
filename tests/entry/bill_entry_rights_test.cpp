// Bill entry stores and prints a bill only for a user who holds 票据打印: every road to 保存, 打印
// and 预览 (the window's bars, a script calling My.Save or My.DrawPrt, 是 to the question on
// leaving a changed bill) asks it, names it when it is missing, and then stores, prints and shows
// nothing.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <utility>

#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "frame/rights_ticks.h"
#include "platform/automation/variant.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"

namespace entry_test {
namespace {

using automation::Variant;

// A print scheme is set, so that nothing but the right stands between the clerk and the page.
class BillEntryRightsTest : public PrintingEntryTest {
 protected:
  // The clerk logged in, holding every right the rights window shows but 票据打印 unless `printing`.
  void LogInClerk(bool printing) {
    Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('出纳', '')"));
    QStringList sets;
    for (const QString& right : frame::ShownRightColumns())
      sets << QStringLiteral("[%1]=%2").arg(right, !printing && right == QStringLiteral("票据打印") ? QStringLiteral("0") : QStringLiteral("-1"));
    Db().Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='出纳'").arg(sets.join(QLatin1Char(','))));
    frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("出纳"));
  }
  // The cheque opened, 甲公司 typed as its payee and 保存 pressed ("保存成功！" expected); null when
  // it did not open or the save said otherwise.
  entry::Frm票据打印_票据打印* SavedCheque() {
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
    if (!window) return nullptr;
    Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("甲公司")));
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window->Execute(QStringLiteral("保存"));
    return replies.LastRequest().prompt == QStringLiteral("保存成功！") ? window : nullptr;
  }
  long StoredBills() {
    return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toLong();
  }
};

// Closes any modal window (the preview, a print dialog) that shows while a road runs, and says so.
class ModalWatch {
 public:
  ModalWatch() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown_ << modal->windowTitle();
        modal->close();
      }
    });
    timer_.start();
  }
  const QStringList& Shown() const { return shown_; }

 private:
  QTimer timer_;
  QStringList shown_;
};

struct Road {
  const char* name;
  std::function<void(entry::Frm票据打印_票据打印&)> act;
};

const Road kRoads[] = {
    {"保存", [](entry::Frm票据打印_票据打印& w) { w.Execute(QStringLiteral("保存")); }},
    {"打印", [](entry::Frm票据打印_票据打印& w) { w.Execute(QStringLiteral("打印")); }},
    {"预览", [](entry::Frm票据打印_票据打印& w) { w.Execute(QStringLiteral("预览")); }},
    {"a script's My.Save", [](entry::Frm票据打印_票据打印& w) { w.MyCode(QStringLiteral("Sub 试()\r\nMy.Save\r\nEnd Sub"), QStringLiteral("试")); }},
    {"a script's My.DrawPrt True",
     [](entry::Frm票据打印_票据打印& w) { w.MyCode(QStringLiteral("Sub 试()\r\nMy.DrawPrt True\r\nEnd Sub"), QStringLiteral("试")); }},
    {"a script's My.DrawPrt1 False",
     [](entry::Frm票据打印_票据打印& w) { w.MyCode(QStringLiteral("Sub 试()\r\nMy.DrawPrt1 False\r\nEnd Sub"), QStringLiteral("试")); }},
};

TEST_F(BillEntryRightsTest, WithoutTheRightEveryRoadToSavingAndPrintingIsRefusedNamingIt) {
  LogInClerk(false);
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  ASSERT_NE(window, nullptr);
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("甲公司")));
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    ModalWatch modal;
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    road.act(*window);
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"票据打印\"权限！"));
    EXPECT_TRUE(modal.Shown().isEmpty()) << modal.Shown().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(StoredBills(), 0);
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("甲公司")) << "the typing is kept";
  }
}

TEST_F(BillEntryRightsTest, WithTheRightTheBillIsStoredAndPreviewed) {
  LogInClerk(true);
  entry::Frm票据打印_票据打印* window = SavedCheque();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(StoredBills(), 1);
  ModalWatch modal;
  ui::ScriptedReplies replies;
  window->Execute(QStringLiteral("预览"));
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(modal.Shown().size(), 1) << "the preview";
}

// 是 to the question on leaving a stored bill typed over (退出, the close box) stores it: that is
// 保存, refused without 票据打印, leaving the bill as stored and the window open with the typing.
// With no list of stored bills open, 保存 would add the typing as a bill of its own, so the
// question names a new bill. The right is taken away while the bill is on screen.
TEST_F(BillEntryRightsTest, LeavingAChangedStoredBillStoresItOnlyUnderTheRight) {
  LogInClerk(true);
  entry::Frm票据打印_票据打印* window = SavedCheque();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StoredBills(), 1);
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据打印=0 WHERE 用户名称='出纳'"));
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("乙公司")));
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"退出", [&] { window->Execute(QStringLiteral("退出")); }},
      {"the close box", [&] { window->parentWidget() ? window->parentWidget()->close() : window->close(); }},
  };
  for (const auto& [name, leave] : roads) {
    SCOPED_TRACE(name);
    ui::ScriptedReplies replies;
    replies.Push(ui::vbYes);
    replies.Push(ui::vbOK);
    leave();
    QStringList prompts;
    for (const auto& request : replies.Requests()) prompts << request.prompt;
    EXPECT_EQ(prompts, QStringList({QStringLiteral("这张新票据还没有保存，是否保存？"), QStringLiteral("用户\"出纳\"没有\"票据打印\"权限！")}));
    ASSERT_EQ(StoredBills(), 1) << "stored once, by the clerk's own 保存";
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toString(), QStringLiteral("甲公司"));
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("乙公司"));
  }
}

}  // namespace
}  // namespace entry_test
