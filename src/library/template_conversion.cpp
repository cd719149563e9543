#include "library/template_conversion.h"

#include <QSize>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_cache.h"

namespace library {

namespace {

using automation::Variant;

const QString kDefaultFont = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9");
const QString kPaperA4 = QStringLiteral("A4 - 210 mm X 297 mm");

Variant Text(const char16_t* text) { return Variant(QString::fromUtf16(text)); }
Variant Text(const QString& text) { return Variant(text); }

// "MT1" … "MT20", made once (every element row names several).
const QString& MT(int n) {
  static const std::array<QString, 21> names = [] {
    std::array<QString, 21> made;
    for (int i = 1; i <= 20; ++i) made[size_t(i)] = QStringLiteral("MT") + QString::number(i);
    return made;
  }();
  return names.at(size_t(n));
}

// Copies the named columns of the file's row.
void CopyColumns(FieldValues& target, const FieldValues& source, const QStringList& names) {
  for (const QString& name : names) target.CopyFrom(source, name);
}

// The absolute value of a flag the oldest files store as -1.
Variant Absolute(const Variant& value) {
  if (value.isNull() || value.isEmpty()) return value;
  return Text(QString::number(std::abs(value.toDouble())));
}

// ---- template rows ----

FieldValues NewerTemplateRow(const TemplateFileContents& file, const QString& folder) {
  FieldValues row;
  row.Set(QStringLiteral("票据种类"), Text(folder));
  CopyColumns(row, file.templateRow, TemplateColumnsRead(file.version));
  if (file.version == TemplateFileVersion::T13) {
    row.Set(QStringLiteral("模板版本"), Text(u"15"));
    row.Set(QStringLiteral("模板种类"), Text(u""));
  }
  return row;
}

// The columns the oldest files lack or share, from the printer on: the printer is chosen
// again on this machine, the formula and grid layout come along, the script starts empty.
void SetPrintingAndScriptColumns(FieldValues& row, const FieldValues& source, const char16_t* version) {
  row.Set(QStringLiteral("打印机名称"), Text(u""));
  row.Set(QStringLiteral("纸张大小"), Text(kPaperA4));
  row.Set(QStringLiteral("进纸位置"), Text(u"靠左"));
  CopyColumns(row, source, {QStringLiteral("模板公式")});
  row.Set(QStringLiteral("模板代码"), Text(u""));
  CopyColumns(row, source, {QStringLiteral("冻结列"), QStringLiteral("行高")});
  row.Set(QStringLiteral("模板版本"), Text(version));
  row.Set(QStringLiteral("模板种类"), Text(u""));
}

FieldValues T11TemplateRow(const FieldValues& source, const QString& folder) {
  FieldValues row;
  row.Set(QStringLiteral("票据种类"), Text(folder));
  CopyColumns(row, source, {QStringLiteral("票据模板名称"), QStringLiteral("背景图片")});
  row.Set(QStringLiteral("缩放背景"), Text(u"100"));
  CopyColumns(row, source,
              NameList(u"文件路径,嵌入,空白背景,背景颜色,页宽,页高,像素宽,像素高,右移,下移,侧向"));
  SetPrintingAndScriptColumns(row, source, u"15");
  return row;
}

FieldValues TisTemplateRow(const FieldValues& source, const QString& folder) {
  // The oldest files know nothing of the picture's pixel size: it is read from the picture's
  // header (0 x 0 for bytes that are no picture, or one too large to be shown).
  QSize picture(0, 0);
  if (const QByteArray* background = source.Bytes(QStringLiteral("背景图片"))) {
    picture = graphics::ReadPictureSize(*background).expandedTo(QSize(0, 0));
  } else if (const Variant text = source.Value(QStringLiteral("背景图片")); !text.isNull() && !text.isEmpty()) {
    picture = graphics::ReadPictureSize(data::VariantToBytes(text)).expandedTo(QSize(0, 0));
  }
  FieldValues row;
  row.Set(QStringLiteral("票据种类"), Text(folder));
  CopyColumns(row, source, {QStringLiteral("票据模板名称"), QStringLiteral("背景图片")});
  row.Set(QStringLiteral("打印背景"), Text(u"0"));
  row.Set(QStringLiteral("缩放背景"), Text(u"100"));
  row.Set(QStringLiteral("模板图标"), Variant::Null());
  row.Set(QStringLiteral("文件路径"), Text(u""));
  row.Set(QStringLiteral("嵌入"), Text(u"-1"));
  row.Set(QStringLiteral("空白背景"), Text(u"0"));
  row.Set(QStringLiteral("背景颜色"), Text(u"16777215"));
  CopyColumns(row, source, {QStringLiteral("页宽"), QStringLiteral("页高")});
  row.Set(QStringLiteral("像素宽"), Text(QString::number(picture.width())));
  row.Set(QStringLiteral("像素高"), Text(QString::number(picture.height())));
  row.Set(QStringLiteral("右移"), Text(u"0"));
  row.Set(QStringLiteral("下移"), Text(u"0"));
  row.Set(QStringLiteral("侧向"), Text(u"0"));
  SetPrintingAndScriptColumns(row, source, u"16");
  return row;
}

// ---- element rows of the newer files ----

// `empty`: a row with this program's element columns, each Empty (every row a copy of it shares
// the names); `from`: where each of them stands in `source` (-1: not there).
FieldValues NewerElementRow(const FieldValues& source, TemplateFileVersion version, const FieldValues& empty,
                            const std::vector<int>& from) {
  FieldValues row = empty;
  for (int i = 0; i < empty.Names().size(); ++i) row.CopyAt(i, source, from[size_t(i)]);
  if (version != TemplateFileVersion::T13) return row;
  for (int n = 13; n <= 20; ++n) row.Set(MT(n), Text(u""));
  row.Set(QStringLiteral("Mmemo"), Text(u""));
  // Linked edit boxes and drop-down lists of this version fill in from their link in mode 2.
  const QString kind = source.Text(QStringLiteral("M控件类型"));
  const Variant link = source.Value(QStringLiteral("关联列名"));
  const bool linked = !link.isNull() && !link.isEmpty() && link.toString() != QStringLiteral("<无>");
  if (linked && kind == QStringLiteral("编辑框")) row.Set(MT(10), Text(u"2"));
  if (linked && kind == QStringLiteral("下拉框")) row.Set(MT(11), Text(u"2"));
  return row;
}

// ---- element rows of .T11 ----

// What a kind writes into MT1 … MT12, M显示边框 and M背景样式: "@n" the file's MTn, "-" no
// value (the column keeps its default), anything else that text.
struct T11Kind {
  const char16_t* kinds;
  std::array<const char16_t*, 14> values;
};

const T11Kind kT11Kinds[] = {
    {u"直线,矩形", {u"@1", u"@2", u"@3", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"1", u"0"}},
    {u"标签", {u"@1", u"@2", u"@3", u"@4", u"@5", u"-", u"@7", u"@8", u"@9", u"0", u"0", u"0", u"@6", u"0"}},
    {u"编辑框", {u"@1", u"@2", u"@3", u"@4", u"@5", u"-", u"@7", u"@8", u"", u"2", u"", u"", u"@6", u"0"}},
    {u"日期", {u"@1", u"＿年＿月＿日", u"@2", u"@3", u"@4", u"@5", u"@6", u"@7", u"@8", u"", u"2", u"", u"1", u"2"}},
    {u"下拉框", {u"@1", u"@2", u"", u"@4", u"@5", u"@6", u"@7", u"@8", u"0", u"", u"", u"", u"1", u"0"}},
    {u"金额明细", {u"@1", u"@2", u"@3", u"@4", u"@5", u"@6", u"", u"", u"", u"", u"", u"", u"1", u"2"}},
    {u"间隔框", {u"@1", u"@2", u"@3", u"@4", u"@5", u"@6", u"@7", u"@8", u"", u"", u"", u"", u"1", u"2"}},
    {u"检查框", {u"@1", u"@2", u"@3", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"1", u"0"}},
    {u"二维码", {u"1", u"1", u"@1", u"@2", u"@3", u"0", u"", u"", u"", u"", u"", u"", u"1", u"0"}},
    {u"图片", {u"@1", u"@2", u"0", u"100", u"@3", u"@5", u"1", u"", u"", u"", u"", u"", u"1", u"0"}},
};

// The comma-written kind names of each entry of a kind table, split once.
template <class Table>
std::vector<QStringList> KindLists(const Table& table) {
  std::vector<QStringList> lists;
  for (const auto& entry : table) lists.push_back(NameList(entry.kinds));
  return lists;
}

const T11Kind* FindT11Kind(const QString& kind) {
  static const std::vector<QStringList> kinds = KindLists(kT11Kinds);
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].contains(kind)) return &kT11Kinds[i];
  return nullptr;
}

// The kind-specific columns of a .T11 element, with the conversions of single values.
void SetT11KindColumns(FieldValues& row, const FieldValues& source, const QString& kind) {
  const T11Kind* entry = FindT11Kind(kind);
  if (!entry) return;  // tables and buttons: the file's settings have no counterpart
  static const QStringList targets = [] {
    QStringList names;
    for (int n = 1; n <= 12; ++n) names << MT(n);
    return names << QStringLiteral("M显示边框") << QStringLiteral("M背景样式");
  }();
  for (int i = 0; i < 14; ++i) {
    const QString rule = QString::fromUtf16(entry->values[size_t(i)]);
    if (rule == QLatin1String("-")) continue;
    row.Set(targets[i], rule.startsWith(QLatin1Char('@')) ? source.Value(MT(rule.mid(1).toInt())) : Text(rule));
  }
  if (kind == QStringLiteral("标签") || kind == QStringLiteral("编辑框")) {
    QString style = source.Text(MT(1)).replace(QStringLiteral("6"), QStringLiteral("12"));
    if (kind == QStringLiteral("编辑框")) style.replace(QStringLiteral("7"), QStringLiteral("10"));
    row.Set(MT(1), Text(style));
    if (style == QStringLiteral("0")) row.Set(MT(2), Text(u""));
  } else if (kind == QStringLiteral("日期")) {
    row.Set(MT(4), Text(ConvertDateFormatNames(source.Text(MT(3)))));
  } else if (kind == QStringLiteral("检查框")) {
    row.Set(MT(1), Text(ConvertCheckMarks(source.Text(MT(1)))));
  }
}

// ---- element rows of .TIS ----

// The settings a kind of the oldest version gets: MT numbers with their values, and the preset
// value when the kind fixes one.
struct TisKind {
  const char16_t* kinds;
  std::vector<std::pair<int, const char16_t*>> values;
  const char16_t* preset = nullptr;
};

const std::vector<TisKind>& TisKinds() {
  static const std::vector<TisKind> kinds = {
      {u"直线,矩形", {{1, u"1"}, {2, u"1"}, {3, u"0"}}, u"1"},
      {u"标签",
       {{1, u"0"}, {2, u"#,##0.00"}, {3, u"<无>"}, {4, u"2"}, {5, u"0"}, {6, u"1"}, {7, u"2"}, {8, u"1"}, {9, u"1"},
        {10, u"0"}, {11, u"0"}, {12, u"0"}, {15, u"0"}, {16, u"0"}}},
      {u"编辑框",
       {{1, u"0"}, {3, u"<无>"}, {4, u"2"}, {5, u"0"}, {6, u"1"}, {7, u"2"}, {8, u"1"}, {9, u"0"}, {10, u"0"},
        {13, u"0"}, {15, u"0"}, {16, u"0"}}},
      {u"日期",
       {{1, u"3"}, {2, u"＿年＿月＿日"}, {3, u"yyyy年MM月dd日"}, {4, u"年月日"}, {5, u"30,30,30"}, {6, u"1"}, {7, u"20"},
        {8, u"1"}, {9, u"0"}}},
      {u"下拉框",
       {{1, u"0"}, {2, u"1"}, {3, u"0"}, {4, u"0"}, {5, u"2"}, {6, u"0"}, {7, u"2"}, {9, u"0"}, {10, u"<无>"},
        {11, u"0"}, {13, u"0"}, {15, u"0"}, {16, u"0"}}},
      {u"金额明细", {{1, u"￥"}, {2, u"15"}, {3, u"1"}, {4, u"11"}, {5, u"1"}, {6, u"0"}, {7, u"0"}}},
      {u"间隔框", {{1, u"0"}, {2, u"6"}, {3, u"5"}, {4, u"11"}, {5, u"×"}, {6, u"0"}, {7, u"20"}, {8, u"1"}}},
      {u"检查框", {{1, u"空√"}, {3, u"0"}, {13, u"0"}}},
      // A code starts without data: a sample text would print on every bill that brings none.
      {u"二维码", {{1, u"0"}, {2, u"2"}, {3, u"2"}, {4, u"1"}, {5, u"0"}, {6, u"2"}}, u""},
      {u"图片", {{2, u"0"}, {3, u"0"}, {4, u"0"}, {5, u"0"}, {6, u"0"}, {7, u"0"}, {8, u"0"}, {9, u"0"}, {10, u"0"}}},
  };
  return kinds;
}

void SetTisKindColumns(FieldValues& row, const QString& kind) {
  // The preset: empty for Null and for the money elements' "0.00", else the file's.
  const Variant preset = row.Value(QStringLiteral("M预置数据"));
  if (preset.isNull() || preset.isEmpty() || preset.toString() == QStringLiteral("0.00"))
    row.Set(QStringLiteral("M预置数据"), Text(u""));
  static const std::vector<QStringList> kinds = KindLists(TisKinds());
  for (size_t i = 0; i < kinds.size(); ++i) {
    const TisKind& entry = TisKinds()[i];
    if (!kinds[i].contains(kind)) continue;
    for (const auto& [n, value] : entry.values) row.Set(MT(n), Text(value));
    if (entry.preset) row.Set(QStringLiteral("M预置数据"), Text(entry.preset));
    return;
  }
}

// `empty` as for the newer files; the columns a kind leaves unset stay Empty and take their
// defaults when written.
FieldValues OldElementRow(const FieldValues& source, TemplateFileVersion version, const FieldValues& empty) {
  const bool tis = version == TemplateFileVersion::TIS;
  const QString kind = source.Text(QStringLiteral("M控件类型"));
  FieldValues row = empty;
  static const QStringList placement = NameList(u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度");
  CopyColumns(row, source, placement);
  const QPair<QString, QString> font = tis ? qMakePair(kDefaultFont, QStringLiteral("0"))
                                           : SplitFontText(source.Text(QStringLiteral("M字体")));
  row.Set(QStringLiteral("M字体"), Text(font.first));
  row.Set(QStringLiteral("M字体颜色"), Text(font.second));
  row.Set(QStringLiteral("M边框颜色"), Text(u"14001492"));
  row.Set(QStringLiteral("M背景颜色"), Text(u"16777215"));
  row.Set(QStringLiteral("M焦点颜色"), Text(u"16777215"));
  if (tis) {
    row.Set(QStringLiteral("M显示边框"), Text(u"1"));
    row.Set(QStringLiteral("M背景样式"), Text(u"0"));
  }
  row.Set(QStringLiteral("M预置数据"), source.Value(QStringLiteral("M预置数据")));
  row.Set(QStringLiteral("M加锁"), tis ? Text(u"0") : source.Value(QStringLiteral("M加锁")));
  row.Set(QStringLiteral("M只读"), Text(u"0"));
  row.Set(QStringLiteral("M可见"), Text(u"1"));
  row.Set(QStringLiteral("M启用"), Text(u"1"));
  row.Set(QStringLiteral("M必填"), Text(u"0"));
  for (int n = 14; n <= 20; ++n) row.Set(MT(n), Text(u""));
  row.Set(QStringLiteral("MImage"), Variant::Null());
  row.Set(QStringLiteral("Mmemo"), Text(u""));
  row.Set(QStringLiteral("p是否打印"), tis ? Absolute(source.Value(QStringLiteral("p是否打印"))) : source.Value(QStringLiteral("p是否打印")));
  row.Set(QStringLiteral("p文本控制"), Variant::Null());
  const QPair<QString, QString> printFont = tis ? qMakePair(kDefaultFont, QStringLiteral("0"))
                                                : SplitFontText(source.Text(QStringLiteral("p字体")));
  row.Set(QStringLiteral("p字体"), Text(printFont.first));
  row.Set(QStringLiteral("P字体颜色"), Text(printFont.second));
  CopyColumns(row, source, {QStringLiteral("p字符间隔")});
  row.Set(QStringLiteral("p文字方向"), Text(u"0"));
  static const QStringList printing = NameList(u"p宽度,p高度,p顶边距,p左边距,关联表名,关联列名");
  CopyColumns(row, source, printing);
  row.Set(QStringLiteral("默认分组"), tis ? Absolute(source.Value(QStringLiteral("默认分组"))) : source.Value(QStringLiteral("默认分组")));
  CopyColumns(row, source, {QStringLiteral("分组"), QStringLiteral("TAB")});
  row.Set(QStringLiteral("ZOrder"), Text(u"-1"));
  row.Set(QStringLiteral("回车转下一控件"), Text(u"0"));
  row.Set(QStringLiteral("新开票重置"), Text(u"1"));
  row.Set(QStringLiteral("运行代码"), Text(u""));
  row.Set(QStringLiteral("显示"), Text(u"1"));
  row.Set(QStringLiteral("列宽"), source.Value(tis ? QStringLiteral("查询表列宽") : QStringLiteral("列宽")));
  row.Set(QStringLiteral("排序"), source.Value(tis ? QStringLiteral("查询表位置") : QStringLiteral("排序")));
  if (!tis) {
    SetT11KindColumns(row, source, kind);
    return row;
  }
  for (int n = 1; n <= 16; ++n) row.Set(MT(n), Text(u""));
  SetTisKindColumns(row, kind);
  return row;
}

}  // namespace

QPair<QString, QString> SplitFontText(const QString& fontText) {
  const int p = fontText.indexOf(QStringLiteral(",Color="));
  if (p < 0) return {fontText, QStringLiteral("0")};
  return {fontText.left(p), fontText.mid(p + 7)};
}

QString ConvertDateFormatNames(QString format) {
  return format.replace(QStringLiteral("年月日"), QStringLiteral("日期字符"))
      .replace(QStringLiteral("时分秒"), QStringLiteral("时间字符"))
      .replace(QStringLiteral("－"), QStringLiteral("连字符(－)"))
      .replace(QStringLiteral("/"), QStringLiteral("斜杠(/)"))
      .replace(QStringLiteral("："), QStringLiteral("冒号(：)"));
}

QString ConvertCheckMarks(QString marks) {
  return marks.replace(QStringLiteral("√空"), QStringLiteral("空√"))
      .replace(QStringLiteral("√×"), QStringLiteral("×√"))
      .replace(QStringLiteral("○空"), QStringLiteral("空○"))
      .replace(QStringLiteral("○×"), QStringLiteral("×○"));
}

ImportedTemplate ConvertTemplateFile(const TemplateFileContents& file, const QString& folder) {
  ImportedTemplate imported;
  switch (file.version) {
    case TemplateFileVersion::T16:
    case TemplateFileVersion::T13: imported.templateRow = NewerTemplateRow(file, folder); break;
    case TemplateFileVersion::T11: imported.templateRow = T11TemplateRow(file.templateRow, folder); break;
    case TemplateFileVersion::TIS: imported.templateRow = TisTemplateRow(file.templateRow, folder); break;
  }
  const bool newer = file.version == TemplateFileVersion::T16 || file.version == TemplateFileVersion::T13;
  const FieldValues elementRow(ElementColumnsRead(TemplateFileVersion::T16));
  imported.elementRows.reserve(file.elementRows.size());
  // The rows of one file share their column names: the positions are looked up once for them.
  QStringList sourceNames;
  std::vector<int> from;
  for (const FieldValues& source : file.elementRows) {
    if (!newer) {
      imported.elementRows.push_back(OldElementRow(source, file.version, elementRow));
      continue;
    }
    if (from.empty() || source.Names() != sourceNames) {
      sourceNames = source.Names();
      from.clear();
      for (const QString& name : elementRow.Names()) from.push_back(source.IndexOf(name));
    }
    imported.elementRows.push_back(NewerElementRow(source, file.version, elementRow, from));
  }
  return imported;
}

}  // namespace library
