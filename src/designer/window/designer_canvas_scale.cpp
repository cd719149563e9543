// The canvas's scale and what follows it: 模板属性 gives the page a new zoom (or picture), and
// every element keeps its place on the page, its text its size against the page; the rows stored
// at another scale than the template's are brought to it before they are written or shown again.

#include <QComboBox>
#include <QHash>
#include <cmath>

#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "template/model/canvas_scale.h"

namespace designer {

namespace {

ScreenPlace PlaceOf(const template_model::ElementRow& row) {
  auto px = [&](const char* column) { return int(std::lround(row.NumberOr(QString::fromUtf8(column), 0))); };
  return {px("M左边距"), px("M顶边距"), px("M宽度"), px("M高度")};
}

// The columns FollowCanvas may change.
const QStringList& PixelColumns() {
  static const QStringList columns{QStringLiteral("M左边距"), QStringLiteral("M顶边距"), QStringLiteral("M宽度"),
                                   QStringLiteral("M高度"),   QStringLiteral("MT2"),     QStringLiteral("MT5"),
                                   QStringLiteral("MT7"),     QStringLiteral("Mmemo")};
  return columns;
}

}  // namespace

// 模板属性: the dialog stores the row in the account set; the canvas then shows its background at
// the new scale, with every element kept where it lies on the page.
void Frm票据打印_票据设计::ShowTemplateProperties() {
  designer::ShowTemplateProperties(this, QStringLiteral("模板属性 - ") + templateName_);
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
    Modified = true;  // the rows hold the new pixels; the template is saved with them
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
    template_model::ElementRow stored = row;
    for (const QString& column : PixelColumns())
      if (row.Has(column)) stored.Set(column, (*rsctl)(column).OriginalValue());
    template_model::FollowCanvas(row, follow, &stored);
    for (const QString& column : PixelColumns())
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

// The rows as stored lie at the scale the template had when they were written; the template may
// have another since (模板属性 stores at once). After 取消 they follow it on the canvas.
void Frm票据打印_票据设计::FollowStoredRows() {
  const std::optional<template_model::CanvasFollow> follow = template_model::FollowOfCanvas(storedPage_, page_);
  if (!follow) return;
  FollowRows(*follow, storedPage_.Scale());
  RebuildControls();
  Modified = true;
}

// Closing without saving: the stored rows are brought to the template's scale, so that the
// zoom 模板属性 stored does not slide the form from under them. Nothing else of the pending
// edits is written.
void Frm票据打印_票据设计::KeepStoredRowsOnPage() {
  const std::optional<template_model::CanvasFollow> follow = template_model::FollowOfCanvas(storedPage_, page_);
  if (!follow) return;
  try {
    rsctl->CancelBatch();
    FollowRows(*follow, storedPage_.Scale());
    rsctl->UpdateBatch();
    storedPage_ = page_;
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral("控件未能随模板的缩放保存：") + QString::fromUtf8(e.what()), ui::vbExclamation);
  }
}

}  // namespace designer
