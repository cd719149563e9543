// The canvas's scale and what follows it: 模板属性 gives the page a new zoom (or picture) and
// stores the element rows laid at it in the same transaction; on the canvas every element keeps
// its place on the page, its text its size against the page. The rows as read stay at the scale
// they were read at until a save or 取消 reads them again.

#include <QComboBox>
#include <QHash>
#include <cmath>

#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "template/model/canvas_scale.h"
#include "template/model/element_definition.h"

namespace designer {

namespace {

ScreenPlace PlaceOf(const template_model::ElementRow& row) {
  auto px = [&](const char* column) { return int(std::lround(row.NumberOr(QString::fromUtf8(column), 0))); };
  return {px("M左边距"), px("M顶边距"), px("M宽度"), px("M高度")};
}

// The columns FollowCanvas changes of the current row, as rsctl read them.
template_model::ElementRow AsRead(data::Recordset& rows) {
  template_model::ElementRow row;
  for (const QString& column : template_model::FollowedColumns()) row.Set(column, rows(column).OriginalValue());
  return row;
}

}  // namespace

// 模板属性: the dialog stores the template row and its element rows laid at the new scale, the
// shares inside each element taken from the rows as read, as the canvas lays them; the canvas then
// shows its background at the new scale, with every element kept where it lies on the page.
void Frm票据打印_票据设计::ShowTemplateProperties() {
  std::map<long, template_model::ElementRow> asRead;
  if (rsctl->RecordCount() > 0) {
    for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
      if (rsctl->Status() & data::adRecNew) continue;
      asRead.emplace((*rsctl)(QStringLiteral("模板明细ID")).OriginalValue().toLong(), AsRead(*rsctl));
    }
  }
  const bool asLoaded = template_model::ReadElementDefinition(*connection_, templateName_) == loadedDefinition_;
  designer::ShowTemplateProperties(this, QStringLiteral("模板属性 - ") + templateName_, {}, std::move(asRead));
  // What the dialog laid (a date's parts among it) is no change made elsewhere since the rows were read.
  if (asLoaded) loadedDefinition_ = template_model::ReadElementDefinition(*connection_, templateName_);
  ShowPageAgain();
  if (!ElementsMovedSincePositioned().isEmpty()) Modified = true;
}

void Frm票据打印_票据设计::ShowPageAgain() {
  const template_model::TemplateRow before = page_;
  const std::optional<graphics::PixelScale> beforeScale = pageScale_;
  const double beforeZoom = textZoom_;
  LoadBackground();
  const std::optional<template_model::CanvasFollow> follow = template_model::FollowOfCanvas(before, page_);
  if (follow && rsctl->RecordCount() > 0) {
    FollowRows(*follow, beforeScale);
    // The rows as stored now lie at the new scale too: a save finds them there.
    rsctl->Resync(data::adAffectAll, data::adResyncUnderlyingValues);
  }
  if (follow || textZoom_ != beforeZoom) RebuildControls();
  LayOut();
}

// Each row's pixels scaled; where the element keeps its place on the page, so does the place its
// print place was set at.
void Frm票据打印_票据设计::FollowRows(const template_model::CanvasFollow& follow,
                                     std::optional<graphics::PixelScale> from) {
  if (rsctl->RecordCount() == 0) return;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
    if (rsctl->Status() & data::adRecDeleted) continue;
    const std::optional<PrintPlaceSet> setAt = PrintPlaceSetAtHere();
    template_model::ElementRow row = template_model::ElementRow::FromRecordset(*rsctl);
    const template_model::ElementRow was = row;
    const template_model::ElementRow read = AsRead(*rsctl);
    template_model::FollowCanvas(row, follow, &read);
    for (const QString& column : template_model::FollowedColumns())
      if (row.Has(column) && row.Text(column) != was.Text(column)) (*rsctl)(column) = row.Value(column);
    if (follow.keepsPrintPlaces)
      printPlaces_.Follow(rsctl->Bookmark().toLong(), setAt, from, pageScale_, PlaceOf(was), PlaceOf(row), follow.fx, follow.fy);
  }
}

// The elements selected before, and the one in the sheet, are so again: a zoom changes how large
// the page shows, not what the designer is working on.
void Frm票据打印_票据设计::RebuildControls() {
  QHash<QString, int16_t> selected;
  for (const CtlEntry& e : CtlList)
    if (e.Selected()) selected.insert(e.Name, e.SelState);
  const QString picked = ComboBox1->currentText();
  CurrentControl = nullptr;
  ClearProperties();
  for (const CtlEntry& e : CtlList) delete ControlOf(e);
  BuildControls();
  for (CtlEntry& e : CtlList) {
    if (QWidget* control = ControlOf(e)) control->show();
    e.SelState = selected.value(e.Name, -1);
  }
  if (!selected.isEmpty()) ShowSelection();
  else if (ComboBox1->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive) > 0) ComboBox1->setCurrentText(picked);
}

// 取消: the rows as the account set holds them, at the template's scale as it stands (模板属性
// stores its rows with it), not as they were read.
void Frm票据打印_票据设计::ReadStoredRowsAgain() {
  rsctl->CancelBatch();
  if (rsctl->RecordCount() > 0) rsctl->Resync(data::adAffectAll, data::adResyncAllValues);
  printPlaces_.Stored(pageScale_);  // each print place as stored, set at the scale the canvas has
}

}  // namespace designer
