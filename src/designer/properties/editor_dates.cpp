// Edits of the date element: display format, date type, label characters, gaps and buttons.
// The label width, the label characters and the gaps between the fields are kept consistent.

#include "designer/properties/property_editor.h"

#include <QRegularExpression>

#include "designer/properties/row_rules.h"
#include "platform/automation/conversions.h"
#include "platform/automation/object.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;

namespace {

const QString kDateLabels = QStringLiteral("日期字符");
const QString kTimeLabels = QStringLiteral("时间字符");

// Whole texts are compared, so anything else, an empty text included, counts as label characters
// when DateLabels decides whether the format has switched.
bool IsSeparatorFormat(const QString& labels) {
  return labels == QStringLiteral("连字符(－)") || labels == QStringLiteral("斜杠(/)") || labels == QStringLiteral("冒号(：)");
}

// The gap after the last field grows (or shrinks) by the label width when labels become
// separators (or back); gaps that are not all numbers are left alone.
QString MoveLabelIntoGap(const QString& gaps, int field, int by) {
  QStringList parts = gaps.split(QLatin1Char(','));
  // Fields count from 1; a field without a gap of its own leaves the text as it was.
  if (field < 1 || field > parts.size()) return gaps;
  for (const QString& part : parts)
    if (!automation::IsNumeric(Variant(part))) return gaps;
  QString& gap = parts[field - 1];
  // With "60,60,60", field 3 and a label width of 20, the result is "60,60,80"; by -20 it goes
  // back to "60,60,60". A gap smaller than the label stops at 0.
  gap = QString::number(std::max<qint64>(0, qint64(NumberOf(Variant(gap))) + by));
  return parts.join(QLatin1Char(','));
}

}  // namespace

// Counts the fields of a date type by dropping the full-width underscores and counting what is
// left: six characters, three of them underscores, give 3.
int LabelCount(const QString& dateType) { return int(QString(dateType).remove(QChar(0xFF3F)).size()); }

// Puts the dependent settings back to their defaults, then opens the items that the chosen format
// uses. Formats 4 and 5 have their own sets; every other value takes the last branch.
PropertyEditor::End PropertyEditor::DateFormat(PropertyItem* item) {
  const int v = item->Value().toInt();
  const Variant value = AsIs(item);
  Let(QStringLiteral("DateStyle"), value);
  Store(QStringLiteral("MT1"), value);
  // Everything is locked first, so each branch below names only the items it opens and nothing
  // stays open from the former format.
  for (SheetPlace place : {place::k日期类型, place::k自定义日期, place::k标签格式, place::k日期间隔, place::k日期显示标签,
                           place::k日期标签宽度, place::k实时更新时间, place::k日期按钮})
    At(place)->SetReadOnly(true);
  // This helper and the next write the item, the control and the row together, so the three agree.
  auto labels = [this](const QString& text) {
    At(place::k标签格式)->SetValue(text);
    Let(QStringLiteral("LabelStyle"), text);
    Store(QStringLiteral("MT4"), text);
  };
  auto labelWidth = [this](int width) {
    At(place::k日期标签宽度)->SetValue(width);
    Let(QStringLiteral("LabelWidth"), Variant(int32_t(width)));
    Store(QStringLiteral("MT7"), Variant(int32_t(width)));
  };
  // Defaults for all formats; format 4 then replaces the labels and format 5 the width.
  labels(kDateLabels);
  labelWidth(20);
  // Both button flags are cleared along with the row and the item, so no button chosen under the
  // former format stays on.
  Let(QStringLiteral("DropDownButton"), Variant(false));
  Let(QStringLiteral("UpDownButton"), Variant(false));
  Store(QStringLiteral("MT10"), QStringLiteral("<无>"));
  At(place::k日期按钮)->SetValue(QStringLiteral("<无>"));
  At(place::k打印字符间隔)->SetReadOnly(false);
  if (v == 4) {
    for (SheetPlace place : {place::k标签格式, place::k日期间隔, place::k日期显示标签, place::k日期标签宽度, place::k实时更新时间})
      At(place)->SetReadOnly(false);
    labels(kTimeLabels);
  } else if (v == 5) {
    for (SheetPlace place : {place::k日期标签宽度, place::k自定义日期, place::k实时更新时间, place::k日期按钮})
      At(place)->SetReadOnly(false);
    labelWidth(0);
    // Format 5 is the one case that locks the print character spacing, which was opened above for
    // the rest.
    At(place::k打印字符间隔)->SetReadOnly(true);
  } else {
    for (SheetPlace place : {place::k日期类型, place::k标签格式, place::k日期间隔, place::k日期显示标签, place::k日期标签宽度})
      At(place)->SetReadOnly(false);
  }
  return End::Final;
}

// The row keeps the type's text. A type of another number of fields shares the width out
// again in equal gaps, never below 0.
PropertyEditor::End PropertyEditor::DateType(PropertyItem* item) {
  const int v = item->Value().toInt();
  // The item's value is an index into its choices; outside their range the item's own text is
  // taken.
  const QString type = v >= 0 && v < item->Choices().size() ? item->Choices()[v].text : item->Value().toString();
  Let(QStringLiteral("DateType"), type);
  // The row still holds the former type, while the control already has the new one. That is why
  // MT2 is stored last.
  const QString old = TextOf(Column(QStringLiteral("MT2")));
  const QString now = TextOf(Control()->Get(QStringLiteral("DateType")));
  if (old.size() != now.size()) {
    const int width = int(NumberOf(Control()->Get(QStringLiteral("Width"))));
    const int label = int(NumberOf(Control()->Get(QStringLiteral("LabelWidth"))));
    // Each field takes two characters of the type, so lengths 6, 4 and 2 mean 3, 2 and 1 fields.
    // For another length the gaps stay as they are.
    const int fields = now.size() == 6 ? 3 : now.size() == 4 ? 2 : now.size() == 2 ? 1 : 0;
    if (fields > 0) {
      // A width of 200 with three labels of 20 gives (200 - 60 - 2) / 3 = 46, so the gaps become
      // "46,46,46".
      const int gap = std::max(0, (width - fields * label - 2) / fields);
      QStringList gaps;
      for (int i = 0; i < fields; ++i) gaps << QString::number(gap);
      Let(QStringLiteral("CtlSplit"), gaps.join(QLatin1Char(',')));
      // Read back from the control, so the row and the item show the gaps it holds.
      const Variant split = Control()->Get(QStringLiteral("CtlSplit"));
      Store(QStringLiteral("MT5"), split);
      At(place::k日期间隔)->SetValue(TextOf(split));
    }
  }
  Store(QStringLiteral("MT2"), type);
  return End::Final;
}

// Compares the new label format with the one in the row. Only a switch between separators and
// label characters changes the last gap; a change within either group sends the item's gaps on
// unchanged.
PropertyEditor::End PropertyEditor::DateLabels(PropertyItem* item) {
  const QString labels = item->Value().toString();
  Let(QStringLiteral("LabelStyle"), labels);
  const QString old = TextOf(Column(QStringLiteral("MT4")));
  const bool toSeparators = IsSeparatorFormat(labels) && !IsSeparatorFormat(old);
  const bool toLabels = !IsSeparatorFormat(labels) && IsSeparatorFormat(old);
  PropertyItem* gaps = At(place::k日期间隔);
  if (toSeparators || toLabels) {
    const int label = int(NumberOf(Control()->Get(QStringLiteral("LabelWidth"))));
    // The number of fields is also the position of the last gap, the one MoveLabelIntoGap adjusts.
    const int field = LabelCount(TextOf(Control()->Get(QStringLiteral("DateType"))));
    gaps->SetValue(MoveLabelIntoGap(TextOf(Control()->Get(QStringLiteral("CtlSplit"))), field,
                                    toSeparators ? label : -label));
  }
  Let(QStringLiteral("CtlSplit"), gaps->Value().toString());
  Store(QStringLiteral("MT5"), Control()->Get(QStringLiteral("CtlSplit")));
  // Stored after the comparison above, which needs the former format from this column.
  Store(QStringLiteral("MT4"), labels);
  return End::Final;
}

// The gaps are widths in pixels, one whole number of 0 or more per field, separated by commas;
// other text is refused before it reaches the control or the row, which could not draw it.
PropertyEditor::End PropertyEditor::DateGaps(PropertyItem* item) {
  const QString gaps = item->Value().toString();
  static const QRegularExpression form(QStringLiteral("^\\d+(,\\d+)*$"));
  // At least one digit is needed on both sides of each comma, so empty text, "60," and "60, 60"
  // are refused.
  if (!form.match(gaps).hasMatch()) {
    Refuse(QStringLiteral("“日期间隔”是各标签的间隔(以像素为单位)，须为用逗号分隔的整数，例如 60,60,60。"), place::k日期间隔,
           QStringLiteral("MT5"));
    return End::Early;
  }
  Let(QStringLiteral("CtlSplit"), gaps);
  Store(QStringLiteral("MT5"), gaps);
  return End::Final;
}

// Both flags are written on each change, so choosing one button turns the other off, and a text
// that is neither turns off both.
PropertyEditor::End PropertyEditor::DateButton(PropertyItem* item) {
  const QString button = item->Value().toString();
  Store(QStringLiteral("MT10"), button);
  Let(QStringLiteral("DropDownButton"), Variant(button == QStringLiteral("下拉")));
  Let(QStringLiteral("UpDownButton"), Variant(button == QStringLiteral("上下")));
  return End::Final;
}

PropertyEditor::End PropertyEditor::SystemTime(PropertyItem* item) {
  const Variant state = CheckState(item);
  Store(QStringLiteral("MT8"), state);
  // A ticked box locks the preset date item, and clearing the box opens it again.
  At(place::k日期预置数据)->SetReadOnly(state.toDouble() == 1);
  return End::Final;
}

}  // namespace designer::properties
