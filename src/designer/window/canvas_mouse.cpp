// The designer canvas's mouse protocol: hover hit tests, click and band selection, drags fed to
// the drag step, and the write-back on release to the controls and the pending element rows.

#include <QComboBox>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "designer/canvas/drag_step.h"
#include "designer/canvas/hit_test.h"
#include "designer/canvas/selection.h"
#include "designer/canvas/split_text.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/task_panel.h"
#include "template/controls/control_items.h"
#include "template/controls/plain_controls.h"

namespace designer {
namespace {

// Date and grid members of the live controls, by member name.
class ControlElements : public CanvasElements {
public:
  // Keeps only a reference to the window and looks the control up again on each call, so an object
  // made for one mouse event holds no control pointer that could go stale.
  explicit ControlElements(Frm票据打印_票据设计& w) : w_(w) {}
  QString CtlSplit(int i) const override { return Get(i, QStringLiteral("CtlSplit")).toString(); }
  // The number is read as a double and cut towards zero: 37.8 gives 37.
  int LabelWidth(int i) const override { return int(Get(i, QStringLiteral("LabelWidth")).toDouble()); }
  QString DateType(int i) const override { return Get(i, QStringLiteral("DateType")).toString(); }
  QString ColStyle(int i) const override { return Get(i, QStringLiteral("ColStyle")).toString(); }
  int Cols(int i) const override { return int(Get(i, QStringLiteral("Cols")).toDouble()); }
  void SetCtlSplit(int i, const QString& s) override { Set(i, QStringLiteral("CtlSplit"), s); }
  void SetColStyle(int i, const QString& s) override { Set(i, QStringLiteral("ColStyle"), s); }

private:
  automation::Object* ObjectOf(int i) const {
    // Null both when no widget has the name and when the widget is not an automation object; Get
    // and Set test for it. The index must be valid in CtlList, as it is not checked here.
    return dynamic_cast<automation::Object*>(w_.BackPic->findChild<QWidget*>(w_.CtlList[size_t(i)].Name));
  }
  automation::Variant Get(int i, const QString& member) const {
    automation::Object* o = ObjectOf(i);
    return o ? o->Get(member) : automation::Variant();
  }
  void Set(int i, const QString& member, const QString& value) const {
    if (automation::Object* o = ObjectOf(i)) {
      // Refresh follows each stored member, so a drag step that changes widths through this class
      // updates the control while the button is still down.
      o->Let(member, automation::Variant(value));
      o->Call(QStringLiteral("Refresh"));
    }
  }
  Frm票据打印_票据设计& w_;
};

// Corner handles count for the side they lie on; the plain top and bottom handles belong to
// neither side, as they leave the width alone.
bool RightSide(const QString& state) {
  return state == drag::kSizeBottomRight || state == drag::kSizeRight || state == drag::kSizeTopRight;
}
bool LeftSide(const QString& state) {
  return state == drag::kSizeBottomLeft || state == drag::kSizeLeft || state == drag::kSizeTopLeft;
}

}  // namespace

// Finds the widget by its object name, which must equal the entry's Name; null when there is none,
// so callers have to test the result.
QWidget* Frm票据打印_票据设计::ControlOf(const CtlEntry& e) const { return BackPic->findChild<QWidget*>(e.Name); }

void Frm票据打印_票据设计::ConnectMouse() {
  using template_controls::ControlItem;
  // An element reports twips inside itself: the canvas point is its left and top plus whole pixels.
  auto forward = [this](void (Frm票据打印_票据设计::*handler)(int, int, int, int)) {
    // Kind 0 measures from the control, 1 from its button, and any other kind is dropped. There
    // are 15 twips to a pixel here: with the control at x = 100, a report of 47 twips gives 47 /
    // 15 = 3 and canvas point 103.
    return [this, handler](ControlItem* item, int16_t button, int16_t shift, float x, float y, int16_t kind) {
      QWidget* control = kind == 0 ? item->Ctrl() : kind == 1 ? item->CtlButton() : nullptr;
      if (!control) return;
      (this->*handler)(button, shift, control->x() + int(std::lround(x)) / 15, control->y() + int(std::lround(y)) / 15);
    };
  };
  connect(CtrlItems, &template_controls::ControlItems::MouseDown, this, forward(&Frm票据打印_票据设计::BackPic_MouseDown));
  connect(CtrlItems, &template_controls::ControlItems::MouseMove, this, forward(&Frm票据打印_票据设计::BackPic_MouseMove));
  connect(CtrlItems, &template_controls::ControlItems::MouseUp, this, forward(&Frm票据打印_票据设计::BackPic_MouseUp));
  // The overlay already reports canvas pixels, so its points pass on unchanged to the same three
  // handlers.
  SFrame1->mouseDown = [this](int b, int s, int x, int y) { BackPic_MouseDown(b, s, x, y); };
  SFrame1->mouseMove = [this](int b, int s, int x, int y) { BackPic_MouseMove(b, s, x, y); };
  SFrame1->mouseUp = [this](int b, int s, int x, int y) { BackPic_MouseUp(b, s, x, y); };
}

// Makes no hit test of its own: it acts on the DragState and CurIndex that the last hover move
// left behind. Setting MouseIsDown then stops the hover tests, so both stay fixed until the
// release.
void Frm票据打印_票据设计::BackPic_MouseDown(int button, int shift, int x, int y) {
  if (button == 2) {
    ContextMenu->ShowPopup(BackPic->mapToGlobal(QPoint(x, y)));
    return;
  }
  if (button != 1) return;
  BackPic->setFocus(Qt::MouseFocusReason);
  MouseIsDown = true;
  BandShown = false;
  Moved = false;
  DownX = MoveX = x;
  DownY = MoveY = y;
  TaskPanel1->hide();
  // A press on a sizing handle fits neither this branch nor the idle one: the selection and the
  // picker stay, and only the start point and the flags are set.
  if (DragState == drag::kMouseDrag) {
    const int count = ClickSelect(CtlList, CurIndex, shift);
    if (count > 1) TaskPanel1->show();
    if (count == 1 && CurIndex >= 0) {
      ShowMovePad(true);
      ComboBox1->setCurrentText(CtlList[size_t(CurIndex)].ElementName());
    } else {
      ComboBox1->setCurrentIndex(0);
    }
  } else if (drag::IsIdle(DragState)) {
    SLine1().Visible = CurTool == kinds::kLine;
    // The picker goes to "<无>" and empties the sheet; the selection stays while the button is down.
    {
      // Both calls below can change the text and signal it. With signals held back the handler
      // runs exactly once, called by hand after the block, also when the picker already stood at
      // "<无>".
      const QSignalBlocker quiet(ComboBox1);
      ComboBox1->setCurrentIndex(0);
      ComboBox1->setEditText(ComboBox1->itemText(0));
    }
    ComboBox1_TextChanged();
  }
}

void Frm票据打印_票据设计::BackPic_MouseMove(int, int, int x, int y) {
  MoveX = x;
  MoveY = y;
  if (!MouseIsDown) {
    ControlElements elements(*this);
    const HitResult r = HitTest(CtlList, elements, DragState, CurIndex, x, y);
    DragState = r.dragState;
    CurIndex = r.curIndex;
    SplitIndex = r.splitIndex;
    BackPic->setCursor(CursorShapeOf(r.canvasCursor));
    // The overlay keeps its previous cursor unless the hit test says it has set one.
    if (r.overlayCursorSet) SFrame1->setCursor(CursorShapeOf(r.overlayCursor));
    return;
  }
  if (!drag::IsIdle(DragState)) {
    // A move event without movement must not reach DoDrag, or a plain click could count as a drag.
    if (x == DownX && y == DownY) return;
    ControlElements elements(*this);
    const DragStepResult r = DoDrag(CtlList, elements, DragStep{DragState, SplitIndex, DownX, DownY, MoveX, MoveY});
    // Lines follow the mouse at once, because ShowOutlines draws no outline for them and WriteBack
    // does not move their controls. Other elements keep their old control geometry until the
    // release.
    for (int i : r.movedLines) {
      const CtlEntry& e = CtlList[size_t(i)];
      if (auto* line = dynamic_cast<template_controls::LineControl*>(ControlOf(e))) line->SetPoints(e.Left, e.Top, e.Width, e.Height);
    }
    if (r.outlines) Moved = true;
    if (r.modified) Modified = true;
    if (Moved) ShowOutlines();
    // The next step starts where this one ended: a press at 100 with moves to 104 and 110 gives
    // steps of 4 and 6. Band and line drawing do not come here, so for them DownX and DownY remain
    // the press point.
    DownX = MoveX;
    DownY = MoveY;
    return;
  }
  if (CurTool == kinds::kLine) {
    PreviewLine& line = SLine1();
    line.BorderColor = DownX == MoveX || DownY == MoveY ? 255 : 16711680;
    line.X1 = DownX;
    line.Y1 = DownY;
    line.X2 = MoveX;
    line.Y2 = MoveY;
  } else {
    // The rubber band, for the pointer and every box-shaped drawing tool.
    Feedback->rects = {QRect(QPoint(std::min(DownX, MoveX), std::min(DownY, MoveY)),
                             QPoint(std::max(DownX, MoveX), std::max(DownY, MoveY)))};
    BandShown = true;
  }
  Feedback->update();
}

void Frm票据打印_票据设计::ShowOutlines() {
  Feedback->rects.clear();
  for (const CtlEntry& e : CtlList) {
    // Skips what WriteBack also leaves in place: unselected and locked elements, and lines, which
    // have already moved.
    if (e.Selected() && !e.Locked && !e.IsLine) Feedback->rects.emplace_back(QPoint(e.Left, e.Top), QPoint(e.Right(), e.Bottom()));
  }
  Feedback->update();
}

// The release point is ignored; the band uses MoveX and MoveY from the last move, or from the
// press if there was none. A release without a left press before it does nothing.
void Frm票据打印_票据设计::BackPic_MouseUp(int button, int, int, int) {
  if (button != 1 || !MouseIsDown) return;
  MouseIsDown = false;
  Feedback->rects.clear();
  Feedback->update();
  BandShown = false;
  if (DragState == drag::kArrow) {
    BandSelect(CtlList, DownX, DownY, MoveX, MoveY);
  } else if (DragState == drag::kCross) {
    SLine1().Visible = false;
    Feedback->update();
    AddElement();
  } else {
    WriteBack();
  }
  // Runs after all three branches, as each may have changed the selection or the geometry in
  // CtlList.
  ShowSelection();
}

// The end of a drag: controls to their new geometry, date parts to a sized width, and the
// selected elements' rows (pending until the save).
void Frm票据打印_票据设计::WriteBack() {
  if (Moved) {
    Moved = false;
    for (const CtlEntry& e : CtlList) {
      if (!e.Selected() || e.Locked || e.IsLine) continue;
      QWidget* control = ControlOf(e);
      if (!control) continue;
      if (e.Kind == kinds::kDate && (RightSide(DragState) || LeftSide(DragState))) {
        if (auto* o = dynamic_cast<automation::Object*>(control)) {
          const QString split = o->Get(QStringLiteral("CtlSplit")).toString();
          // Must come before setGeometry: the control still has its old width, so 150 in the entry
          // against 120 on the control gives a change of 30. Afterwards the difference would be 0
          // and the date parts would keep their widths.
          o->Let(QStringLiteral("CtlSplit"), automation::Variant(ResizedDateSplit(split, RightSide(DragState), e.Width - control->width())));
        }
      }
      control->setGeometry(e.Left, e.Top, e.Width, e.Height);
    }
  }
  // One element in the sheet: its items follow the drag.
  if (ComboBox1->currentText() != QStringLiteral("<无>") && TaskPanel1->isHidden() && CurIndex >= 0 && CurIndex < CtlCount())
    ShowGeometryInSheet(CtlList[size_t(CurIndex)]);
  // Leaves before MoveFirst, as an empty recordset has no record to move to. The rows are written
  // outside the Moved block, so selected lines, skipped above, get their new geometry too.
  if (rsctl->RecordCount() == 0) return;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
    // Entries carry the row's name plus a suffix: row "A1" belongs to the entry "A1_Name".
    const QString name = (*rsctl)(QStringLiteral("控件名称")).Value().toString() + QStringLiteral("_Name");
    for (const CtlEntry& e : CtlList) {
      if (!e.Selected() || e.Name != name) continue;
      (*rsctl)(QStringLiteral("M左边距")) = automation::Variant(int32_t(e.Left));
      (*rsctl)(QStringLiteral("M顶边距")) = automation::Variant(int32_t(e.Top));
      (*rsctl)(QStringLiteral("M宽度")) = automation::Variant(int32_t(e.Width));
      (*rsctl)(QStringLiteral("M高度")) = automation::Variant(int32_t(e.Height));
      QWidget* control = ControlOf(e);
      if (auto* o = dynamic_cast<automation::Object*>(control)) {
        // MT5 depends on the kind: for a date it holds the split, while a text box keeps its
        // horizontal alignment there, so the test on Kind must stay.
        if (e.Kind == kinds::kDate) {
          const automation::Variant split = o->Get(QStringLiteral("CtlSplit"));
          // Compared before the next line overwrites the column; afterwards the two would be equal
          // and the cells would not be respaced.
          const bool changed = (*rsctl)(QStringLiteral("MT5")).Value().toString() != split.toString();
          (*rsctl)(QStringLiteral("MT5")) = split;
          if (changed) RespaceCellsHere();  // the parts print in the widths they now show
        }
        // Column widths are read back from the control, where the drag step stored them through
        // SetColStyle.
        if (e.Kind == kinds::kGrid) (*rsctl)(QStringLiteral("Mmemo")) = o->Get(QStringLiteral("ColStyle"));
      }
      if (control && e.Kind != kinds::kButton) control->update();
    }
  }
}

void Frm票据打印_票据设计::ClearSelection() {
  // -1 marks an unselected element, for which the overlay paints nothing. The picker and the task
  // panel are not touched here.
  for (CtlEntry& e : CtlList) e.SelState = -1;
  DrawSelHandles();
}

void Frm票据打印_票据设计::DrawSelHandles() {
  SFrame1->Clear();
  // Every entry goes into the list, unselected ones too, since painting skips state -1. Nothing is
  // repainted until Draw, so the whole list costs one pass.
  for (const CtlEntry& e : CtlList) SFrame1->AddItem(e.SelState, e.Locked, e.Left, e.Top, e.Width, e.Height, e.IsLine);
  SFrame1->Draw();
}

void Frm票据打印_票据设计::ShowSelection() {
  DrawSelHandles();
  const SelectionSummary s = Summarize(CtlList);
  // The panel is for several elements, the picker for exactly one; with none or several the picker
  // returns to its first entry.
  TaskPanel1->setVisible(s.count > 1);
  if (s.count == 1) ComboBox1->setCurrentText(s.lastName);
  else ComboBox1->setCurrentIndex(0);
  SFrame1->show();
}

}  // namespace designer
