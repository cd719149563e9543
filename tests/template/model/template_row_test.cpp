#include <gtest/gtest.h>

#include <QBuffer>

#include "account_fixture.h"
#include "platform/data/sql_quote.h"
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
  EXPECT_TRUE(t.Background().isNull()) << "a missing file shows no picture";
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

}  // namespace
