#pragma once
// A template over a scanned A4 form as 新建票据 stores it, for the benchmarks of the canvas and of
// bill entry on real scans: the scan saved as a scanner saves it (a JPEG stating its resolution),
// the template row holding it embedded, and the template's stored-bill tables.

#include <QBuffer>
#include <QImage>
#include <memory>

#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_values.h"
#include "template/model/query_columns.h"

namespace bench_support {

// `page` saved as a JPEG of quality 80 stating `dpi`.
inline QByteArray JpegScan(QImage page, int dpi) {
  page.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
  page.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  page.save(&buffer, "JPG", 80);
  return bytes;
}

// The template `name` of the 常用票据 kind on the A4 form `scan`, embedded, shown at `zoom`.
inline void AddScannedA4Template(const std::shared_ptr<data::Connection>& db, const QString& name, const QByteArray& scan, int zoom) {
  const QImage decoded = QImage::fromData(scan);
  auto row = data::Recordset::Create();
  row->Open(QStringLiteral("SELECT * FROM 票据模板表 WHERE 1=0"), db, data::adOpenStatic, data::adLockOptimistic);
  row->AddNew();
  const auto set = [&](const char* column, const automation::Variant& value) { (*row)(QString::fromUtf8(column)) = value; };
  set("票据种类", automation::Variant(QStringLiteral("常用票据")));
  set("票据模板名称", automation::Variant(name));
  set("背景图片", data::BytesToVariant(scan));
  set("嵌入", automation::Variant(true));
  set("空白背景", automation::Variant(false));
  set("页宽", automation::Variant(210.0));
  set("页高", automation::Variant(297.0));
  set("像素宽", automation::Variant(int32_t(decoded.width())));
  set("像素高", automation::Variant(int32_t(decoded.height())));
  set("缩放背景", automation::Variant(int32_t(zoom)));
  row->Update();
  for (const QString& statement : template_model::CreateQueryTableStatements(name)) db->Execute(statement);
}

}  // namespace bench_support
