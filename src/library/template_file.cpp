#include "library/template_file.h"

#include <QFileInfo>

#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"

namespace library {

namespace {

QStringList Split(const char16_t* columns) { return QString::fromUtf16(columns).split(QLatin1Char(',')); }

QStringList Numbered(const QString& prefix, int from, int to) {
  QStringList names;
  for (int i = from; i <= to; ++i) names << prefix + QString::number(i);
  return names;
}

[[noreturn]] void Refuse(const QString& path, const QString& reason) {
  data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, reason));
}

// The columns of a recordset, for the check that the version's columns are there.
QStringList ColumnNames(data::Recordset& rows) {
  QStringList names;
  for (int i = 0; i < rows.Fields().Count(); ++i) names << rows.Fields().Item(i).Name();
  return names;
}

void RequireColumns(const QString& path, const QString& table, const QStringList& present, const QStringList& needed) {
  for (const QString& name : needed)
    if (!present.contains(name, Qt::CaseInsensitive)) Refuse(path, QStringLiteral("%1缺少列%2").arg(table, name));
}

FieldValues ReadRow(data::Recordset& rows) {
  FieldValues row;
  for (int i = 0; i < rows.Fields().Count(); ++i) row.Set(rows.Fields().Item(i).Name(), rows.Fields().Item(i).Value());
  return row;
}

}  // namespace

std::optional<TemplateFileVersion> VersionOfFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
  if (extension == QLatin1String("T16") || extension == QLatin1String("T15")) return TemplateFileVersion::T16;
  if (extension == QLatin1String("T13")) return TemplateFileVersion::T13;
  if (extension == QLatin1String("T11")) return TemplateFileVersion::T11;
  if (extension == QLatin1String("TIS")) return TemplateFileVersion::TIS;
  return std::nullopt;
}

QStringList TemplateColumnsRead(TemplateFileVersion version) {
  switch (version) {
    case TemplateFileVersion::T16:
      return Split(u"票据模板名称,背景图片,打印背景,缩放背景,模板图标,文件路径,嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,"
                   u"侧向,打印机名称,纸张大小,进纸位置,模板公式,模板代码,冻结列,行高,模板版本,模板种类");
    case TemplateFileVersion::T13: {
      QStringList columns = TemplateColumnsRead(TemplateFileVersion::T16);
      columns.removeAll(QStringLiteral("模板版本"));
      columns.removeAll(QStringLiteral("模板种类"));
      return columns;
    }
    case TemplateFileVersion::T11:
      return Split(u"票据模板名称,背景图片,文件路径,嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,侧向,模板公式,冻结列,行高");
    case TemplateFileVersion::TIS: return Split(u"票据模板名称,背景图片,页宽,页高,模板公式,冻结列,行高");
  }
  return {};
}

QStringList ElementColumnsRead(TemplateFileVersion version) {
  switch (version) {
    case TemplateFileVersion::T16:
      return Split(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M字体颜色,M边框颜色,M背景颜色,M焦点颜色,"
                   u"M显示边框,M背景样式,M预置数据,M加锁,M只读,M可见,M启用,M必填") +
             Numbered(QStringLiteral("MT"), 1, 20) +
             Split(u"MImage,Mmemo,p是否打印,p文本控制,p字体,P字体颜色,p字符间隔,p文字方向,p宽度,p高度,p顶边距,p左边距,关联表名,"
                   u"关联列名,默认分组,分组,TAB,ZOrder,回车转下一控件,新开票重置,运行代码,显示,列宽,排序");
    case TemplateFileVersion::T13: {
      QStringList columns = ElementColumnsRead(TemplateFileVersion::T16);
      for (const QString& name : Numbered(QStringLiteral("MT"), 13, 20)) columns.removeAll(name);
      columns.removeAll(QStringLiteral("Mmemo"));
      return columns;
    }
    case TemplateFileVersion::T11:
      return Split(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M预置数据,M加锁") +
             Numbered(QStringLiteral("MT"), 1, 9) +
             Split(u"p是否打印,p字体,p字符间隔,p宽度,p高度,p顶边距,p左边距,关联表名,关联列名,默认分组,分组,TAB,列宽,排序");
    case TemplateFileVersion::TIS:
      return Split(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M预置数据,p是否打印,p字符间隔,p宽度,p高度,"
                   u"p顶边距,p左边距,关联表名,关联列名,默认分组,分组,TAB,查询表列宽,查询表位置");
  }
  return {};
}

TemplateFileContents ReadTemplateFile(const QString& path) {
  const std::optional<TemplateFileVersion> version = VersionOfFile(path);
  if (!version) Refuse(path, QStringLiteral("扩展名不是T16、T15、T13、T11或TIS"));
  if (!QFileInfo(path).isFile()) Refuse(path, QStringLiteral("文件不存在"));
  TemplateFileContents contents;
  contents.version = *version;
  const auto file = data::Connection::Create();
  try {
    file->Open(data::ComposeConnectionString(path, QString()));
  } catch (const data::DataError& e) {
    Refuse(path, e.description());
  }
  for (const QString& table : {QStringLiteral("票据模板表"), QStringLiteral("模板明细表"), QStringLiteral("票据查询")})
    if (!TableExists(*file, table)) Refuse(path, QStringLiteral("缺少表%1").arg(table));

  const auto templates = file->Execute(QStringLiteral("SELECT * FROM 票据模板表"));
  if (templates->RecordCount() != 1) Refuse(path, QStringLiteral("票据模板表应有且只有一行"));
  RequireColumns(path, QStringLiteral("票据模板表"), ColumnNames(*templates), TemplateColumnsRead(*version));
  contents.templateRow = ReadRow(*templates);
  if (contents.Name().isEmpty()) Refuse(path, QStringLiteral("模板没有名称"));

  const auto elements = file->Execute(QStringLiteral("SELECT * FROM 模板明细表"));
  RequireColumns(path, QStringLiteral("模板明细表"), ColumnNames(*elements), ElementColumnsRead(*version));
  for (; !elements->Eof(); elements->MoveNext()) contents.elementRows.push_back(ReadRow(*elements));

  contents.queryColumns = data::ReadTableColumns(file->handle(), QStringLiteral("main"), QStringLiteral("票据查询"));
  bool hasId = false;
  for (const data::TableColumn& column : contents.queryColumns) hasId |= column.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
  if (!hasId) Refuse(path, QStringLiteral("票据查询缺少列ID"));
  file->Close();
  return contents;
}

}  // namespace library
