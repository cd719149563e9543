/*
 * Gives each test its own account set file in a temporary folder, so that changes to tables do not
 * carry over. SetUp creates the file, opens it and adds the template; the helpers then work over
 * that one connection. Rows are written by plain SQL, past the windows' own code, and results are
 * read back as text for easy comparison.
 */
#include "records_fixture.h"

#include <QDir>

#include "frame/account_schema.h"
#include "library/sample_template.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"

namespace records_test {

// The order matters: ConStr() reads path_, Open() needs the file to exist, and the template is
// added through the open connection.
void AccountTest::SetUp() {
  QDir(dir_.path()).mkpath(QStringLiteral("Bin"));
  system_layer::SetProgramFolder(dir_.path());
  path_ = QDir(dir_.path()).filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path_);
  db_ = Open();
  library::AddSampleTemplate(*db_);
}

QString AccountTest::ConStr() const {
  return data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
}

std::shared_ptr<data::Connection> AccountTest::Open() const {
  auto connection = data::OpenConnection(ConStr());
  // Recordsets opened on this connection from here on use client-side cursors by default.
  connection->CursorLocation = data::adUseClient;
  return connection;
}

// The date goes between the # marks as given, so pass a form such as 2026-12-15. The ID returned
// is the table's highest, which is the new row as long as IDs grow.
long AccountTest::AddCheque(const QString& payee, double amount, const QString& date) {
  db_->Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,出票日期) VALUES (%1,%2,#%3#)")
                   .arg(data::SqlText(payee))
                   .arg(QString::number(amount, 'g', 15))  // every cent of 15000.08, not six digits
                   .arg(date));
  return Scalar(QStringLiteral("SELECT MAX(ID) FROM [票据查询_银行支票]")).toLong();
}

// Adds the columns the 票据管理 statement selects by name. Call it once per test, because adding an
// existing column fails.
void AccountTest::AddManagementColumns() {
  for (const char* column : {"票据号码", "出票", "报销", "核销", "作废"})
    db_->Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN %1 TEXT(255)").arg(QString::fromUtf8(column)));
}

// No row and a Null value both give an empty string, so a test cannot tell them apart here.
QString AccountTest::Scalar(const QString& sql) {
  const auto rs = db_->Execute(sql);
  if (rs->Eof()) return QString();
  const automation::Variant value = rs->Fields().Item(0).Value();
  return value.isNull() ? QString() : value.toString();
}

QStringList AccountTest::Rows(const QString& sql) {
  QStringList rows;
  for (auto rs = db_->Execute(sql); !rs->Eof(); rs->MoveNext()) {
    QStringList values;
    for (int i = 0; i < rs->Fields().Count(); ++i) values << rs->Fields().Item(i).Value().toString();
    rows << values.join(QLatin1Char(' '));
  }
  return rows;
}

}  // namespace records_test
