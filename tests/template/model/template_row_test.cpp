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

}  // namespace
