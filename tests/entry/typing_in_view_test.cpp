// A form larger than the window (a receipt scanned at 300 dpi, 2490 × 1668 pixels, on a screen of
// 1280 × 1024): whatever road brings the keyboard to a box or a 表格 cell off screen (a click on a
// cell partly shown, Tab, Enter, Enter down a column, Tab along a line), the view scrolls so that
// the box or cell the clerk types into shows whole.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_window.h"
#include "entry/typing_in_view.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"

namespace entry_test {
namespace {

// ---- the scroll that shows a span ----

struct SpanCase {
  const char* what;
  int value, view, from, length;
  int expected;
};

class ScrollToShowTable : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ScrollToShowTable, ShowsTheSpanWithTheLeastMove) {
  const SpanCase& c = GetParam();
  EXPECT_EQ(entry::ScrollToShow(c.value, c.view, c.from, c.length), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Spans, ScrollToShowTable, ::testing::Values(
    SpanCase{"a cell in view stays where it is", 0, 1200, 100, 300, 0},
    SpanCase{"a cell touching the view's right end stays", 0, 1200, 900, 300, 0},
    SpanCase{"a cell partly right of the view: its right end comes to the view's", 0, 1200, 1100, 550, 450},
    SpanCase{"a cell wholly right of the view: the same", 0, 1200, 1750, 550, 1100},
    SpanCase{"a cell left of the view: its left end comes to the view's", 1100, 1200, 100, 550, 100},
    SpanCase{"a cell partly left of the view: the same", 1100, 1200, 1000, 550, 1000},
    SpanCase{"a cell longer than the view, off to the right, shows from its start", 0, 1200, 1500, 1400, 1500},
    SpanCase{"a cell longer than the view that fills it stays", 400, 1200, 100, 1600, 400},
    SpanCase{"a cell longer than the view, partly shown, shows from its start", 0, 1200, 300, 1400, 300}));

// ---- the receipt ----

constexpr int kGridLeft = 100, kGridTop = 900;      // the 表格, pixels of the canvas
constexpr int kColumnWidth = 550, kRowHeight = 40;  // four columns, ten lines
constexpr int kRows = 10;

class TypingInView : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    frame::MDIFrm::Instance().resize(1280, 1024);
    // The receipt's page at 4 pixels a millimetre: 2490 × 1668 pixels, as a 300 dpi scan shows.
    AddTemplate(QStringLiteral("收据"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 页宽=622.5, 页高=417 WHERE 票据模板名称='收据'"));
    for (const char* column : {"明细 MEMO", "收款人 TEXT(50)", "合计 TEXT(50)"})  // 编号 it has
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN %1").arg(QString::fromUtf8(column)));
    // 品名, 数量 and 单价 take text; 金额 takes an amount in boxes, its digits typed on the 表格's surface.
    const QString columns = elements::ChangeColumnType(elements::ColStyleForColumnCount(4, 4 * kColumnWidth), 4, elements::kMoneyColumn);
    AddElement(QStringLiteral("收据"), QStringLiteral("明细"), QStringLiteral("表格"),
               {{u"MT1", QStringLiteral("'%1'").arg(kRows)}, {u"MT2", QStringLiteral("'4'")}, {u"Mmemo", Text(columns)},
                {u"M左边距", QString::number(kGridLeft)}, {u"M顶边距", QString::number(kGridTop)},
                {u"M宽度", QString::number(4 * kColumnWidth)}, {u"M高度", QString::number(kRows * kRowHeight)},
                {u"p左边距", QStringLiteral("25")}, {u"p顶边距", QStringLiteral("225")}, {u"p宽度", QStringLiteral("550")},
                {u"p高度", QStringLiteral("100")}, {u"TAB", QStringLiteral("3")}});
    AddBox(QStringLiteral("收款人"), 100, 100, 1);
    AddBox(QStringLiteral("编号"), 2100, 60, 2);   // right of the screen
    AddBox(QStringLiteral("合计"), 1900, 1400, 4);  // right of and below the screen
    window_ = Open(QStringLiteral("收据"));
    ASSERT_NE(window_, nullptr);
    QApplication::setActiveWindow(&frame::MDIFrm::Instance());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_LT(View()->width(), 1280);
    ASSERT_LT(View()->height(), 1024);
  }
  void AddBox(const QString& name, int left, int top, int tab) {
    AddElement(QStringLiteral("收据"), name, QStringLiteral("编辑框"),
               {{u"M左边距", QString::number(left)}, {u"M顶边距", QString::number(top)}, {u"M宽度", QStringLiteral("300")},
                {u"M高度", QStringLiteral("30")}, {u"p左边距", QString::number(left / 4)}, {u"p顶边距", QString::number(top / 4)},
                {u"p宽度", QStringLiteral("75")}, {u"p高度", QStringLiteral("7.5")}, {u"MT4", QStringLiteral("'0'")},
                {u"MT5", QStringLiteral("'0'")}, {u"MT7", QStringLiteral("'0'")}, {u"TAB", QString::number(tab)},
                {u"回车转下一控件", QStringLiteral("'1'")}});
  }

 public:
  QWidget* View() const { return window_->Resizer1()->viewport(); }
  elements::SGrid* Grid() { return Element<elements::SGrid>(window_, QStringLiteral("明细")); }
  elements::STextBox* Box(const QString& name) { return Element<elements::STextBox>(window_, name); }
  // A rectangle of `widget` (its own pixels) as the view shows it.
  QRect InView(QWidget* widget, const QRect& rect) const {
    return QRect(widget->mapTo(View(), rect.topLeft()), rect.size());
  }
  // The cell (row, column) of the 表格 as the view shows it, from the receipt's layout.
  QRect CellInView(int row, int column) {
    // The last column is a pixel narrower: the columns share the width less one pixel.
    const int width = column == 4 ? kColumnWidth - 1 : kColumnWidth;
    return InView(Grid(), QRect((column - 1) * kColumnWidth, (row - 1) * kRowHeight, width, kRowHeight));
  }
  QString Shown(const QRect& inView) const {
    const QRect view = View()->rect();
    return view.contains(inView) ? QString()
                                 : QStringLiteral("(%1,%2 %3×%4) lies outside the view (%5×%6)")
                                       .arg(inView.x()).arg(inView.y()).arg(inView.width()).arg(inView.height())
                                       .arg(view.width()).arg(view.height());
  }
  // A press on the 表格's cell, `dx` pixels in from its left line.
  void ClickCell(int row, int column, int dx = 20) {
    QTest::mouseClick(Grid()->PicSource(), Qt::LeftButton, {}, QPoint((column - 1) * kColumnWidth + dx, (row - 1) * kRowHeight + 20));
    QApplication::processEvents();
  }
  void KeyInFocus(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
  }

  entry::Frm票据打印_票据打印* window_ = nullptr;
};

// Each road to a box or cell off screen, and where the clerk then types.
struct RoadCase {
  const char* what;
  std::function<void(TypingInView&)> road;
  const char* box;  // the box typed into, or nullptr for the cell (row, column)
  int row = 0, column = 0;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.what; }

class TypingRoadsTest : public TypingInView, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(TypingRoadsTest, TheBoxOrCellTypedIntoShowsWhole) {
  const RoadCase& c = GetParam();
  c.road(*this);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << c.what;
  if (c.box) {
    elements::STextBox* box = Box(QString::fromUtf8(c.box));
    ASSERT_TRUE(box->isAncestorOf(focus)) << c.what << ": the keyboard is in " << c.box;
    EXPECT_EQ(Shown(InView(box, box->rect())).toStdString(), "") << c.what;
  } else {
    ASSERT_TRUE(Grid()->isAncestorOf(focus)) << c.what << ": the keyboard is in the 表格";
    ASSERT_EQ(std::make_pair(Grid()->CurRow(), Grid()->CurCol()), std::make_pair(c.row, c.column)) << c.what;
    EXPECT_EQ(Shown(CellInView(c.row, c.column)).toStdString(), "") << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, TypingRoadsTest, ::testing::Values(
    RoadCase{"a click on 单价 of the first line, its left end showing at the view's right",
             [](TypingInView& t) {
               // The clerk has scrolled to bring the 表格's right part in: 单价 begins 40 pixels
               // before the view ends.
               const int start = t.Grid()->mapTo(t.View(), QPoint(2 * kColumnWidth, 0)).x();
               t.window_->Resizer1()->horizontalScrollBar()->setValue(start - t.View()->width() + 40);
               QApplication::processEvents();
               t.ClickCell(1, 3, 10);
             },
             nullptr, 1, 3},
    RoadCase{"a click on 金额 of the first line, wherever the view stands",
             [](TypingInView& t) { t.ClickCell(1, 4); }, nullptr, 1, 4},
    RoadCase{"Enter from 收款人, which passes Enter on, into 编号 at the top right",
             [](TypingInView& t) {
               t.Box(QStringLiteral("收款人"))->Text1()->setFocus();
               t.KeyInFocus(Qt::Key_Return);
             },
             "编号"},
    RoadCase{"Tab from 收款人 into 编号",
             [](TypingInView& t) {
               t.Box(QStringLiteral("收款人"))->Text1()->setFocus();
               t.KeyInFocus(Qt::Key_Tab);
             },
             "编号"},
    RoadCase{"Enter down 单价 from the first line to the last, below the view",
             [](TypingInView& t) {
               t.ClickCell(1, 3);
               for (int i = 1; i < kRows; ++i) t.KeyInFocus(Qt::Key_Return);
             },
             nullptr, kRows, 3},
    RoadCase{"Enter down the amounts of 金额 to the last line",
             [](TypingInView& t) {
               t.ClickCell(1, 4);
               for (int i = 1; i < kRows; ++i) {
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
                 t.KeyInFocus(Qt::Key_Return);
               }
             },
             nullptr, kRows, 4},
    RoadCase{"Tab along the first line from 品名 to 金额",
             [](TypingInView& t) {
               t.ClickCell(1, 1);
               for (int i = 1; i < 4; ++i) t.KeyInFocus(Qt::Key_Tab);
             },
             nullptr, 1, 4}));

// Typing stays where it is shown: the view keeps still while the clerk types in a shown cell, and
// a click outside every cell moves nothing.
TEST_F(TypingInView, TheViewKeepsStillWhileTheTypingShows) {
  ClickCell(1, 1);
  const QPoint at(window_->Resizer1()->horizontalScrollBar()->value(), window_->Resizer1()->verticalScrollBar()->value());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Desk"));
  KeyInFocus(Qt::Key_Tab);  // 数量, beside it and in view
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
  EXPECT_EQ(QPoint(window_->Resizer1()->horizontalScrollBar()->value(), window_->Resizer1()->verticalScrollBar()->value()), at);
  EXPECT_EQ(Grid()->CellValue(1, 1), QStringLiteral("Desk"));
}

}  // namespace
}  // namespace entry_test
