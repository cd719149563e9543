// Keeping the paper in step with the canvas: smart positioning of elements by name, where each
// element's print place was set, and the question a save asks about the printed elements that
// were moved since.

#include <QComboBox>
#include <cmath>
#include <functional>

#include "designer/properties/print_font_rule.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/smart_position.h"
#include "template/model/template_error.h"
#include "template/model/template_row.h"

namespace designer {

namespace {

// The current row's screen place, as it stands or as it was read.
ScreenPlace PlaceOf(data::Recordset& rows, bool read) {
  auto value = [&](const char16_t* column) {
    const data::Field field = rows(QString::fromUtf16(column));
    const automation::Variant v = read ? field.OriginalValue() : field.Value();
    return v.isNull() || v.isEmpty() ? 0 : int(std::lround(v.toDouble()));
  };
  return {value(u"M左边距"), value(u"M顶边距"), value(u"M宽度"), value(u"M高度")};
}

// Where the current row stood when it was read; nullopt for a row added since.
std::optional<ScreenPlace> ReadPlace(data::Recordset& rows) {
  if (rows(QStringLiteral("控件名称")).OriginalValue().isNull()) return std::nullopt;
  return PlaceOf(rows, true);
}

// The names of the printed rows (a push button prints nothing) that `named` takes, the current
// row being the one asked about; deleted rows are passed over.
QStringList PrintedRowsWhere(data::Recordset& rows, const std::function<bool(const template_model::ElementRow&)>& named) {
  QStringList names;
  if (rows.RecordCount() == 0) return names;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    if (rows.Status() & data::adRecDeleted) continue;
    const template_model::ElementRow row = template_model::ElementRow::FromRecordset(rows);
    if (row.Kind() != template_model::k按钮 && template_model::IsPrinted(row) && named(row)) names << row.Name();
  }
  return names;
}

// A text column as it stands or as it was read; Null and Empty give "".
QString TextOf(data::Recordset& rows, const QString& column, bool read) {
  const data::Field field = rows(column);
  const automation::Variant v = read ? field.OriginalValue() : field.Value();
  return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// "n 个控件" + what, the elements named below it: true on 是.
bool Asked(const QString& what, const QStringList& names) {
  const QString question = QStringLiteral("%1 个控件%2\n%3").arg(names.size()).arg(what, names.join(QStringLiteral("、")));
  return ui::MsgBox(question, ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
}

}  // namespace

// The print geometry of every element (all) or of the selected unlocked ones.
bool Frm票据打印_票据设计::SmartPositionEntries(bool all) {
  QStringList names;
  for (const CtlEntry& e : CtlList)
    if (all || (e.Selected() && !e.Locked)) names << e.ElementName();
  return SmartPositionElements(names, template_model::Derived::Everything);
}

// Each row found by name in one walk of rsctl. A row that cannot be positioned is named and the
// loop stops there; the rows positioned before it keep their new print places.
bool Frm票据打印_票据设计::SmartPositionElements(const QStringList& names, template_model::Derived derived) {
  using template_model::ElementRow;
  const template_model::TemplateRow page = template_model::TemplateRow::Read(*connection_, templateName_);
  const QHash<QString, automation::Variant> rows = RowsByName();
  for (const QString& name : names) {
    if (!rows.contains(name)) continue;
    rsctl->SetBookmark(rows.value(name));
    ElementRow row = ElementRow::FromRecordset(*rsctl);
    try {
      template_model::SmartPosition(row, page, derived);
    } catch (const template_model::TemplateError& error) {
      ui::MsgBox(QStringLiteral("控件\"%1\"不能智能定位：%2").arg(name, error.message()), ui::vbExclamation);
      return false;
    }
    for (const QString& column : template_model::SmartPositionColumns(derived))
      if (row.Has(column)) (*rsctl)(column) = row.Value(column);
    PrintPlaceSetHere();
  }
  Modified = true;
  return true;
}

void Frm票据打印_票据设计::PrintPlaceSetHere() {
  printPlaces_.Set(rsctl->Bookmark().toLong(), PlaceOf(*rsctl, false), pageScale_);
}

std::optional<PrintPlaceSet> Frm票据打印_票据设计::PrintPlaceSetAtHere() {
  return printPlaces_.SetAt(rsctl->Bookmark().toLong(), ReadPlace(*rsctl));
}

void Frm票据打印_票据设计::RespaceCellsHere() {
  template_model::ElementRow row = template_model::ElementRow::FromRecordset(*rsctl);
  if (!template_model::RespaceCells(row)) return;
  const automation::Variant spacing = row.Value(QStringLiteral("P字符间隔"));
  (*rsctl)(QStringLiteral("P字符间隔")) = spacing;
  ShowPrintSpacingInSheet(row.Name(), spacing);
}

// Elements that print nothing (a push button, p是否打印 not 1) print nowhere else either. After
// 模板属性 changed the canvas's scale, every printed element stands elsewhere on the page.
QStringList Frm票据打印_票据设计::ElementsMovedSincePositioned() {
  return PrintedRowsWhere(*rsctl, [this](const template_model::ElementRow&) {
    return printPlaces_.Moved(rsctl->Bookmark().toLong(), ReadPlace(*rsctl), PlaceOf(*rsctl, false), pageScale_);
  });
}

// 是 positions the elements named, under the right of 智能定位 as the command itself: refused, the
// save stops with nothing written; 否 keeps their print places, which the save then stores as set.
// The question is about places: a print font and colour set apart from the screen's stay.
bool Frm票据打印_票据设计::OfferSmartPosition() {
  const QStringList moved = ElementsMovedSincePositioned();
  if (moved.isEmpty()) return true;
  if (!Asked(QStringLiteral("移动后尚未智能定位，是否定位？"), moved)) return true;
  if (CommandRefused(QStringLiteral("智能定位"))) return false;
  if (!SmartPositionElements(moved, template_model::Derived::PlaceOnly)) return false;
  if (ComboBox1->currentText() != QStringLiteral("<无>") && TaskPanel1->isHidden()) ShowProperties();
  return true;
}

// Printed elements whose text would print in another face or size than the canvas shows it, among
// those added or given a font since the rows were read: a stored template keeps printing as it did.
QStringList Frm票据打印_票据设计::ElementsPrintingAnotherFont() {
  data::Recordset& rows = *rsctl;
  return PrintedRowsWhere(rows, [&rows](const template_model::ElementRow& row) {
    const QString screen = TextOf(rows, QStringLiteral("M字体"), false), print = TextOf(rows, QStringLiteral("p字体"), false);
    if (!properties::PrintsInPrintFont(row.Kind()) || properties::SameFace(screen, print)) return false;
    const bool added = rows(QStringLiteral("控件名称")).OriginalValue().isNull();
    return added || screen != TextOf(rows, QStringLiteral("M字体"), true) || print != TextOf(rows, QStringLiteral("p字体"), true);
  });
}

// 是 gives the elements named the face and size of their 字体 to print in (their print values
// kept); 否 keeps their print fonts as set.
bool Frm票据打印_票据设计::OfferPrintFonts() {
  const QStringList named = ElementsPrintingAnotherFont();
  if (named.isEmpty()) return true;
  if (!Asked(QStringLiteral("的打印字体与字体不同，打印出的文字与画布上的大小不一致，是否按字体打印？"), named)) return true;
  PrintInScreenFonts(named);
  return true;
}

}  // namespace designer
