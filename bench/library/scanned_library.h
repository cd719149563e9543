#pragma once
// A library of templates with the background offices scan, for the benchmarks that read or
// upgrade one: the sample cheque with the scanned form as its picture, and copies of it.

#include <QFile>
#include <QString>

#include "library/sample_template.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_db.h"
#include "support/scanned_forms.h"

namespace bench_support {

// Adds to `account` the sample cheque with `form` as its background (ScannedForm::None: a blank
// background and no picture), and `count` - 1 copies of it under other names; the form's file is
// written in `folder`.
inline void AddScannedTemplates(const std::shared_ptr<data::Connection>& account, test_support::ScannedForm form, int count,
                                const QString& folder) {
  library::AddSampleTemplate(*account);
  if (form == test_support::ScannedForm::None) {
    account->Execute(QStringLiteral("UPDATE 票据模板表 SET 背景图片=NULL, 空白背景=True"));
  } else {
    QFile file(test_support::ScannedFormFile(form, folder));
    file.open(QIODevice::ReadOnly);
    const auto row = data::Recordset::Create();
    row->Open(QStringLiteral("SELECT * FROM 票据模板表"), account, data::adOpenStatic, data::adLockOptimistic);
    row->Fields().Item(QStringLiteral("背景图片")).SetBytes(file.readAll());
    row->Update();
  }
  for (int i = 2; i <= count; ++i)
    data::ExecSql(account->handle(),
                  QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 打印背景, 缩放背景, 嵌入, 空白背景, 背景颜色, "
                                 "页宽, 页高, 像素宽, 像素高, 模板公式, 背景图片) SELECT 票据种类, 票据模板名称 || '%1', 打印背景, "
                                 "缩放背景, 嵌入, 空白背景, 背景颜色, 页宽, 页高, 像素宽, 像素高, 模板公式, 背景图片 "
                                 "FROM 票据模板表 WHERE 票据模板名称 = '银行支票'")
                      .arg(i));
}

}  // namespace bench_support
