// Edits of the digit-cell elements (金额明细, 间隔框), the field labels of the date element, the
// prefix of the text elements and the check box.

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "platform/automation/conversions.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;

// 最高位 counts from 0 (十亿) down to 10 (角), 最低位 from 1 (亿) to 11 (分): a highest digit
// below the lowest one would leave the control without cells, so it is refused and the item
// shows the stored position again.
PropertyEditor::End PropertyEditor::DigitRange(PropertyItem* item) {
  const bool highest = BareCaption(item->Caption()) == QStringLiteral("最高位");
  const QString column = highest ? QStringLiteral("MT3") : QStringLiteral("MT4");
  const Variant value = AsIs(item);
  const Variant other = Column(highest ? QStringLiteral("MT4") : QStringLiteral("MT3"));
  if (automation::IsNumeric(value) && automation::IsNumeric(other)) {
    const double high = highest ? NumberOf(value) : NumberOf(other);
    const double low = highest ? NumberOf(other) : NumberOf(value);
    if (high > low) {
      Warn(QStringLiteral("最高位不能低于最低位！"));
      item->SetValue(ToShown(Column(column)));
      return End::Early;
    }
  }
  Let(highest ? QStringLiteral("max") : QStringLiteral("min"), value);
  Store(column, value);
  return End::Final;
}

// The prefix of a label's capital amount shows "<无>" as no prefix; the row keeps the choice.
PropertyEditor::End PropertyEditor::Prefix(PropertyItem* item) {
  const QString kind = Kind();
  const Variant value = AsIs(item);
  if (kind == template_model::k标签) {
    Let(QStringLiteral("ProFix"), TextOf(value).remove(QStringLiteral("<无>")));
    Store(QStringLiteral("MT3"), value);
  } else if (kind == template_model::k编辑框) {
    Store(QStringLiteral("MT3"), value);
  } else if (kind == template_model::k间隔框) {
    Store(QStringLiteral("MT5"), value);
  }
  return End::Final;
}

PropertyEditor::End PropertyEditor::LabelWidth(PropertyItem* item) {
  const QString kind = Kind();
  const Variant value = AsIs(item);
  if (kind == template_model::k日期) {
    const double grown = NumberOf(value) - NumberOf(Control() ? Control()->Get(QStringLiteral("LabelWidth")) : Variant());
    Let(QStringLiteral("LabelWidth"), value);
    Store(QStringLiteral("MT7"), value);
    if (Control()) {
      const QString gaps = GapsShrunkBy(TextOf(Control()->Get(QStringLiteral("CtlSplit"))), grown);
      if (!gaps.isEmpty()) {
        Let(QStringLiteral("CtlSplit"), gaps);
        Store(QStringLiteral("MT5"), gaps);
      }
    }
  } else if (kind == template_model::k间隔框) {
    Let(QStringLiteral("LabelWidth"), value);
    Store(QStringLiteral("MT7"), value);
  }
  return End::Final;
}

// Every gap shrinks by as much as the labels grow, never below 0. Gaps that are not all
// numbers are left alone (""), since there is nothing sound to shrink.
QString PropertyEditor::GapsShrunkBy(const QString& gaps, double by) {
  QStringList parts = gaps.split(QLatin1Char(','));
  for (QString& part : parts) {
    if (!automation::IsNumeric(Variant(part))) return {};
    part = automation::CStr(Variant(std::max(0.0, NumberOf(Variant(part)) - by))).toString();
  }
  return parts.join(QLatin1Char(','));
}

PropertyEditor::End PropertyEditor::ShowLabel(PropertyItem* item) {
  const QString kind = Kind();
  const Variant state = CheckState(item);
  if (kind == template_model::k日期) {
    Let(QStringLiteral("ShowLabel"), state);
    Store(QStringLiteral("MT6"), state);
  } else if (kind == template_model::k间隔框) {
    Let(QStringLiteral("ShowLabel"), state);
    Store(QStringLiteral("MT8"), state);
  }
  return End::Final;
}

}  // namespace designer::properties
