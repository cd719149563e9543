/*
 * Builds small template databases for tests and lets tests alter or compare them at byte level.
 * The newest version goes through the real exporter and is then trimmed, while older versions are
 * assembled table by table from the column lists the library reads for that version. Both end with
 * the template named 样本 and one element row. The SQL helper opens and closes its own connection on
 * each call, so nothing but the file carries state between steps.
 */
#include "template_fixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "library/sample_template.h"
#include "library/template_export.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"

namespace library_test {

namespace {

using library::TemplateFileVersion;

// Names AB and CD give "AB TEXT(255),CD TEXT(255)", ready to go between the parentheses of CREATE
// TABLE.
QString TextColumns(const QStringList& names) {
  QStringList declared;
  for (const QString& name : names) declared << name + QStringLiteral(" TEXT(255)");
  return declared.join(QLatin1Char(','));
}

void MakeOldFile(const QString& path, TemplateFileVersion version) {
  data::CreateDatabase(path, QString());
  const auto file = data::OpenConnection(data::ComposeConnectionString(path, QString()));
  file->Execute(QStringLiteral("CREATE TABLE 票据模板表 (%1)").arg(TextColumns(library::TemplateColumnsRead(version))));
  file->Execute(QStringLiteral("CREATE TABLE 模板明细表 (%1)").arg(TextColumns(library::ElementColumnsRead(version))));
  file->Execute(QStringLiteral("CREATE TABLE 票据查询 (ID COUNTER, 收款人 TEXT(255))"));
  file->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 页宽, 页高) VALUES ('样本', '2100', '990')"));
  // A TIS file gets neither font column, so %1 and %2 below must be filled or left empty together,
  // or the column and value counts would differ.
  const bool fonts = version != TemplateFileVersion::TIS;
  file->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, "
                               "p是否打印, 默认分组%1) VALUES ('样本', '编辑框1', '编辑框', '10', '20', '300', '25', '-1', '0'%2)")
                    .arg(fonts ? QStringLiteral(", M字体, p字体") : QString(),
                         fonts ? QStringLiteral(", 'Name=宋体,Size=9,Color=255', 'Name=宋体,Size=9,Color=0'") : QString()));
  file->Close();
}

}  // namespace

void MakeTemplateFile(AccountSet& account, const QString& path, TemplateFileVersion version) {
  if (version != TemplateFileVersion::T16) return MakeOldFile(path, version);
  ASSERT_TRUE(library::ExportTemplate(account.Db(), QString::fromUtf16(library::kSampleTemplateName), path).isEmpty());
  // Both tables are renamed alike because elements refer to their template by name. The DELETE
  // keeps only the row with the lowest rowid.
  RunSql(path, QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='样本'; "
                              "UPDATE 模板明细表 SET 票据模板名称='样本'; "
                              "DELETE FROM 模板明细表 WHERE rowid > (SELECT min(rowid) FROM 模板明细表)"));
  // The triggers our files carry keep Yes/No columns at -1 or 0; a file from elsewhere has none.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  // The names are collected first and dropped only after the statement is finalized and this
  // connection closed, since RunSql opens its own.
  QStringList drops;
  sqlite3_stmt* triggers = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='trigger'", -1, &triggers, nullptr);
  while (sqlite3_step(triggers) == SQLITE_ROW)
    drops << QStringLiteral("DROP TRIGGER \"%1\"").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(triggers, 0))));
  sqlite3_finalize(triggers);
  sqlite3_close(db);
  if (!drops.isEmpty()) RunSql(path, drops.join(QLatin1Char(';')));
}

void RunSql(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  // Our files declare their text columns with the data layer's collation; plain order will do here.
  sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    // The common prefix decides first, then length: "ab" against "abc" gives 2 - 3 = -1, so the
    // shorter sorts first.
    const int c = memcmp(a, b, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
  });
  char* message = nullptr;
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);  // test files need not survive a crash
  // Execution stops at the first failing statement. EXPECT rather than ASSERT lets the message be
  // freed and the connection closed afterwards.
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << " in " << sql.left(200).toStdString();
  sqlite3_free(message);
  sqlite3_close(db);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hashes with SHA-256 straight from the open file. An unopened file gives an empty array, an empty
// file still a 32-byte digest.
QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result();
}

}  // namespace library_test
