// 导入模板 with the pictures offices scan their forms into as a template file's background or icon:
// within the bound a template keeps, the picture is stored byte for byte; past it, the file is
// refused before anything is written, with the picture's size and the bound named.

#include <gtest/gtest.h>

#include <QFile>

#include "library/sample_template.h"
#include "library/template_export.h"
#include "library/template_import.h"
#include "library_fixture.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/recordset.h"
#include "support/scanned_forms.h"

namespace {

using library_test::AccountSet;
using test_support::ScannedForm;

bool Overwrite(const QString&) { return true; }

class ScannedTemplateImport : public ::testing::TestWithParam<ScannedForm> {
 protected:
  // The sample template exported to a file whose `column` holds `bytes`.
  QString TemplateFileWith(const QString& column, const QByteArray& bytes) {
    const QString file = source_.File(QStringLiteral("扫描.T16"));
    EXPECT_TRUE(library::ExportTemplate(source_.Db(), QString::fromUtf16(library::kSampleTemplateName), file).isEmpty());
    const auto connection = data::OpenConnection(data::ComposeConnectionString(file, QString()));
    const auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 票据模板表"), connection, data::adOpenStatic, data::adLockOptimistic);
    rs->Fields().Item(column).SetBytes(bytes);
    rs->Update();
    connection->Close();
    return file;
  }
  QByteArray Stored(const QString& column) {
    const auto rs = target_.Db().Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称='银行支票'").arg(column));
    return rs->Eof() ? QByteArray() : rs->Fields().Item(0).Bytes().value_or(QByteArray());
  }

  AccountSet source_;
  AccountSet target_{false};
};

TEST_P(ScannedTemplateImport, StoresTheBackgroundOrIconOrRefusesTheFileBeforeWriting) {
  const QString form = test_support::ScannedFormFile(GetParam());
  if (form.isEmpty()) GTEST_SKIP() << "the plain import is tested with the other template files";
  const char* what = test_support::ShapeOf(GetParam()).what;
  const QByteArray bytes = test_support::FileBytes(form);
  const bool refused = bytes.size() > 32 * 1024 * 1024;
  for (const QString& column : {QStringLiteral("背景图片"), QStringLiteral("模板图标")}) {
    const QString file = TemplateFileWith(column, bytes);
    const library::ImportOutcome outcome =
        library::ImportTemplateFiles(target_.Db(), QStringLiteral("常用票据"), {file}, Overwrite, library_test::AllRights);
    if (refused) {
      EXPECT_FALSE(outcome.succeeded) << what;
      EXPECT_EQ(outcome.failure, QStringLiteral("模板\"银行支票\"的%1容量为33985KB，大于模板可以存放的32768KB，不能导入。"
                                                "请在模板中换用较小的图片(如JPEG格式)。")
                                     .arg(column))
          << what;
      EXPECT_EQ(target_.Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), 0) << what << ": nothing written";
      EXPECT_EQ(target_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表")), 0) << what;
    } else {
      EXPECT_TRUE(outcome.succeeded) << what << ": " << outcome.failure.toStdString();
      EXPECT_EQ(Stored(column), bytes) << what << " as " << column.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ScannedTemplateImport, ::testing::ValuesIn(test_support::AllScannedForms()));

}  // namespace
