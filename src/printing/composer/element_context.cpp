/*
 * Reads one printed row for the kind branches. Stored columns come from the row, live values from
 * the control the host finds by the element's name. Both go through VariantText and VariantNumber,
 * and a value that has to be a number but is not one ends in Fail(), which throws ComposeError.
 * Text() and Line() start the display items with the shared values; Text() copies `font`, so the
 * font must be set before it is called.
 */
#include "printing/composer/element_context.h"

#include <vector>

#include "platform/automation/conversions.h"
#include "platform/automation/object.h"
#include "printing/composer/composer_host.h"

namespace printing {

ComposeError::ComposeError(const QString& element_, const QString& value_)
    : std::runtime_error("element cannot be printed"), element(element_), value(value_) {}

QString ComposeError::Message() const {
  return QStringLiteral("元素“%1”的值“%2”无法打印，本票据未打印。").arg(element, value);
}

// Objects, arrays and error values give "" as well, so a caller cannot tell them from Null or from
// an empty text.
QString VariantText(const automation::Variant& value) {
  if (value.isNull() || value.isEmpty() || value.isObject() || value.isArray() || value.isError()) return {};
  return value.toString();
}

// Text is trimmed before it is parsed. Without a value the caller decides: Number() and
// MemberNumber() fail, MemberBool() takes it as false.
std::optional<double> VariantNumber(const automation::Variant& value) {
  if (value.isString()) return automation::ParseNumber(value.rawString().trimmed());
  if (value.isNumeric() || value.isDate()) return value.toDouble();
  return std::nullopt;
}

// Row, variant, page and host are kept by reference, so they must outlive the context.
ElementContext::ElementContext(ComposerHost& host, const template_model::ElementRow& row_,
                               const ComposerVariant& variant_, long pageNum, ComposedPage& page_)
    : row(row_), variant(variant_), page(page_), name(row_.Name()), host_(host), pageNum_(pageNum) {}

void ElementContext::Fail(const QString& value) const { throw ComposeError(name, value); }

double ElementContext::Number(const QString& column) const {
  const auto number = VariantNumber(row.Value(column));
  if (!number) Fail(row.Text(column));
  return *number;
}

// The fallback covers Null and empty only; text that is no number still fails in Number().
double ElementContext::NumberOr(const QString& column, double fallback) const {
  if (row.IsNullOrEmpty(column)) return fallback;
  return Number(column);
}

long ElementContext::Whole(const QString& column) const { return RoundHalfEven(Number(column)); }

PrintRect ElementContext::RowRect() const {
  return {Number(QStringLiteral("p左边距")), Number(QStringLiteral("p顶边距")), Number(QStringLiteral("p宽度")),
          Number(QStringLiteral("p高度"))};
}

PrintRect ElementContext::KindRect() const {
  if (!variant.liveRect) return RowRect();
  return {MemberNumber(QStringLiteral("PrtLeft")), MemberNumber(QStringLiteral("PrtTop")),
          MemberNumber(QStringLiteral("PrtWidth")), MemberNumber(QStringLiteral("PrtHeight"))};
}

// Looked up on first use, then kept as a plain pointer for the other member reads, so the control
// must stay alive as long as the context is used.
automation::Object& ElementContext::Control() const {
  if (!control_) control_ = host_.ElementControl(name);
  if (!control_) Fail(name + QStringLiteral("_Name"));
  return *control_;
}

automation::Variant ElementContext::Member(const QString& member, std::initializer_list<long> args) const {
  std::vector<automation::Variant> values;
  for (const long arg : args) values.push_back(automation::Variant::Long(int32_t(arg)));
  try {
    return Control().Get(member, values);
  } catch (const ComposeError&) {
    // Passed on unchanged: ComposeError is a std::exception too, so the next handler would replace
    // the missing control's name with the member's.
    throw;
  } catch (const std::exception&) {
    Fail(member);
  }
}

QString ElementContext::MemberText(const QString& member, std::initializer_list<long> args) const {
  return VariantText(Member(member, args));
}

double ElementContext::MemberNumber(const QString& member, std::initializer_list<long> args) const {
  const automation::Variant value = Member(member, args);
  const auto number = VariantNumber(value);
  if (!number) Fail(VariantText(value));
  return *number;
}

// Text is true only as "True" in any case, so the text "1" is false while the number 1 or -1 is
// true. A value that is no number gives false instead of stopping the bill.
bool ElementContext::MemberBool(const QString& member) const {
  const automation::Variant value = Member(member);
  if (value.isString()) return value.rawString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
  const auto number = VariantNumber(value);
  return number && *number != 0;
}

QString ElementContext::CtlName() const { return variant.namesItems ? name : QString(); }

// The colour comes from the row even when the box is the live control's, so a bad P字体颜色 stops the
// bill at the first text item.
DrawTextItem ElementContext::Text(const QString& text, const PrintRect& box) const {
  DrawTextItem item;
  item.Text = text;
  item.X = Single(box.left);
  item.Y = Single(box.top);
  item.Width = Single(box.width);
  item.Height = Single(box.height);
  item.FontName = font.Name;
  item.FontSize = font.WholeSize();
  item.FontBold = font.Bold;
  item.FontItalic = font.Italic;
  item.FontUnderline = font.Underline;
  item.FontStrikethru = font.Strikethrough;
  item.FontHeight = Single(font.Height);
  item.FontWidth = Single(font.Width);
  item.ForeColor = Whole(QStringLiteral("P字体颜色"));
  item.CtlName = CtlName();
  item.PageNum = pageNum_;
  return item;
}

DrawLineItem ElementContext::Line() const {
  DrawLineItem item;
  item.CtlName = CtlName();
  item.PageNum = pageNum_;
  return item;
}

}  // namespace printing
