/*
 * Prepares a temporary program folder and account set for each test and supplies the SQL, window
 * and picture helpers. SetUp depends on its order: the account set file must exist before the
 * connection string that names it is used to open db_. The SQL helpers share that one connection,
 * and the frame's ConStr names the same file. CallerGrid plays the window that opens a dialog,
 * binding a grid to one table and reporting what it displays.
 */
#include "dialogs/dialogs_fixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QTest>
#include <QFile>
#include <QPixmap>
#include <QWidget>

#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"

namespace dialogs_test {

CallerGrid::CallerGrid(std::shared_ptr<data::Connection> db, const QString& table)
    : db_(std::move(db)), table_(table) {}

// Both arguments go into the statement as SQL text. Nothing is put between the statement and the
// order, so a non-empty order must begin with its own space, as in " ORDER BY ID".
void CallerGrid::Load(const QString& condition, const QString& order) {
  QString sql = QStringLiteral("SELECT * FROM ") + data::SqlName(table_);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  auto rs = data::Recordset::Create();
  rs->Open(sql + order, db_, data::adOpenStatic, data::adLockBatchOptimistic);
  grid.SetDataSource(rs);
  // Hidden by position: the first field of the table is taken to be ID.
  grid.SetColHidden(1, true);
}

QStringList CallerGrid::VisibleHeaders() const {
  QStringList headers;
  for (int c = 1; c <= grid.MaxCols(); ++c)
    if (!grid.ColHidden(c)) headers << grid.Text(c, 0);
  return headers;
}

// Row 0 holds the headers and data rows count from 1. Hidden columns are searched too, an unknown
// header gives an empty list, and columns sharing a header are appended one after the other.
QStringList CallerGrid::Column(const QString& header) const {
  QStringList texts;
  for (int c = 1; c <= grid.MaxCols(); ++c) {
    if (grid.Text(c, 0) != header) continue;
    for (int r = 1; r <= grid.MaxRows(); ++r) texts << grid.Text(c, r);
  }
  return texts;
}

void DialogsTest::SetUp() {
  ASSERT_TRUE(folder_.isValid());
  const QDir folder(folder_.path());
  folder.mkpath(QStringLiteral("Bin"));
  for (QDirIterator it(QStringLiteral(VD_SOURCE_DIR "/resources/Bin"), QDir::Files); it.hasNext();) {
    it.next();
    QFile::copy(it.filePath(), folder.filePath(QStringLiteral("Bin/") + it.fileName()));
  }
  system_layer::SetProgramFolder(folder_.path());
  const QString path = folder.filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path);
  frame::MDIFrm::Instance().ConStr =
      data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
  db_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db_->CursorLocation = data::adUseClient;
}

void DialogsTest::TearDown() {
  // Closed before the members are destroyed, so this connection no longer holds the account set
  // file when folder_ removes its directory.
  db_->Close();
  // The frame is shared by the whole process. Destroying it drops ConStr and LoadCaption, so the
  // next test does not inherit them.
  if (frame::MDIFrm::Exists()) frame::MDIFrm::Destroy();
}

void DialogsTest::AddTemplate(const QString& name, const QStringList& elements, const QStringList& columns) {
  db_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景) VALUES ('常用票据', %1, 0)")
                   .arg(data::SqlText(name)));
  for (const QString& element : elements)
    db_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型) VALUES (%1, %2, '编辑框')")
                     .arg(data::SqlText(name), data::SqlText(element)));
  // For columns A and C the list becomes ID AUTOINCREMENT, A TEXT(255), C TEXT(255), PRIMARY KEY
  // (ID), with the names quoted, and serves both tables. An element missing from `columns` gets
  // its detail row but no column.
  QStringList definitions{QStringLiteral("ID AUTOINCREMENT")};
  for (const QString& column : columns) definitions << data::SqlName(column) + QStringLiteral(" TEXT(255)");
  definitions << QStringLiteral("PRIMARY KEY (ID)");
  for (const QString& prefix : {QStringLiteral("票据查询_"), QStringLiteral("批量套打_")})
    db_->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(data::SqlName(prefix + name), definitions.join(QLatin1Char(','))));
}

QString DialogsTest::Scalar(const QString& sql) {
  const auto rows = db_->Execute(sql);
  // No row and Null both give an empty string here. Rows keeps them apart: an empty list for no
  // row, "<Null>" for a Null cell.
  if (rows->Eof()) return {};
  const automation::Variant value = rows->Fields().Item(0).Value();
  return value.isNull() ? QString() : value.toString();
}

QStringList DialogsTest::Rows(const QString& sql) {
  QStringList result;
  const auto rows = db_->Execute(sql);
  for (; !rows->Eof(); rows->MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rows->Fields().Count(); ++i) {
      const automation::Variant value = rows->Fields().Item(i).Value();
      cells << (value.isNull() ? QStringLiteral("<Null>") : value.toString());
    }
    result << cells.join(QLatin1Char('|'));
  }
  return result;
}

void DialogsTest::ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void DialogsTest::SavePicture(QWidget& widget, const QString& name) {
  const QDir out(QStringLiteral(VD_TEST_OUTPUT_DIR "/dialogs"));
  // Creates the output directory itself along with any missing parents.
  out.mkpath(QStringLiteral("."));
  const QString path = out.filePath(name + QStringLiteral(".png"));
  // grab() renders the widget rather than copying the screen, so windows lying over it do not show
  // in the picture.
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

}  // namespace dialogs_test
