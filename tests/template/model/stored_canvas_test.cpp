// A template's element rows laid at its new canvas, as 模板属性 stores them with a new zoom: each
// edge from its print place, a date's parts in their share of its box; nothing of another
// template, nothing when the canvas keeps its scale.
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "platform/data/sql_quote.h"
#include "template/model/stored_canvas.h"

namespace {

using automation::Variant;
using template_model::ElementRow;
using template_model::TemplateRow;

// A blank page of 200 × 100 mm: 4 pixels a millimetre at 100 %.
TemplateRow Blank(double zoom, double width = 200) {
  TemplateRow t;
  t.blank = true;
  t.pageWidth = width;
  t.pageHeight = 100;
  t.zoom = zoom;
  return t;
}

class StoredCanvas : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"票", "别的票"}) {
      account_.AddTemplate(QString::fromUtf8(name));
      // At 150 % (6 pixels a millimetre): a box over 10, 10 mm of 50 × 5 mm, and a date over 40 mm
      // with three parts of 80 pixels.
      Insert(QString::fromUtf8(name), QStringLiteral("编辑框0"), QStringLiteral("编辑框"), {60, 60, 300, 30}, QString());
      Insert(QString::fromUtf8(name), QStringLiteral("日期0"), QStringLiteral("日期"), {60, 120, 240, 30},
             QStringLiteral("80,80,80"));
    }
  }
  void Insert(const QString& templ, const QString& name, const QString& kind, QRect px, const QString& parts) {
    account_.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, "
                                         "p左边距, p顶边距, p宽度, p高度, MT5) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                              .arg(data::SqlText(templ), data::SqlText(name), data::SqlText(kind))
                              .arg(px.x()).arg(px.y()).arg(px.width()).arg(px.height())
                              .arg(px.x() / 6.0).arg(px.y() / 6.0).arg(px.width() / 6.0).arg(px.height() / 6.0)
                              .arg(data::SqlText(parts)));
  }
  QString Column(const char* templ, const char* name, const char* column) {
    return account_.Scalar(QStringLiteral("SELECT %1 FROM 模板明细表 WHERE 票据模板名称=%2 AND 控件名称=%3")
                               .arg(QString::fromUtf8(column), data::SqlText(QString::fromUtf8(templ)), data::SqlText(QString::fromUtf8(name))));
  }
  QString Place(const char* templ, const char* name) {
    QStringList place;
    for (const char* column : {"M左边距", "M顶边距", "M宽度", "M高度"}) place << Column(templ, name, column);
    return place.join(QLatin1Char(' '));
  }

  template_test::AccountSet account_;
};

TEST_F(StoredCanvas, AZoomLaysEveryRowOfTheTemplateFromItsPrintPlace) {
  account_.Db().BeginTrans();
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(150), Blank(50));
  account_.Db().CommitTrans();
  EXPECT_EQ(Place("票", "编辑框0"), QStringLiteral("20 20 100 10"));  // 2 pixels a millimetre
  EXPECT_EQ(Place("票", "日期0"), QStringLiteral("20 40 80 10"));
  EXPECT_EQ(Column("票", "日期0", "MT5"), QStringLiteral("27,27,27"));  // a third of 80 pixels each
  EXPECT_EQ(Column("票", "编辑框0", "p左边距"), QStringLiteral("10")) << "the print place stays";
  EXPECT_EQ(Place("别的票", "编辑框0"), QStringLiteral("60 60 300 30")) << "another template's rows stay";
}

TEST_F(StoredCanvas, APageSizeAloneOnABlankPageMovesNothing) {
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(150), Blank(150, 250));
  EXPECT_EQ(Place("票", "编辑框0"), QStringLiteral("60 60 300 30"));
  EXPECT_EQ(Column("票", "日期0", "MT5"), QStringLiteral("80,80,80"));
}

// A window that read the rows at 150 % and has not saved since: zoomed to 50 and back to 150, the
// date's parts are laid from their share as read (80 of 240 pixels), not from the 27 pixels the
// 50 % canvas rounded them to (which would give 81).
TEST_F(StoredCanvas, RowsAsAWindowReadThemKeepTheirShares) {
  const QString id = account_.Scalar(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 票据模板名称='票' AND 控件名称='日期0'"));
  ElementRow read;
  read.Set(QStringLiteral("M控件类型"), Variant(QStringLiteral("日期")));
  read.Set(QStringLiteral("M宽度"), Variant(int32_t(240)));
  read.Set(QStringLiteral("MT5"), Variant(QStringLiteral("80,80,80")));
  const std::map<long, ElementRow> asRead{{id.toLong(), read}};
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(150), Blank(50), asRead);
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(50), Blank(150), asRead);
  EXPECT_EQ(Column("票", "日期0", "MT5"), QStringLiteral("80,80,80"));
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(150), Blank(50));
  template_model::LayStoredElements(account_.Db(), QStringLiteral("票"), Blank(50), Blank(150));
  EXPECT_EQ(Column("票", "日期0", "MT5"), QStringLiteral("81,81,81")) << "the shares of the rows as stored then";
  EXPECT_EQ(Place("票", "日期0"), QStringLiteral("60 120 240 30"));
}

}  // namespace
