/*
 * Drives the import wizard and the run behind it, from a workbook on disk to records in a database
 * table. A path or a chosen file fills the sheet grid, the mapping grid pairs the caller's visible
 * columns with sheet columns, and the last page runs the import and lists what happened to the
 * rows. Records are added to the recordset that the test shares with the wizard, and a test calls
 * UpdateBatch before it reads them from the table. Wizard takes its mapping rows from the grid
 * Caller made, so Caller has to run first. Other tests use workbooks written once per suite by a
 * Python script, or call RunImport directly on a sheet model without a window. Answers to message
 * boxes are queued before the click that raises them.
 */
#include <QApplication>
#include <functional>
#include <QProcess>
#include <QTest>
#include <malloc.h>

#include "dialogs/dialogs_fixture.h"
#include "dialogs/import_dialog.h"
#include "dialogs/import_run.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid_tabs.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/workbook.h"
#include "support/load_factor.h"
#include "support/memory_cap.h"
#include "support/process_wait.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_导入;
using dialogs::ImportTarget;

// The remaining members keep their defaults: no caption, account or user for journal rows, and no
// mayDelete callback. The overwrite tests show that a missing callback does not block 覆盖导入. The
// recordset is shared, so the test sees the records the import adds.
ImportTarget Target(const QString& form, std::shared_ptr<data::Recordset> rs) {
  ImportTarget target;
  target.ActForm = form;
  target.recordset = std::move(rs);
  return target;
}

// The request stores the address of the sheet, not a copy, so the sheet has to outlive the run. A
// temporary passed here would leave a dangling pointer.
dialogs::ImportRequest Request(const ui::SheetModel& sheet, const QList<dialogs::ImportMapping>& mappings, int first,
                               int last, bool overwrite) {
  dialogs::ImportRequest request;
  request.sheet = &sheet;
  request.mappings = mappings;
  request.firstRow = first;
  request.lastRow = last;
  request.overwrite = overwrite;
  return request;
}

class ImportWizardTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // The column types are what the refusals are tested against: a word in 金额 and an impossible
    // day in 日期 have to be turned away, while 名称 and 备注 take text.
    Db().Execute(QStringLiteral(
        "CREATE TABLE [票据查询_导入] (ID AUTOINCREMENT, 名称 TEXT(10), 金额 DOUBLE, 日期 DATETIME, 备注 TEXT(50), "
        "PRIMARY KEY (ID))"));
    // One record exists beforehand, so appending, overwriting and a failed run give different
    // counts: with two rows added, 3 after an append and 2 after an overwrite.
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_导入] (名称, 金额, 日期, 备注) VALUES ('旧', 1, #2024-01-01#, '')"));
    // 名称 holds four characters here, short enough for a five-character name to be refused as too
    // long.
    Db().Execute(QStringLiteral("CREATE TABLE [资料表_客户] (ID AUTOINCREMENT, 名称 TEXT(4), 地址 TEXT(255), PRIMARY KEY (ID))"));
  }
  // The records of the window that opens the wizard: its grid loaded from `table` (rows that
  // meet `condition`), the ID column hidden.
  std::shared_ptr<data::Recordset> Caller(const QString& table, const QString& condition = {}) {
    // Replaces the grid of an earlier call. Wizard dereferences caller_ for its headers, so it
    // cannot be used before this has run. In a nested call, Wizard(Target(form, Caller(table))),
    // the order is right because arguments are evaluated before the body.
    caller_ = std::make_unique<CallerGrid>(db_, table);
    caller_->Load(condition);
    return caller_->Records();
  }
  // A workbook of one or more sheets given as rows of texts.
  QString Book(const QString& name, const QList<QList<QStringList>>& sheets) {
    ui::Workbook book;
    // The sheets are named 表1, 表2 and so on, by position.
    for (int s = 0; s < sheets.size(); ++s) {
      ui::WorkbookSheet sheet;
      sheet.name = QStringLiteral("表%1").arg(s + 1);
      // Workbook cells count from 0 and take the row first. The grids in the wizard take the
      // column first and count from 1, with row 0 as the header.
      for (int r = 0; r < sheets[s].size(); ++r)
        for (int c = 0; c < sheets[s][r].size(); ++c) sheet.SetText(r, c, sheets[s][r][c]);
      book.sheets.push_back(sheet);
    }
    const QString path = QDir(folder_.path()).filePath(name);
    ui::WriteWorkbook(path, book);
    return path;
  }
  // The wizard as the caller's grid (see Caller) opens it on that grid's records: a mapping row
  // for every visible column.
  std::unique_ptr<Frm公共_导入> Wizard(ImportTarget target) {
    auto wizard = std::make_unique<Frm公共_导入>(std::move(target));
    // Starts from no mapping rows, then grows by one per visible header. Column 1 holds the field
    // name and column 2 the sheet column chosen for it, which is empty until Map or 匹配列名 fills it.
    wizard->fpSpread2->SetMaxRows(0);
    for (const QString& header : caller_->VisibleHeaders()) {
      wizard->fpSpread2->SetMaxRows(wizard->fpSpread2->MaxRows() + 1);
      wizard->fpSpread2->SetText(1, wizard->fpSpread2->MaxRows(), header);
    }
    ShowActive(*wizard);
    return wizard;
  }
  // Choices go in by position, following the order of the caller's visible columns. They are sheet
  // header texts: letters such as A while the titles box is unticked, the titles once it is
  // ticked. Fields beyond the end of the list stay unmapped.
  static void Map(Frm公共_导入& w, const QStringList& choices) {
    for (int i = 0; i < choices.size(); ++i) w.fpSpread2->SetText(2, i + 1, choices[i]);
  }
  static QStringList Report(const Frm公共_导入& w) {
    QStringList lines;
    for (int i = 0; i < w.ListBox1->count(); ++i) lines << w.ListBox1->item(i)->text();
    return lines;
  }
  // The same button moves on, starts the import and finishes, depending on where the wizard
  // stands. That is why tests call this twice in a row: once to reach the last page, once to run.
  static void Next(Frm公共_导入& w) { QTest::mouseClick(w.BtnNextStep, Qt::LeftButton); }
  // A path put into the box (pasted) and Enter pressed.
  static void EnterPath(Frm公共_导入& w, const QString& path) {
    // Setting the text does not stand for a finished entry; the Return that follows does.
    w.FilePathEdit->setText(path);
    QTest::keyClick(w.FilePathEdit, Qt::Key_Return);
  }
  // Row 0 of the sheet grid holds the header texts, letters or titles.
  static QStringList Headers(const Frm公共_导入& w) {
    QStringList headers;
    for (int c = 1; c <= w.fpSpread1->MaxCols(); ++c) headers << w.fpSpread1->Text(c, 0);
    return headers;
  }

  // Keeps the calling grid in place while the wizard works on its records.
  std::unique_ptr<CallerGrid> caller_;
};

// Row 1 is good, with a real leap day; row 2 has a word for its amount; row 3 has a thirteenth
// month; row 4 leaves amount and date empty, which is allowed. With titles ticked, two rows go in
// and two are skipped.
const QList<QStringList> kBills{{"名称", "金额", "日期", "备注"},
                                {"张三", "100", "2024-02-29", "甲"},
                                {"李四", "一百", "2024-03-01", ""},
                                {"王五", "20.5", "2024-13-01", "乙"},
                                {"赵六", "", "", "丙"}};

TEST_F(ImportWizardTest, PagesStepByStepAsTheUserGoes) {
  auto rs = Caller(QStringLiteral("票据查询_导入"));
  auto w = Wizard(Target(QStringLiteral("票据查询"), rs));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("导入数据"));
  EXPECT_EQ(w->Page(), 0);
  EXPECT_FALSE(w->BtnNextStep->isEnabled());
  EXPECT_FALSE(w->BtnPreStep->isVisible());
  EXPECT_FALSE(w->BtnMatch->isVisible());
  EXPECT_TRUE(w->RadioButton1[1]->isChecked()) << "追加导入";
  EXPECT_TRUE(w->RadioButton2[0]->isChecked()) << "全部";
  EXPECT_FALSE(w->PartBox->isEnabled());
  EXPECT_EQ(w->fpSpread2->MaxRows(), 4) << "名称, 金额, 日期, 备注; ID is hidden";
  EXPECT_EQ(w->fpSpread2->RowHeight(1), 320);

  ui::ScriptedReplies replies;
  // The file answer must be queued before the click, because the click itself opens the file
  // picker and waits for it.
  replies.PushFile(Book(QStringLiteral("bills.xlsx"), {kBills}));
  QTest::mouseClick(w->btnEditBuddy, Qt::LeftButton);
  EXPECT_EQ(replies.LastRequest().title, QStringLiteral("打开"));
  EXPECT_TRUE(replies.LastRequest().filter.startsWith(QStringLiteral("Excel 文件(*.xls;*.xlsx)|*.xls;*.xlsx|")));
  EXPECT_TRUE(w->BtnNextStep->isEnabled());
  // The titles box is unticked, so the columns go by letter and the title row counts as data: five
  // rows in all.
  EXPECT_EQ(Headers(*w), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(w->FEdit->text(), QStringLiteral("1"));
  EXPECT_EQ(w->LEdit->text(), QStringLiteral("5"));
  SavePicture(*w, QStringLiteral("import_page1"));

  Next(*w);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_TRUE(w->BtnMatch->isVisible());
  EXPECT_TRUE(w->BtnPreStep->isVisible());
  // No column has been mapped yet, so the step is refused with a message; the queued OK closes it
  // and the page stays.
  replies.Push(ui::vbOK);
  Next(*w);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("系统检测到尚未设置导入参照关系！"));
  EXPECT_EQ(w->Page(), 1);
  QTest::mouseClick(w->RadioButton2[1], Qt::LeftButton);
  EXPECT_TRUE(w->PartBox->isEnabled());
  w->FUpDown->Up()->click();
  EXPECT_EQ(w->FEdit->text(), QStringLiteral("2"));
  w->LUpDown->Up()->click();
  EXPECT_EQ(w->LEdit->text(), QStringLiteral("5")) << "the spinner stops at the used row count";
  w->FUpDown->Down()->click();
  SavePicture(*w, QStringLiteral("import_page2"));

  QTest::mouseClick(w->BtnPreStep, Qt::LeftButton);
  EXPECT_EQ(w->Page(), 0);
  // Ticking the box turns the first row into headers, which leaves four rows of data, and the last
  // row follows from 5 to 4.
  w->CheckBox1->click();
  EXPECT_EQ(Headers(*w), (QStringList{"名称", "金额", "日期", "备注"}));
  EXPECT_EQ(w->LEdit->text(), QStringLiteral("4"));
  Next(*w);
  // Pairs fields and sheet columns whose names are equal, so the second field, 金额, gets the sheet
  // column 金额.
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  EXPECT_EQ(w->fpSpread2->Text(2, 2), QStringLiteral("金额"));
  Next(*w);
  EXPECT_EQ(w->Page(), 2);
  EXPECT_EQ(w->BtnNextStep->text(), QStringLiteral("开始导入"));
  EXPECT_FALSE(w->BtnMatch->isVisible());
  EXPECT_FALSE(w->Image1->pixmap().isNull()) << "FixImage.jpg from the program folder's Bin";
  SavePicture(*w, QStringLiteral("import_page3"));

  Next(*w);
  // Row numbers count the data rows below the titles and column numbers the sheet's columns: 一百
  // stands in row 2, column 2, and 2024-13-01 in row 3, column 3. A bad cell skips its own row and
  // the run goes on to the next.
  EXPECT_EQ(Report(*w), (QStringList{"正在导入第1行    成功！", "第2行第2列数据类型错误，表格要求类型为数字类型。",
                                     "第3行第3列数据类型错误，表格要求类型为日期类型。", "正在导入第4行    成功！",
                                     "共导入2行，跳过2行。"}));
  EXPECT_TRUE(w->ResultDlg);
  EXPECT_EQ(w->BtnNextStep->text(), QStringLiteral("完成"));
  EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
  SavePicture(*w, QStringLiteral("import_done"));
  // After a run the button reads 完成 and accepts the dialog instead of importing again.
  Next(*w);
  EXPECT_EQ(w->result(), QDialog::Accepted);

  // The new records are still pending in the recordset; this writes them to the table.
  rs->UpdateBatch();
  // The empty amount and date of 赵六 arrive as Null, not as 0 or some default day.
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 金额, 日期, 备注 FROM [票据查询_导入] ORDER BY ID")),
            (QStringList{"旧|1|2024-1-1|", "张三|100|2024-2-29|甲", "赵六|<Null>|<Null>|丙"}));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(ImportWizardTest, FilesThatCannotBeReadSayWhy) {
  auto w = Wizard(Target(QStringLiteral("票据查询"), Caller(QStringLiteral("票据查询_导入"))));
  const QDir folder(folder_.path());
  // EXPECT is used because a fatal ASSERT returns without a value, which does not compile in a
  // lambda that returns the path.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  // The eight leading bytes and 504 zeros fill the first 512 bytes; the stream name is appended
  // after them.
  QByteArray encrypted = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
  // Writes the name as UTF-16 with the low byte first, so each letter is followed by a zero byte.
  for (QChar ch : QStringLiteral("EncryptionInfo")) encrypted.append(char(ch.unicode())).append('\0');
  QByteArray zip;
  {
    QFile good(Book(QStringLiteral("good.xlsx"), {kBills}));
    EXPECT_TRUE(good.open(QIODevice::ReadOnly));
    zip = good.readAll();
  }
  // The files are written while this list is built, before the loop starts. A zip archive has its
  // directory at the end, so the first half of one has lost it. The path missing.xlsx is
  // deliberately not written.
  const QList<std::pair<QString, QString>> cases{
      {write(QStringLiteral("noise.xls"), QByteArray(300, '\x5a')), "打开文件失败！\n文件“noise.xls”不是电子表格。"},
      {write(QStringLiteral("cut.xlsx"), zip.left(zip.size() / 2)), "打开文件失败！\n文件“cut.xlsx”已损坏。"},
      {write(QStringLiteral("locked.xlsx"), encrypted), "打开文件失败！\n文件“locked.xlsx”有密码保护。"},
      {folder.filePath(QStringLiteral("missing.xlsx")), "打开文件失败！\n文件“missing.xlsx”不存在。"},
  };
  ui::ScriptedReplies replies;
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(message.toStdString());
    // Each after a workbook that loaded: the refused file leaves no cell of it on show.
    EnterPath(*w, Book(QStringLiteral("good.xlsx"), {kBills}));
    ASSERT_TRUE(w->BtnNextStep->isEnabled());
    // Queued after the good workbook has loaded, so this answer is there for the refusal.
    replies.Push(ui::vbOK);
    EnterPath(*w, path);
    EXPECT_EQ(replies.LastRequest().prompt, message);
    EXPECT_FALSE(w->BtnNextStep->isEnabled());
    // A refused file leaves a single empty sheet behind, not the tabs or cells of good.xlsx.
    EXPECT_EQ(w->fpSpread1->SheetCount(), 1);
    EXPECT_EQ(w->fpSpread1->DataRowCnt(), 0) << "the grid shows no cell of the workbook before";
    EXPECT_EQ(w->fpSpread1->Text(1, 1), QString());
  }
  // One message per case in total, so loading the good workbook each time raised none.
  EXPECT_EQ(replies.Requests().size(), cases.size());
}

TEST_F(ImportWizardTest, ARunThatAddsNothingDeletesNothingAndReportsNoSuccess) {
  auto rs = Caller(QStringLiteral("票据查询_导入"));
  auto w = Wizard(Target(QStringLiteral("票据查询"), rs));
  // The one data row has x in the number column, so the run ends with nothing to add.
  EnterPath(*w, Book(QStringLiteral("bad.xlsx"), {{{"名称", "金额"}, {"甲", "x"}}}));
  w->CheckBox1->click();
  Next(*w);
  Map(*w, {"名称", "金额"});
  w->RadioButton1[0]->click();  // 覆盖导入
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);  // the question how many rows it deletes
  Next(*w);
  Next(*w);
  EXPECT_EQ(Report(*w), (QStringList{"第1行第2列数据类型错误，表格要求类型为数字类型。", "共导入0行，跳过1行。"}));
  // ResultDlg tells the caller whether anything changed, so a run that skipped every row leaves it
  // false.
  EXPECT_FALSE(w->ResultDlg);
  // Overwriting was chosen and confirmed, but with no row to put in their place the old records
  // must not go.
  EXPECT_EQ(rs->RecordCount(), 1) << "the record that was there stays";
}

TEST_F(ImportWizardTest, OverwriteReplacesEveryRecordAndASecondRunAddsToTheSameRecordset) {
  auto rs = Caller(QStringLiteral("票据查询_导入"));
  auto w = Wizard(Target(QStringLiteral("票据查询"), rs));
  EnterPath(*w, Book(QStringLiteral("two.xlsx"), {{{"甲", "1"}, {"乙", "2"}}}));
  Next(*w);
  // The titles box stays unticked in this test, so the sheet's columns are chosen by their
  // letters.
  Map(*w, {"A", "B"});
  w->RadioButton1[0]->click();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  Next(*w);
  Next(*w);
  // The one old record is gone and the two new ones are there.
  EXPECT_EQ(rs->RecordCount(), 2);
  // Going back after a run leads to the mapping page and gives the button its first wording again,
  // so another import can start in the same window.
  QTest::mouseClick(w->BtnPreStep, Qt::LeftButton);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_EQ(w->BtnNextStep->text(), QStringLiteral("下一步"));
  w->RadioButton1[1]->click();
  Next(*w);
  Next(*w);
  // The second run appends to the records the first one left pending: 2 + 2.
  EXPECT_EQ(rs->RecordCount(), 4);
  // Each run writes two row lines and one total, so two runs make six.
  EXPECT_EQ(Report(*w).size(), 6) << "the list keeps the first run's lines";
  rs->UpdateBatch();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 金额 FROM [票据查询_导入] ORDER BY ID")),
            (QStringList{"甲|1", "乙|2", "甲|1", "乙|2"}));
}

// 覆盖导入 deletes every record there: it needs the caller's delete right, and asks first, naming
// how many rows it deletes, with 否 the default; a refusal or 否 leaves every record and adds none.
TEST_F(ImportWizardTest, OverwriteNeedsTheDeleteRightAndSaysHowManyRowsGo) {
  // An empty answer means that no question may appear, which the loop checks by counting requests.
  struct Case {
    const char* what;
    bool overwrite;
    bool mayDelete;
    std::optional<int> answer;  // to the question, when one is expected
    QStringList rows;
  };
  const QString question = QStringLiteral("覆盖导入将删除现有的2行数据，是否继续？");
  const QStringList before{"旧|1", "旧二|2"};
  const QStringList replaced{"甲|1", "乙|2"};
  // For 追加导入 the expected rows are the old ones followed by the new ones, in ID order.
  const Case cases[] = {
      {"the right withheld: no question, nothing deleted or added", true, false, std::nullopt, before},
      {"the right held, 否: nothing deleted or added", true, true, ui::vbNo, before},
      {"the right held, 是: the rows are replaced", true, true, ui::vbYes, replaced},
      {"追加导入 needs no delete right and asks nothing", false, false, std::nullopt, before + replaced},
  };
  // Makes two old rows, the number the question has to name.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_导入] (名称, 金额) VALUES ('旧二', 2)"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rs = Caller(QStringLiteral("票据查询_导入"));
    ImportTarget target = Target(QStringLiteral("票据查询"), rs);
    // The callback holds references to this counter and to the case. The wizard is declared later
    // and is therefore destroyed first, so the references stay valid for as long as it can call
    // them.
    int rightsAsked = 0;
    target.mayDelete = [&] {
      ++rightsAsked;
      return c.mayDelete;
    };
    auto w = Wizard(target);
    EnterPath(*w, Book(QStringLiteral("two.xlsx"), {{{"甲", "1"}, {"乙", "2"}}}));
    Next(*w);
    Map(*w, {"A", "B"});
    w->RadioButton1[c.overwrite ? 0 : 1]->click();
    ui::ScriptedReplies replies;
    if (c.answer) replies.Push(*c.answer);
    Next(*w);
    Next(*w);
    // The right is asked for once per overwrite and not at all for an append.
    EXPECT_EQ(rightsAsked, c.overwrite ? 1 : 0);
    EXPECT_EQ(replies.Requests().size(), c.answer ? 1 : 0);
    if (c.answer) {
      EXPECT_EQ(replies.LastRequest().prompt, question);
      EXPECT_EQ(replies.LastRequest().buttons, ui::vbYesNo);
      // The second of the two buttons is 否, so pressing Return without reading keeps the records.
      EXPECT_EQ(replies.LastRequest().defaultButton, ui::vbDefaultButton2);
    }
    // Runs in the refused cases as well, so a deletion or an added row left pending in the
    // recordset would reach the table and fail the comparison.
    rs->UpdateBatch();
    EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 金额 FROM [票据查询_导入] ORDER BY ID")), c.rows);
    // Back to the two rows for the next case.
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_导入]"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_导入] (名称, 金额) VALUES ('旧', 1)"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_导入] (名称, 金额) VALUES ('旧二', 2)"));
  }
}

TEST_F(ImportWizardTest, DataTableRowsTakeEmptyTextAndTooLongTextIsRefused) {
  auto rs = Caller(QStringLiteral("资料表_客户"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  // 太长的名称 has five characters and the field takes four, so row 2 is refused while the row with an
  // empty address goes in.
  EnterPath(*w, Book(QStringLiteral("customers.xlsx"), {{{"名称", "地址"}, {"甲", ""}, {"太长的名称", "北京"}}}));
  w->CheckBox1->click();
  w->LEdit->setText(QStringLiteral("3"));  // one row beyond the data, which is no record
  Next(*w);
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  Next(*w);
  Next(*w);
  EXPECT_EQ(Report(*w), (QStringList{"正在导入第1行    成功！", "第2行第1列数据过长，表格要求不超过4个字符。",
                                     "共导入1行，跳过1行。"}));
  rs->UpdateBatch();
  // The part after the bar is empty text; a Null would read <Null>, as in the bill test above.
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 地址 FROM [资料表_客户] ORDER BY ID")), (QStringList{"甲|"}))
      << "empty cells are written as empty text";
}

TEST_F(ImportWizardTest, MatchingByNameTakesAFirstRowOfTheNamesAsTheTitlesAndImportsNoTitleRow) {
  // The clerk's sheet names its columns in its first row; she leaves "第一行包含列标题" as it is,
  // presses 匹配列名 and imports 全部.
  auto rs = Caller(QStringLiteral("资料表_客户"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  // The sheet has its two columns in the opposite order to the table, so pairing by position would
  // put the city into 名称.
  EnterPath(*w, Book(QStringLiteral("customers.xlsx"), {{{"地址", "名称"}, {"北京", "甲"}, {"上海", "乙"}}}));
  // The test has a point only if the box starts unticked, so that matching is what ticks it.
  ASSERT_FALSE(w->CheckBox1->isChecked());
  Next(*w);
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  EXPECT_EQ(w->fpSpread2->Text(2, 1), QStringLiteral("名称"));
  EXPECT_EQ(w->fpSpread2->Text(2, 2), QStringLiteral("地址"));
  EXPECT_TRUE(w->CheckBox1->isChecked()) << "the first row is the titles";
  EXPECT_TRUE(w->RadioButton2[0]->isChecked()) << "全部";
  Next(*w);
  Next(*w);
  rs->UpdateBatch();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 地址 FROM [资料表_客户] ORDER BY ID")), (QStringList{"甲|北京", "乙|上海"}))
      << "no customer named 名称";
}

// The counterpart to the test above: 甲 and 北京 are no field names, so the first row remains data,
// the box stays unticked and no field is paired.
TEST_F(ImportWizardTest, MatchingByNameLeavesLetterTitlesWhenTheFirstRowHoldsNoName) {
  auto rs = Caller(QStringLiteral("资料表_客户"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  EnterPath(*w, Book(QStringLiteral("plain.xlsx"), {{{"甲", "北京"}, {"乙", "上海"}}}));
  Next(*w);
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  EXPECT_FALSE(w->CheckBox1->isChecked());
  EXPECT_EQ(Headers(*w), (QStringList{"A", "B"}));
  EXPECT_EQ(w->fpSpread2->Text(2, 1), QString());
}

TEST_F(ImportWizardTest, JournalRowsGetTheirFixedFieldsAndAutoMatchSkipsTheFirstColumn) {
  // A condition that no row meets gives an empty recordset that still has its columns and types,
  // so the new rows are numbered from 1.
  auto rs = Caller(QStringLiteral("出纳凭证"), QStringLiteral("1=0"));
  // After the form name and the records come the caption of the journal window, the account code
  // and the user, which end up in the fixed fields of each new row.
  ImportTarget target{QStringLiteral("数据录入"), rs, QStringLiteral("企业期初未达账录入"), QStringLiteral("1002"),
                      QStringLiteral("系统管理员")};
  auto w = Wizard(target);
  // 备注 is put first on purpose, since automatic matching passes over the first sheet column here
  // although the name fits.
  EnterPath(*w, Book(QStringLiteral("journal.xlsx"),
                     {{{"备注", "摘要", "借方金额", "结算号"}, {"注一", "一", "10", "X1"}, {"注二", "三", "20", ""}}}));
  w->CheckBox1->click();
  Next(*w);
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  QStringList mapped;
  // Lists the paired fields as field=choice. The order is that of the caller's columns, so 结算号
  // comes before 借方金额 although the sheet has them the other way round.
  for (int i = 1; i <= w->fpSpread2->MaxRows(); ++i)
    if (!w->fpSpread2->Text(2, i).isEmpty()) mapped << w->fpSpread2->Text(1, i) + "=" + w->fpSpread2->Text(2, i);
  EXPECT_EQ(mapped, (QStringList{"摘要=摘要", "结算号=结算号", "借方金额=借方金额"})) << "备注 is in the first column";
  Next(*w);
  Next(*w);
  EXPECT_TRUE(w->ResultDlg);
  rs->UpdateBatch();
  // 序号 counts the new rows, 银行对账单 is derived from the caption, and account and user come from the
  // target. The second row's empty 结算号 still counts as mapped, so it stays empty.
  EXPECT_EQ(Rows(QStringLiteral("SELECT 序号, 所属窗体, 账户代码, 摘要, 借方金额, 结算方式, 结算号, 制单人 FROM 出纳凭证 ORDER BY ID")),
            (QStringList{"1|银行对账单|1002|一|10||X1|系统管理员", "2|银行对账单|1002|三|20|||系统管理员"}))
      << "a mapped 结算号 replaces the fixed one";
}

TEST_F(ImportWizardTest, RangeFieldsMustHoldWholeNumbers) {
  auto rs = Caller(QStringLiteral("票据查询_导入"));
  auto w = Wizard(Target(QStringLiteral("票据查询"), rs));
  EnterPath(*w, Book(QStringLiteral("r.xlsx"), {kBills}));
  Next(*w);
  // One mapped column is enough to reach the last page, where the range is read when the import
  // starts.
  Map(*w, {"A"});
  Next(*w);
  // Read as every box reads a number: a fraction, a decimal comma or an exponent is no row, and a
  // text that is no number at all has the wizard's own words, naming the box.
  const struct {
    const char* first;
    const char* last;
    const char* refusal;
  } cases[] = {{"1.5", "1", "“起始行”须为整数。"},
               {"2.9", "1", "“起始行”须为整数。"},
               {"1", "1,5", "导入的终止行必须是整数！"},
               {"1e3", "1", "导入的起始行必须是整数！"},
               {"1", "", "导入的终止行必须是整数！"},
               {"-1", "1", "“起始行”须在 1 到 2147483647 之间。"}};
  for (const auto& c : cases) {
    w->FEdit->setText(QString::fromUtf8(c.first));
    w->LEdit->setText(QString::fromUtf8(c.last));
    // A new set of replies per case, so the count of one below belongs to this attempt alone.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Next(*w);
    ASSERT_EQ(replies.Requests().size(), 1) << c.first << " " << c.last;
    EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(c.refusal)) << c.first << " " << c.last;
    // The wizard stays on its last page after a refusal, so the next case can press the same
    // button again.
    EXPECT_EQ(w->BtnNextStep->text(), QStringLiteral("开始导入"));
    EXPECT_EQ(w->FEdit->text(), QString::fromUtf8(c.first)) << "the typing stays";
    // The single record is the one SetUp inserted.
    EXPECT_EQ(rs->RecordCount(), 1);
  }
}

TEST_F(ImportWizardTest, TheSheetPickedByItsTabIsTheOneImported) {
  auto rs = Caller(QStringLiteral("资料表_客户"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  EnterPath(*w, Book(QStringLiteral("tabs.xlsx"), {{{"甲"}}, {{"乙"}, {"丙"}}}));
  auto* tabs = w->fpSpread1->findChild<ui::SpreadSheetTabs*>();
  ASSERT_NE(tabs, nullptr);
  // Tab rectangles count from 0 and sheets from 1, so TabRect(1) is the second sheet.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(1).center());
  EXPECT_EQ(w->fpSpread1->Sheet(), 2);
  // The last row follows the sheet on show: the second has two rows, the first has one.
  EXPECT_EQ(w->LEdit->text(), QStringLiteral("2"));
  Next(*w);
  Map(*w, {"A"});
  Next(*w);
  Next(*w);
  rs->UpdateBatch();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称 FROM [资料表_客户] ORDER BY ID")), (QStringList{"乙", "丙"}));
  w->CheckBox1->click();
  // 乙 is the first cell of the second sheet; 甲 would mean that the titles came from the first.
  EXPECT_EQ(w->fpSpread1->Text(1, 0), QStringLiteral("乙")) << "titles come from the sheet on show";
  w->CheckBox1->click();
  EXPECT_EQ(w->fpSpread1->ActiveSheet(), 2) << "unticking reloads and shows the same sheet again";
  EXPECT_EQ(w->fpSpread1->Text(1, 0), QStringLiteral("A"));
  EXPECT_EQ(w->fpSpread2->Text(2, 1), QStringLiteral("A")) << "choices stay";
}

// Workbooks written by openpyxl and xlwt (make_import_workbooks.py), made once for the suite.
class ImportWorkbooksTest : public ImportWizardTest {
 protected:
  // Runs once for the suite because writing the large workbooks takes time. The process has 60
  // seconds, and a failure reports what Python wrote to its error output.
  static void SetUpTestSuite() {
    made_ = new QTemporaryDir;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VD_SOURCE_DIR "/tests/dialogs/make_import_workbooks.py"), made_->path()});
    ASSERT_TRUE(test_support::Finished(python, 60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  }
  // Deleting the object removes the folder with the workbooks in it. The pointer is cleared so
  // that nothing keeps the old address.
  static void TearDownTestSuite() {
    delete made_;
    made_ = nullptr;
  }
  static QString Made(const QString& name) { return made_->filePath(name); }
  // Reads one row of the sheet on show across every column of the grid.
  static QStringList SheetRow(const Frm公共_导入& w, int row) {
    QStringList texts;
    for (int c = 1; c <= w.fpSpread1->MaxCols(); ++c) texts << w.fpSpread1->Text(c, row);
    return texts;
  }

  // Static, since the folder is shared by the tests of the suite. Files a test writes into it
  // remain for those that run later.
  static QTemporaryDir* made_;
};

QTemporaryDir* ImportWorkbooksTest::made_ = nullptr;

// Starts the peak of resident memory (VmHWM) again from the present size.
void ResetMemoryPeak() {
  // On Linux, writing 5 here resets the peak counter of the process. If the file cannot be opened,
  // the old peak stands and the measured growth can only come out too large, so a test may fail
  // wrongly but will not pass wrongly.
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

TEST_F(ImportWorkbooksTest, AValueInTheSheetsLastCellLoadsInLittleMemory) {
  const struct {
    const char* file;
    int cols, rows;
    const char* last;
  } cases[] = {
      {"far_corner.xlsx", 16384, 1048576, "1"},
      {"far_column.xlsx", 16384, 1, "末列"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
    ui::ScriptedReplies replies;
    // Taken after the window exists, so the growth counts the load and the first painting, not the
    // wizard itself.
    const qint64 before = test_support::ProcessStatus("VmRSS");
    ResetMemoryPeak();
    EnterPath(*w, Made(QString::fromUtf8(c.file)));
    // Painting is part of the measurement because it could create cells or sizes for the whole
    // sheet too.
    w->fpSpread1->View()->viewport()->repaint();
    const qint64 grown = test_support::ProcessStatus("VmHWM") - before;
    EXPECT_TRUE(replies.Requests().isEmpty());
    EXPECT_TRUE(w->BtnNextStep->isEnabled());
    EXPECT_EQ(w->fpSpread1->MaxCols(), c.cols);
    EXPECT_EQ(w->fpSpread1->MaxRows(), c.rows);
    EXPECT_EQ(w->fpSpread1->Text(1, 1), QStringLiteral("名称"));
    EXPECT_EQ(w->fpSpread1->Text(c.cols, c.rows), QString::fromUtf8(c.last));
    // Letters count in base 26 without a zero: X, F, D is 24 × 676 + 6 × 26 + 4 = 16,384.
    EXPECT_EQ(w->fpSpread1->Text(c.cols, 0), QStringLiteral("XFD"));
    EXPECT_EQ(w->LEdit->text(), QString::number(c.rows));
    ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
    // 50 << 20 is 50 MiB in bytes, the unit both readings use.
    EXPECT_LT(grown, 50 << 20) << "grew by " << grown / 1024 << " KiB";
  }
}

// Workbooks of thousands of sheets, and of sheets thousands of columns wide, open in the window
// with every tab, header and the last sheet's cells right. How the window's time compares with the
// reader's (each sheet and column costs once) is measured by the import window's benchmark; here
// a bound stands only against a window that never finishes.
TEST_F(ImportWorkbooksTest, ThousandsOfSheetsAndColumnsOpenWhole) {
  const struct {
    const char* file;
    int sheets, lastCol;
    const char* lastHeader;
  } cases[] = {
      {"sheets_4000.xlsx", 4000, 2, "B"},
      {"wide_4000.xlsx", 4000, 5000, "GJH"},
      {"sheets_2000.xls", 2000, 256, "IV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = Made(QString::fromUtf8(c.file));
    // Reads the file without the window first, so a failure here points to the reader or the
    // workbook and not to the grid.
    EXPECT_EQ(int(ui::ReadWorkbook(path).sheets.size()), c.sheets);

    auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
    ui::ScriptedReplies replies;
    // Started after the separate read, so the two minutes cover the window's own loading, painting
    // and tab change.
    test_support::HangBound bound(120000);
    EnterPath(*w, path);
    QApplication::processEvents();
    w->fpSpread1->View()->viewport()->repaint();
    auto* tabs = w->fpSpread1->findChild<ui::SpreadSheetTabs*>();
    ASSERT_NE(tabs, nullptr);
    // The last tab lies far outside the visible strip, so it must be scrolled into view before its
    // rectangle can be clicked.
    tabs->SetCurrent(c.sheets - 1);  // scrolled to the last tab
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(c.sheets - 1).center());
    w->fpSpread1->View()->viewport()->repaint();
    EXPECT_TRUE(bound.Holds()) << bound;

    EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
    EXPECT_EQ(w->fpSpread1->SheetCount(), c.sheets);
    EXPECT_EQ(tabs->Count(), c.sheets);
    EXPECT_EQ(tabs->Name(c.sheets - 1), QStringLiteral("表%1").arg(c.sheets));
    EXPECT_EQ(w->fpSpread1->Sheet(), c.sheets) << "the last sheet picked by its tab";
    EXPECT_EQ(w->fpSpread1->MaxCols(), c.lastCol);
    EXPECT_EQ(w->fpSpread1->Text(1, 0), QStringLiteral("A"));
    EXPECT_EQ(w->fpSpread1->Text(c.lastCol, 0), QString::fromUtf8(c.lastHeader));
    // The text carries the sheet's number, so showing the cells of another sheet under the last
    // tab would be noticed.
    EXPECT_EQ(w->fpSpread1->Text(c.lastCol, 1), QStringLiteral("末列%1").arg(c.sheets));
    EXPECT_EQ(w->LEdit->text(), QStringLiteral("1"));
  }
}

// Past the window's bound the first sheets are offered and the user is told so.
TEST_F(ImportWorkbooksTest, AWorkbookOfMoreSheetsThanTheWindowListsOffersTheFirstOnes) {
  auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // The file has one sheet more than the limit, which checks the boundary itself.
  EnterPath(*w, Made(QStringLiteral("sheets_10001.xlsx")));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("该文件有10001个工作表，这里只列出前10000个工作表供导入。"));
  EXPECT_EQ(replies.LastRequest().icon, ui::vbInformation);
  EXPECT_EQ(w->fpSpread1->SheetCount(), 10000);
  // Sheet names count from 1, so this is the last sheet listed; the sheet after it is left out.
  EXPECT_EQ(w->fpSpread1->SheetName(10000), QStringLiteral("表10000"));
  EXPECT_TRUE(w->BtnNextStep->isEnabled()) << "the sheets listed can be imported";
  EXPECT_EQ(w->fpSpread1->Text(2, 1), QStringLiteral("末列1"));
}

// Closing the window gives back the memory of what it loaded, to the system: the next load starts
// where the first one did.
TEST_F(ImportWorkbooksTest, ClosingTheWindowGivesBackTheMemoryOfTheWorkbook) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not measured here";
  // Both ways of closing have to release the workbook, so each is tried with a new window.
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "完成" : "取消");
    auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
    // What earlier tests freed goes back first, so that the load takes new room and the start is
    // the process's own size.
    malloc_trim(0);
    const qint64 before = test_support::ProcessStatus("VmRSS");
    EnterPath(*w, Made(QStringLiteral("large.xlsx")));
    w->fpSpread1->View()->viewport()->repaint();
    const qint64 loaded = test_support::ProcessStatus("VmRSS");
    // Makes sure the large sheet really loaded; otherwise the memory figures would say nothing.
    ASSERT_EQ(w->fpSpread1->DataRowCnt(), 150000);
    if (accepted) w->accept();
    else QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // Measured while the closed window still exists, as a caller may keep it a while.
    const qint64 after = test_support::ProcessStatus("VmRSS");
    ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
    // Guards the next check: if the workbook had taken no noticeable room, finding little left
    // after closing would prove nothing.
    EXPECT_GT(loaded - before, 25 << 20) << "the workbook takes room while it is shown";
    // Up to 10 MiB may stay, since an allocator does not hand back every page it has used.
    EXPECT_LT(after - before, 10 << 20) << "loaded " << (loaded - before) / 1024 << " KiB, left "
                                        << (after - before) / 1024 << " KiB";
  }
}

TEST_F(ImportWorkbooksTest, ARangeBeyondTheSheetsLastRowAddsNoEmptyRecords) {
  // The second value is the largest int. A loop that counts up to and including it would overflow
  // instead of ending.
  for (const QString last : {"1000000", "2147483647"}) {
    SCOPED_TRACE(last.toStdString());
    // Empties the table again so that the record count below belongs to this range alone.
    Db().Execute(QStringLiteral("DELETE FROM [资料表_客户]"));
    auto rs = Caller(QStringLiteral("资料表_客户"));
    auto w = Wizard(Target(QStringLiteral("资料表"), rs));
    EnterPath(*w, Made(QStringLiteral("fifty.xlsx")));
    w->CheckBox1->click();  // the titles: 49 rows of data
    Next(*w);
    QTest::mouseClick(w->RadioButton2[1], Qt::LeftButton);
    w->LEdit->setText(last);
    QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
    Next(*w);
    Next(*w);
    // Rows past the end of the sheet are neither imported nor counted as skipped: 49 in, 0
    // skipped.
    EXPECT_EQ(Report(*w).last(), QStringLiteral("共导入49行，跳过0行。"));
    EXPECT_EQ(rs->RecordCount(), 49);
    // The bar must reach its end although the typed range is far longer than the data.
    EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
  }
}

// A typed 0 is refused naming the box, never read as row 1: the titles are never imported.
TEST_F(ImportWorkbooksTest, TheFirstRowNeverGoesBelowOneSoTheTitlesAreNotImported) {
  auto rs = Caller(QStringLiteral("资料表_客户"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  EnterPath(*w, Made(QStringLiteral("fifty.xlsx")));
  w->CheckBox1->click();
  Next(*w);
  QTest::mouseClick(w->RadioButton2[1], Qt::LeftButton);
  // The box already shows 1, so another step down has no effect. Typing goes around the spinner,
  // which is why 0 is tried by text as well.
  w->FUpDown->Down()->click();
  EXPECT_EQ(w->FEdit->text(), QStringLiteral("1")) << "the spinner stops at 1";
  w->FEdit->setText(QStringLiteral("0"));  // typed
  w->LEdit->setText(QStringLiteral("2"));
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  Next(*w);
  {
    // The block ends the scripted answers before the second attempt, which must run without any
    // message.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Next(*w);
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("“起始行”须在 1 到 2147483647 之间。"));
    EXPECT_TRUE(Report(*w).isEmpty()) << "nothing imported";
  }
  // Correcting the box is enough: the wizard kept its page and mapping, so the next press imports
  // rows 1 to 2.
  w->FEdit->setText(QStringLiteral("1"));
  Next(*w);
  EXPECT_EQ(Report(*w), (QStringList{"正在导入第1行    成功！", "正在导入第2行    成功！", "共导入2行，跳过0行。"}));
  rs->UpdateBatch();
  // Data row 1 is the sheet's second row, hence 名2 and 名3 and no record made from the titles.
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称 FROM [资料表_客户] ORDER BY ID")), (QStringList{"名2", "名3"}));
}

TEST_F(ImportWorkbooksTest, TimesAndIsoDatesReadAsTheUserSeesThem) {
  auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
  // The same wizard loads the three files in turn, and the texts must come out alike whichever
  // format stored them.
  for (const QString name : {"times.xlsx", "times_iso.xlsx", "times.xls"}) {
    SCOPED_TRACE(name.toStdString());
    ui::ScriptedReplies replies;
    EnterPath(*w, Made(name));
    EXPECT_TRUE(replies.Requests().isEmpty()) << "ISO dates are no damage";
    EXPECT_EQ(SheetRow(*w, 1), (QStringList{"时间", "日期", "日期时间"}));
    EXPECT_EQ(SheetRow(*w, 2), (QStringList{"13:45:30", "2024-03-01", "2024-03-01 13:45:30"}));
  }
}

// A path loads once it is complete: Enter, leaving the box, or a file chosen through "...". On
// its way, "fifty.xls" (a file that is no workbook) and the folders are typed and never loaded.
TEST_F(ImportWorkbooksTest, APathLoadsWhenCompleteNotOnTheWay) {
  {
    // Lies on the way to the real path: typing fifty.xlsx passes through fifty.xls. If the box
    // loaded at every key, this file would raise a message.
    QFile decoy(Made(QStringLiteral("fifty.xls")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write(QByteArray(300, 'z'));
  }
  const QString path = Made(QStringLiteral("fifty.xlsx"));
  // Each entry finishes the typed path in its own way; the checks after it are the same for both.
  const QList<std::pair<const char*, std::function<void(Frm公共_导入&)>>> completions{
      {"Enter", [](Frm公共_导入& w) { QTest::keyClick(w.FilePathEdit, Qt::Key_Return); }},
      {"leaving the box", [](Frm公共_导入& w) { w.CheckBox1->setFocus(); }},
  };
  for (const auto& [how, complete] : completions) {
    SCOPED_TRACE(how);
    auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
    ui::ScriptedReplies replies;
    w->FilePathEdit->setFocus();
    QTest::keyClicks(w->FilePathEdit, path);
    EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
    // Still disabled after the last character, so neither the decoy nor the finished path was
    // loaded by typing alone.
    EXPECT_FALSE(w->BtnNextStep->isEnabled()) << "nothing loaded while typing";
    complete(*w);
    EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
    EXPECT_TRUE(w->BtnNextStep->isEnabled());
    EXPECT_EQ(w->Page(), 0) << "Enter clicks no button of the window";
    // The titles box is unticked, so the title row counts along with the 49 rows of data.
    EXPECT_EQ(w->LEdit->text(), QStringLiteral("50"));
  }
  // Choosing a file is tried separately because it needs a scripted answer for the picker and no
  // typing at all.
  auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
  ui::ScriptedReplies replies;
  replies.PushFile(path);
  QTest::mouseClick(w->btnEditBuddy, Qt::LeftButton);
  EXPECT_EQ(w->FilePathEdit->text(), path);
  EXPECT_TRUE(w->BtnNextStep->isEnabled());
  EXPECT_EQ(w->LEdit->text(), QStringLiteral("50"));
}

// A path typed and left for 取消 (or Esc, or the window's close button) is never loaded: the
// window closes at once, with no message about the file, even one that is no workbook.
TEST_F(ImportWizardTest, CancelLeavesTheTypedPathUnloadedAndCloses) {
  const QString decoy = QDir(folder_.path()).filePath(QStringLiteral("decoy.xls"));
  {
    QFile file(decoy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300, 'z'));
  }
  // Leaving the path box is what loads a path in the test above. These three ways also leave it,
  // but with the window going away, so they must not load.
  const QList<std::pair<const char*, std::function<void(Frm公共_导入&)>>> leavings{
      {"取消 clicked", [](Frm公共_导入& w) { QTest::mouseClick(w.BtnCancel, Qt::LeftButton); }},
      {"Esc pressed", [](Frm公共_导入& w) { QTest::keyClick(w.FilePathEdit, Qt::Key_Escape); }},
      {"the window closed", [](Frm公共_导入& w) { w.close(); }},
  };
  for (const auto& [how, leave] : leavings) {
    SCOPED_TRACE(how);
    auto w = Wizard(Target(QStringLiteral("资料表"), Caller(QStringLiteral("资料表_客户"))));
    ui::ScriptedReplies replies;
    w->FilePathEdit->setFocus();
    QTest::keyClicks(w->FilePathEdit, decoy);
    leave(*w);
    // The decoy is no workbook, so any attempt to load it would show up here as a message.
    EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
    EXPECT_FALSE(w->isVisible()) << "the window closed";
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->ResultDlg);
  }
}

TEST_F(ImportWorkbooksTest, AFractionForAWholeNumberFieldIsRefusedNotCut) {
  // LONG holds whole numbers, so the type check has to refuse a fraction; storing it would
  // silently change the value.
  Db().Execute(QStringLiteral("CREATE TABLE [资料表_数量] (ID AUTOINCREMENT, 名称 TEXT(10), 数量 LONG, PRIMARY KEY (ID))"));
  auto rs = Caller(QStringLiteral("资料表_数量"));
  auto w = Wizard(Target(QStringLiteral("资料表"), rs));
  EnterPath(*w, Made(QStringLiteral("whole.xlsx")));
  w->CheckBox1->click();
  Next(*w);
  QTest::mouseClick(w->BtnMatch, Qt::LeftButton);
  Next(*w);
  Next(*w);
  EXPECT_EQ(Report(*w), (QStringList{"正在导入第1行    成功！", "第2行第2列数据类型错误，表格要求类型为整数类型。",
                                     "共导入1行，跳过1行。"}));
  rs->UpdateBatch();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称, 数量 FROM [资料表_数量] ORDER BY ID")), (QStringList{"甲|12"}));
}

// The run without its window.
class ImportRunTest : public ImportWizardTest {
 protected:
  // The batch lock keeps changes in the recordset until UpdateBatch, so a test can look at the
  // outcome of a run before anything reaches the table.
  std::shared_ptr<data::Recordset> Open(const QString& sql) {
    auto rs = data::Recordset::Create();
    rs->Open(sql, db_, data::adOpenStatic, data::adLockBatchOptimistic);
    return rs;
  }
  // The first list is the title row and becomes row 0, so the sheet has one data row fewer than
  // the list has entries. The width comes from the first row, which therefore has to exist and be
  // the widest.
  static void Fill(ui::SheetModel& sheet, const QList<QStringList>& rows) {
    sheet.SetMax(int(rows.size()) - 1, int(rows[0].size()));
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c) sheet.SetText(c + 1, r, rows[r][c]);
  }
};

TEST_F(ImportRunTest, TheLeftmostColumnOfAHeaderWithAValueSuppliesItAndEveryOneIsChecked) {
  ui::SheetModel sheet;
  // Row 1 has its left 金额 empty, so the 5 to the right of it is taken. Row 2 has a usable 6 on the
  // left, yet the x in column 3 still refuses the row.
  Fill(sheet, {{"名称", "金额", "金额"}, {"甲", "", "5"}, {"乙", "6", "x"}});
  auto rs = Open(QStringLiteral("SELECT * FROM [票据查询_导入]"));
  // One mapping by the header 金额 covers both columns of that name.
  const auto request = Request(sheet, {{"名称", "名称"}, {"金额", "金额"}}, 1, 2, false);
  const auto outcome = dialogs::RunImport(Target(QStringLiteral("票据查询"), rs), request);
  EXPECT_EQ(outcome.report, (QStringList{"正在导入第1行    成功！", "第2行第3列数据类型错误，表格要求类型为数字类型。",
                                         "共导入1行，跳过1行。"}));
  // The added row stands after the record that was already there, so it is the last one.
  rs->MoveLast();
  EXPECT_EQ(rs->Fields().Item(QStringLiteral("金额")).Value().toString(), QStringLiteral("5"));
}

TEST_F(ImportRunTest, ARefusalOnTheWayTakesOutEveryRowThisRunAdded) {
  Db().Execute(QStringLiteral("CREATE TABLE [资料表_标记] (ID AUTOINCREMENT, 名称 TEXT(20), 有效 YESNO, PRIMARY KEY (ID))"));
  Db().Execute(QStringLiteral("INSERT INTO [资料表_标记] (名称, 有效) VALUES ('旧', True)"));
  auto rs = Open(QStringLiteral("SELECT * FROM [资料表_标记]"));
  ui::SheetModel sheet;
  // 甲 can be stored, but 不是 is no value for a yes/no field. The failure thus comes after a row has
  // already been added, which is the state to be undone.
  Fill(sheet, {{"名称", "有效"}, {"甲", "True"}, {"乙", "不是"}});
  const auto request = Request(sheet, {{"名称", "名称"}, {"有效", "有效"}}, 1, 2, true);
  const auto outcome = dialogs::RunImport(Target(QStringLiteral("资料表"), rs), request);
  EXPECT_FALSE(outcome.changed);
  // Fatal on purpose: the next lines index into the report.
  ASSERT_GE(outcome.report.size(), 2);
  EXPECT_TRUE(outcome.report[0].startsWith(QStringLiteral("导入失败："))) << outcome.report[0].toStdString();
  EXPECT_TRUE(outcome.report[0].endsWith(QStringLiteral("本次导入已全部撤销。")));
  // Both rows count as skipped, including 甲, whose record was taken out again.
  EXPECT_EQ(outcome.report.last(), QStringLiteral("共导入0行，跳过2行。"));
  // Overwriting was requested, so the old record has to survive the failed run as well.
  EXPECT_EQ(rs->RecordCount(), 1);
  rs->UpdateBatch();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 名称 FROM [资料表_标记]")), QStringList{"旧"});
}

TEST_F(ImportRunTest, JournalNumbersCountTheNewRecordsNotTheOnesAnOverwriteDeletes) {
  Db().Execute(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体, 序号, 摘要) VALUES ('现金日记账', 1, '旧一')"));
  Db().Execute(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体, 序号, 摘要) VALUES ('现金日记账', 2, '旧二')"));
  ui::SheetModel sheet;
  Fill(sheet, {{"摘要"}, {"新一"}, {"新二"}, {"新三"}});
  // The first pass is not saved with UpdateBatch, so the second pass opens the table with the same
  // two old rows.
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    auto rs = Open(QStringLiteral("SELECT * FROM 出纳凭证"));
    ImportTarget target{QStringLiteral("数据录入"), rs, QStringLiteral("现金日记账录入"), QStringLiteral("1001"),
                        QStringLiteral("系统管理员")};
    dialogs::RunImport(target, Request(sheet, {{"摘要", "摘要"}}, 1, 3, overwrite));
    QStringList numbers;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      numbers << rs->Fields().Item(QStringLiteral("摘要")).Value().toString() + "=" +
                     rs->Fields().Item(QStringLiteral("序号")).Value().toString();
    // When appending, numbering goes on after the old rows, 3 to 5. When overwriting, the old rows
    // no longer count and it starts at 1.
    const QStringList expected = overwrite ? QStringList{"新一=1", "新二=2", "新三=3"}
                                           : QStringList{"旧一=1", "旧二=2", "新一=3", "新二=4", "新三=5"};
    EXPECT_EQ(numbers, expected);
  }
}

TEST_F(ImportRunTest, RangesAtTheEdgesOfTheRowNumbers) {
  ui::SheetModel sheet;
  Fill(sheet, {{"名称"}, {"甲"}});
  struct Case {
    int first, last;
    QStringList report;
  };
  // The sheet has one data row; the title row 0 and rows beyond the last are never records.
  const Case cases[] = {
      {2, 1, {"共导入0行，跳过0行。"}},
      {1, 2, {"正在导入第1行    成功！", "共导入1行，跳过0行。"}},
      {0, 1, {"正在导入第1行    成功！", "共导入1行，跳过0行。"}},
      {-2147483647 - 1, 2147483647, {"正在导入第1行    成功！", "共导入1行，跳过0行。"}},
      {2147483647, 2147483647, {"共导入0行，跳过0行。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Db().Execute(QStringLiteral("DELETE FROM [资料表_客户]"));
    auto rs = Open(QStringLiteral("SELECT * FROM [资料表_客户]"));
    const auto outcome = dialogs::RunImport(Target(QStringLiteral("资料表"), rs),
                                            Request(sheet, {{"名称", "名称"}}, c.first, c.last, false));
    EXPECT_EQ(outcome.report, c.report);
    // The last line of a report is the total, so the lines before it equal the records added.
    EXPECT_EQ(rs->RecordCount(), c.report.size() - 1);
  }
}

TEST_F(ImportRunTest, AHundredThousandRowsImportWithOneBadRowSkipped) {
  constexpr int kRows = 100000;
  ui::SheetModel sheet;
  // One flat list, row after row, with three places per row: place 0 is the header column at the
  // left, 1 is 名称 and 2 is 金额. Row 0 holds the titles, hence kRows + 1 rows.
  std::vector<QString> texts(size_t(kRows + 1) * 3);
  texts[1] = QStringLiteral("名称");
  texts[2] = QStringLiteral("金额");
  for (int r = 1; r <= kRows; ++r) {
    texts[size_t(r) * 3 + 1] = QStringLiteral("名%1").arg(r % 1000);
    // The only bad value sits deep in the data, so the run must carry on for many rows after it.
    texts[size_t(r) * 3 + 2] = r == 777 ? QStringLiteral("坏") : QString::number(r);
  }
  // Hands over the texts in one move instead of setting 200,000 cells one by one.
  sheet.Cells().ResetTexts(kRows + 1, 3, std::move(texts));
  auto rs = Open(QStringLiteral("SELECT * FROM [票据查询_导入]"));
  int updates = 0;
  const auto request = Request(sheet, {{"名称", "名称"}, {"金额", "金额"}}, 1, kRows, false);
  const auto outcome = dialogs::RunImport(Target(QStringLiteral("票据查询"), rs), request, [&](int, int) { ++updates; });
  EXPECT_EQ(outcome.imported, kRows - 1);
  EXPECT_EQ(outcome.skipped, 1);
  EXPECT_EQ(outcome.report[776], QStringLiteral("第777行第2列数据类型错误，表格要求类型为数字类型。"));
  // 99,999 added rows and the one record from SetUp make 100,000.
  EXPECT_EQ(rs->RecordCount(), kRows);
  EXPECT_LE(updates, 102) << "progress is reported once per hundredth";
}

// A sheet of 50,000 rows × 8 texts: the run keeps the rows it adds (the recordset's cells and
// texts), never a second copy of the sheet's rows on the way.
TEST_F(ImportRunTest, ALargeSheetIsAddedWithoutASecondCopyOfItsRows) {
  if (!test_support::kMemoryGrowthIsMeasured) GTEST_SKIP() << "memory growth is not measured here";
  constexpr int kRows = 50000, kCols = 8;
  QStringList columns{QStringLiteral("ID AUTOINCREMENT")};
  QList<dialogs::ImportMapping> mappings;
  // Again a flat list with the header column at place 0, so a row has kCols + 1 places and column
  // c of row r is at r × 9 + c.
  std::vector<QString> texts(size_t(kRows + 1) * (kCols + 1));
  for (int c = 1; c <= kCols; ++c) {
    columns << QStringLiteral("列%1 TEXT(50)").arg(c);
    mappings.append({QStringLiteral("列%1").arg(c), QStringLiteral("列%1").arg(c)});
    texts[size_t(c)] = QStringLiteral("列%1").arg(c);
    for (int r = 1; r <= kRows; ++r) texts[size_t(r) * (kCols + 1) + size_t(c)] = QStringLiteral("文本%1-%2").arg(r).arg(c);
  }
  Db().Execute(QStringLiteral("CREATE TABLE [票据查询_宽] (%1, PRIMARY KEY (ID))").arg(columns.join(',')));
  ui::SheetModel sheet;
  sheet.Cells().ResetTexts(kRows + 1, kCols + 1, texts);
  // Drops the test's own strings before the baseline is read, leaving the sheet as their holder.
  texts = {};
  auto rs = Open(QStringLiteral("SELECT * FROM [票据查询_宽]"));
  dialogs::ImportRequest request;
  request.sheet = &sheet;
  request.mappings = mappings;
  // The first row and the overwrite flag keep their defaults, which here mean every data row is
  // appended.
  request.lastRow = kRows;
  const qint64 before = test_support::ProcessStatus("VmRSS");
  // Resets the peak after the baseline is read, so building the sheet, which needed far more room,
  // does not count towards the run.
  ResetMemoryPeak();
  const auto outcome = dialogs::RunImport(Target(QStringLiteral("票据查询"), rs), request);
  const qint64 grown = test_support::ProcessStatus("VmHWM") - before;
  EXPECT_EQ(outcome.imported, kRows);
  rs->MoveLast();
  // The last cell of the last row shows that the run got through the whole sheet with the columns
  // in their places.
  EXPECT_EQ(rs->Fields().Item(QStringLiteral("列8")).Value().toString(), QStringLiteral("文本50000-8"));
  ASSERT_GT(before, 0) << "/proc/self/status gives the resident size";
  // 400,000 texts of nine characters: the added rows with their cells and the
  // report's lines come to about 12 MB; a copy of every row on the way, each text a string of
  // its own, comes to 50.
  EXPECT_LT(grown, 30 << 20) << "grew by " << grown / 1024 << " KiB";
}

// Cutting two characters accounts for 现金日记账录入. The two 期初未达账 captions instead give the names 银行对账单
// and 银行日记账, which do not occur in them; the first is the name the journal test above finds in
// 所属窗体.
TEST(JournalWindowNameTest, TakesTheCaptionWithoutItsLastTwoCharacters) {
  EXPECT_EQ(dialogs::JournalWindowName(QStringLiteral("现金日记账录入")), QStringLiteral("现金日记账"));
  EXPECT_EQ(dialogs::JournalWindowName(QStringLiteral("企业期初未达账录入")), QStringLiteral("银行对账单"));
  EXPECT_EQ(dialogs::JournalWindowName(QStringLiteral("银行期初未达账录入")), QStringLiteral("银行日记账"));
}

}  // namespace
}  // namespace dialogs_test
