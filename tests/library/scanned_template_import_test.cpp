// 导入模板 with the pictures offices scan their forms into as a template file's background or icon,
// or as the picture of one of its picture elements (a seal, a logo): within the bound a template
// keeps (32 MB for a background or icon, 4 MB for an element's picture), the picture is stored byte
// for byte; past it, the file is refused before anything is written, with the picture's size and
// the bound named.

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

// The scan's size in kilobytes as the designer counts them (a part of one counts as one).
int Kilobytes(ScannedForm form) {
  switch (form) {
    case ScannedForm::A4Jpeg300: return 0;
    case ScannedForm::A5Bmp300: return 6351;       // 1748 x 1240, 24 bits: 6 502 614 bytes
    case ScannedForm::A4Jpeg600: return 7988;      // 4960 x 7016, as the tests' JPEG writer keeps it
    case ScannedForm::A4Bmp300: return 25488;      // 2480 x 3508, 24 bits: 26 099 574 bytes
    case ScannedForm::A4GreyBmp600: return 33985;  // 4960 x 7016, 8 bits: 34 800 438 bytes
    case ScannedForm::None: break;
  }
  return 0;
}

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
  // The sample template exported to a file with one more element, the picture element 章 holding `bytes`.
  QString TemplateFileWithSeal(const QByteArray& bytes) {
    const QString file = source_.File(QStringLiteral("盖章.T16"));
    EXPECT_TRUE(library::ExportTemplate(source_.Db(), QString::fromUtf16(library::kSampleTemplateName), file).isEmpty());
    const auto connection = data::OpenConnection(data::ComposeConnectionString(file, QString()));
    const auto rs = data::Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 1=0"), connection, data::adOpenStatic, data::adLockOptimistic);
    rs->AddNew();
    rs->Fields().Item(QStringLiteral("票据模板名称")).SetValue(automation::Variant(QStringLiteral("银行支票")));
    rs->Fields().Item(QStringLiteral("控件名称")).SetValue(automation::Variant(QStringLiteral("章")));
    rs->Fields().Item(QStringLiteral("M控件类型")).SetValue(automation::Variant(QStringLiteral("图片")));
    rs->Fields().Item(QStringLiteral("MImage")).SetBytes(bytes);
    rs->Update();
    connection->Close();
    return file;
  }
  QByteArray SealStored() {
    const auto rs = target_.Db().Execute(QStringLiteral("SELECT MImage FROM 模板明细表 WHERE 控件名称='章'"));
    return rs->Eof() ? QByteArray() : rs->Fields().Item(0).Bytes().value_or(QByteArray());
  }
  QByteArray Stored(const QString& column) {
    const auto rs = target_.Db().Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称='银行支票'").arg(column));
    return rs->Eof() ? QByteArray() : rs->Fields().Item(0).Bytes().value_or(QByteArray());
  }

  AccountSet source_;
  AccountSet target_{false};
};

// Where the picture lies in the file, what the refusal names it, and the bound it is held to.
struct Place {
  const char* column;  // of 票据模板表, or MImage of the picture element 章
  const char* named;
  int boundKilobytes;
};
const Place kPlaces[] = {
    {"背景图片", "背景图片", 32768},
    {"模板图标", "模板图标", 32768},
    {"MImage", "控件\"章\"的图片", 4096},
};

TEST_P(ScannedTemplateImport, StoresThePictureOrRefusesTheFileBeforeWriting) {
  const QString form = test_support::ScannedFormFile(GetParam());
  if (form.isEmpty()) GTEST_SKIP() << "the plain import is tested with the other template files";
  const QByteArray bytes = test_support::FileBytes(form);
  for (const Place& place : kPlaces) {
    const std::string what = std::string(test_support::ShapeOf(GetParam()).what) + " as " + place.named;
    const QString column = QString::fromUtf8(place.column);
    const bool element = column == QStringLiteral("MImage");
    const QString file = element ? TemplateFileWithSeal(bytes) : TemplateFileWith(column, bytes);
    const auto rows = [&] {
      return QStringList{target_.Db().Execute(QStringLiteral("SELECT COUNT(*) FROM 票据模板表"))->Fields().Item(0).Value().toString(),
                         target_.Db().Execute(QStringLiteral("SELECT COUNT(*) FROM 模板明细表"))->Fields().Item(0).Value().toString()};
    };
    const QStringList before = rows();
    const library::ImportOutcome outcome =
        library::ImportTemplateFiles(target_.Db(), QStringLiteral("常用票据"), {file}, Overwrite, library_test::AllRights);
    const int kilobytes = Kilobytes(GetParam());
    if (kilobytes > place.boundKilobytes) {
      EXPECT_FALSE(outcome.succeeded) << what;
      EXPECT_EQ(outcome.failure, QStringLiteral("模板\"银行支票\"的%1容量为%2KB，大于模板可以存放的%3KB，不能导入。"
                                                "请在模板中换用较小的图片(如JPEG格式)。")
                                     .arg(QString::fromUtf8(place.named))
                                     .arg(kilobytes)
                                     .arg(place.boundKilobytes))
          << what;
      EXPECT_EQ(rows(), before) << what << ": nothing written";
      if (element) {
        EXPECT_EQ(SealStored(), QByteArray()) << what;
      }
    } else {
      EXPECT_TRUE(outcome.succeeded) << what << ": " << outcome.failure.toStdString();
      EXPECT_EQ(element ? SealStored() : Stored(column), bytes) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ScannedTemplateImport, ::testing::ValuesIn(test_support::AllScannedForms()));

}  // namespace
