#include "library/main_frm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>

#include "frame/account_maintenance.h"
#include "frame/guarded_call.h"
#include "frame/main_menu.h"
#include "frame/mdi_frame.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "library/main_window_pictures.h"
#include "library/thumbnail_surface.h"
#include "platform/data/connection.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/task_panel.h"

namespace library {

namespace {

constexpr int kTwips = 15;  // twips a pixel inside the pages, whatever the screen

// The navigation items: caption, label and icon geometry in twips.
struct NavigationItem {
  const char16_t* caption;
  int page;  // 2 出纳管理, 3 系统管理
  int labelLeft, labelTop;
  int iconLeft, iconTop, iconWidth, iconHeight;
};

const NavigationItem kItems[15] = {
    {u"打印方案", 3, 1755, 2445, 1680, 915, 1230, 1230},      {u"用户管理", 3, 4792, 2445, 4522, 840, 1395, 1395},
    {u"修改密码", 3, 7785, 2445, 7635, 960, 1155, 1155},      {u"新建账套", 3, 1755, 4785, 1560, 3337, 1245, 1245},
    {u"账套备份", 3, 4792, 4785, 4597, 3337, 1245, 1245},     {u"账套恢复", 3, 7785, 4785, 7590, 3337, 1245, 1245},
    {u"账套整理", 3, 1755, 7125, 1560, 5760, 1245, 1245},     {u"账套设置", 3, 4792, 7125, 4597, 5760, 1245, 1245},
    {u"VantrelUpdate", 3, 7785, 7125, 7590, 5760, 1245, 1245}, {u"现金日记账", 2, 1095, 2040, 1200, 960, 1095, 1020},
    {u"银行日记账", 2, 4560, 2040, 4440, 840, 1425, 1110},    {u"银行对账单", 2, 8040, 2040, 8040, 960, 1080, 975},
    {u"现金盘点", 2, 1425, 4800, 1080, 3600, 1290, 1080},     {u"银行对账", 2, 6465, 4800, 6240, 3720, 1125, 960},
    {u"出纳结账", 2, 4065, 7320, 3960, 6120, 975, 1020},
};

// The highlight tops of the four bands, in pixels.
constexpr int kBandTops[4] = {222, 308, 397, 483};

QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

// A caption's label at least as large as its text in the label's font, centred where the
// item's label stands, so that no font cuts it off.
QRect FittedLabel(const QRect& spot, const QFontMetrics& metrics, const QString& text) {
  QRect fitted(QPoint(), spot.size().expandedTo(QSize(metrics.horizontalAdvance(text) + 4, metrics.height())));
  fitted.moveCenter(spot.center());
  fitted.moveTop(spot.top());
  return fitted;
}

}  // namespace

MainFrm::MainFrm(frame::MDIFrm& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setWindowTitle(QStringLiteral("主界面"));
  frame::SetFormIcon(this);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  command_.SetActiveConnection(frame_.ConStr);
  command_.ActiveConnection()->CursorLocation = data::adUseClient;

  BackImage = new QLabel(this);
  BuildMenu();
  BackImage->setPixmap(BackgroundPicture());
  BackImage->setGeometry(0, 24, 1920, 1050);
  LeftImage = new QLabel(this);
  LeftImage->setPixmap(StripPicture(1));
  LeftImage->setGeometry(0, 205, 161, 356);
  LeftImage->setMouseTracking(true);
  LeftImage->installEventFilter(this);
  MoveImage = new QLabel(this);
  MoveImage->setGeometry(0, 222, 162, 65);
  MoveImage->setCursor(Qt::PointingHandCursor);
  MoveImage->installEventFilter(this);

  BuildPages();
  BuildNavigationItems();
  BuildBrowser();
  BuildOverview();
  BuildSearchPanel();
  BuildMainTaskPanel();
  LoadFolders();
  // Inside the frame the main window is an MDI child: it becomes active again when another
  // child (bill entry, the designer) closes or the user picks it, which no window event tells.
  connect(frame_.MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub && sub->widget() == this) frame::Guarded([this] { Form_Activate(); });
  });
}

MainFrm::~MainFrm() = default;

void MainFrm::Install() {
  frame::MDIFrm::SetMainWindowFactory([](frame::MDIFrm& frame) -> QWidget* { return new MainFrm(frame); });
}

void MainFrm::BuildMenu() {
  CommandBars1 = new ui::CommandBars(this);
  frame::BuildMainMenu(*CommandBars1);
  CommandBars1->setGeometry(0, 0, width(), 24);
  connect(CommandBars1, &ui::CommandBars::Execute, this, [this](ui::CommandBarControl* control) {
    const QString caption = control->Caption();
    frame::Guarded([&] {
      frame::RunMainMenuCommand(frame_, this, caption, [this] {
        Reconnect();
        LoadFolders();
        LoadTemplates(CurrentFolder(), QString(), QString());
      });
    });
  });
}

void MainFrm::BuildPages() {
  for (int i = 0; i < 4; ++i) {
    Frame1[size_t(i)] = new QWidget(this);
    QPalette white = Frame1[size_t(i)]->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame1[size_t(i)]->setPalette(white);
    Frame1[size_t(i)]->setAutoFillBackground(true);
    Frame1[size_t(i)]->setMouseTracking(true);
    Frame1[size_t(i)]->installEventFilter(this);
    Frame1[size_t(i)]->setVisible(i == 0);
  }
  Image1 = new QLabel(Frame1[2]);
  Image1->setGeometry(Twips(1140, 1200, 7890, 5055));
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);
}

void MainFrm::BuildNavigationItems() {
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  for (int i = 0; i < 15; ++i) {
    const NavigationItem& item = kItems[i];
    QWidget* page = Frame1[size_t(item.page)];
    QLabel* icon = new QLabel(page);
    icon->setGeometry(Twips(item.iconLeft, item.iconTop, item.iconWidth, item.iconHeight));
    icon->setPixmap(NavigationIcon(i, qMin(icon->width(), icon->height())));
    icon->setAlignment(Qt::AlignCenter);
    QLabel* label = new QLabel(QString::fromUtf16(item.caption), page);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    for (QLabel* part : {icon, label}) {
      part->setCursor(Qt::PointingHandCursor);
      part->setMouseTracking(true);
      part->installEventFilter(this);
    }
    SubIcon[size_t(i)] = icon;
    SubLabel[size_t(i)] = label;
  }
  ResetItemHighlight();
  PlaceNavigationItems();
}

void MainFrm::PlaceNavigationItems() {
  // Each caption at least as large as its text in its font, centred where the item's label
  // stands. On a page too short for the lowest caption the rows close up, so that it shows whole.
  std::array<QRect, 15> labels;
  std::array<int, 4> bottoms{};
  for (int i = 0; i < 15; ++i) {
    const NavigationItem& item = kItems[i];
    labels[size_t(i)] = FittedLabel(Twips(item.labelLeft, item.labelTop, i >= 9 && i <= 11 ? 1065 : 855, 210),
                                    QFontMetrics(SubLabel[size_t(i)]->font()), SubLabel[size_t(i)]->text());
    bottoms[size_t(item.page)] = qMax(bottoms[size_t(item.page)], labels[size_t(i)].bottom() + 4);
  }
  for (int i = 0; i < 15; ++i) {
    const NavigationItem& item = kItems[i];
    const int height = Frame1[size_t(item.page)]->height();
    const double rows = height > 0 && height < bottoms[size_t(item.page)] ? double(height) / bottoms[size_t(item.page)] : 1.0;
    const QRect icon = Twips(item.iconLeft, item.iconTop, item.iconWidth, item.iconHeight);
    SubIcon[size_t(i)]->move(icon.left(), qRound(icon.top() * rows));
    SubLabel[size_t(i)]->setGeometry(labels[size_t(i)].translated(0, qRound(labels[size_t(i)].top() * rows) - labels[size_t(i)].top()));
  }
  // The cashier's work flow: from below an item's caption to above the next item's icon.
  const QPoint origin = Image1->pos();
  auto arrow = [&](int from, int to) {
    const QRect label = SubLabel[size_t(from)]->geometry(), icon = SubIcon[size_t(to)]->geometry();
    return QLineF(QPointF(label.center().x(), label.bottom() + 6) - origin, QPointF(icon.center().x(), icon.top() - 4) - origin);
  };
  Image1->setPixmap(CashierFlowPicture({arrow(9, 12), arrow(10, 13), arrow(11, 13), arrow(12, 14), arrow(13, 14)}));
}

// ---- resize rule ----

void MainFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CommandBars1->setGeometry(0, 0, width(), 24);
  ResizeRule();
}

void MainFrm::ResizeRule() {
  const int innerWidth = width(), innerHeight = height();
  if (innerHeight <= 172 || innerWidth <= 165) return;
  FoldersReady = false;
  DrawPic->Shape1()->hide();
  DrawPic->Shape2()->hide();
  for (QWidget* page : Frame1) page->setGeometry(161, 168, innerWidth - 165, innerHeight - 172);
  const int W = (innerWidth - 165) * kTwips, H = (innerHeight - 172) * kTwips;
  TabControl1->setGeometry(Twips(0, 0, W - 2800, H));
  TaskPanel1[0]->setGeometry(Twips(W - 2800, 0, 2800, H));
  BackPic->setGeometry(Twips(30, 30, TabControl1->width() * kTwips - 60, TabControl1->height() * kTwips - 630));
  FolderTabs->setGeometry(0, BackPic->geometry().bottom() + 1, TabControl1->width(), TabControl1->height() - BackPic->geometry().bottom() - 1);
  PaneScreenRect = QRect(BackPic->mapToGlobal(QPoint(0, 0)), BackPic->size());
  DrawPic->setGeometry(0, 0, BackPic->width() - 18, BackPic->height());
  VScroll1->setGeometry(BackPic->width() - 18, 0, 18, BackPic->height());
  for (int i : {1, 2}) TaskPanel1[size_t(i)]->setGeometry(Twips(W - 2800, 0, 2800, H));
  if (FolderTabs->count() > 0) LoadTemplates(CurrentFolder(), QString(), QString());
  fpSpread1->setGeometry(Twips(0, 0, W - 2800, H));
  PlaceNavigationItems();
  FoldersReady = true;
}

// ---- the navigation strip ----

bool MainFrm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == LeftImage && type == QEvent::MouseMove) {
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    StripHover(pos.x() * kTwips, pos.y() * kTwips);
  } else if (watched == MoveImage && type == QEvent::MouseButtonPress) {
    ModuleSwitch();
    return true;
  } else if (watched == Combo1 && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up && VScroll1->value() > 0) SetScroll(VScroll1->value() - 1);
    if (key == Qt::Key_Down && VScroll1->value() < VScroll1->maximum()) SetScroll(VScroll1->value() + 1);
    return key == Qt::Key_Up || key == Qt::Key_Down;
  } else if (watched == Combo1 && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    ScrollSinkFocused = type == QEvent::FocusIn;
  } else if (type == QEvent::MouseMove && (watched == Image1 || std::find(Frame1.begin(), Frame1.end(), watched) != Frame1.end())) {
    ResetItemHighlight();
  }
  for (int i = 0; i < 15; ++i) {
    if (watched != SubLabel[size_t(i)] && watched != SubIcon[size_t(i)]) continue;
    if (type == QEvent::MouseMove) {
      HighlightItem(i);
      return true;  // not on to the page, whose mouse move resets the highlight
    }
    if (type == QEvent::MouseButtonPress) {
      frame::Guarded([&] { RunNavigationItem(i); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainFrm::StripHover(int x, int y) {
  for (int i = 0; i < 4; ++i) {
    if (Frame1[size_t(i)]->isVisible() && i * 1335 <= y && y <= (i + 1) * 1335) {
      MoveImage->hide();
      return;
    }
  }
  MoveImage->show();
  MoveImage->raise();
  for (int band = 1; band <= 4; ++band) {
    if (x < 0 || x > 2415 || y < (band - 1) * 1335 || y > band * 1335) continue;
    MoveImage->setGeometry(0, kBandTops[band - 1], 161, 65);
    MoveImage->setPixmap(HoverPicture(band));
    return;
  }
}

void MainFrm::ModuleSwitch() {
  MoveImage->hide();
  for (QWidget* page : Frame1) page->hide();
  for (int band = 1; band <= 4; ++band)
    if (MoveImage->y() == kBandTops[band - 1]) ShowModule(band);
}

void MainFrm::ShowModule(int band) {
  for (QWidget* page : Frame1) page->hide();
  LeftImage->setPixmap(StripPicture(band));
  Frame1[size_t(band - 1)]->show();
  if (band == 1) {
    LoadFolders();
    if (FolderTabs->count() > 0) LoadTemplates(CurrentFolder(), QString(), QString());
  } else if (band == 2) {
    AddManager();
  }
}

int MainFrm::ModuleShown() const {
  for (int i = 0; i < 4; ++i)
    if (Frame1[size_t(i)]->isVisible()) return i + 1;
  return 0;
}

void MainFrm::HighlightItem(int index) {
  QLabel* label = SubLabel[size_t(index)];
  if (label->font().underline()) return;
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  QPalette orange = label->palette();
  orange.setColor(QPalette::WindowText, QColor(255, 128, 0));
  label->setPalette(orange);
}

void MainFrm::ResetItemHighlight() {
  for (QLabel* label : SubLabel) {
    QFont font = label->font();
    font.setUnderline(false);
    label->setFont(font);
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
  }
}

void MainFrm::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program; the frame's own closing asks through us.
  if (exitConfirmed_) {
    event->accept();
    return;
  }
  const bool leave = frame::ConfirmLeaving(frame_, command_);
  if (!leave) {
    event->ignore();
    return;
  }
  exitConfirmed_ = true;
  event->accept();
  // Closing the main window alone ends the program as closing the frame does.
  if (!frame_.Closing()) {
    frame::MDIFrm* frame = &frame_;
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
  }
}

bool MainFrm::event(QEvent* event) {
  // Shown on its own, outside the frame, the main window is activated as a window.
  if (event->type() == QEvent::WindowActivate && isWindow()) Form_Activate();
  return QWidget::event(event);
}

void MainFrm::Reconnect() {
  if (command_.ActiveConnection()) command_.ActiveConnection()->Close();
  command_.SetActiveConnection(frame_.ConStr);
  command_.ActiveConnection()->CursorLocation = data::adUseClient;
}

}  // namespace library
