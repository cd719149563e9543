// Elements that print in another font than they show: named once as the designer opens their
// template (是 prints them in their 字体, 否 keeps them so, remembered for the template), and the
// print fonts kept apart remembered with every save (see designer/properties/kept_print_fonts.h).

#include <QComboBox>

#include "designer/properties/kept_print_fonts.h"
#include "designer/properties/print_font_rule.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"

namespace designer {

std::vector<template_model::ElementRow> Frm票据打印_票据设计::CurrentRows() {
  std::vector<template_model::ElementRow> rows;
  if (rsctl->RecordCount() == 0) return rows;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext())
    if (!(rsctl->Status() & data::adRecDeleted)) rows.push_back(template_model::ElementRow::FromRecordset(*rsctl));
  return rows;
}

// Each keeps its print values (height, width, spacing); the face, size and style become its 字体's.
void Frm票据打印_票据设计::PrintInScreenFonts(const QStringList& names) {
  const QHash<QString, automation::Variant> rows = RowsByName();
  for (const QString& name : names) {
    rsctl->SetBookmark(rows.value(name));
    const QString print = (*rsctl)(QStringLiteral("p字体")).Value().toString();
    (*rsctl)(QStringLiteral("p字体")) =
        automation::Variant(properties::PrintFontOfFace((*rsctl)(QStringLiteral("M字体")).Value().toString(), print));
  }
  Modified = true;
  if (ComboBox1->currentText() != QStringLiteral("<无>") && TaskPanel1->isHidden()) ShowProperties();
}

void Frm票据打印_票据设计::NameFontsApart() {
  const std::vector<properties::FontsApart> apart = properties::ElementsWithFontsApart(CurrentRows());
  const std::vector<properties::FontsApart> named = properties::NotKept(*connection_, templateName_, apart);
  if (named.empty()) return;
  if (ui::MsgBox(properties::FontsApartQuestion(named), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) {
    properties::KeepFontsApart(*connection_, templateName_, apart);  // the template as it stands
    return;
  }
  QStringList names;
  for (const properties::FontsApart& element : named) names << element.name;
  PrintInScreenFonts(names);
}

void Frm票据打印_票据设计::KeepSavedFontsApart() {
  properties::KeepFontsApart(*connection_, templateName_, properties::ElementsWithFontsApart(CurrentRows()));
}

}  // namespace designer
