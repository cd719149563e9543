// Every column a template import reads, of every version, given a value of the wrong kind: a
// picture's bytes, a text where a number belongs, a text of 10 MB. Each import ends with the
// failure message or with the column's default, never by ending the program, and leaves the
// user's file byte for byte as it was, whether the import succeeded or failed.

#include <gtest/gtest.h>

#include <QFile>

#include "library/template_file.h"
#include "library/template_import.h"
#include "library_fixture.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "template_fixtures.h"

namespace {

using library::TemplateFileVersion;
using library_test::AccountSet;

struct Format {
  const char* extension;
  TemplateFileVersion version;
};

struct Mutation {
  const char* name;
  const char* value;  // SQL
  bool refused;       // in a column that holds no picture
};

bool Overwrite(const QString&) { return true; }

bool IsPictureColumn(const QString& column) {
  return column == QStringLiteral("背景图片") || column == QStringLiteral("模板图标") || column == QStringLiteral("MImage");
}

TEST(TemplateColumnSweep, NoValueOfTheWrongKindEndsTheProgramOrChangesTheFile) {
  AccountSet account;
  // Hundreds of imports: the account set need not survive a crash of the test.
  data::ExecSql(account.Db().handle(), QStringLiteral("PRAGMA synchronous=OFF"));
  const Format formats[] = {{"T16", TemplateFileVersion::T16},
                            {"T13", TemplateFileVersion::T13},
                            {"T11", TemplateFileVersion::T11},
                            {"TIS", TemplateFileVersion::TIS}};
  const Mutation mutations[] = {
      {"bytes", "X'41'", true},
      {"text in a number", "'abc'", false},
      {"10 MB of text", "replace(hex(zeroblob(5242880)), '0', 'x')", true},
  };
  const long templatesBefore = account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表"));
  for (const Format& format : formats) {
    const QString pristine = account.File(QStringLiteral("样本原件.") + QLatin1String(format.extension));
    library_test::MakeTemplateFile(account, pristine, format.version);
    // Large pages and no journal: each case writes its 10 MB in a few hundred writes, not thousands.
    library_test::RunSql(pristine, QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA page_size=65536; VACUUM"));
    const QString path = account.File(QStringLiteral("样本.") + QLatin1String(format.extension));
    // The untouched file imports.
    ASSERT_TRUE(QFile::copy(pristine, path));
    const library::ImportOutcome good = library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
    ASSERT_TRUE(good.succeeded) << format.extension << ": " << good.failure.toStdString();
    QFile::remove(path);

    const std::pair<QString, QStringList> tables[] = {
        {QStringLiteral("票据模板表"), library::TemplateColumnsRead(format.version)},
        {QStringLiteral("模板明细表"), library::ElementColumnsRead(format.version)}};
    for (const auto& [table, columns] : tables) {
      for (const QString& column : columns) {
        for (const Mutation& mutation : mutations) {
          SCOPED_TRACE(QStringLiteral("%1 %2.%3 %4").arg(QLatin1String(format.extension), table, column,
                                                          QLatin1String(mutation.name)).toStdString());
          ASSERT_TRUE(QFile::copy(pristine, path));
          library_test::RunSql(path, QStringLiteral("PRAGMA journal_mode=OFF; UPDATE %1 SET %2=%3 WHERE rowid=(SELECT min(rowid) FROM %1)")
                                         .arg(table, data::SqlName(column), QLatin1String(mutation.value)));
          const QByteArray before = library_test::Contents(path);
          const long count = account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表"));
          const library::ImportOutcome outcome =
              library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
          EXPECT_TRUE(library_test::Contents(path) == before);
          if (mutation.refused && !IsPictureColumn(column)) {
            EXPECT_FALSE(outcome.succeeded);
          }
          if (!outcome.succeeded) {
            EXPECT_FALSE(outcome.failure.isEmpty());
            EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), count);
          }
          QFile::remove(path);
        }
      }
    }
  }
  // Whatever was imported went in as whole templates: at most the one name the files carry (or
  // the 'abc' a name column was given), each with its element rows.
  EXPECT_LE(account.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), templatesBefore + 2);
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称 NOT IN (SELECT 票据模板名称 FROM 票据模板表)")), 0);
}

}  // namespace
