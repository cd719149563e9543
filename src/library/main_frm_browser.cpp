// The template library of MainFrm: folder tabs, thumbnails, selection, hover, scrolling.

#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QScrollBar>
#include <QTabBar>

#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/template_store.h"
#include "library/thumbnail_surface.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/sqlite_values.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/task_panel.h"

namespace library {

namespace {

// A stored picture up to this size is read here; a larger one (a scanned page) by the worker that
// decodes its thumbnail, so that opening the library never waits on reading it. The pictures lie
// last in a template's row: the columns read here read none of them.
constexpr qint64 kReadHereBytes = 512 * 1024;

// A length of 0 stands for no picture, whether the column is NULL, the value is empty or the name
// is missing from the map.
struct StoredLengths {
  qint64 background = 0;  // 背景图片
  qint64 icon = 0;        // 模板图标
};

// The lengths of the stored background and icon of the folder's templates, by name, read without
// reading the pictures (SQLite's length() of a value does not read it).
QHash<QString, StoredLengths> PictureLengths(data::Connection& account, const QString& folder) {
  QHash<QString, StoredLengths> lengths;
  data::Statement query(account.handle(), QStringLiteral("SELECT 票据模板名称, length(背景图片), length(模板图标) FROM 票据模板表 WHERE 票据种类=?1"));
  query.Bind(1, automation::Variant(folder));
  // Reading a NULL column as an integer gives 0 in SQLite, so a template without a picture needs
  // no test of its own here.
  while (query.Step())
    lengths.insert(query.ColumnText(0), {sqlite3_column_int64(query.get(), 1), sqlite3_column_int64(query.get(), 2)});
  return lengths;
}

// The thumbnail's picture of the current row; the pictures stored are known by their lengths and
// the account set's change stamp taken before the rows were read.
ThumbnailPicture PictureOf(data::Connection& account, data::Recordset& rows, const QHash<QString, StoredLengths>& lengths,
                           const QString& changeStamp) {
  auto field = [&](const char16_t* name) { return rows.Fields().Item(QString::fromUtf16(name)).Value(); };
  const QString name = field(u"票据模板名称").toString();
  // Decides by length alone whether the bytes are fetched now or only described. A length of
  // 524288 is still read here; 524289 yields a reference made of database path, table, column, key
  // and change stamp, and `bytes` stays empty.
  auto stored = [&](const QString& column, qint64 length, ThumbnailPicture::Source source) {
    ThumbnailPicture picture;
    picture.source = source;
    if (length > kReadHereBytes) {
      picture.stored = {{account.path(), QStringLiteral("票据模板表"), column, QStringLiteral("票据模板名称"), name}, length,
                        changeStamp};
    } else {
      // Read as the bytes they are stored as.
      const auto row = account.Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称=%2").arg(column, data::SqlText(name)));
      // A row that has gone in the meantime, or a NULL value, leaves the bytes empty instead of
      // failing the whole folder.
      if (!row->Eof()) picture.bytes = row->Fields().Item(0).Bytes().value_or(QByteArray());
    }
    return picture;
  };
  // A name absent from the map gets the default lengths of 0 and so counts as having no stored
  // picture.
  const StoredLengths length = lengths.value(name);
  ThumbnailPicture picture;
  // The blank flag is tested first and outranks the other two: a blank template shows its icon or
  // nothing, even if an embedded background or a file path is also stored. Without the flag, an
  // embedded picture outranks the file path. A blank template whose icon length is 0 falls through
  // all branches and returns the default picture.
  const bool blank = field(u"空白背景").toBool();
  if (blank && length.icon > 0) {
    picture = stored(QStringLiteral("模板图标"), length.icon, ThumbnailPicture::Source::IconBytes);
  } else if (!blank && field(u"嵌入").toBool()) {
    // An embedded picture of length 0 still reports PictureBytes as its source, only with nothing
    // in it, and the file path is not tried instead.
    picture = length.background > 0 ? stored(QStringLiteral("背景图片"), length.background, ThumbnailPicture::Source::PictureBytes)
                                     : ThumbnailPicture{ThumbnailPicture::Source::PictureBytes, {}, {}, {}};
  } else if (!blank) {
    const automation::Variant path = field(u"文件路径");
    // A path that is NULL, empty or points to no existing file leaves the default picture, so a
    // moved file does not stop the folder from loading.
    if (!path.isNull() && !path.isEmpty() && QFileInfo::exists(path.toString())) {
      picture.source = ThumbnailPicture::Source::PictureFile;
      picture.path = path.toString();
    }
  }
  return picture;
}

}  // namespace

void MainFrm::BuildBrowser() {
  TabControl1 = new QWidget(Frame1[0]);
  FolderTabs = new QTabBar(TabControl1);
  FolderTabs->setShape(QTabBar::RoundedSouth);
  FolderTabs->setExpanding(false);
  QFont tabFont(QStringLiteral("宋体"));
  tabFont.setPointSizeF(10.5);
  FolderTabs->setFont(tabFont);
  BackPic = new QWidget(TabControl1);
  DrawPic = new ThumbnailSurface(BackPic);
  VScroll1 = new QScrollBar(Qt::Vertical, BackPic);
  // The scroll bar counts rows of thumbnails, not pixels. Its maximum stays 0 until LoadTemplates
  // finds more rows than fit.
  VScroll1->setMinimum(0);
  VScroll1->setMaximum(0);
  VScroll1->setPageStep(1);
  VScroll1->hide();
  Combo1 = new QComboBox(BackPic);
  Combo1->setGeometry(-300, 0, 100, 20);  // left of the visible area: only a key sink
  Combo1->installEventFilter(this);
  TimerFrame.setInterval(10);
  connect(&TimerFrame, &QTimer::timeout, this, [this] { TimerFrame_Timer(); });
  // Scrolling moves the whole surface up behind BackPic by one cell edge per step: value 2 puts
  // its top at minus two edges. Nothing is redrawn.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
    DrawPic->move(0, -value * DrawPic->Geometry().Edge());
  });
  connect(DrawPic, &ThumbnailSurface::MouseDown, this, [this](int, int x, int y) { frame::Guarded([&] { DrawPic_MouseDown(x, y); }); });
  connect(DrawPic, &ThumbnailSurface::MouseMove, this, [this](int x, int y) { DrawPic_MouseMove(x, y); });
  connect(DrawPic, &ThumbnailSurface::DoubleClicked, this, [this] { frame::Guarded([&] { DrawPic_DblClick(); }); });
  // tabBarClicked comes from the mouse alone, not from setCurrentIndex, so code that switches tabs
  // itself has to call FolderTab_BeforeChange if it wants the caption reset.
  connect(FolderTabs, &QTabBar::tabBarClicked, this, [this](int) { FolderTab_BeforeChange(); });
  connect(FolderTabs, &QTabBar::currentChanged, this, [this](int index) { frame::Guarded([&] { FolderTab_Changed(index); }); });
}

QString MainFrm::CurrentFolder() const {
  return FolderTabs->currentIndex() < 0 ? QString() : FolderTabs->tabText(FolderTabs->currentIndex());
}

// Fills the tabs but loads no thumbnails: the caller must follow with LoadTemplates. A pending cut
// or copy is dropped too, so Paste does nothing after a reload.
void MainFrm::LoadFolders() {
  // Removing and adding tabs emits currentChanged. While this flag is false FolderTab_Changed
  // ignores it; otherwise folders would be loaded while the tabs are still being rebuilt.
  FoldersReady = false;
  while (FolderTabs->count() > 0) FolderTabs->removeTab(0);
  for (const QString& folder : FolderNames(*command_.ActiveConnection())) FolderTabs->addTab(folder);
  SelectedRow = -1;
  SelectedColumn = -1;
  TemplateClip.clear();
  FoldersReady = true;
}

void MainFrm::LoadTemplates(const QString& folder, const QString& selected, const QString&) {
  if (FolderTabs->count() > 0 && !folder.isEmpty() && folder != CurrentFolder()) {
    for (int i = 0; i < FolderTabs->count(); ++i) {
      if (FolderTabs->tabText(i) != folder) continue;
      // This emits currentChanged, so with FoldersReady set FolderTab_Changed runs inside this
      // call, resets the selection and loads the folder without one. The rest of this method then
      // loads it again and applies `selected`.
      FolderTabs->setCurrentIndex(i);
      break;
    }
  }
  // The 18 pixels on the right are left for the scroll bar; TimerFrame_Timer uses the same width.
  DrawPic->resize(BackPic->width() - 18, BackPic->height());
  DrawPic->move(0, 0);
  DrawPic->Clear();
  // With a count of 0 the mouse handlers treat every cell as empty, so they do not index
  // thumbnailNames_ even when the method returns early below.
  TemplateCount = 0;
  VScroll1->setMaximum(0);
  VScroll1->setValue(0);
  VScroll1->hide();
  DrawPic->Shape2()->hide();
  if (FolderTabs->count() == 0 || folder.isEmpty()) return;

  thumbnailNames_.clear();
  // Taken before the rows are read: a write that happens during the load then leaves the pictures
  // with the older stamp, not with one newer than their data.
  const QString changeStamp = command_.ActiveConnection()->ChangeStamp();
  const auto rows = command_.Execute(
      QStringLiteral("SELECT 票据模板名称,文件路径,嵌入,空白背景 FROM 票据模板表 WHERE 票据种类=%1 ORDER BY 票据模板名称 ASC")
          .arg(data::SqlText(folder)));
  if (rows->Eof()) return;
  data::Connection& account = *command_.ActiveConnection();
  const QHash<QString, StoredLengths> lengths = PictureLengths(account, folder);
  const ThumbnailGeometry g = DrawPic->Geometry();
  // The surface takes its full height before drawing, so the drawing is never copied to grow.
  const int rowCount = int((rows->RecordCount() + kThumbnailColumns - 1) / kThumbnailColumns);
  // The row count above is rounded up: with 4 columns, 9 templates would give (9 + 3) / 4 = 3
  // rows.
  if (rowCount > g.VisibleRows(BackPic->height())) {
    DrawPic->resize(DrawPic->width(), g.Top(rowCount));
    DrawPic->Clear();
  }
  // The first two characters of the clip are the verb and choose the icon file: "剪切|发票" gives
  // 剪切.ico, and mid(3) below gives the name 发票.
  const QString marker = TemplateClip.isEmpty() ? QString() : ui::BinFile(TemplateClip.left(2) + QStringLiteral(".ico"));
  int c = 0, r = 0, scrollMaximum = 0;
  for (; !rows->Eof(); rows->MoveNext()) {
    const QString name = rows->Fields().Item(0).Value().toString();
    thumbnailNames_.push_back(name);
    ++TemplateCount;
    if (c == kThumbnailColumns) {
      ++r;
      c = 0;
      if (r >= g.VisibleRows(BackPic->height())) {
        // Each row beyond the visible ones adds one scroll step: with 3 rows visible and 5 in all,
        // rows 3 and 4 raise the maximum to 2, which brings the last row into view.
        ++scrollMaximum;
        VScroll1->show();
      }
    }
    const bool marked = !TemplateClip.isEmpty() && name == TemplateClip.mid(3);
    DrawPic->DrawThumbnail(c, r, PictureOf(account, *rows, lengths, changeStamp), name, marked ? marker : QString());
    if (name == selected) {
      SelectedRow = int16_t(r);
      SelectedColumn = int16_t(c);
      SelectedTemplate = name;
    }
    ++c;
  }
  VScroll1->setMaximum(scrollMaximum);
  if (!selected.isEmpty()) {
    PlaceFrame(DrawPic->Shape2(), g.SelectionFrame(SelectedColumn, SelectedRow));
    // Scrolls to one row above the selected one, so row 5 gives value 4, limited to the maximum.
    // Row 0 needs no scrolling after the reset above.
    if (SelectedRow > 0) SetScroll(qMin<int>(SelectedRow - 1, VScroll1->maximum()));
  }
}

void MainFrm::PlaceFrame(QWidget* frame, const QRect& rect) {
  frame->setGeometry(rect);
  frame->show();
  frame->raise();
}

// Clamps to the range of the bar, so callers may pass a row without checking it; when everything
// fits, the value stays 0.
void MainFrm::SetScroll(int value) { VScroll1->setValue(qBound(0, value, VScroll1->maximum())); }

void MainFrm::DrawPic_MouseDown(int x, int y) {
  const ThumbnailGeometry g = DrawPic->Geometry();
  const int c = g.ColumnAt(x), r = g.RowAt(y);
  SelectedColumn = int16_t(c);
  SelectedRow = int16_t(r);
  // The cell number is also the index into thumbnailNames_, which holds the names in drawing
  // order. With 4 columns and 9 templates, row 2, column 1 is number 9 and therefore an empty
  // cell.
  if (r * kThumbnailColumns + c < TemplateCount) {
    SelectedTemplate = thumbnailNames_[size_t(r * kThumbnailColumns + c)];
    PlaceFrame(DrawPic->Shape2(), g.SelectionFrame(c, r));
    if (ui::TaskPanelItem* item = RenameItem()) item->SetCaption(QStringLiteral("重命名票据"));
    frame_.SetPaneText(frame::kStatusPane, SelectedTemplate);
  } else {
    // A press on an empty cell takes the selection away. SelectedTemplate keeps its last name, so
    // test TemplateSelected, not the name.
    DrawPic->Shape2()->hide();
    SelectedRow = -1;
    SelectedColumn = -1;
    frame_.SetPaneText(frame::kStatusPane, QStringLiteral("就绪"));
  }
}

void MainFrm::DrawPic_MouseMove(int x, int y) {
  // The timer takes over noticing that the pointer has left the pane, because no move reaches the
  // surface from outside it.
  if (!TimerFrame.isActive()) TimerFrame.start();
  const ThumbnailGeometry g = DrawPic->Geometry();
  const int c = g.ColumnAt(x), r = g.RowAt(y);
  if (!ScrollSinkFocused) Combo1->setFocus();
  if (r * kThumbnailColumns + c < TemplateCount) {
    const QRect hover = g.HoverFrame(c, r);
    DrawPic->Shape1()->setGeometry(hover);
    DrawPic->setCursor(ui::HandCursor().value_or(QCursor(Qt::PointingHandCursor)));
    // The selection frame lies one pixel inside the hover frame of the same cell, so this offset
    // tells that both are on one thumbnail; the hover frame is then not shown.
    const bool onSelection = DrawPic->Shape2()->isVisible() && DrawPic->Shape2()->geometry().topLeft() == hover.topLeft() + QPoint(1, 1);
    DrawPic->Shape1()->setVisible(!onSelection);
    DrawPic->Shape1()->raise();
  } else {
    DrawPic->Shape1()->hide();
    DrawPic->setCursor(Qt::ArrowCursor);
  }
}

void MainFrm::TimerFrame_Timer() {
  const QPoint p = QCursor::pos();
  const QRect& pane = PaneScreenRect;
  if (pane.left() < p.x() && p.x() < pane.right() && pane.top() < p.y() && p.y() < pane.bottom()) {
    // Over the scroll bar strip the pointer is still inside the pane, so the timer goes on running
    // and only the hover frame goes.
    if (p.x() > pane.right() - 18) DrawPic->Shape1()->hide();
    return;
  }
  TimerFrame.stop();
  DrawPic->Shape1()->hide();
}

void MainFrm::DrawPic_DblClick() {
  if (SelectedRow == -1 || SelectedColumn == -1 || Refused(QStringLiteral("票据打印"))) return;
  // A template that has a row in 票据账户 is not opened for printing from here; the user gets a
  // message instead.
  if (!command_.Execute(QStringLiteral("SELECT 票据模板名称 FROM 票据账户 WHERE 票据模板名称=") + data::SqlText(SelectedTemplate))->Eof()) {
    ui::MsgBox(QStringLiteral("模板\"%1\"已设置了票据管理！").arg(SelectedTemplate), ui::vbInformation);
    return;
  }
  const QString caption = QStringLiteral("票据打印 - ") + SelectedTemplate;
  frame_.LoadCaption = caption;
  if (Openers().billEntry) Openers().billEntry(caption);
}

void MainFrm::FolderTab_BeforeChange() {
  // The rename item names the folder again once the user turns to another tab.
  if (ui::TaskPanelItem* item = RenameItem()) item->SetCaption(QStringLiteral("重命名票夹"));
}

void MainFrm::FolderTab_Changed(int index) {
  // LoadFolders is still changing the tabs; its caller loads the thumbnails afterwards.
  if (!FoldersReady) return;
  SelectedRow = -1;
  SelectedColumn = -1;
  // The index is -1 once the last tab is gone; the empty folder name then just clears the surface.
  LoadTemplates(index < 0 ? QString() : FolderTabs->tabText(index), QString(), QString());
}

// Puts the selection frame back from the stored row and column, or drops the selection if that
// cell no longer holds a template. SetScroll limits the row passed here.
void MainFrm::Form_Activate() {
  if (SelectedColumn < 0 || SelectedRow < 0) return;
  if (SelectedRow * kThumbnailColumns + SelectedColumn < TemplateCount) {
    PlaceFrame(DrawPic->Shape2(), DrawPic->Geometry().SelectionFrame(SelectedColumn, SelectedRow));
    if (SelectedRow >= 1) SetScroll(SelectedRow - 1);
  } else {
    DrawPic->Shape2()->hide();
    SelectedRow = -1;
    SelectedColumn = -1;
  }
}

}  // namespace library
