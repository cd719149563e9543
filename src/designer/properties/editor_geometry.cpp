// Edits of the screen geometry (位置) and of the print items (打印).

#include "designer/canvas/split_text.h"
#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "elements/font_text.h"
#include "platform/automation/conversions.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using Side = DesignerServices::Side;

namespace {

struct GeometryEdit {
  const char16_t* member;
  const char16_t* column;
  int limitedItem;           // the item of 位置 whose upper limit follows
  bool againstWidth;         // that limit is the background's width (else its height) less the value
  Side side;
};

GeometryEdit GeometryOf(const QString& caption) {
  if (caption == QStringLiteral("顶边距")) return {u"Top", u"M顶边距", 4, false, Side::Top};
  if (caption == QStringLiteral("左边距")) return {u"Left", u"M左边距", 3, true, Side::Left};
  if (caption == QStringLiteral("高度")) return {u"Height", u"M高度", 2, false, Side::Height};
  return {u"Width", u"M宽度", 1, true, Side::Width};
}

}  // namespace

// The control moves at once; the other items' upper limits keep it on the background.
PropertyEditor::End PropertyEditor::Geometry(PropertyItem* item) {
  const GeometryEdit edit = GeometryOf(BareCaption(item->Caption()));
  const int value = item->Value().toInt();
  // A size below a pixel would leave nothing to click on the canvas (and a negative one nothing
  // to print). The sheet's item refuses it first; this holds for a value that reaches it otherwise.
  if ((edit.side == Side::Width || edit.side == Side::Height) && value < 1) {
    Warn(QStringLiteral("“%1”不能小于 1。").arg(BareCaption(item->Caption())));
    item->SetValue(ToShown(Column(QString::fromUtf16(edit.column))));
    return End::Early;
  }
  Let(QString::fromUtf16(edit.member), Variant(int32_t(value)));
  if (edit.side == Side::Width && Kind() == template_model::k日期) {
    const QString gaps = DateGapsAfterWidth(value);
    if (!gaps.isEmpty()) {
      At(place::k日期间隔)->SetValue(gaps);
      Let(QStringLiteral("CtlSplit"), gaps);
      Store(QStringLiteral("MT5"), gaps);  // the row keeps what the control shows
    }
  }
  Store(QString::fromUtf16(edit.column), Variant(int32_t(value)));
  const QSizeF background = designer_.BackgroundTwips();
  const int room = TwipsToPixels(edit.againstWidth ? background.width() : background.height());
  if (PropertyItem* position = sheet_.CategoryNamed(QStringLiteral("位置")))
    if (PropertyItem* limited = position->Item(edit.limitedItem)) limited->SetUpperLimit(room - value);
  const QString control = TextOf(Column(QStringLiteral("控件名称"))) + QStringLiteral("_Name");
  if (designer_.SetEntryGeometry(control, edit.side, value)) {
    designer_.DrawSelHandles();
    if (automation::Object* live = Control()) live->Call(QStringLiteral("Refresh"));
  }
  return End::Final;
}

// The last date field takes up the change of width; the old width is the row's, read before
// it is overwritten. When it is the last gap, as at the right handle: narrower than that gap the
// parts share what is left, each staying on the element. Otherwise the gaps never go below 0.
QString PropertyEditor::DateGapsAfterWidth(int newWidth) {
  automation::Object* control = Control();
  if (!control) return {};
  const QString type = TextOf(control->Get(QStringLiteral("DateType")));
  const int labels = LabelCount(type);
  const QString split = TextOf(control->Get(QStringLiteral("CtlSplit")));
  QStringList gaps = split.split(QLatin1Char(','));
  const int oldWidth = int(NumberOf(Column(QStringLiteral("M宽度"))));
  if (labels >= 1 && labels == gaps.size()) return ResizedDateSplit(split, true, newWidth - oldWidth);
  if (labels >= 1 && labels <= gaps.size()) {
    const double gap = NumberOf(Variant(gaps[labels - 1])) + newWidth - oldWidth;
    gaps[labels - 1] = automation::CStr(Variant(std::max(0.0, gap))).toString();
  }
  return gaps.join(QLatin1Char(','));
}

PropertyEditor::End PropertyEditor::PrintFont(PropertyItem* item) {
  const PropertyItem* font = BareCaption(item->Caption()) == QStringLiteral("打印字体") ? item : item->Parent();
  Store(QStringLiteral("p字体"), ComposePrintFont(font));
  return End::Final;
}

// The print font written whole: the font item's font, then Height, Width, RowSpace and
// ColSpace from its children 7, 6, 8 and 9.
QString PropertyEditor::ComposePrintFont(const PropertyItem* font) const {
  elements::FontText text = elements::FromQFont(font->Value().value<QFont>());
  text.HasPrintValues = true;
  auto child = [font](int number) {
    const PropertyItem* c = font->Item(number);
    return c ? NumberOf(RowValue(c->Value())) : 0.0;
  };
  text.Height = child(7);
  text.Width = child(6);
  text.RowSpace = child(8);
  text.ColSpace = child(9);
  return elements::MakeFontString(text);
}

}  // namespace designer::properties
