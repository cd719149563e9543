// The data-table window asks the one table of rights on every road to its commands: a clerk
// without a command's right is told which right he lacks, named as the rights tree shows it under
// 资料表, and the tables, columns and rows stay as they were; holding that right and none of the
// window's others, he is not refused. The picker that a drop-down element's or a grid column's
// button opens asks the right that opens the data tables.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "elements/grid/grid_services.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/right_commands.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/data_table_commands.h"
#include "records/data_table_store.h"
#include "records/data_table_window.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_资料表;

// Each caption of the window's bars and the right its user must hold, as an administrator reads
// the rights tree; an empty right: the command changes no stored data (or asks before a save).
struct CaptionRight {
  const char* caption;
  const char* right;
};

const CaptionRight kCaptions[] = {
    {"新增表", "资料表_新增表"}, {"复制表", "资料表_新增表"}, {"修改表", "资料表_修改表"},   {"删除表", "资料表_删除表"},
    {"新增列", "资料表_新增列"}, {"修改列", "资料表_修改列"}, {"删除列", "资料表_删除列"},   {"新增行", "资料表_新增行"},
    {"粘贴行", "资料表_新增行"}, {"替换", "资料表_修改行"},   {"删除行", "资料表_删除行"},   {"导入", "资料表_导入"},
    {"导出", "资料表_导出"},     {"数据优化", "资料表_数据优化"}, {"保护", "资料表_保护"},
    {"打印", ""}, {"预览", ""}, {"页面设置", ""}, {"退出", ""}, {"查找", ""}, {"保存", ""}, {"取消", ""}, {"行高", ""},
    {"重排表", ""}, {"复制行", ""}, {"排序", ""}, {"过滤", ""}, {"列属性", ""}, {"分类", ""},
};

QStringList RightsOf(const char* right) { return *right ? QStringList{QString::fromUtf8(right)} : QStringList(); }

TEST(DataTableRights, EveryCaptionOfTheWindowAsksTheTableForItsRight) {
  QStringList listed;
  for (const CaptionRight& c : kCaptions) {
    listed << QString::fromUtf8(c.caption);
    EXPECT_EQ(frame::RightsOfCommand(frame::kDataTableCommands, QString::fromUtf8(c.caption)), RightsOf(c.right)) << c.caption;
  }
  // A caption the window gains is given its right here first.
  for (const QString& caption : records::DataTableCaptions()) EXPECT_TRUE(listed.contains(caption)) << caption.toStdString();
}

class DataTableRightsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records::RegisterDataTableWindow();
    // 收款单位 with two rows, 名称 marked for 修改列 and 删除列 and the first row selected.
    records::CreateDataTable(Db(), QStringLiteral("收款单位"), 0);
    for (const char* column : {"名称", "账号"}) records::AddDataColumn(Db(), QStringLiteral("收款单位"), QString::fromUtf8(column));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号) VALUES ('甲公司','001')"));
    Db().Execute(QStringLiteral("INSERT INTO [资料表_收款单位] (名称,账号) VALUES ('乙公司','002')"));
  }
  void TearDown() override {
    window_.reset();
    WindowTest::TearDown();
  }
  Frm票据打印_资料表* Show() {
    window_ = std::make_unique<Frm票据打印_资料表>();
    window_->Form_Load();
    window_->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->TabsLoaded(); }, 30000));
    return window_.get();
  }
  // What the clerk's commands could change: the catalogue with its protection, the tables, the rows.
  QString Stored() {
    QStringList stored;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 表名,列名,保护 FROM 资料总表 ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      stored << rs->Fields().Item(0).Value().toString() + QLatin1Char('.') + rs->Fields().Item(1).Value().toString() +
                    rs->Fields().Item(2).Value().toString();
    for (auto rs = Db().Execute(QStringLiteral("SELECT 名称,账号 FROM [资料表_收款单位] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      stored << rs->Fields().Item(0).Value().toString() + QLatin1Char('/') + rs->Fields().Item(1).Value().toString();
    return stored.join(QLatin1Char(' '));
  }
  // Every data-table right of the table but `right`.
  static QStringList OthersThan(const QString& right) {
    QStringList others;
    for (const CaptionRight& c : kCaptions)
      if (*c.right && QString::fromUtf8(c.right) != right && !others.contains(QString::fromUtf8(c.right))) others << QString::fromUtf8(c.right);
    return others;
  }

  std::unique_ptr<Frm票据打印_资料表> window_;
};

TEST_F(DataTableRightsTest, EachGuardedCommandIsRefusedExactlyWhileItsRightIsWithheld) {
  for (const CaptionRight& c : kCaptions) {
    if (!*c.right) continue;
    SCOPED_TRACE(c.caption);
    const QString caption = QString::fromUtf8(c.caption), right = QString::fromUtf8(c.right);
    LogInClerk(QStringLiteral("赵六"), {right});
    Show();
    window_->fpSpread1()->SetSelection(-1, 1, -1, 1);
    const QString before = Stored();
    {
      ui::ScriptedReplies replies;
      replies.Push(ui::vbOK);
      window_->CommandBars_Execute(caption);
      ASSERT_EQ(replies.Requests().size(), 1);
      EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"赵六\"没有\"%1\"权限！").arg(right.mid(4)));
      EXPECT_FALSE(window_->DataEdited());
      EXPECT_EQ(Stored(), before);
    }
    // Holding this right alone of the window's, the command is not refused.
    LogInClerk(QStringLiteral("赵六"), OthersThan(right));
    ui::ScriptedReplies replies;
    EXPECT_FALSE(window_->CommandRefused(caption));
    EXPECT_TRUE(replies.Requests().isEmpty());
    window_->close();
  }
}

// The roads to the picker: a grid column's button (the grid element asks the picker service) and a
// drop-down element's button in bill entry. Without 资料表 the clerk is told so, no window shows
// and nothing is picked; with it the picker shows on the linked table.
TEST_F(DataTableRightsTest, ThePickerOnEveryButtonAsksTheRightToOpenTheDataTables) {
  Db().Execute(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,关联列名,关联表名,分组) "
                              "VALUES ('银行支票','收款人','下拉框','0','名称','收款单位','A')"));
  struct Road {
    const char* name;
    std::function<QString()> pick;  // what the road picked
  };
  const Road roads[] = {
      {"a grid column's button", [] { return QString::number(elements::GridServices::PickRecord(QStringLiteral("收款单位"))); }},
      {"a drop-down element's button",
       [] {
         entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
         auto* payee = bill ? dynamic_cast<automation::Object*>(bill->Control(QStringLiteral("收款人_Name"))) : nullptr;
         if (!payee) return QStringLiteral("no drop-down");
         payee->RaiseEvent(QStringLiteral("DropDownPicClick"));
         return payee->Get(QStringLiteral("Value")).toString();
       }},
  };
  for (const Road& road : roads) {
    for (const bool held : {false, true}) {
      SCOPED_TRACE(std::string(road.name) + (held ? " with 资料表" : " without 资料表"));
      LogInClerk(QStringLiteral("赵六"), held ? QStringList() : QStringList{QStringLiteral("资料表")});
      // A picker that shows is noted; it picks the second row.
      QString shownOn;
      QTimer watch;
      watch.setInterval(10);
      QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* picker = dynamic_cast<Frm票据打印_资料表*>(QApplication::activeModalWidget());
        if (!picker || !picker->TabsLoaded()) return;
        shownOn = picker->Table();
        emit picker->fpSpread1()->DblClick(2, 2);
      });
      watch.start();
      ui::ScriptedReplies replies;
      if (!held) replies.Push(ui::vbOK);
      const QString picked = road.pick();
      watch.stop();
      if (held) {
        EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
        EXPECT_EQ(shownOn, QStringLiteral("收款单位"));
        EXPECT_TRUE(picked == QStringLiteral("2") || picked == QStringLiteral("乙公司")) << picked.toStdString();
      } else {
        ASSERT_EQ(replies.Requests().size(), 1);
        EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"赵六\"没有\"资料表\"权限！"));
        EXPECT_TRUE(shownOn.isEmpty()) << "the picker showed";
        EXPECT_TRUE(picked == QStringLiteral("0") || picked.isEmpty()) << picked.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace records_test
