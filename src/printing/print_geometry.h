#pragma once
// The sizes and shifts printing reads from stored rows (a template's 页宽, 页高, 右移, 下移, a
// scheme's 左边距 and 顶边距, a report's margins) and from typed boxes, in millimetres. They are
// input: text, NaN, an infinity or an absurd magnitude is refused where it is read, so no job,
// preview or page is sized or placed by it.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace automation {
class Variant;
}
namespace data {
class Recordset;
}

namespace printing {

// The largest page side (ten metres, as a template may declare) and the largest shift of a print
// either way (one metre).
inline constexpr double kMaxPageMm = 10000;
inline constexpr double kMaxShiftMm = 1000;

// A stored number within lowest … highest: Null or empty is 0; a number, or a text that reads as
// one; nullopt for anything else (text, NaN, infinities, out of range).
std::optional<double> GeometryNumber(const automation::Variant& value, double lowest, double highest);
// A stored page side (0 … kMaxPageMm) and a stored shift (±kMaxShiftMm).
std::optional<double> PageSide(const automation::Variant& value);
std::optional<double> Shift(const automation::Variant& value);

// "列“页宽”的值“NaN”": how a refused value is named in a message (the value cut to 40 characters).
QString ColumnValueText(const QString& column, const automation::Variant& value);

// Reads `column` of the row's current record through `reader`; a refused value is named in
// `faults` (ColumnValueText) and reads as 0.
double ReadGeometry(data::Recordset& row, const QString& column,
                    std::optional<double> (*reader)(const automation::Variant&), QStringList& faults);

// A template's page as every print reads it from its 票据模板表 row: 页宽 and 页高 as page sides,
// 右移 and 下移 as shifts, each refused column read as 0.
struct TemplatePage {
  double width = 0, height = 0, right = 0, down = 0;
  // "模板“收据”的列“页宽”的值“NaN”不是有效的尺寸"; empty when every column holds a sound number.
  QString fault;
};
TemplatePage ReadTemplatePage(data::Recordset& row, const QString& templateName);

// The one message that stops a bill or a run over a geometry fault.
QString GeometryRefusal(const QString& fault);

// Whether a page of that size (mm) can be printed or shown: both sides above 0 and at most
// kMaxPageMm, NaN refused.
bool PrintablePage(QSizeF mm);

}  // namespace printing
