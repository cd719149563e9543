// A thumbnail whose background is there but cannot be read says so instead of staying blank,
// and a long template name is cut in its caption.

#include <gtest/gtest.h>

#include <QImage>

#include "library/thumbnail_surface.h"

namespace {

// The pixels of a box that differ from the surface's own background.
int MarkedPixels(const QImage& drawing, const QRect& box, QRgb background) {
  int marked = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) marked += drawing.pixel(x, y) != background;
  return marked;
}

TEST(ThumbnailBackground, AnUnreadableBackgroundIsNamedAndNoBackgroundLeftBlank) {
  library::ThumbnailSurface surface(nullptr);
  surface.resize(600, 400);
  surface.Clear();
  const QRect box = surface.Geometry().PictureBox(0, 0);
  const QRgb background = surface.Drawing().toImage().pixel(box.center());
  struct Case {
    const char* name;
    library::ThumbnailPicture picture;
    bool marked;
  };
  const Case cases[] = {
      {"damaged picture bytes", {library::ThumbnailPicture::Source::PictureBytes, QByteArray("\x89PNG damaged"), {}, {}}, true},
      {"embedded but empty", {library::ThumbnailPicture::Source::PictureBytes, {}, {}, {}}, false},
      {"no picture", {library::ThumbnailPicture::Source::None, {}, {}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear();
    surface.DrawThumbnail(0, 0, c.picture, QString(300, QLatin1Char('x')), QString());
    // The notice stands across the middle of the picture box, above the caption.
    const QRect middle(box.left(), box.center().y() - 12, box.width(), 24);
    EXPECT_EQ(MarkedPixels(surface.Drawing().toImage(), middle, background) > 0, c.marked);
  }
}

}  // namespace
