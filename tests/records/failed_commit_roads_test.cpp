// A save whose COMMIT fails (the disk filled up while the clerk typed) on every road that writes
// stored bills in a transaction: the list's 保存 of a numbered template's bills (typed, or 导入
// first), 覆盖 from bill entry and 数据转入查询表. Each says so in one message, stores nothing,
// keeps the edits to save again, and the same save stores them once the disk has room.
#include <QStringList>
#include <functional>

#include "dialogs/choice_box.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "support/full_disk.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using automation::Variant;
using records::Frm票据打印_票据查询;
using test_support::FullDisk;
const QString kCaption = QStringLiteral("票据查询 - 银行支票");
const QString kListFailure = QStringLiteral("保存失败：数据库或磁盘已满，修改的数据仍保留，请处理后重新保存！");

class FailedCommitTest : public RoadTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    // The cheque numbers its bills: the list writes them under one write lock, in a transaction.
    NumberTheCheque();
    for (const char* row : {"('Gamma Co', '0001')", "('Alpha Co', '0002')"})
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 票号) VALUES %1").arg(QString::fromUtf8(row)));
  }
  // Every stored cheque as "payee number", by ID.
  QStringList Stored() {
    QStringList rows;
    for (auto rs = Open()->Execute(QStringLiteral("SELECT 收款人, 票号 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      rows << rs->Fields().Item(0).Value().toString() + QLatin1Char(' ') + rs->Fields().Item(1).Value().toString();
    return rows;
  }
  static automation::Object* NumberBox(entry::Frm票据打印_票据打印* bill) {
    return dynamic_cast<automation::Object*>(bill->Control(QStringLiteral("票号_Name")));
  }

  Frm票据打印_票据查询* window = nullptr;
  entry::Frm票据打印_票据打印* bill = nullptr;
};

struct CommitRoad {
  const char* why;
  std::function<void(FailedCommitTest&)> edit;            // what the clerk does before saving
  std::function<void(FailedCommitTest&)> save;            // the save
  std::function<bool(FailedCommitTest&)> editsKept;       // the edits are there to save again
  QString failed;                                         // the one message of the failed save
  QStringList saved;                                      // what the save shows once it succeeds
  QStringList stored;                                     // the stored cheques afterwards
};

void PrintTo(const CommitRoad& road, std::ostream* out) { *out << road.why; }

class FailedCommitRoadTest : public FailedCommitTest, public ::testing::WithParamInterface<CommitRoad> {};

TEST_P(FailedCommitRoadTest, SaysSoStoresNothingAndTheEditsSaveLater) {
  const CommitRoad& road = GetParam();
  ASSERT_TRUE(test_support::kFullDiskInstalled);
  road.edit(*this);
  const QStringList before = Stored();
  {
    FullDisk::Scope full;
    EXPECT_EQ(Messages([&] { road.save(*this); }), QStringList{road.failed});
  }
  EXPECT_EQ(Stored(), before) << "nothing was stored";
  EXPECT_TRUE(road.editsKept(*this));
  EXPECT_EQ(Messages([&] { road.save(*this); }, int(road.saved.size())), road.saved);
  EXPECT_EQ(Stored(), road.stored);
}

void SaveList(FailedCommitTest& t) { t.window->CommandBars_Execute(QStringLiteral("保存")); }
bool ListEdited(FailedCommitTest& t) { return t.window->DataEdited(); }

INSTANTIATE_TEST_SUITE_P(
    Roads, FailedCommitRoadTest,
    ::testing::Values(
        CommitRoad{"the list's 保存 of a typed number",
                   [](FailedCommitTest& t) {
                     t.window = t.OpenWindow(kCaption);
                     t.TypeInto(t.window, t.Column(t.window, QStringLiteral("票号")), 1, QStringLiteral("0005"));
                   },
                   SaveList, ListEdited, kListFailure, {QStringLiteral("保存成功！")},
                   {"Gamma Co 0005", "Alpha Co 0002"}},
        CommitRoad{"导入 of a row, then the list's 保存",
                   [](FailedCommitTest& t) {
                     t.window = t.OpenWindow(kCaption);
                     t.ImportCheque(t.window, QStringLiteral("Imported Co"), QStringLiteral("0007"));
                   },
                   SaveList,
                   [](FailedCommitTest& t) { return ListEdited(t) && t.window->GridRows() == 3; },
                   kListFailure, {QStringLiteral("保存成功！")},
                   {"Gamma Co 0001", "Alpha Co 0002", "Imported Co 0007"}},
        CommitRoad{"覆盖 from bill entry",
                   [](FailedCommitTest& t) {
                     t.window = t.OpenWindow(kCaption);
                     emit t.window->fpSpread1()->DblClick(t.Column(t.window, QStringLiteral("收款人")), 1);
                     t.bill = entry::SharedBillEntry();
                     t.NumberBox(t.bill)->Let(QStringLiteral("Value"), Variant(QStringLiteral("0009")));
                   },
                   [](FailedCommitTest& t) {
                     WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
                     t.bill->Save();
                   },
                   [](FailedCommitTest& t) {
                     return t.NumberBox(t.bill)->Get(QStringLiteral("Value")).toString() == QStringLiteral("0009");
                   },
                   QStringLiteral("保存票据失败：数据库或磁盘已满。"), {}, {"Gamma Co 0009", "Alpha Co 0002"}},
        CommitRoad{"数据转入查询表 of the batch's rows",
                   [](FailedCommitTest& t) {
                     t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 票号) VALUES ('Batch Co', '0003')"));
                     t.window = t.OpenWindow(QStringLiteral("批量套打 - 银行支票"));
                   },
                   [](FailedCommitTest& t) { t.window->CommandBars_Execute(QStringLiteral("数据转入查询表")); },
                   [](FailedCommitTest& t) { return t.window->GridRows() == 1; },
                   QStringLiteral("数据转入查询表失败：数据库或磁盘已满。"), {QStringLiteral("数据转入查询表成功！")},
                   {"Gamma Co 0001", "Alpha Co 0002", "Batch Co 0003"}}));

}  // namespace
}  // namespace records_test
