#pragma once
// One printed row while it is composed: its stored row, its live control, its print font and
// the variant's rules, with the readers every kind uses. Values are read in double and turned
// into single only when an item is made (Single()).

#include <QString>
#include <initializer_list>
#include <stdexcept>

#include "platform/automation/variant.h"
#include "printing/composer/composed_page.h"
#include "printing/composer/composer_variants.h"
#include "printing/composer/print_font.h"
#include "template/model/element_row.h"

namespace automation {
class Object;
}

namespace printing {

class ComposerHost;

// A row that cannot be drawn: names the element and the value at fault.
class ComposeError : public std::runtime_error {
 public:
  ComposeError(const QString& element, const QString& value);
  QString element, value;
  // The message shown to the user.
  QString Message() const;
};

// The value as the preview gets a Single.
inline double Single(double value) { return double(float(value)); }

struct PrintRect {
  double left = 0, top = 0, width = 0, height = 0;
};

class ElementContext {
 public:
  ElementContext(ComposerHost& host, const template_model::ElementRow& row, const ComposerVariant& variant,
                 long pageNum, ComposedPage& page);

  const template_model::ElementRow& row;
  const ComposerVariant& variant;
  ComposedPage& page;
  ElementPrintFont font;
  QString name;

  // A number column of the row; Null, empty or text that is no number stops the bill.
  double Number(const QString& column) const;
  // Number(), or `fallback` for Null or empty.
  double NumberOr(const QString& column, double fallback) const;
  long Whole(const QString& column) const;  // rounded halves to even
  // The row's print rectangle (p左边距, p顶边距, p宽度, p高度).
  PrintRect RowRect() const;
  // The print rectangle of text, box and picture kinds: the row's or the live control's.
  PrintRect KindRect() const;

  // Members of the live control; a missing control or member stops the bill.
  automation::Object& Control() const;
  automation::Variant Member(const QString& member, std::initializer_list<long> args = {}) const;
  QString MemberText(const QString& member, std::initializer_list<long> args = {}) const;  // Null gives ""
  double MemberNumber(const QString& member, std::initializer_list<long> args = {}) const;
  bool MemberBool(const QString& member) const;

  // A text item with the common values (font, colour, CtlName, PageNum).
  DrawTextItem Text(const QString& text, const PrintRect& box) const;
  // A line item with CtlName and PageNum.
  DrawLineItem Line() const;
  QString CtlName() const;
  long PageNum() const { return pageNum_; }
  [[noreturn]] void Fail(const QString& value) const;

 private:
  ComposerHost& host_;
  long pageNum_;
  mutable automation::Object* control_ = nullptr;
};

// Null gives ""; other values their text.
QString VariantText(const automation::Variant& value);
// A number or a text that reads as one.
std::optional<double> VariantNumber(const automation::Variant& value);

}  // namespace printing
