/*
 * Shows the preview as a modal dialog with a toolbar, the page picture with its scroll bars, and a
 * status bar. A toolbar click arrives in OnExecute, which passes the caption to
 * FrmPreview::Execute and then brings the buttons and the picture up to date from the preview's
 * state. The preview owns the page number, zoom and selection; the window feeds it the view size
 * and mouse positions in twips. The first show event builds the toolbar, and until Activated is
 * set at its end, view resizes are ignored.
 */
#include "printing/preview_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "frame/mdi_frame.h"
#include "platform/graphics/units.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/status_bar.h"
#include "printing/frm_preview.h"
#include "printing/preview_view_layout.h"

namespace printing {
namespace {

using ui::ControlType;

struct ToolItem {
  const char* caption;
  int id;
  ControlType type;
  bool group;
};

// The order matters: the window addresses these controls by position, counted from 1, so 3 is 首页,
// 18 is 调整 and 25 is 退出. Inserting an entry shifts the numbers used below. The ids repeat (105 and
// 123) and cannot identify a control. The captions are also the command names FrmPreview::Execute
// compares, so changing one here alone disconnects its button.
const ToolItem kToolItems[] = {
    {"打印", 101, ControlType::Button, false},   {"页面", 102, ControlType::Button, false},
    {"首页", 103, ControlType::Button, true},    {"前页", 104, ControlType::Button, false},
    {"第", 123, ControlType::Label, false},      {"1", 105, ControlType::Edit, false}, 
    {"页 共", 123, ControlType::Label, false},   {"1", 123, ControlType::Label, false},
    {"页", 123, ControlType::Label, false},      {"后页", 105, ControlType::Button, false},
    {"末页", 106, ControlType::Button, false},   {"放大", 107, ControlType::Button, true},
    {"比例", 108, ControlType::SplitButtonPopup, false}, {"缩小", 109, ControlType::Button, false},
    {"实际", 110, ControlType::Button, false},   {"页宽", 111, ControlType::Button, false},
    {"整页", 112, ControlType::Button, false},   {"调整", 201, ControlType::Button, true},
    {"位置框", 202, ControlType::Button, true},  {"保存", 207, ControlType::Button, true},
    {"向左", 203, ControlType::Button, false},   {"向下", 204, ControlType::Button, false},
    {"向上", 205, ControlType::Button, false},   {"向右", 206, ControlType::Button, false},
    {"退出", 113, ControlType::Button, true},
};

constexpr double kTwipsPerPixel = graphics::kTwipsPerPixel;

}  // namespace

// The page picture; a mouse-down reports its position in twips.
class PagePicture : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void(double, double)> pressed;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (pressed) pressed(event->position().x() * kTwipsPerPixel, event->position().y() * kTwipsPerPixel);
  }
};

PreviewWindow::PreviewWindow(FrmPreview& preview, QWidget* parent) : QDialog(parent), preview_(preview) {
  setWindowTitle(preview.Caption());
  frame::SetFormIcon(this);
  resize(1240, 800);  // the whole toolbar of a bill with its adjustment items
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  commandBars_ = new ui::CommandBars(this);
  layout->addWidget(commandBars_);
  view_ = new QWidget(this);
  view_->setAutoFillBackground(true);
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
  view_->setPalette(palette);
  // The view is a plain QWidget, so its resize events reach this window through eventFilter.
  view_->installEventFilter(this);
  layout->addWidget(view_, 1);
  shape_ = new QFrame(view_);
  shape_->setFrameShape(QFrame::Box);
  shape_->hide();
  picture_ = new PagePicture(view_);
  // A click may change the selection and redraw the page image, so the picture is fetched again
  // afterwards.
  picture_->pressed = [this](double x, double y) {
    preview_.PrvPicMouseDown(x, y);
    ShowPage();
  };
  hScroll_ = new QScrollBar(Qt::Horizontal, view_);
  vScroll_ = new QScrollBar(Qt::Vertical, view_);
  hScroll_->hide();
  vScroll_->hide();
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    // Value 0 puts the picture 600 twips in and each unit moves it 15 twips back: at 40 its left
    // edge meets the view's. The frame follows, one pixel outside the picture.
    picture_->move(int(std::lround((600 - 15 * value) / kTwipsPerPixel)), picture_->y());
    shape_->setGeometry(picture_->geometry().adjusted(-1, -1, 1, 1));
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    picture_->move(picture_->x(), int(std::lround((600 - 15 * value) / kTwipsPerPixel)));
    shape_->setGeometry(picture_->geometry().adjusted(-1, -1, 1, 1));
  });
  statusBar_ = new ui::StatusBar(this);
  layout->addWidget(statusBar_);
  connect(commandBars_, &ui::CommandBars::Execute, this, &PreviewWindow::OnExecute);
}

// Null until InitCommandBars has made the toolbar; callers that use the result unchecked must run
// after it.
ui::CommandBarControl* PreviewWindow::Item(int position) const {
  return PreviewToolbar ? PreviewToolbar->Control(position) : nullptr;
}

QString PreviewWindow::ZoomPaneText() const {
  const ui::StatusBarPane* pane = statusBar_->Pane(3);
  return pane ? pane->Text() : QString();
}

QLabel* PreviewWindow::Picture() const { return picture_; }

void PreviewWindow::InitCommandBars() {
  if (PreviewToolbar) return;  // built once, whatever activates the window again
  commandBars_->ActiveMenuBar()->SetVisible(false);
  commandBars_->SetFontSize(9);
  PreviewToolbar = commandBars_->AddToolBar(QStringLiteral("系统"));
  PreviewToolbar->SetIconSize(QSize(32, 32));
  PreviewToolbar->SetCaptionsBelowIcons(true);
  for (const ToolItem& item : kToolItems) {
    ui::CommandBarControl* control =
        PreviewToolbar->Add(item.type, item.id, QString::fromUtf8(item.caption), item.group);
    control->SetSize(68, 56);
  }
  const int narrow[][2] = {{5, 20}, {6, 30}, {7, 36}, {8, 20}, {9, 24}};
  for (const auto& [position, width] : narrow) Item(position)->SetSize(width, 56);
  const bool bill = preview_.Mode() == PreviewMode::Bill;
  // A bill hides the page navigation, positions 3 to 11. A report keeps it and hides 调整 as well as
  // the adjustment items, so its loop starts at 18 instead of 19.
  for (int i = 3; i <= 11 && bill; ++i) Item(i)->SetVisible(false);
  for (int i = bill ? 19 : 18; i <= 24; ++i) Item(i)->SetVisible(false);
  // Saving and nudging stay disabled until 位置框 is checked; ApplyAdjustState enables them then.
  for (int i = 20; i <= 24; ++i) Item(i)->SetEnabled(false);
  ui::CommandBar* zooms = Item(13)->CommandBarPopup();
  const struct {
    const char* caption;
    int id;
  } zoomItems[] = {{"200%", 308}, {"150%", 307}, {"100%", 307}, {"75%", 306}, {"50%", 305}, {"25%", 304}};
  // These captions must match the fixed zooms in FrmPreview::Execute, which looks the zoom up by
  // caption.
  for (const auto& zoom : zoomItems)
    zooms->Add(ControlType::Button, zoom.id, QString::fromUtf8(zoom.caption), QString::fromUtf8(zoom.caption) == QStringLiteral("75%"));

  ui::StatusBarPane* text = statusBar_->AddPane(1);
  text->SetText(QStringLiteral("打印预览"));
  text->SetStretch(true);
  ui::StatusBarPane* second = statusBar_->AddPane(2);
  second->SetWidth(250);
  second->SetVisible(false);
  ui::StatusBarPane* bar = statusBar_->AddPane(3);
  bar->SetText(QStringLiteral("|"));
  bar->SetVisible(false);
  ui::StatusBarPane* zoom = statusBar_->AddPane(4);
  zoom->SetText(QStringLiteral("显示比例: 100%"));
  zoom->SetWidth(250);
  zoom->SetAlignment(Qt::AlignCenter);
}

void PreviewWindow::UpdateNavigation() {
  // Enabling the four buttons first undoes what an earlier page switched off; the cases below then
  // disable just those that lead nowhere.
  for (int i : {3, 4, 10, 11}) Item(i)->SetEnabled(true);
  if (preview_.PageCount > 1) {
    if (preview_.PageNO == 0) {
      Item(3)->SetEnabled(false);
      Item(4)->SetEnabled(false);
    } else if (preview_.PageNO == preview_.PageCount - 1) {
      Item(10)->SetEnabled(false);
      Item(11)->SetEnabled(false);
    }
  } else {
    for (int i : {3, 4, 10, 11}) Item(i)->SetEnabled(false);
  }
  // PageNO counts from 0 and the toolbar from 1: the last of 3 pages has PageNO 2 and shows as 3.
  Item(6)->SetCaption(QString::number(preview_.PageNO + 1));
  Item(8)->SetCaption(QString::number(preview_.PageCount));
}

void PreviewWindow::ApplyAdjustState() {
  // For other modes positions 18 to 24 stay hidden as InitCommandBars left them.
  if (preview_.Mode() != PreviewMode::Bill) return;
  Item(18)->SetChecked(preview_.AdjustVisible());
  for (int i = 19; i <= 24; ++i) Item(i)->SetVisible(preview_.AdjustVisible());
  Item(19)->SetChecked(preview_.FramesChecked());
  // Hiding the items with 调整 does not uncheck 位置框, so they come back with the same enabled state.
  for (int i = 20; i <= 24; ++i) Item(i)->SetEnabled(preview_.FramesChecked());
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends show events again, for instance when a minimised window is restored; without this
  // test the adjustment toggles would be reset each time.
  if (Activated) return;
  // Activation: once per showing; a dialog of this window closing does not run it again.
  InitCommandBars();
  // Needs the toolbar, so it has to follow InitCommandBars.
  UpdateNavigation();
  preview_.ModifyNote = false;
  preview_.SetFramesChecked(false);
  preview_.SetAdjustVisible(false);
  ApplyAdjustState();
  // Has to be set before ViewResized, which returns at once while it is false and would leave the
  // page unplaced.
  Activated = true;
  ViewResized();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  // Cleared before Unload so that a resize arriving from here on does not draw the unloaded
  // preview.
  Activated = false;
  preview_.Unload();
  QDialog::closeEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed; it still goes on to its normal handling.
  if (watched == view_ && event->type() == QEvent::Resize) ViewResized();
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::ViewResized() {
  if (!Activated) return;
  preview_.ViewWidth = view_->width() * kTwipsPerPixel;
  preview_.ViewHeight = view_->height() * kTwipsPerPixel;
  // Fits the page anew, so resizing the window replaces a zoom the user had chosen.
  preview_.FitZoom();
  ShowPage();
}

void PreviewWindow::ShowPage() {
  picture_->setPixmap(QPixmap::fromImage(preview_.PrvPic()));
  // The label takes the image's size before PlacePicture, which measures the label to centre the
  // page and set the scroll ranges.
  picture_->resize(preview_.PrvPic().size());
  if (ui::StatusBarPane* zoom = statusBar_->Pane(3)) zoom->SetText(preview_.ZoomPaneText());
  PlacePicture();
}

void PreviewWindow::PlacePicture() {
  const double VW = view_->width() * kTwipsPerPixel, VH = view_->height() * kTwipsPerPixel;
  const double PW = picture_->width() * kTwipsPerPixel, PH = picture_->height() * kTwipsPerPixel;
  const ViewLayout layout = PlacePage(VW, VH, PW, PH);
  picture_->move(int(std::lround(layout.left / kTwipsPerPixel)), int(std::lround(layout.top / kTwipsPerPixel)));
  const int bar = int(kScrollBarTwips / kTwipsPerPixel);
  hScroll_->setVisible(layout.horizontal);
  vScroll_->setVisible(layout.vertical);
  hScroll_->setMaximum(layout.horizontalMax);
  vScroll_->setMaximum(layout.verticalMax);
  // Each bar is shortened by the other's thickness when both show, so they do not overlap in the
  // corner.
  vScroll_->setGeometry(view_->width() - bar, 0, bar, view_->height() - (layout.horizontal ? bar : 0));
  hScroll_->setGeometry(0, view_->height() - bar, view_->width() - (layout.vertical ? bar : 0), bar);
  shape_->setGeometry(picture_->geometry().adjusted(-1, -1, 1, 1));
  shape_->show();
  // The children are siblings that overlap: the picture has to cover the frame's inside, and the
  // bars have to cover the picture.
  picture_->raise();
  hScroll_->raise();
  vScroll_->raise();
}

// Runs a command by caption as a click would. Toolbar positions are searched first and the first
// match ends the search; the wider lookup afterwards can find captions outside that row, such as
// the fixed zooms in the popup.
void PreviewWindow::Execute(const QString& caption) {
  for (int i = 1; i <= 25; ++i) {
    if (Item(i) && Item(i)->Caption() == caption) {
      OnExecute(Item(i));
      return;
    }
  }
  if (ui::CommandBarControl* control = commandBars_->FindControl(caption)) OnExecute(control);
}

void PreviewWindow::OnExecute(ui::CommandBarControl* control) {
  // Calls by caption pass here too, so a hidden or disabled command cannot be run that way either.
  if (!control->Enabled() || !control->Visible()) return;
  const QString caption = control->Caption();
  preview_.Execute(caption);
  // The preview has already been unloaded by its own Execute, so the window closes without
  // touching the toolbar or the page again.
  if (caption == QStringLiteral("退出")) {
    Activated = false;
    accept();
    return;
  }
  if (caption == QStringLiteral("首页") || caption == QStringLiteral("前页") || caption == QStringLiteral("后页") ||
      caption == QStringLiteral("末页"))
    UpdateNavigation();
  ApplyAdjustState();
  // Comes after the command because the note is built from the print count that Execute has just
  // updated.
  if (caption == QStringLiteral("打印")) ShowPrintedNote();
  ShowPage();
}

void PreviewWindow::ShowPrintedNote() {
  // What was printed from here stays said while the preview shows: a second 打印 is another paper.
  const QString note = preview_.PrintedNote();
  // Empty when the print did not go through for the first time or the preview is not showing a
  // bill; the pane then keeps its text.
  if (note.isEmpty()) return;
  ui::StatusBarPane* pane = statusBar_->FindPane(1);
  pane->SetText(note);
  pane->SetTextColor(QColor(0xB0, 0x00, 0x00));
}

}  // namespace printing

namespace printing {

void FrmPreview::Show() {
  if (!loaded_) Load();
  // Each showing counts its prints from 0, so the first 打印 asks nothing about another paper.
  printsShown_ = 0;
  PreviewWindow window(*this, frame::MDIFrm::Exists() ? &frame::MDIFrm::Instance() : nullptr);
  // Blocks until the window closes. The window is a local object, so its toolbar and Activated
  // flag start afresh at each showing, while the FrmPreview it refers to lives on.
  window.exec();
}

}  // namespace printing
