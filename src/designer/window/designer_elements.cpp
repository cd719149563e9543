// Adding, deleting and pasting elements on the designer's canvas. Each changes the control, the
// pending row of rsctl and the element list together; nothing reaches the database before 保存.

#include <QComboBox>

#include "designer/canvas/selection.h"
#include "designer/operations/element_placement.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"
#include "template/controls/element_builder.h"
#include "template/controls/plain_controls.h"
#include "template/model/element_row.h"
#include "template/model/smart_position.h"
#include "template/model/template_error.h"
#include "template/model/template_row.h"

namespace designer {

namespace {

using automation::Variant;
using template_model::ElementRow;

QStringList ElementNames(const QComboBox& picker) {
  QStringList names;
  for (int i = 1; i < picker.count(); ++i) names << picker.itemText(i);
  return names;
}

QString Reason(const std::exception& e) {
  if (auto* t = dynamic_cast<const template_model::TemplateError*>(&e)) return t->message();
  return QString::fromUtf8(e.what());
}

}  // namespace

// The numbers of the stored rows, and of the rows added since the last save as well: every new
// element gets numbers of its own.
template_model::TabAndOrder Frm票据打印_票据设计::NextNumbers() {
  template_model::TabAndOrder next = template_model::NextTabAndOrder(*connection_, templateName_);
  if (rsctl->RecordCount() == 0) return next;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
    const Variant tab = (*rsctl)(QStringLiteral("TAB")).Value(), order = (*rsctl)(QStringLiteral("排序")).Value();
    if (!tab.isNull() && !tab.isEmpty()) next.tab = std::max(next.tab, int32_t(tab.toLong() + 1));
    if (!order.isNull() && !order.isEmpty()) next.order = std::max(next.order, int32_t(order.toLong() + 1));
  }
  return next;
}

// Where each element's row lies in rsctl, by element name: one walk instead of a search per
// element.
QHash<QString, Variant> Frm票据打印_票据设计::RowsByName() {
  QHash<QString, Variant> rows;
  if (rsctl->RecordCount() == 0) return rows;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext())
    rows.insert((*rsctl)(QStringLiteral("控件名称")).Value().toString(), rsctl->Bookmark());
  return rows;
}

// A new pending row, last in rsctl. A value the table refuses leaves no half-filled row.
void Frm票据打印_票据设计::AppendElementRow(const ElementRow& row) {
  rsctl->AddNew();
  try {
    for (const QString& column : row.Columns()) {
      const Variant value = row.Value(column);
      if (column.compare(QStringLiteral("模板明细ID"), Qt::CaseInsensitive) == 0 || value.isEmpty()) continue;
      (*rsctl)(column) = value;
    }
    rsctl->Update();
  } catch (...) {
    rsctl->CancelUpdate();
    throw;
  }
}

// The control of an entry to the entry's geometry (a line to its end points).
void Frm票据打印_票据设计::PlaceControl(const CtlEntry& e) {
  QWidget* control = ControlOf(e);
  if (!control) return;
  if (auto* line = dynamic_cast<template_controls::LineControl*>(control)) line->SetPoints(e.Left, e.Top, e.Width, e.Height);
  else control->setGeometry(e.Left, e.Top, e.Width, e.Height);
}

// The armed tool's element over the drawn rectangle (a line between the two points), named by
// its kind and the first free number, with its kind's defaults and its print geometry, built as
// reopening builds it, selected; then the pointer is armed again. A click without dragging adds
// nothing and keeps the tool. When a step fails nothing of the element stays and the message
// says what failed.
void Frm票据打印_票据设计::AddElement() {
  const QString kind = CurTool;
  const QPoint down(DownX, DownY);
  const QPoint cur = kind == kinds::kLine ? SnappedLineEnd(down, QPoint(MoveX, MoveY)) : QPoint(MoveX, MoveY);
  if (kind.isEmpty() || !DrawingAddsElement(kind, down, cur)) return;
  const QString name = template_model::NextElementName(kind, ElementNames(*ComboBox1));
  QWidget* control = nullptr;
  try {
    ElementRow row = template_model::NewElementRow(templateName_, name, kind, down, cur, NextNumbers());
    template_model::SmartPosition(row, template_model::TemplateRow::Read(*connection_, templateName_));
    control = template_controls::CreateElementControl(row, DesignBuildOptions()).widget;
    if (!control) throw template_model::TemplateError(QStringLiteral("没有\"%1\"这种控件。").arg(kind));
    AppendElementRow(row);
    PrintPlaceSetHere();
  } catch (const std::exception& e) {
    delete control;
    ui::MsgBox(QStringLiteral("添加控件\"%1\"失败：%2").arg(name, Reason(e)), ui::vbExclamation);
    return;
  }
  control->show();
  control->raise();
  SFrame1->raise();
  Feedback->raise();
  LoadCtlList();
  CtlList.back().SelState = 0;
  ShowSelection();
  Modified = true;
  ExecuteDesignerCommand(ToolbarControl(8));  // 指针: each drawing adds one element
}

// Every selected element, locked or not, after one confirmation.
void Frm票据打印_票据设计::DeleteElements() {
  if (ui::MsgBox(QStringLiteral("确定删除选中的控件吗？"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  SFrame1->hide();
  const QHash<QString, Variant> rows = RowsByName();
  for (const CtlEntry& e : CtlList) {
    if (!e.Selected() || !rows.contains(e.ElementName())) continue;
    delete ControlOf(e);
    rsctl->SetBookmark(rows.value(e.ElementName()));
    rsctl->Delete();
  }
  LoadCtlList();
  TaskPanel1->hide();
  ComboBox1->setCurrentIndex(0);
  Modified = true;
}

// After 复制: a copy of every element selected now, 8 pixels right of and below its source, with
// the next free name and numbers, unlocked; the copies take over their sources' selection. Each
// copy's print place is its source's moved as far, so the two never print over each other.
void Frm票据打印_票据设计::PasteElements() {
  if (!CopyFlag) return;
  QStringList names = ElementNames(*ComboBox1);
  std::optional<template_model::TemplateRow> page;
  const QHash<QString, Variant> rows = RowsByName();
  // Each copy takes the next numbers after the previous one's.
  template_model::TabAndOrder numbers = NextNumbers();
  const size_t count = CtlList.size();
  bool pasted = false;
  for (size_t i = 0; i < count; ++i) {
    const CtlEntry source = CtlList[i];
    if (!source.Selected() || !rows.contains(source.ElementName())) continue;
    CurTool = source.Kind;
    const QString name = template_model::NextElementName(source.Kind, names);
    QWidget* control = nullptr;
    try {
      rsctl->SetBookmark(rows.value(source.ElementName()));
      ElementRow row = ElementRow::FromRecordset(*rsctl);
      const std::optional<PrintPlaceSet> sourceSetAt = PrintPlaceSetAtHere();
      const Placement at = PastedPlacement(source);
      // Millimetres at the scale the source's print place was set at, so that the copy prints
      // beside it even when 模板属性 changed the scale since.
      if (sourceSetAt && sourceSetAt->scale) {
        template_model::ShiftPrintPlace(row, *sourceSetAt->scale, at.left - source.Left, at.top - source.Top);
      } else {
        if (!page) page = template_model::TemplateRow::Read(*connection_, templateName_);
        template_model::ShiftPrintPlace(row, *page, at.left - source.Left, at.top - source.Top);
      }
      row.Set(QStringLiteral("控件名称"), Variant(name));
      row.Set(QStringLiteral("M左边距"), Variant(at.left));
      row.Set(QStringLiteral("M顶边距"), Variant(at.top));
      row.Set(QStringLiteral("M宽度"), Variant(at.width));
      row.Set(QStringLiteral("M高度"), Variant(at.height));
      row.Set(QStringLiteral("TAB"), Variant(numbers.tab));
      row.Set(QStringLiteral("排序"), Variant(numbers.order));
      row.Set(QStringLiteral("ZOrder"), Variant(int32_t(-1)));
      row.Set(QStringLiteral("M加锁"), Variant(int16_t(0)));
      control = template_controls::CreateElementControl(row, DesignBuildOptions()).widget;
      if (!control) throw template_model::TemplateError(QStringLiteral("没有\"%1\"这种控件。").arg(source.Kind));
      AppendElementRow(row);
      printPlaces_.SetCopy(rsctl->Bookmark().toLong(), sourceSetAt, at.left - source.Left, at.top - source.Top,
                           source.IsLine);
    } catch (const std::exception& e) {
      delete control;
      ui::MsgBox(QStringLiteral("粘贴控件\"%1\"失败：%2").arg(name, Reason(e)), ui::vbExclamation);
      break;
    }
    ++numbers.tab;
    ++numbers.order;
    names << name;
    ComboBox1->addItem(name);
    CtlEntry copy = source;
    copy.Name = name + QStringLiteral("_Name");
    const Placement at = PastedPlacement(source);
    copy.Left = at.left;
    copy.Top = at.top;
    copy.Width = at.width;
    copy.Height = at.height;
    copy.Locked = false;
    copy.ZOrder = -1;
    CtlList.push_back(copy);
    CtlList[i].SelState = -1;
    control->show();
    control->raise();
    pasted = true;
  }
  if (!pasted) return;
  SFrame1->raise();
  Feedback->raise();
  DrawSelHandles();
  CurTool.clear();
  Modified = true;
}

}  // namespace designer
