/*
 * Builds a throwaway account set in a temporary folder for each test and points the process-wide
 * frame at it. Tests first write template, element and bill rows through SQL, then open the bill
 * entry window, which works on the same database file. The derived fixtures add print state around
 * the base set-up and undo it before the base tear-down. A played stored-bill window and a timer
 * that answers the choice box stand in for the clerk's other windows.
 */
#include "entry_fixture.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include "dialogs/choice_box.h"

#include "entry/bill_entry_opener.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/sample_template.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "support/designed_elements.h"

namespace entry_test {

QString Text(const QString& text) { return data::SqlText(text); }

namespace {

// `columns` with every column of the designer's numbered box (its place on the form aside) that they
// do not name; a column the designer leaves Null takes the table's default.
std::vector<Column> NumberBoxColumns(const std::vector<Column>& columns) {
  // M控件类型 is in this list because AddElement writes it itself, and an INSERT naming a column twice
  // fails.
  static const QStringList kPlacement = {QStringLiteral("M左边距"), QStringLiteral("M顶边距"), QStringLiteral("M宽度"),
                                         QStringLiteral("M高度"), QStringLiteral("p左边距"), QStringLiteral("p顶边距"),
                                         QStringLiteral("p宽度"), QStringLiteral("p高度"), QStringLiteral("M控件类型")};
  // Static because the returned pairs hold bare pointers from `column.utf16()` into these strings,
  // and AddElement reads them after this function has returned.
  static const test_support::DesignedColumns designed = test_support::DesignedNumberBox();  // the names live on
  std::vector<Column> all = columns;
  QStringList named;
  for (const Column& column : columns) named << QString::fromUtf16(column.first);
  for (const auto& [column, value] : designed) {
    if (named.contains(column) || kPlacement.contains(column) || value.isNull() || value.isEmpty()) continue;
    all.push_back({reinterpret_cast<const char16_t*>(column.utf16()), Text(value.toString())});
  }
  return all;
}

}  // namespace

void EntryTest::SetUp() {
  // The program folder, with the picture of the choice box.
  QDir(dir_.path()).mkpath(QStringLiteral("Bin"));
  QFile::copy(QStringLiteral(VD_SOURCE_DIR "/resources/Bin/Help.png"), QDir(dir_.path()).filePath(QStringLiteral("Bin/Help.png")));
  system_layer::SetProgramFolder(dir_.path());
  // Set before anything calls ConStr(), which builds its string from `path_`.
  path_ = QDir(dir_.path()).filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path_);
  db_ = data::OpenConnection(ConStr());
  db_->CursorLocation = data::adUseClient;
  library::AddSampleTemplate(*db_);
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  // The frame is one instance for the whole process, so each test has to point it at its own file
  // and reset both panes, or it would keep the previous test's.
  frame.ConStr = ConStr();
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  frame.SetPaneText(frame::kStatusPane, QString());
  frame.show();
  QApplication::setActiveWindow(&frame);
}

void EntryTest::TearDown() { CloseBillEntry(); }

void PrintingEntryTest::SetUp() {
  EntryTest::SetUp();
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  printing::FrmPreview::Instance().Reset();
}

void PrintingEntryTest::TearDown() {
  // The window goes before the preview is emptied. The base tear-down closes it once more, so
  // SharedBillEntry() has to give null after the window is deleted.
  CloseBillEntry();
  printing::FrmPreview::Instance().Reset();
  EntryTest::TearDown();
}

void StandInPrinterTest::SetUp() {
  EntryTest::SetUp();
  print::SetFormStoreFile(QDir(jobs_.path()).filePath(QStringLiteral("forms.ini")));
  print::InstallStandInPrinters({QStringLiteral("票据机")}, jobs_.path());
  printing::FrmPreview::Instance().Reset();
}

void StandInPrinterTest::TearDown() {
  CloseBillEntry();
  printing::FrmPreview::Instance().Reset();
  // `jobs_` is deleted with the fixture, so the printer list is emptied here and no longer names a
  // folder about to vanish.
  print::InstallStandInPrinters({}, QString());
  EntryTest::TearDown();
}

QString EntryTest::ConStr() const {
  return data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
}

void EntryTest::AddTemplate(const QString& name, const QString& code) {
  // Both texts go in through one `arg` call, so a script that itself contains %1 is stored as
  // written; chained calls would replace it.
  db_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 模板代码) VALUES ('常用票据', %1, -1, 200, 100, %2)")
                   .arg(Text(name), Text(code)));
  // The table of the template's bills starts with ID and 编号 only, 票据查询_运单 for a template 运单. A
  // test that stores other elements adds their columns itself.
  db_->Execute(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, 编号 TEXT(50), PRIMARY KEY (ID))")
                   .arg(data::SqlName(QStringLiteral("票据查询_") + name)));
}

// `names` and `values` grow in step, so position pairs each column with its literal. The literals
// in `columns` go into the statement as they are: the caller quotes texts, and leaves out the
// three columns written here.
void EntryTest::AddElement(const QString& templateName, const QString& name, const QString& kind,
                           const std::vector<Column>& columns) {
  QStringList names{QStringLiteral("票据模板名称"), QStringLiteral("控件名称"), QStringLiteral("M控件类型")};
  QStringList values{Text(templateName), Text(name), Text(kind)};
  // A numbered box written column by column is the box the designer makes: what its sheet writes
  // when 分类 turns to 连续编号 (the grey prompt among it) comes with it, unless the test writes it.
  const bool numbered = kind == QStringLiteral("编辑框") &&
                        std::any_of(columns.begin(), columns.end(), [](const Column& c) {
                          // The SQL quotes are part of the comparison: '10' makes a numbered box,
                          // a bare 10 does not.
                          return QString::fromUtf16(c.first) == QStringLiteral("MT1") && c.second == QStringLiteral("'10'");
                        });
  for (const Column& column : numbered ? NumberBoxColumns(columns) : columns) {
    names << data::SqlName(QString::fromUtf16(column.first));
    values << column.second;
  }
  db_->Execute(QStringLiteral("INSERT INTO 模板明细表 (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

entry::Frm票据打印_票据打印* EntryTest::Open(const QString& templateName) {
  return entry::OpenBillEntry(QStringLiteral("票据打印 - ") + templateName);
}

PlayedStoredBills* EntryTest::ShowStoredBills(const QString& caption, const QString& templateName, const QString& order) {
  // The batch list (批量套打) lists a table of its own.
  const QString table = (caption.startsWith(QStringLiteral("批量套打")) ? QStringLiteral("批量套打_") : QStringLiteral("票据查询_")) + templateName;
  auto records = data::Recordset::Create();
  // `order` is put in as raw SQL, so it may be any ORDER BY list, but a column name that needs
  // brackets must bring them.
  records->Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(data::SqlName(table), order), db_,
                data::adOpenStatic, data::adLockReadOnly);
  // An empty recordset has no last row to move to. The current row set below counts from 1, so
  // three bills give 3 and none gives 0.
  if (records->RecordCount() > 0) records->MoveLast();
  auto* stored = new PlayedStoredBills(caption, records);
  stored->SetMyRow(int32_t(records->RecordCount()));
  frame::MDIFrm::Instance().AddChild(stored);
  return stored;
}

void CloseBillEntry() {
  if (entry::Frm票据打印_票据打印* shared = entry::SharedBillEntry()) {
    // Deleting the sub-window takes the bill entry window with it, as Qt deletes children with
    // their parent. Deleting only the inner window would leave an empty frame behind.
    QWidget* outer = shared->parentWidget() ? shared->parentWidget() : shared;
    delete outer;
  }
}

// Call this before the step that opens the box: it only starts a timer and returns, and the timer
// fires in whatever event loop runs then, the box's own included. Everything is captured by value
// because the caller may be gone by that time. With 200 tries it looks 201 times, 5 ms apart, so
// it gives up after about a second.
void AnswerChoiceBox(const QString& result, std::function<void(dialogs::Frm公共_消息框&)> inspect, int tries) {
  QTimer::singleShot(5, [result, inspect, tries] {
    dialogs::Frm公共_消息框* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* shown = dynamic_cast<dialogs::Frm公共_消息框*>(window); shown && shown->isVisible()) box = shown;
    if (!box) {
      if (tries > 0) AnswerChoiceBox(result, inspect, tries - 1);
      else ADD_FAILURE() << "the choice box did not show";
      return;
    }
    if (inspect) inspect(*box);
    if (result == QStringLiteral("New")) box->BtnNew->click();
    else if (result == QStringLiteral("Cover")) box->BtnCover->click();
    else if (result == QStringLiteral("Close")) box->BtnExit->click();
    else box->close();  // the title bar's close box
  });
}

bool WritePicture(const QString& path) {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  return picture.save(path);
}

// `element` must not be null; Element() gives null for a name the window lacks or a control of
// another type, so check that first where it is in doubt.
QString ValueOf(automation::Object* element) {
  const automation::Variant value = element->Get(QStringLiteral("Value"));
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

PlayedStoredBills::PlayedStoredBills(const QString& caption, std::shared_ptr<data::Recordset> records)
    : caption_(caption), records_(std::move(records)) {
  setObjectName(QStringLiteral("Frm票据打印_票据查询"));
}

void PlayedStoredBills::AddTable() {
  ++tables;
  // Runs the same SELECT again, so bills stored since are listed; `row_` stays where it was.
  records_->Requery();
}

int PlayedStoredBills::GridColumns() const { return records_->Fields().Count(); }
int PlayedStoredBills::GridRows() const { return int(records_->RecordCount()); }
// Grid columns count from 1 and fields from 0, so column 1 is field 0, the ID in a table made by
// AddTemplate.
QString PlayedStoredBills::HeaderText(int column) const { return records_->Fields().Item(column - 1).Name(); }

}  // namespace entry_test
