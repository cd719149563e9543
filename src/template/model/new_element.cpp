/*
 * Makes what a newly drawn element needs before it is stored: a free name, its numbers and a
 * complete row. NewElementRow writes the columns common to all kinds, then lays the kind's own
 * settings over them, and last fills in the values that depend on the drag or the name. That order
 * matters, because a later Set replaces the earlier value. NextTabAndOrder reads the account; the
 * other functions work from their arguments alone.
 */
#include "template/model/new_element.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "elements/grid/model/column_codes.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/element_kinds.h"

namespace template_model {

namespace {

using automation::Variant;

inline const QString kDefaultFont =
    QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9");

// Narrows to 16 bits, so a value must lie within -32768 to 32767 to come through unchanged.
Variant I(int v) { return Variant(int16_t(v)); }
// For values that need 32 bits, such as the colour 16777215.
Variant L(int32_t v) { return Variant(v); }
Variant T(const char16_t* text) { return Variant(QString::fromUtf16(text)); }

using Settings = std::vector<std::pair<const char16_t*, Variant>>;

// The columns each kind sets beyond the common ones, in the order they are written; overrides of
// common columns (M背景样式, M预置数据, TAB) replace the common value in place.
const QHash<QString, Settings>& KindDefaults() {
  // Built once, on the first call. The empty Variants (MT5 of 日期, Mmemo of 表格) hold the column's
  // place in the order until NewElementRow fills them. A TAB of -1 replaces the number handed in,
  // so 直线, 矩形 and 标签 do not use one up.
  static const QHash<QString, Settings> table{
      {k直线, {{u"TAB", L(-1)}, {u"MT1", I(1)}, {u"MT2", I(1)}, {u"MT3", I(0)}}},
      {k矩形, {{u"TAB", L(-1)}, {u"MT1", I(1)}, {u"MT2", I(1)}, {u"MT3", I(0)}}},
      {k按钮, {{u"MT1", I(0)}, {u"MT2", I(3)}}},
      {k标签, {{u"TAB", L(-1)}, {u"MT1", I(0)}, {u"MT2", T(u"#,##0.00")}, {u"MT3", T(u"<无>")}, {u"MT4", I(2)},
              {u"MT5", I(0)}, {u"MT6", I(1)}, {u"MT7", I(2)}, {u"MT8", I(1)}, {u"MT9", I(1)}, {u"MT10", I(0)},
              {u"MT11", I(0)}, {u"MT12", I(0)}, {u"MT15", I(0)}, {u"MT16", I(0)}}},
      {k编辑框, {{u"MT1", I(0)}, {u"MT2", T(u"")}, {u"MT3", T(u"<无>")}, {u"MT4", I(2)}, {u"MT5", I(0)},
               {u"MT6", I(1)}, {u"MT7", I(2)}, {u"MT8", I(1)}, {u"MT9", I(0)}, {u"MT10", I(0)}, {u"MT11", T(u"")},
               {u"MT12", T(u"")}, {u"MT13", I(0)}, {u"MT15", I(0)}, {u"MT16", I(0)}}},
      {k日期, {{u"M背景样式", I(2)}, {u"MT1", I(3)}, {u"MT2", T(u"＿年＿月＿日")}, {u"MT3", T(u"yyyy年MM月dd日")},
              {u"MT4", T(u"年月日")}, {u"MT5", Variant()}, {u"MT6", I(1)}, {u"MT7", I(20)}, {u"MT8", I(1)},
              {u"MT9", I(0)}, {u"MT10", T(u"<无>")}}},
      {k下拉框, {{u"MT1", I(0)}, {u"MT2", I(1)}, {u"MT3", I(0)}, {u"MT4", I(0)}, {u"MT5", I(2)}, {u"MT6", I(0)},
               {u"MT7", I(2)}, {u"MT8", T(u"")}, {u"MT9", I(0)}, {u"MT10", T(u"<无>")}, {u"MT11", I(0)},
               {u"MT12", T(u"")}, {u"MT13", I(0)}, {u"MT15", I(0)}, {u"MT16", I(0)}}},
      {k金额明细, {{u"M背景样式", I(2)}, {u"MT1", T(u"￥")}, {u"MT2", I(15)}, {u"MT3", I(1)}, {u"MT4", I(11)},
                {u"MT5", I(1)}, {u"MT6", I(0)}, {u"MT7", I(0)}}},
      {k间隔框, {{u"M背景样式", I(2)}, {u"MT1", I(0)}, {u"MT2", I(6)}, {u"MT3", I(5)}, {u"MT4", I(11)},
               {u"MT5", T(u"×")}, {u"MT6", I(0)}, {u"MT7", I(20)}, {u"MT8", I(1)}}},
      {k检查框, {{u"MT1", T(u"空√")}, {u"MT2", T(u"")}, {u"MT3", I(0)}, {u"MT13", I(0)}}},
      {k二维码, {{u"M预置数据", T(u"")}, {u"MT1", I(0)}, {u"MT2", I(2)}, {u"MT3", I(0)}, {u"MT4", I(1)},
               {u"MT5", I(0)}, {u"MT6", I(2)}, {u"MT11", I(0)}, {u"MT12", I(1)}, {u"MT13", I(0)}, {u"MT14", I(1)}}},
      {k图片, {{u"MT1", T(u"")}, {u"MT2", I(0)}, {u"MT3", I(0)}, {u"MT4", I(0)}, {u"MT5", I(0)}, {u"MT6", I(0)},
              {u"MT7", I(0)}, {u"MT8", I(0)}, {u"MT9", I(0)}, {u"MT10", I(0)}}},
      {k表格, {{u"MT1", I(2)}, {u"MT2", I(3)}, {u"Mmemo", Variant()}}},
  };
  return table;
}

}  // namespace

QString NextElementName(const QString& kind, const QStringList& taken) {
  // The loop ends because each turn tries a new name and `taken` is finite.
  for (int n = 0;; ++n) {
    const QString candidate = kind + QString::number(n);
    if (!taken.contains(candidate, Qt::CaseSensitive)) return candidate;
  }
}

QString DateSplitText(int width) {
  const int a = width - 60;
  // Rounds down for negative numbers too, where integer division would round towards zero. The
  // remainder goes to the first part: 101 gives a = 41, q = 13 and "15,13,13". From a width of 63
  // up, the parts add up to width - 60; below that, the minimum of one pixel makes them add up to
  // more.
  const int q = int(std::floor(a / 3.0));
  // A part is at least one pixel wide: a narrow date gets no negative or empty parts.
  return QStringLiteral("%1,%2,%2").arg(std::max(1, a - 2 * q)).arg(std::max(1, q));
}

TabAndOrder NextTabAndOrder(data::Connection& account, const QString& templateName) {
  // Max over no rows is Null, and Null + 1 stays Null, which IIF turns into 0. A template that
  // holds nothing but elements with TAB -1 also starts at 0, since -1 + 1 = 0.
  const auto rows = account.Execute(
      QStringLiteral("SELECT IIF(Max(TAB)+1 IS NULL,0,Max(TAB)+1) AS MyTab,IIF(Max(排序)+1 IS NULL,0,Max(排序)+1) AS MySql "
                     "FROM 模板明细表 WHERE 票据模板名称=%1")
          .arg(data::SqlText(templateName)));
  TabAndOrder numbers;
  if (rows->Eof()) return numbers;
  numbers.tab = rows->Fields().Item(QStringLiteral("MyTab")).Value().toLong();
  numbers.order = rows->Fields().Item(QStringLiteral("MySql")).Value().toLong();
  return numbers;
}

ElementRow NewElementRow(const QString& templateName, const QString& name, const QString& kind, QPoint down,
                         QPoint cur, TabAndOrder numbers) {
  // A line is left out because swapping x and y separately would change its slope: (0,10) to
  // (10,0) would become (0,0) to (10,10). Both points are copies, so the caller's stay as they
  // were.
  if (kind != k直线) {
    // Whatever the drag direction, `down` becomes the top-left and `cur` the bottom-right corner.
    if (cur.x() < down.x()) std::swap(down.rx(), cur.rx());
    if (cur.y() < down.y()) std::swap(down.ry(), cur.ry());
  }
  // Widths and heights are 16-bit differences, as the canvas keeps them.
  const int16_t width = int16_t(cur.x() - down.x());
  // A line drawn leftwards or upwards gives a negative difference; both columns are overwritten
  // with its end point further down.
  const int16_t height = int16_t(cur.y() - down.y());
  ElementRow row;
  auto set = [&row](const char16_t* column, const Variant& value) { row.Set(QString::fromUtf16(column), value); };
  set(u"票据模板名称", Variant(templateName));
  set(u"控件名称", Variant(name));
  set(u"M控件类型", Variant(kind));
  set(u"M左边距", I(down.x()));
  set(u"M顶边距", I(down.y()));
  set(u"M宽度", Variant(width));
  set(u"M高度", Variant(height));
  set(u"M字体", Variant(kDefaultFont));
  set(u"M字体颜色", I(0));
  set(u"M边框颜色", L(14001492));
  set(u"M背景颜色", L(16777215));
  set(u"M焦点颜色", L(16777215));
  set(u"M显示边框", I(1));
  set(u"M背景样式", I(0));
  set(u"M预置数据", T(u""));
  set(u"M加锁", I(0));
  set(u"M只读", I(0));
  set(u"M可见", I(1));
  set(u"M启用", I(1));
  set(u"M必填", I(0));
  set(u"p是否打印", T(u"1"));
  set(u"p文本控制", I(0));
  set(u"p字体", Variant(kDefaultFont));
  set(u"p字符间隔", T(u"0"));
  set(u"p文字方向", I(0));
  set(u"p宽度", I(0));
  set(u"p高度", I(0));
  set(u"p顶边距", I(0));
  set(u"p左边距", I(0));
  set(u"关联表名", T(u"<无>"));
  set(u"关联列名", T(u"<无>"));
  set(u"默认分组", I(1));
  set(u"分组", T(u"<无>"));
  set(u"TAB", L(numbers.tab));
  set(u"ZOrder", L(-1));
  set(u"回车转下一控件", I(0));
  set(u"新开票重置", I(1));
  set(u"运行代码", T(u""));
  set(u"排序", L(numbers.order));
  set(u"显示", I(1));
  set(u"列宽", L(100));
  // Replaces common values without moving their columns: a 日期 gets M背景样式 2 where 0 stood. A kind
  // that is not in the table adds nothing and keeps the common columns alone.
  for (const auto& [column, value] : KindDefaults().value(kind)) set(column, value);
  // These values depend on the drag or the name, so they cannot stand in the shared table. They
  // are set after it, or its empty placeholders would wipe out the date's part widths and the
  // grid's column layout.
  if (kind == k直线) {
    set(u"M宽度", I(cur.x()));
    set(u"M高度", I(cur.y()));
  } else if (kind == k按钮) {
    set(u"M预置数据", Variant(name));
  } else if (kind == k日期) {
    set(u"MT5", Variant(DateSplitText(width)));
  } else if (kind == k表格) {
    set(u"Mmemo", Variant(elements::NewGridColStyle(width)));
  }
  return row;
}

}  // namespace template_model
