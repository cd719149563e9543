#include "library/template_file.h"

#include <QFileInfo>
#include <algorithm>

#include "library/library_sql.h"
#include "platform/automation/error.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/sqlite_values.h"
#include "platform/data/untrusted_open.h"
#include "template/model/stored_picture.h"

namespace library {

namespace {

QStringList Numbered(const QString& prefix, int from, int to) {
  QStringList names;
  for (int i = from; i <= to; ++i) names << prefix + QString::number(i);
  return names;
}

[[noreturn]] void Refuse(const QString& path, const QString& reason) {
  data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, reason));
}

// The columns that hold pictures; every other column holds a name, a number or a text.
bool IsPictureColumn(const QString& name) {
  return name == QStringLiteral("背景图片") || name == QStringLiteral("模板图标") || name == QLatin1String("MImage");
}

void RequireColumns(const QString& path, const QString& table, const std::vector<data::TableColumn>& present,
                    const QStringList& needed) {
  for (const QString& name : needed) {
    const bool found = std::any_of(present.begin(), present.end(), [&](const data::TableColumn& column) {
      return column.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!found) Refuse(path, QStringLiteral("%1缺少列%2").arg(table, name));
  }
}

// The rows of one of the file's tables, read in one pass. Refuses a table with more than
// `maxRows` rows before reading any, a picture where a text or number belongs, and texts longer
// than any real template holds.
std::vector<FieldValues> ReadRows(data::Connection& file, const QString& path, const QString& table, int maxRows,
                                  const QStringList& needed) {
  sqlite3* db = file.handle();
  const std::vector<data::TableColumn> columns = data::ReadTableColumns(db, QStringLiteral("main"), table);
  RequireColumns(path, table, columns, needed);
  sqlite3_int64 rowCount = 0;
  {
    data::Statement count(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT %2)")
                                  .arg(data::SqlName(table), QString::number(maxRows + 1)));
    count.Step();
    rowCount = sqlite3_column_int64(count.get(), 0);
    if (rowCount > maxRows) Refuse(path, QStringLiteral("%1的行数超过%2行，不是真实的模板").arg(table, QString::number(maxRows)));
  }
  data::Statement select(db, QStringLiteral("SELECT * FROM %1").arg(data::SqlName(table)));
  std::vector<int> types;
  QStringList names;
  for (int i = 0; i < select.ColumnCount(); ++i) {
    names << select.ColumnName(i);
    const auto column = std::find_if(columns.begin(), columns.end(), [&](const data::TableColumn& c) {
      return c.name.compare(names.last(), Qt::CaseInsensitive) == 0;
    });
    types.push_back(column == columns.end() ? data::AdoType::VarWChar : column->type.adoType);
  }
  std::vector<bool> pictures;
  for (const QString& name : names) pictures.push_back(IsPictureColumn(name));
  // Every row a copy of one with the statement's columns, sharing their names. Names SQLite
  // keeps apart may be one column here (it ignores the case of ASCII letters only: "Ä" and "ä"
  // are two of its columns, one of ours), so each column is set at its own row position.
  const FieldValues empty(names);
  std::vector<int> positions;
  for (const QString& name : names) positions.push_back(empty.IndexOf(name));
  std::vector<FieldValues> rows;
  rows.reserve(size_t(rowCount));
  while (select.Step()) {
    FieldValues& row = rows.emplace_back(empty);
    for (int i = 0; i < names.size(); ++i) {
      const int stored = sqlite3_column_type(select.get(), i);
      if (pictures[size_t(i)] && (stored == SQLITE_BLOB || stored == SQLITE_TEXT)) {
        // Kept as bytes (a text as its UTF-8 bytes, as a Byte() array would take it): a
        // background of megabytes is copied, not turned into a value per byte.
        row.SetBytesAt(positions[size_t(i)], QByteArray(static_cast<const char*>(sqlite3_column_blob(select.get(), i)),
                                     sqlite3_column_bytes(select.get(), i)));
        continue;
      }
      if (!pictures[size_t(i)]) {
        if (stored == SQLITE_BLOB) Refuse(path, QStringLiteral("%1的列%2含有二进制数据").arg(table, names[i]));
        if (stored == SQLITE_TEXT && sqlite3_column_bytes(select.get(), i) > kMaxTextBytes)
          Refuse(path, QStringLiteral("%1的列%2的内容过长").arg(table, names[i]));
      }
      try {
        row.SetAt(positions[size_t(i)], data::VariantFromColumn(select.get(), i, types[size_t(i)]));
      } catch (const automation::VbError&) {  // text in a Yes/No column
        Refuse(path, QStringLiteral("%1的列%2的值类型不对").arg(table, names[i]));
      }
    }
  }
  return rows;
}

// A file whose table is a view, or missing, is no template file.
void RequireTable(data::Connection& file, const QString& path, const QString& table) {
  if (data::IsPlainTable(file.handle(), QStringLiteral("main"), table)) return;
  if (data::TableExists(file.handle(), QStringLiteral("main"), table))
    Refuse(path, QStringLiteral("%1不是数据表").arg(table));
  Refuse(path, QStringLiteral("缺少表%1").arg(table));
}

// Every element row of a file belongs to its one template: a row naming another template would be
// imported into that template (an account set's trusted template could take a stranger's script).
void RequireOwnElements(const QString& path, const TemplateFileContents& contents) {
  QStringList others;
  int count = 0;
  for (const FieldValues& row : contents.elementRows) {
    const QString owner = row.Text(QStringLiteral("票据模板名称"));
    if (owner == contents.Name()) continue;
    if (++count <= 5) others << QStringLiteral("\"%1\"的\"%2\"").arg(owner, row.Text(QStringLiteral("控件名称")));
  }
  if (count == 0) return;
  QString listed = others.join(QStringLiteral("、"));
  if (count > others.size()) listed += QStringLiteral("等%1行").arg(count);
  Refuse(path, QStringLiteral("模板明细表中有不属于模板\"%1\"的行：%2").arg(contents.Name(), listed));
}

// The template's background and icon, and its elements' pictures, go into the account set only
// within the bounds every road that stores them keeps.
void RequireStorablePictures(const TemplateFileContents& contents) {
  const auto refuse = [&](const QString& refusal) {
    if (!refusal.isEmpty())
      data::Fail(data::ErrorNumber::Unspecified,
                 QStringLiteral("模板\"%1\"的%2，不能导入。请在模板中换用较小的图片(如JPEG格式)。").arg(contents.Name(), refusal));
  };
  const FieldValues& templateRow = contents.templateRow;
  for (const QString& column : {QStringLiteral("背景图片"), QStringLiteral("模板图标")}) {
    const QByteArray* bytes = templateRow.Bytes(column);
    refuse(bytes ? template_model::StoredPictureRefusal(column, bytes->size()) : QString());
  }
  for (const FieldValues& row : contents.elementRows) {
    const QByteArray* bytes = row.Bytes(QStringLiteral("MImage"));
    refuse(bytes ? template_model::ElementPictureRefusal(row.Text(QStringLiteral("控件名称")), bytes->size()) : QString());
  }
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

QStringList NameList(const char16_t* commaSeparated) {
  return QString::fromUtf16(commaSeparated).split(QLatin1Char(','));
}

QStringList TemplateColumnsRead(TemplateFileVersion version) {
  switch (version) {
    case TemplateFileVersion::T16:
      return NameList(u"票据模板名称,背景图片,打印背景,缩放背景,模板图标,文件路径,嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,"
                   u"侧向,打印机名称,纸张大小,进纸位置,模板公式,模板代码,冻结列,行高,模板版本,模板种类");
    case TemplateFileVersion::T13: {
      QStringList columns = TemplateColumnsRead(TemplateFileVersion::T16);
      columns.removeAll(QStringLiteral("模板版本"));
      columns.removeAll(QStringLiteral("模板种类"));
      return columns;
    }
    case TemplateFileVersion::T11:
      return NameList(u"票据模板名称,背景图片,文件路径,嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,侧向,模板公式,冻结列,行高");
    case TemplateFileVersion::TIS: return NameList(u"票据模板名称,背景图片,页宽,页高,模板公式,冻结列,行高");
  }
  return {};
}

QStringList ElementColumnsRead(TemplateFileVersion version) {
  switch (version) {
    case TemplateFileVersion::T16:
      return NameList(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M字体颜色,M边框颜色,M背景颜色,M焦点颜色,"
                   u"M显示边框,M背景样式,M预置数据,M加锁,M只读,M可见,M启用,M必填") +
             Numbered(QStringLiteral("MT"), 1, 20) +
             NameList(u"MImage,Mmemo,p是否打印,p文本控制,p字体,P字体颜色,p字符间隔,p文字方向,p宽度,p高度,p顶边距,p左边距,关联表名,"
                   u"关联列名,默认分组,分组,TAB,ZOrder,回车转下一控件,新开票重置,运行代码,显示,列宽,排序");
    case TemplateFileVersion::T13: {
      QStringList columns = ElementColumnsRead(TemplateFileVersion::T16);
      for (const QString& name : Numbered(QStringLiteral("MT"), 13, 20)) columns.removeAll(name);
      columns.removeAll(QStringLiteral("Mmemo"));
      return columns;
    }
    case TemplateFileVersion::T11:
      return NameList(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M预置数据,M加锁") +
             Numbered(QStringLiteral("MT"), 1, 9) +
             NameList(u"p是否打印,p字体,p字符间隔,p宽度,p高度,p顶边距,p左边距,关联表名,关联列名,默认分组,分组,TAB,列宽,排序");
    case TemplateFileVersion::TIS:
      return NameList(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M预置数据,p是否打印,p字符间隔,p宽度,p高度,"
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
    // Read-only and guarded: the user's file stays byte for byte as it was, and its content can
    // neither hang the program nor take its memory.
    // A file whose writer left its log beside it holds its last rows only with that log: it is
    // then opened as SQLite opens it for any program, the log taken in; one that cannot be opened
    // so is refused, never read without its log.
    const bool withLog = data::HasLogBeside(path);
    file->OpenUntrusted(data::ComposeConnectionString(path, QString()), 0,
                        withLog ? data::UntrustedRead::AsOpened : data::UntrustedRead::AsItLies);
    if (withLog) file->Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (const data::DataError& e) {
    Refuse(path, data::HasLogBeside(path)
                     ? QStringLiteral("文件旁有它尚未写回的日志文件，不能连同日志读取：%1").arg(e.description())
                     : e.description());
  }
  try {
    for (const QString& table : {QStringLiteral("票据模板表"), QStringLiteral("模板明细表"), QStringLiteral("票据查询")})
      RequireTable(*file, path, table);
    std::vector<FieldValues> templates =
        ReadRows(*file, path, QStringLiteral("票据模板表"), 1, TemplateColumnsRead(*version));
    if (templates.size() != 1) Refuse(path, QStringLiteral("票据模板表应有且只有一行"));
    contents.templateRow = std::move(templates.front());
    if (contents.Name().isEmpty()) Refuse(path, QStringLiteral("模板没有名称"));
    if (contents.Name().size() > kMaxNameLength)
      Refuse(path, QStringLiteral("模板名称超过%1个字符").arg(kMaxNameLength));
    contents.elementRows =
        ReadRows(*file, path, QStringLiteral("模板明细表"), kMaxTemplateElements, ElementColumnsRead(*version));
    RequireOwnElements(path, contents);
  } catch (const data::DataError& e) {
    if (e.description().contains(QStringLiteral("不是有效的模板文件"))) throw;
    Refuse(path, e.description());
  }
  RequireStorablePictures(contents);
  contents.queryColumns = data::ReadTableColumns(file->handle(), QStringLiteral("main"), QStringLiteral("票据查询"));
  bool hasId = false;
  for (const data::TableColumn& column : contents.queryColumns) hasId |= column.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
  if (!hasId) Refuse(path, QStringLiteral("票据查询缺少列ID"));
  file->Close();
  return contents;
}

}  // namespace library
