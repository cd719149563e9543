#pragma once
// DrawPic, the surface the thumbnails are drawn on once per load; scrolling moves the surface
// inside its pane and the two frames are separate widgets over it, so neither redraws a thumbnail.

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "library/thumbnail_geometry.h"
#include "platform/data/stored_bytes.h"

namespace library {

// Shape1 and Shape2: a rounded square outline over the surface.
class ThumbnailFrame : public QWidget {
 public:
  ThumbnailFrame(QWidget* parent, const QColor& colour, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  int width_;
};

// A picture of megabytes left in the account set, read there by the worker that decodes it.
struct StoredPicture {
  data::StoredValue where;
  qint64 length = 0;  // its bytes, as the account set says without reading them
  // The account set's change stamp when the row was read (data::Connection::ChangeStamp): while it
  // stands, the thumbnail kept for the row is the picture's, and the picture is not read again.
  QString changeStamp;
};

// What one thumbnail shows: the picture's bytes, or where they are stored, or a picture file.
struct ThumbnailPicture {
  enum class Source { None, IconBytes, PictureBytes, PictureFile };
  Source source = Source::None;
  QByteArray bytes;
  QString path;
  StoredPicture stored;  // IconBytes and PictureBytes without bytes
};

// Forgets the thumbnails kept from the pictures of account sets, so that the next load reads and
// decodes them as a program just started does (for measurements).
void ForgetStoredThumbnails();

class ThumbnailSurface : public QWidget {
  Q_OBJECT
 public:
  explicit ThumbnailSurface(QWidget* parent);

  ThumbnailGeometry Geometry() const { return {width()}; }
  // Starts a new drawing at the surface's current size.
  void Clear();
  // Draws one thumbnail into cell (column, row): picture, clipboard marker, caption. A large
  // picture (a scanned page) is read and decoded to the thumbnail's size on a worker thread, one
  // picture at a time, and drawn in when it is ready, so that opening the library never reads it
  // nor waits on it; the marker and the caption are drawn again over it. It is kept, and a load
  // drawing the same picture at the same size again draws it at once; a stored picture is read
  // again only when the account set has changed since. The worker starts only once the surface
  // has been painted (the window is shown and answers), with the thumbnails in sight first.
  void DrawThumbnail(int column, int row, const ThumbnailPicture& picture, const QString& caption,
                     const QString& markerFile);
  // Pictures being decoded for thumbnails, or waiting for the surface to be shown.
  int PendingPictures() const { return int(waiting_.size()); }
  // Pictures handed to the worker to read since the surface was made.
  int ReadsStarted() const { return readsStarted_; }

  // Where the caption of cell (column, row) is drawn: the wrapped name's lines, on the surface's
  // own colour, over the foot of the picture.
  QRect CaptionRect(int column, int row, const QString& caption) const;

  ThumbnailFrame* Shape1() const { return shape1_; }  // hover
  ThumbnailFrame* Shape2() const { return shape2_; }  // selection
  const QPixmap& Drawing() const { return drawing_; }

 signals:
  void MouseDown(int button, int x, int y);
  void MouseMove(int x, int y);
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // A cell waiting for its picture: the drawing it belongs to, its box, how the picture is fitted
  // and what lies over the picture (the clipboard marker, the caption).
  struct WaitingCell {
    int drawing;
    QRect box;
    int16_t mode;
    int column;
    int row;
    QString caption;
    QString markerFile;
  };
  bool DrawLarge(const ThumbnailPicture& picture, const WaitingCell& cell);
  // The marker and the caption, over the picture.
  void DrawOverPicture(const WaitingCell& cell);
  void DrawCaption(int column, int row, const QString& caption);
  void DrawMarker(const QRect& box, const QString& markerFile);
  void DrawPictureInto(const QImage& picture, const WaitingCell& cell);
  void DrawUnreadable(const QRect& box);
  void Decoded(const QString& key, const QImage& picture);
  void StartQueued();

  QPixmap drawing_;
  int drawingNumber_ = 0;  // counts Clear(): a picture decoded for an earlier drawing is not drawn
  QCache<QString, QImage> thumbnails_;               // decoded large pictures, by picture and size
  QHash<QString, QList<WaitingCell>> waiting_;       // by the same key, while a worker decodes
  // The change stamp of the account set a stored picture's thumbnail was read at (see
  // StoredPicture), by key: the one being read, and the one kept.
  QHash<QString, QString> readingAt_;
  QHash<QString, QString> readAt_;
  // Reads not yet handed to the worker, with the cell each is for: they start once the drawing
  // has been painted, so that a login's window is shown before any picture takes the processor.
  struct QueuedRead {
    QString key;
    QRect box;
    std::function<void()> read;
  };
  QList<QueuedRead> queued_;
  bool startPosted_ = false;
  int readsStarted_ = 0;
  // One empty, mouse-transparent widget per cell drawn, named by its caption: screen readers
  // (and tests that work the library as a person would) find the thumbnails by name.
  QList<QWidget*> cells_;
  ThumbnailFrame* shape1_;
  ThumbnailFrame* shape2_;
};

}  // namespace library
