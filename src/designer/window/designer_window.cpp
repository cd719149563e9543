/*
 * Builds the designer window around one batch recordset, rsctl, that holds the template's element
 * rows, and keeps the canvas, the picker and the element list in step with it. The constructor
 * lays out the widgets, opens rsctl and reads the page; the element controls follow at the first
 * showEvent, built from the rows by LoadElements. LayOut then places everything by pixel on each
 * resize, and picker text selects the control the property sheet shows. Edits wait in rsctl until
 * a save writes them. OpenDesigner reuses or replaces the window held in g_current.
 */
#include "designer/window/designer_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "designer/operations/nudge.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/rulers.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "library/window_openers.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"
#include "template/controls/control_items.h"
#include "template/controls/element_builder.h"
#include "template/model/canvas_scale.h"
#include "template/model/template_row.h"

namespace designer {
namespace {

// A QPointer, so it reads null once the window is destroyed, even when the area deletes it rather
// than OpenDesigner.
QPointer<Frm票据打印_票据设计> g_current;

// The constructor cuts this many characters off the caption to get the template name and does not
// compare them, so a caption must begin with exactly this text.
const QString kCaptionPrefix = QStringLiteral("票据设计 - ");

// The canvas's scrolling area: the wheel moves the canvas up or down by the wheel's own amount
// (120 a notch), whatever lies under the pointer.
class CanvasScroller : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

protected:
  // The event is accepted even when the bar already stands at its end, so the wheel does not pass
  // on to the widgets around the canvas.
  void wheelEvent(QWheelEvent* event) override {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(WheelScrolled(bar->value(), event->angleDelta().y(), bar->minimum(), bar->maximum()));
    event->accept();
  }
};

}  // namespace

// The background picture is stretched to the widget, so the canvas size alone decides its scale;
// the page colour is seen only without a picture. The grid goes over either, a line every 20
// pixels.
void CanvasPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture.isNull()) p.fillRect(rect(), pageColor);
  else p.drawImage(rect(), picture);
  if (!gridShown) return;
  p.setPen(QColor(201, 199, 186));
  for (int x = 0; x <= width(); x += 20) p.drawLine(x, 0, x, height());
  for (int y = 0; y <= height(); y += 20) p.drawLine(0, y, width(), y);
}

// The mouse handlers are function objects the owner sets; one left empty ignores its event.
void CanvasPicture::mousePressEvent(QMouseEvent* e) {
  if (mouseDown) mouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
void CanvasPicture::mouseMoveEvent(QMouseEvent* e) {
  if (mouseMove) mouseMove(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}
void CanvasPicture::mouseReleaseEvent(QMouseEvent* e) {
  if (mouseUp) mouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
}

// The order at the end matters: the connection comes before rsctl and the page, and printPlaces_
// takes the page scale only after LoadBackground has set it. No element control exists yet when
// the constructor returns.
Frm票据打印_票据设计::Frm票据打印_票据设计(const QString& caption, QWidget* parent)
    : QWidget(parent), templateName_(caption.mid(kCaptionPrefix.size())) {
  // An accepted close deletes the window, so nobody may keep a plain pointer to it across a close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  CtrlItems = new template_controls::ControlItems(this);
  MainPic = new QWidget(this);
  MainPic->hide();
  PicRulerHead = new RulerHead(MainPic);
  PicRulerHead->setGeometry(0, 0, 24, 24);
  PicRulerW = new Ruler(Qt::Horizontal, MainPic);
  PicRulerH = new Ruler(Qt::Vertical, MainPic);
  Resizer1 = new CanvasScroller(MainPic);
  Resizer1->setFrameShape(QFrame::NoFrame);
  ScrollPage = new QWidget;
  Resizer1->setWidget(ScrollPage);
  BackPic = new CanvasPicture(ScrollPage);
  BackPic->setObjectName(QStringLiteral("BackPic"));
  // Without tracking, moves would arrive only while a button is held.
  BackPic->setMouseTracking(true);
  BackPic->setFocusPolicy(Qt::ClickFocus);
  BackPic->mouseDown = [this](int b, int s, int x, int y) { BackPic_MouseDown(b, s, x, y); };
  BackPic->mouseMove = [this](int b, int s, int x, int y) { BackPic_MouseMove(b, s, x, y); };
  BackPic->mouseUp = [this](int b, int s, int x, int y) { BackPic_MouseUp(b, s, x, y); };
  SFrame1 = new SFrame(ScrollPage);
  SFrame1->hide();
  Feedback = new FeedbackLayer(ScrollPage);
  ComboBox1 = new QComboBox(MainPic);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // Fires for typed text as well as for a picked item, and also when the code refills the picker.
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { frame::Guarded([this] { ComboBox1_TextChanged(); }); });
  PropertyPane = new QWidget(MainPic);
  PropertyPane->setObjectName(QStringLiteral("PropertyPane"));
  PropertyPane->setFocusPolicy(Qt::StrongFocus);
  new QVBoxLayout(PropertyPane);
  PropertyPane->layout()->setContentsMargins(0, 0, 0, 0);
  TaskPanel1 = new ui::TaskPanel(MainPic);
  TaskPanel1->hide();
  BuildMovePad();
  CommandBars = new ui::CommandBars(this);
  connect(CommandBars, &ui::CommandBars::Execute, this,
          [this](ui::CommandBarControl* control) { frame::Guarded([&] { ExecuteDesignerCommand(control); }); });
  // Queued, because LayOut itself sets the bars' geometry: a change of rows made there lays the
  // window out again after that pass, not in the middle of it.
  connect(CommandBars, &ui::CommandBars::RowsChanged, this, &Frm票据打印_票据设计::LayOut, Qt::QueuedConnection);
  connect(TaskPanel1, &ui::TaskPanel::ItemClick, this,
          [this](ui::TaskPanelItem* item) { frame::Guarded([&] { TaskPanel1_ItemClick(item); }); });
  // The rulers lie outside the scrolled page, so they are moved against the scroll by hand: at a
  // scroll of 100 the ruler starts at 24 - 100 = -76.
  connect(Resizer1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int x) { PicRulerW->move(24 - x, 0); });
  connect(Resizer1->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int y) { PicRulerH->move(0, 24 - y); });

  ConnectMouse();
  frame::SetFormIcon(this);
  BuildCommandBars();
  // Ctrl+F4 closes the designer as 退出 does: the shortcut of the area's system menu is not heard
  // while the focus is inside the window.
  auto* closeAction = new QAction(this);
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(closeAction);
  connect(closeAction, &QAction::triggered, this, [this] { frame::Guarded([this] { RunCommand(QStringLiteral("退出")); }); });
  BuildTaskPanel();
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  rsctl = data::Recordset::Create();
  // Batch locking keeps edits pending in rsctl until UpdateBatch, which is what lets a close
  // without saving drop them. The order by 模板明细ID fixes the order of the picker and of CtlList.
  rsctl->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 模板明细ID")
                  .arg(data::SqlText(templateName_)),
              connection_, data::adOpenStatic, data::adLockBatchOptimistic);
  // Taken before any edit, as the state a save compares the stored template with.
  NoteLoadedDefinition();
  LoadBackground();
  printPlaces_.Stored(pageScale_);
  resize(1000, 640);
}

Frm票据打印_票据设计::~Frm票据打印_票据设计() {
  // Compared first, so that the end of an older window does not clear the pointer to a newer one.
  if (g_current == this) g_current = nullptr;
}

// Reads the page's row and sets what depends on it: scale, text zoom, canvas size, picture and
// rulers. An invalid row or a picture that is too large brings a message, and loading goes on.
void Frm票据打印_票据设计::LoadBackground() {
  const template_model::TemplateRow row = template_model::TemplateRow::Read(*connection_, templateName_);
  if (!row.invalid.isEmpty()) ui::MsgBox(row.InvalidMessage(), ui::vbExclamation);  // opened to be repaired
  scale_ = row.zoom;
  pageScale_ = row.Scale();
  page_ = row;
  textZoom_ = template_model::TextZoom(row, BackPic->logicalDpiY());
  BackPic->resize(row.CanvasPixels());
  const graphics::BoundedPicture background = row.Background();
  BackPic->picture = background.image;
  if (background.tooLarge) ui::MsgBox(row.TooLargeMessage(background), ui::vbExclamation);
  // The stored colour has red in its lowest byte: 0xFF8000 gives red 0x00, green 0x80, blue 0xFF.
  BackPic->pageColor = QColor(row.backColor & 0xFF, (row.backColor >> 8) & 0xFF, (row.backColor >> 16) & 0xFF);
  // The step also sets the margin round the canvas in LayOut, so a change of it needs a new
  // layout.
  RulerStep = row.blank ? 4 : 5;
  BackPic->setCursor(Qt::ArrowCursor);
  DragState = drag::kArrow;
  PicRulerW->SetScale(RulerStep, scale_);
  PicRulerH->SetScale(RulerStep, scale_);
  BackPic->update();
}

// The nudge pad below the property sheet: four arrow buttons that move the picked element.
void Frm票据打印_票据设计::BuildMovePad() {
  MovePic = new QWidget(MainPic);
  MovePic->hide();
  auto* grid = new QGridLayout(MovePic);
  auto button = [this, grid](Qt::ArrowType arrow, Nudge direction, int row, int column) {
    auto* b = new QToolButton(MovePic);
    b->setArrowType(arrow);
    b->setFixedSize(32, 28);
    // direction is captured by value because the click comes long after this lambda has returned;
    // the inner capture by reference runs at once.
    connect(b, &QToolButton::clicked, this, [this, direction] { frame::Guarded([&] { NudgeElement(direction); }); });
    grid->addWidget(b, row, column);
    return b;
  };
  BtnUp = button(Qt::UpArrow, Nudge::Up, 0, 1);
  BtnLeft = button(Qt::LeftArrow, Nudge::Left, 1, 0);
  BtnRight = button(Qt::RightArrow, Nudge::Right, 1, 2);
  BtnDown = button(Qt::DownArrow, Nudge::Down, 2, 1);
}

PreviewLine& Frm票据打印_票据设计::SLine1() { return Feedback->line; }

// Walks rsctl to its end, so the current row is lost: a caller that needs one must set its
// bookmark again. SaveTemplate calls this after Requery, making the state just written the new one
// to compare with.
void Frm票据打印_票据设计::NoteLoadedDefinition() {
  std::vector<template_model::ElementRow> rows;
  if (rsctl->RecordCount() > 0)
    for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) rows.push_back(template_model::ElementRow::FromRecordset(*rsctl));
  loadedDefinition_ = template_model::DefinitionOf(rows);
}

void Frm票据打印_票据设计::LoadElements() {
  BuildControls();
  printPlaces_.Clear();  // the rows as read: each print place was set where its element stands
}

// Rows deleted but not yet saved are still in rsctl, hence the status test. BuildAll must run
// before LoadCtlList, which looks up the finished controls by name to stack them.
void Frm票据打印_票据设计::BuildControls() {
  std::vector<template_model::ElementRow> rows;
  if (rsctl->RecordCount() > 0) {
    for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext())
      if (!(rsctl->Status() & data::adRecDeleted)) rows.push_back(template_model::ElementRow::FromRecordset(*rsctl));
  }
  template_controls::BuildAll(rows, DesignBuildOptions());
  LoadCtlList();
}

template_controls::BuildOptions Frm票据打印_票据设计::DesignBuildOptions() const {
  template_controls::BuildOptions options;
  options.state = template_controls::BuildState::Design;
  options.container = BackPic;
  options.sink = CtrlItems;
  options.textZoom = textZoom_;
  return options;
}

// Refills the picker and CtlList from rsctl in one walk. CtlList is emptied first because clearing
// the picker fires its text handler, which may clear the selection.
void Frm票据打印_票据设计::LoadCtlList() {
  CtlList.clear();
  SFrame1->hide();
  ComboBox1->clear();
  ComboBox1->addItem(QStringLiteral("<无>"));
  ComboBox1->setCurrentIndex(0);
  if (rsctl->RecordCount() == 0) return;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
    const template_model::ElementRow row = template_model::ElementRow::FromRecordset(*rsctl);
    ComboBox1->addItem(row.Name());
    CtlEntry e;
    // The control's object name is the element name plus this suffix; the picker's handler finds
    // the control by the same rule, so both must change together.
    e.Name = row.Name() + QStringLiteral("_Name");
    e.Kind = row.Kind();
    e.Locked = row.NumberOr(QStringLiteral("M加锁"), 0) != 0;
    // Positions and sizes are kept in 16 bits, so they must stay within 32767 pixels.
    e.Left = int16_t(row.NumberOr(QStringLiteral("M左边距"), 0));
    e.Top = int16_t(row.NumberOr(QStringLiteral("M顶边距"), 0));
    e.Width = int16_t(row.NumberOr(QStringLiteral("M宽度"), 0));
    e.Height = int16_t(row.NumberOr(QStringLiteral("M高度"), 0));
    e.IsLine = e.Kind == kinds::kLine;
    // -1 stands for a row without a stacking order; its control stays where building put it.
    e.ZOrder = int16_t(row.NumberOr(QStringLiteral("ZOrder"), -1));
    if (e.ZOrder != -1) template_controls::ApplyZOrder(BackPic->findChild<QWidget*>(e.Name), e.ZOrder);
    CtlList.push_back(e);
  }
}

void Frm票据打印_票据设计::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown many times. Building again would also forget which print places were
  // set, so it happens once; the flag is set before the work so that a nested show event cannot
  // start it twice.
  if (elementsLoaded_) return;
  elementsLoaded_ = true;
  LoadElements();
  MainPic->show();
}

void Frm票据打印_票据设计::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The window's layout in pixels (15 twips each): the command bars take the top 84 pixels, the
// right-hand column 250, the rulers 24. While the toolbar goes on in a second row the bars grow
// by that row; the last pixel of the lowest row, the toolbar's empty margin, is left out either way.
void Frm票据打印_票据设计::LayOut() {
  const int W = width(), H = height();
  CommandBars->setGeometry(0, 0, W, CommandBars->height());  // at the new width the bars pick their rows
  // A size hint of 85 or less gives 84; a taller one of 113 gives 112.
  const int bars = std::max(84, CommandBars->sizeHint().height() - 1);
  CommandBars->resize(W, bars);
  // Too small a window keeps the geometry it had, as negative sizes would follow from the sums
  // below.
  if (H < bars + 3) return;
  MainPic->setGeometry(0, bars, W - 3, H - bars - 3);
  const int w = MainPic->width(), h = MainPic->height();
  if (w < 275 || h < 24) return;
  // The 275 is the 24 of the ruler and the 251 of the column: at w = 997 the scroller is 722 wide
  // and ends at 746, where the picker begins.
  Resizer1->setGeometry(24, 24, w - 275, h - 24);
  ComboBox1->setGeometry(w - 251, 0, 251, 24);
  if (w < 250 || h < 25) return;
  LayOutRightColumn();
  // A step of 5 gives a margin of 24 pixels, a step of 4 one of 19.
  const int margin = RulerStep * 5 - 1;
  BackPic->move(margin, margin);
  // The selection frame and the feedback layer are siblings of the canvas, not its children, so
  // they have to be laid over it and raised here, feedback on top.
  SFrame1->setGeometry(BackPic->geometry());
  Feedback->setGeometry(QRect(BackPic->pos(), BackPic->size() + QSize(1, 1)));
  SFrame1->raise();
  Feedback->raise();
  DrawSelHandles();
  PicRulerW->setGeometry(24, 0, 4000, 24);
  PicRulerH->setGeometry(0, 24, 24, 2000);
  PicRulerW->lower();
  PicRulerH->lower();
  PicRulerHead->raise();  // the rulers slide under the corner square
  // Twice the margin is added, 48 or 38 pixels, so the canvas has the same space on both sides.
  ScrollPage->resize(BackPic->width() + RulerStep * 10 - 2, BackPic->height() + RulerStep * 10 - 2);
  // The rulers were just placed for an unscrolled canvas, so the bars must go back to 0 too; a
  // resize therefore returns the view to the top left corner.
  Resizer1->horizontalScrollBar()->setValue(0);
  Resizer1->verticalScrollBar()->setValue(0);
}

// The move pad takes the foot of the column while it shows, below the sheet and never over it
// (its buttons would take the clicks meant for the sheet's last rows).
void Frm票据打印_票据设计::LayOutRightColumn() {
  const int w = MainPic->width(), h = MainPic->height();
  if (w < 275 || h < 25) return;
  constexpr int pad = 110;
  // isHidden asks whether the pad itself was hidden, which holds even before the window shows. At
  // h = 600 the sheet is 575 high alone and 465 with the pad, ending at 489, where the pad begins.
  const int sheetHeight = MovePic->isHidden() ? h - 25 : std::max(0, h - 25 - pad);
  PropertyPane->setGeometry(w - 250, 24, 250, sheetHeight);
  TaskPanel1->setGeometry(w - 250, 24, 250, h - 25);
  MovePic->setGeometry(w - 250, 24 + h - 25 - pad, 250, pad);
  MovePic->raise();  // over the task panel
}

void Frm票据打印_票据设计::ShowMovePad(bool shown) {
  // Visibility comes first, since the column's layout reads it.
  MovePic->setVisible(shown);
  LayOutRightColumn();
}

// The window sees a key before its child controls; Delete removes the selection only while the
// canvas has the focus, so text typed in the picker or the property sheet is edited as usual.
void Frm票据打印_票据设计::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && CanvasHasFocus()) {
    frame::Guarded([this] {
      // Delete obeys the same refusal as the 删除 command; when refused, the key still goes no
      // further.
      if (!CommandRefused(QStringLiteral("删除"))) DeleteElements();
    });
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Frm票据打印_票据设计::CanvasHasFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  // The element controls are built inside BackPic, so focus in one of them counts as the canvas.
  // Focus is null while another program is active.
  return focus && (focus == BackPic || focus == SFrame1 || focus == Resizer1 || BackPic->isAncestorOf(focus));
}

// Runs at each keystroke in the picker. Only a whole name in its exact case selects a control; a
// half-typed one clears the current control and the sheet.
void Frm票据打印_票据设计::ComboBox1_TextChanged() {
  const QString x = ComboBox1->currentText();
  const int i = ComboBox1->findText(x, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (x != QStringLiteral("<无>") && i != -1) {
    CurrentControl = BackPic->findChild<QWidget*>(x + QStringLiteral("_Name"));
    // While PickerBusy is set the current control still changes, but the sheet is not rebuilt.
    if (!PickerBusy) ShowProperties();
    return;
  }
  CurrentControl = nullptr;
  ClearProperties();
  // The selection survives while the layout panel is open or a mouse button is down, where the
  // picker's text changes in the course of work on the selection.
  if (TaskPanel1->isHidden() && !MouseIsDown) ClearSelection();
}

Frm票据打印_票据设计* CurrentDesigner() { return g_current; }

// Returns the window now open, which is still the old template's when the user cancels its
// closing; a caller must not assume the caption it asked for.
Frm票据打印_票据设计* OpenDesigner(const QString& caption) {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  if (g_current) {
    // Inside the area the parent is the sub-window, and closing that closes the designer with it;
    // without a parent the designer is closed itself.
    QWidget* holder = g_current->parentWidget() ? g_current->parentWidget() : g_current.data();
    if (g_current->windowTitle() == caption) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(holder)) {
        // A window minimised to its title bar at the area's foot comes back as it opened.
        if (sub->isMinimized() || sub->isShaded()) sub->showMaximized();
        frame.MdiArea()->setActiveSubWindow(sub);
      }
      g_current->activateWindow();
      return g_current;
    }
    // Another template: its window goes first, asking to save its changes.
    if (!holder->close()) return g_current;
    // Deletion on close is deferred, so the old window may still be alive here. It is taken out of
    // its sub-window and deleted at once, before the new one replaces it.
    if (g_current) {
      g_current->setParent(nullptr);
      delete g_current.data();
    }
  }
  frame.LoadCaption = caption;
  auto* window = new Frm票据打印_票据设计(caption);
  // Set before the window shows, so code run by its first show event already finds it through
  // CurrentDesigner.
  g_current = window;
  // Maximized: the toolbar and the canvas take all the room the frame has.
  if (QMdiSubWindow* sub = frame.AddChild(window)) sub->showMaximized();
  // Fonts changed here stay pending and set Modified, so closing the window asks to save them.
  frame::Guarded([window] { window->NameFontsApart(); });  // over the window as it shows
  return window;
}

// Must run before the library opens a designer, since it reaches this one only through the
// function object set here.
void RegisterDesigner() {
  library::Openers().designer = [](const QString& caption) { OpenDesigner(caption); };
}

}  // namespace designer
