#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "account_fixture.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/picture_cache.h"
#include "support/load_factor.h"
#include "support/memory_cap.h"
#include "support/interface_pause.h"
#include "support/scan_heavy_jpeg.h"
#include "template/model/template_error.h"
#include "template/model/template_row.h"

using template_model::TemplateRow;

namespace {

TEST(TemplateRow, ABlankPageIsFourPixelsAMillimetreAtTheZoom) {
  TemplateRow t;
  t.blank = true;
  t.pageWidth = 240;
  t.pageHeight = 80;
  t.zoom = 150;
  EXPECT_EQ(t.CanvasPixels(), QSize(1440, 480));
  EXPECT_DOUBLE_EQ(t.Scale()->Kx(), 6);
}

TEST(TemplateRow, APictureShowsItsPixelsAtTheZoomWholePixelsDropped) {
  TemplateRow t;
  t.pixelWidth = 1654;
  t.pixelHeight = 2339;
  t.pageWidth = 210;
  t.pageHeight = 297;
  t.zoom = 75;
  // 1654 x 0.75 = 1240.5 pixels: 18607.5 twips, rounded to 18608, \ 15 = 1240.
  EXPECT_EQ(t.CanvasPixels(), QSize(1240, 1754));
}

TEST(TemplateRow, ReadsTheRowOfATemplate) {
  template_test::AccountSet account;
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  account.Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 嵌入, 文件路径, 页宽, 页高, 像素宽, 像素高, 缩放背景) "
                                      "VALUES ('常用票据', '支票', 0, 0, %1, 10, 5, 40, 20, 200)")
                           .arg(data::SqlText(QStringLiteral("/nowhere/cheque.bmp"))));
  const TemplateRow t = TemplateRow::Read(account.Db(), QStringLiteral("支票"));
  EXPECT_FALSE(t.blank);
  EXPECT_FALSE(t.embedded);
  EXPECT_EQ(t.filePath, QStringLiteral("/nowhere/cheque.bmp"));
  EXPECT_EQ(t.CanvasPixels(), QSize(80, 40));
  EXPECT_DOUBLE_EQ(t.Scale()->Kx(), 8);
  EXPECT_TRUE(t.Background().image.isNull()) << "a missing file shows no picture";
  EXPECT_FALSE(t.Background().tooLarge);
  EXPECT_THROW(TemplateRow::Read(account.Db(), QStringLiteral("没有")), template_model::TemplateError);
}

// A template from elsewhere may hold "NaN", a text or an absurd size in a numeric column: the row is
// still read (the template can be opened and repaired), the column keeps its default and is named.
TEST(TemplateRow, ABadNumberIsNamedAndTheRowStillRead) {
  const struct {
    const char* what;
    const char* column;
    const char* value;  // SQL
    const char* named;
  } cases[] = {
      {"NaN as text in the page width", "页宽", "'NaN'", "列“页宽”的值“NaN”"},
      {"a word in the page height", "页高", "'abc'", "列“页高”的值“abc”"},
      {"a zoom of a billion", "缩放背景", "1e9", "列“缩放背景”的值“1000000000”"},
      {"a negative picture width", "像素宽", "-5", "列“像素宽”的值“-5”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    template_test::AccountSet account;
    account.Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 像素宽, 像素高, 缩放背景) "
                                        "VALUES ('常用票据', '坏', 1, 10, 5, 40, 20, 100)"));
    account.Db().Execute(QStringLiteral("UPDATE 票据模板表 SET %1=%2").arg(QString::fromUtf8(c.column), QString::fromUtf8(c.value)));
    const TemplateRow t = TemplateRow::Read(account.Db(), QStringLiteral("坏"));
    ASSERT_EQ(t.invalid.size(), 1);
    EXPECT_EQ(t.invalid[0], QString::fromUtf8(c.named));
    EXPECT_TRUE(t.InvalidMessage().contains(QString::fromUtf8(c.named))) << t.InvalidMessage().toStdString();
    EXPECT_TRUE(t.CanvasPixels().width() >= 0 && t.CanvasPixels().width() <= 4000);
  }
}

// A picture with something on it, so that a scaled or damaged decoding shows in its pixels.
QImage ScannedForm(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage form(width, height, format);
  form.fill(QColor(250, 246, 230));
  QPainter painter(&form);
  painter.setPen(QPen(QColor(40, 90, 160), 3));
  for (int y = height / 20; y < height; y += height / 20) painter.drawLine(width / 20, y, width - width / 20, y);
  painter.fillRect(QRect(width / 3, height / 3, width / 3, height / 10), QColor(200, 40, 40));
  return form;
}

QByteArray Encoded(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

TemplateRow PictureTemplate(double pageWidth, double pageHeight, const QSize& pixels) {
  TemplateRow row;
  row.name = QStringLiteral("进账单");
  row.pageWidth = pageWidth;
  row.pageHeight = pageHeight;
  row.pixelWidth = pixels.width();
  row.pixelHeight = pixels.height();
  return row;
}

void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");  // the peak starts again from what is held now
}

constexpr qint64 kMegabyte = 1024 * 1024;

// A form scanned at 8000 x 8000 pixels for an A4 template (256 MB decoded whole): the canvas holds
// it within the bound, still large enough to be read on screen, and the process never held the whole.
TEST(TemplateBackground, AHugeJpegIsHeldWithinTheBound) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("huge.jpg"));
  ASSERT_TRUE(ScannedForm(8000, 8000).save(path, "JPG", 80));
  TemplateRow row = PictureTemplate(210, 297, QSize(8000, 8000));
  row.embedded = false;
  row.filePath = path;
  graphics::PictureCache::Instance().Clear();
  ResetPeakMemory();
  const long long before = test_support::ProcessStatus("VmHWM");
  const graphics::BoundedPicture background = row.Background();
  const long long grown = test_support::ProcessStatus("VmHWM") - before;
  ASSERT_FALSE(background.image.isNull());
  EXPECT_FALSE(background.tooLarge);
  EXPECT_LE(background.image.sizeInBytes(), row.BackgroundBytes());
  EXPECT_LE(row.BackgroundBytes(), 64 * kMegabyte) << "an A4 page at 300 dpi is 35 MB";
  EXPECT_EQ(background.image.width(), background.image.height()) << "in its own proportions";
  EXPECT_GE(background.image.width(), 2000) << "no thumbnail: the form's lines must still be read";
  RecordProperty("held", QStringLiteral("%1x%2").arg(background.image.width()).arg(background.image.height()).toStdString());
  RecordProperty("peak_growth_mb", int(grown / kMegabyte));
  if (test_support::kMemoryGrowthIsMeasured) {
    EXPECT_LT(grown, 128 * kMegabyte) << "half of what the whole picture takes";
  }
  // Opened again (a second window, the next bill) it is not decoded again.
  const int decodes = graphics::PictureCache::Instance().Decodes();
  EXPECT_EQ(row.Background().image.cacheKey(), background.image.cacheKey());
  EXPECT_EQ(graphics::PictureCache::Instance().Decodes(), decodes);
}

// Ordinary scans keep every pixel they have: an A4 form at 200 and at 300 dpi in a file, an A3
// one at 300 dpi in the template itself, a colour BMP and a PNG alike.
TEST(TemplateBackground, AnOrdinaryScanKeepsItsPixels) {
  const struct {
    const char* what;
    const char* format;
    double pageWidth, pageHeight;
    QSize pixels;
    bool embedded;
  } cases[] = {
      {"A4 at 200 dpi, JPEG file", "JPG", 210, 297, {1654, 2339}, false},
      {"A4 at 300 dpi, BMP file", "BMP", 210, 297, {2480, 3508}, false},
      {"A3 at 300 dpi, PNG in the template", "PNG", 297, 420, {3508, 4961}, true},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = Encoded(ScannedForm(c.pixels.width(), c.pixels.height(), QImage::Format_RGB888), c.format);
    TemplateRow row = PictureTemplate(c.pageWidth, c.pageHeight, c.pixels);
    row.embedded = c.embedded;
    if (c.embedded) {
      row.picture = bytes;
    } else {
      row.filePath = dir.filePath(QStringLiteral("form.") + QString::fromLatin1(c.format).toLower());
      QFile file(row.filePath);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(bytes, c.format));
    const graphics::BoundedPicture background = row.Background();
    EXPECT_FALSE(background.tooLarge);
    EXPECT_EQ(background.image.size(), c.pixels);
    EXPECT_TRUE(background.image == expected) << "pixel for pixel as the file holds it";
  }
}

// A BMP cannot be read at a fraction of its size without decoding it whole first: one beyond the
// bound is not decoded, and the message names the template and what to do.
TEST(TemplateBackground, AHugeBmpIsRefusedWithAMessage) {
  TemplateRow row = PictureTemplate(210, 297, QSize(4400, 4400));
  row.picture = Encoded(ScannedForm(4400, 4400, QImage::Format_RGB888), "BMP");
  graphics::PictureCache::Instance().Clear();
  const graphics::BoundedPicture background = row.Background();
  EXPECT_TRUE(background.image.isNull());
  EXPECT_TRUE(background.tooLarge);
  EXPECT_EQ(graphics::PictureCache::Instance().Decodes(), 0) << "judged from its header";
  EXPECT_EQ(row.TooLargeMessage(),
            QStringLiteral("模板“进账单”的背景图片太大，显示它需要超过64 MB内存，已按空白背景显示。请改用分辨率不超过300 dpi的扫描图片。"));
  row.name = QStringLiteral("进账单%1");
  EXPECT_EQ(row.TooLargeMessage(),
            QStringLiteral("模板“进账单%1”的背景图片太大，显示它需要超过64 MB内存，已按空白背景显示。请改用分辨率不超过300 dpi的扫描图片。"))
      << "a template name is shown as it was typed";
}

// Backgrounds no camera or scanner writes, in the template and in a file: a 4000 x 4000 progressive
// JPEG of 883 scans, the same with one stray byte after a comment (which the decoder passes over
// before decoding all the scans after it), and an 8000 x 8000 one of 100 scans. Opening the bill
// answers the window's timer on time, and the picture is refused with a message naming the
// template and what to do.
TEST(TemplateBackground, AJpegOfHundredsOfScansNeverStopsTheWindow) {
  QTemporaryDir dir;
  const struct {
    const char* shows;
    QByteArray bytes;
    QSize size;
  } pictures[] = {
      {"883 scans", test_support::ScanHeavyJpeg(4000, 4000), QSize(4000, 4000)},
      {"883 scans and a stray byte", test_support::WithStrayByteAfterFirstScan(test_support::ScanHeavyJpeg(4000, 4000)),
       QSize(4000, 4000)},
      {"100 scans of 8000 x 8000", test_support::ScanHeavyJpeg(8000, 8000, 33, 2), QSize(8000, 8000)},
  };
  for (const auto& picture : pictures) {
    for (const bool embedded : {true, false}) {
      SCOPED_TRACE(std::string(picture.shows) + (embedded ? ", in the template" : ", in a file"));
      TemplateRow row = PictureTemplate(210, 297, picture.size);
      row.embedded = embedded;
      if (embedded) {
        row.picture = picture.bytes;
      } else {
        row.filePath = dir.filePath(QStringLiteral("scans.jpg"));
        QFile file(row.filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(picture.bytes);
      }
      graphics::PictureCache::Instance().Clear();
      graphics::BoundedPicture background;
      const qint64 longestGap = test_support::LongestPauseMs([&] { background = row.Background(); });
      RecordProperty(std::string("longest_gap_ms ") + picture.shows + (embedded ? " embedded" : " file"), int(longestGap));
      EXPECT_LT(longestGap, test_support::LoadStretched(250)) << "the window stopped answering for " << longestGap << " ms";
      EXPECT_TRUE(background.image.isNull());
      EXPECT_TRUE(background.tooLarge);
      EXPECT_EQ(row.TooLargeMessage(background),
                QStringLiteral("模板“进账单”的背景图片是分成很多遍扫描保存的JPEG图片，解码太费时，已按空白背景显示。"
                               "请把它另存为普通的JPEG图片。"));
    }
  }
}

}  // namespace
