// Edits of the look of an element: font, alignment, spacing, text direction, line style and
// a drop-down's structure.

#include "designer/properties/property_editor.h"
#include "designer/properties/print_font_rule.h"
#include "designer/properties/row_rules.h"
#include "designer/properties/shared_items.h"
#include "elements/font_object.h"
#include "elements/font_text.h"
#include "platform/automation/object.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using namespace template_model;

// The print font follows where it was alike the screen font: the canvas draws text at print
// scale, so the font the designer sees is the one the paper takes.
PropertyEditor::End PropertyEditor::ScreenFont(PropertyItem* item) {
  const QFont font = item->Value().value<QFont>();
  if (automation::Object* control = Control()) {
    Variant args[] = {Variant(elements::StdFont::Create(font))};
    control->Invoke(QStringLiteral("Font"), automation::InvokeKind::PropertySet, args);
  }
  const QString screen = elements::MakeFontString(elements::FromQFont(font));
  const QString print = TextOf(Column(QStringLiteral("p字体")));
  const QString followed = PrintFontAfterScreenFont(TextOf(Column(QStringLiteral("M字体"))), screen, print);
  Store(QStringLiteral("M字体"), screen);
  if (followed != print) {
    Store(QStringLiteral("p字体"), followed);
    ShowPrintFont(followed);
  }
  return End::Final;
}

// The sheet's 打印字体 item and its marks show the print font the row now holds.
void PropertyEditor::ShowPrintFont(const QString& fontText) {
  PropertyItem* category = sheet_.CategoryNamed(QStringLiteral("打印"));
  PropertyItem* printFont = nullptr;
  for (int i = 1; category && i <= category->Count(); ++i)
    if (BareCaption(category->Item(i)->Caption()) == QStringLiteral("打印字体")) printFont = category->Item(i);
  if (!printFont) return;
  const elements::FontText font = elements::ParseFontString(fontText);
  printFont->SetValue(elements::ToQFont(font));
  const bool marks[] = {font.Bold, font.Italic, font.Underline, font.Strikethrough};
  for (int i = 1; i <= 4; ++i)
    if (PropertyItem* mark = printFont->Item(i)) mark->SetValue(marks[i - 1] ? QStringLiteral("√") : QStringLiteral("×"));
  if (PropertyItem* name = printFont->Item(5)) name->SetValue(font.Name);
}

// Only a label's alignments are members of its control; a text box and a drop-down take theirs
// from the row when their control is next built.
PropertyEditor::End PropertyEditor::Alignment(PropertyItem* item) {
  const bool vertical = BareCaption(item->Caption()) == QStringLiteral("垂直对齐");
  const Variant value = AsIs(item);
  const QString kind = Kind();
  if (kind == k标签) {
    Let(vertical ? QStringLiteral("AlignVertical") : QStringLiteral("AlignHorizontal"), value);
    Store(vertical ? QStringLiteral("MT4") : QStringLiteral("MT5"), value);
  } else if (kind == k编辑框) {
    Store(vertical ? QStringLiteral("MT4") : QStringLiteral("MT5"), value);
  } else if (kind == k下拉框) {
    Store(vertical ? QStringLiteral("MT5") : QStringLiteral("MT6"), value);
  }
  return End::Final;
}

// The label's own spacing items, or the print font's children of the same captions.
PropertyEditor::End PropertyEditor::Spacing(PropertyItem* item) {
  const PropertyItem* parent = item->Parent();
  if (!parent || parent->Caption() != QStringLiteral("显示")) return PrintFont(item);
  const Variant value = AsIs(item);
  if (BareCaption(item->Caption()) == QStringLiteral("字符间距")) {
    Let(QStringLiteral("ChrSpace"), value);
    Store(QStringLiteral("MT15"), value);
    return End::Final;
  }
  Let(QStringLiteral("LineSpace"), value);
  Store(QStringLiteral("MT16"), value);
  const bool spaced = IsGreater(value, 0);
  for (SheetPlace alignment : {place::k标签垂直对齐, place::k标签水平对齐}) {
    PropertyItem* aligned = At(alignment);
    aligned->SetReadOnly(spaced);
    if (spaced) aligned->SetValue(0);
  }
  return End::Final;
}

PropertyEditor::End PropertyEditor::TextAngle(PropertyItem* item) {
  const Variant angle = AsIs(item);
  Let(QStringLiteral("TextAngle"), angle);
  Store(QStringLiteral("MT12"), angle);
  PropertyItem* textControl = At({place::k显示, 6});
  textControl->ClearChoices();
  for (const Choice& choice : TextControlChoices())
    if (choice.second != 4) textControl->AddChoice(choice.first, choice.second);
  textControl->SetValue(0);
  Store(QStringLiteral("MT7"), Variant(int32_t(0)));
  textControl->SetReadOnly(IsOther(angle, 0));
  return End::Final;
}

// Only a solid line has a thickness of its own; the others are drawn 1 pixel wide.
PropertyEditor::End PropertyEditor::LineStyle(PropertyItem* item) {
  const Variant style = AsIs(item);
  Let(QStringLiteral("BorderStyle"), style);
  Store(QStringLiteral("MT1"), style);
  PropertyItem* thickness = At(place::k粗细);
  if (IsEqual(style, 1)) {
    thickness->SetReadOnly(false);
  } else {
    thickness->SetReadOnly(true);
    thickness->SetValue(1);
    Let(QStringLiteral("BorderWidth"), Variant(int32_t(1)));
    Store(QStringLiteral("MT2"), Variant(int32_t(1)));
  }
  return End::Final;
}

PropertyEditor::End PropertyEditor::DisplayStructure(PropertyItem* item) {
  const Variant structure = AsIs(item);
  Store(QStringLiteral("MT9"), structure);
  Store(QStringLiteral("MT10"), QStringLiteral("<无>"));
  const bool list = IsEqual(structure, 0);
  At(place::k下拉按钮图像)->SetReadOnly(!(list && IsEqual(Column(QStringLiteral("MT1")), 0)));
  PropertyItem* root = At(place::k根目录);
  root->SetReadOnly(list);
  ResetLinkList(root);
  return End::Final;
}

}  // namespace designer::properties
