// The canvas is the paper at every scale. Forms scanned at 96, 200, 300 and 600 dpi, stating their
// resolution or not, are made templates with 新建票据; a text box, a 表格 of 10 rows, a digit box
// and a date are drawn over the form's boxes. After 新建票据 and after each of 缩放 50 → 100 → 32,
// every element lies over its box on the canvas, its text shows as large against the form as it
// prints, and the composed page prints every text inside the element's box with room for its
// height. A stored template prints the same page whatever zoom it is shown at.

#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include "designer/dialogs/template_properties_dialog.h"
#include "designer/sample_account.h"
#include "designer/window/designer_test_fixture.h"
#include "support/print_run_host.h"
#include "elements/grid/grid_element.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/draw_surface.h"
#include "printing/frm_preview.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/template_row.h"

namespace designer {
namespace {

using automation::Variant;

// A form of 180 × 80 mm and its boxes, in millimetres from its top left corner.
constexpr double kPageWidth = 180, kPageHeight = 80;
struct FormBox {
  const char16_t* kind;
  QRectF mm;
};
const FormBox kBoxes[] = {{u"编辑框", {15, 8, 70, 9}},
                          {u"金额明细", {100, 8, 66, 12}},
                          {u"表格", {15, 24, 120, 45}},  // 10 rows of 4.5 mm
                          {u"日期", {100, 70, 66, 8}}};
constexpr int kGridRows = 10;
constexpr double kMmPerPoint = 25.4 / 72;

struct ScanCase {
  const char* what;
  int dpi;
  bool stated;         // the file states its resolution
  const char* format;  // as Qt names it
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what; }

// Takes the resolution out of a file's header, as scanners that state none write it: a BMP's
// pixels per metre 0, a PNG without its physical size, a JPEG's JFIF density without units.
void StateNothing(const QString& path, const char* format) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const QByteArray kind(format);
  if (kind == "BMP") {
    for (int at : {38, 42}) bytes.replace(at, 4, QByteArray(4, '\0'));
  } else if (kind == "PNG") {
    const qsizetype chunk = bytes.indexOf("pHYs") - 4;  // its length, then its type
    ASSERT_GT(chunk, 0);
    bytes.remove(chunk, 4 + 4 + 9 + 4);
  } else {
    const qsizetype jfif = bytes.indexOf(QByteArray("JFIF\0", 5));
    ASSERT_GT(jfif, 0);
    bytes[jfif + 7] = 0;  // density units: none, the densities an aspect ratio
    bytes.replace(jfif + 8, 4, QByteArray("\0\1\0\1", 4));
  }
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The form as a scanner saves it: white paper, the boxes' lines black.
QString ScanFile(const QString& folder, const ScanCase& c) {
  const QSize pixels(int(std::lround(kPageWidth / 25.4 * c.dpi)), int(std::lround(kPageHeight / 25.4 * c.dpi)));
  QImage scan(pixels, QImage::Format_RGB32);
  scan.fill(Qt::white);
  const double perMm = c.dpi / 25.4;
  {
    QPainter p(&scan);
    p.setPen(QPen(Qt::black, std::max(1.0, perMm / 4)));
    for (const FormBox& box : kBoxes)
      p.drawRect(QRectF(box.mm.x() * perMm, box.mm.y() * perMm, box.mm.width() * perMm, box.mm.height() * perMm));
  }
  const int dotsPerMetre = int(std::lround(c.dpi / 0.0254));
  scan.setDotsPerMeterX(dotsPerMetre);
  scan.setDotsPerMeterY(dotsPerMetre);
  const QString path = folder + QStringLiteral("/表单%1%2.%3").arg(c.dpi).arg(c.stated ? "" : "无").arg(QString::fromLatin1(c.format).toLower());
  EXPECT_TRUE(scan.save(path, c.format)) << c.what;
  if (!c.stated) StateNothing(path, c.format);
  return path;
}

class CanvasIsPaper : public ::testing::TestWithParam<ScanCase> {
protected:
  void SetUp() override {
    account_ = designer_test::OpenSampleAccount(dir_);
    frame::MDIFrm::Instance().resize(1280, 1024);
    frame::MDIFrm::Instance().show();
  }
  void TearDown() override {
    if (CurrentDesigner()) delete CurrentDesigner();
    frame::MDIFrm::Destroy();
  }

  // 新建票据 with the scan by its path; the page size typed where the file states none.
  void NewTemplate(const QString& scan, bool pageStated) {
    Frm票据打印_模板属性 dialog;
    dialog.Folder = QStringLiteral("常用票据");
    dialog.setWindowTitle(QStringLiteral("新建票据 - ") + kName);
    dialog.show();
    dialog.CheckBox1->click();  // by its path: a 600 dpi bitmap is past what a template keeps
    dialog.FilePathEdit->setText(scan);
    if (!pageStated) {
      dialog.WidthEdit->setText(QString::number(kPageWidth));
      dialog.HeightEdit->setText(QString::number(kPageHeight));
    }
    ASSERT_TRUE(dialog.Save());
  }
  template_model::TemplateRow Page() const { return template_model::TemplateRow::Read(*account_, kName); }
  // Canvas pixels a millimetre across and down as the template stands.
  QPointF K() const {
    const auto scale = Page().Scale();
    return scale ? QPointF(scale->Kx(), scale->Ky()) : QPointF(1, 1);
  }

  // Each element drawn with the mouse over its box, the grid given its 10 rows in the sheet.
  void DrawOverTheBoxes() {
    const QPointF k = drawnAt_ = K();
    for (const FormBox& box : kBoxes) {
      const QPoint from(int(std::lround(box.mm.left() * k.x())), int(std::lround(box.mm.top() * k.y())));
      const QPoint to(int(std::lround(box.mm.right() * k.x())), int(std::lround(box.mm.bottom() * k.y())));
      Draw(*w_, QString::fromUtf16(box.kind), from, to);
    }
    w_->ComboBox1->setCurrentText(QStringLiteral("表格0"));
    w_->PropertyPane->findChild<ui::PropertyGrid*>()->Commit(SheetItemOf(*w_, QStringLiteral("行")), kGridRows);
  }

  // 模板属性 → 缩放 → 确定.
  void Zoom(int percent) {
    QTimer::singleShot(0, [percent] {
      auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->RatioEdit->setText(QString::number(percent));
      dialog->BtnOK->click();
    });
    w_->ShowTemplateProperties();
  }

  std::vector<template_model::ElementRow> PendingRows() {
    std::vector<template_model::ElementRow> rows;
    for (w_->rsctl->MoveFirst(); !w_->rsctl->Eof(); w_->rsctl->MoveNext())
      rows.push_back(template_model::ElementRow::FromRecordset(*w_->rsctl));
    return rows;
  }

  // The page the rows print: a line of words in each row of the grid, a value in every other element.
  printing::ComposedPage Composed(std::vector<template_model::ElementRow> rows) {
    test_support::PrintRunHost host(std::move(rows), QStringLiteral("票据打印 - ") + kName,
                      [](const template_model::ElementRow& row, automation::Object& element) {
                        if (auto* grid = dynamic_cast<elements::SGrid*>(&element)) {
                          for (int r = 1; r <= kGridRows; ++r) grid->SetCellValue(r, 1, QStringLiteral("第%1行货物").arg(r));
                        }
                        test_support::PrintRunHost::StandardValues(row, element);
                      });
    return printing::BillPageComposer(host).Compose(printing::kDrawPrt);
  }

  // What does not hold at `when`: each element over its form box on the canvas, its text as large
  // against the canvas as its print font against the page, and each text it prints inside its box
  // (for the grid, inside its row) with room for the letters' height.
  QStringList Broken(const QString& when, std::vector<template_model::ElementRow> rows) {
    QStringList broken;
    const QPointF k = K();
    // The mouse laid each element to the pixel at the zoom it was drawn at, and the canvas lays it
    // to the pixel at this one: within half a pixel of each of the box, and a hundredth of print.
    const double slack = 0.5 / std::min(k.x(), k.y()) + 0.5 / std::min(drawnAt_.x(), drawnAt_.y()) + 0.02;
    const printing::ComposedPage page = Composed(std::move(rows));
    for (const FormBox& box : kBoxes) {
      const QString name = QString::fromUtf16(box.kind) + QStringLiteral("0");
      auto* control = w_->BackPic->findChild<QWidget*>(template_model::ControlName(name));
      if (!control) {
        broken << when + QStringLiteral(": no ") + name;
        continue;
      }
      const QRect at = control->geometry();
      const QRectF shown(at.x() / k.x(), at.y() / k.y(), at.width() / k.x(), at.height() / k.y());
      if (std::abs(shown.left() - box.mm.left()) > slack || std::abs(shown.top() - box.mm.top()) > slack ||
          std::abs(shown.right() - box.mm.right()) > slack || std::abs(shown.bottom() - box.mm.bottom()) > slack)
        broken << QStringLiteral("%1: %2 shown over (%3, %4, %5, %6) mm, its box (%7, %8, %9, %10)")
                      .arg(when, name).arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())
                      .arg(box.mm.left()).arg(box.mm.top()).arg(box.mm.right()).arg(box.mm.bottom());
      const QRectF boxArea = box.mm.adjusted(-slack, -slack, slack, slack);
      int texts = 0;
      for (const printing::DrawTextItem& t : page.texts) {
        if (t.CtlName != name || t.Text.isEmpty()) continue;
        ++texts;
        const QRectF printed(t.X, t.Y, t.Width, t.Height);
        const double letters = t.FontSize * kMmPerPoint;
        if (!boxArea.contains(printed) || letters > t.Height + 0.01)
          broken << QStringLiteral("%1: %2 prints \"%3\" in (%4, %5, %6, %7) mm, %8 mm high")
                        .arg(when, name, t.Text).arg(t.X).arg(t.Y).arg(t.X + t.Width).arg(t.Y + t.Height).arg(letters);
        // The canvas shows the element's text as many canvas pixels high as it prints millimetres times Ky.
        const double shownMm = control->font().pointSizeF() * control->logicalDpiY() / 72.0 / k.y();
        if (std::abs(shownMm - letters) > 0.04 * letters)
          broken << QStringLiteral("%1: %2's text shows %3 mm high against the form, prints %4 mm")
                        .arg(when, name).arg(shownMm).arg(letters);
      }
      if (texts == 0) broken << when + QStringLiteral(": ") + name + QStringLiteral(" prints nothing");
    }
    return broken;
  }

  const QString kName = QStringLiteral("扫描表单");
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  Frm票据打印_票据设计* w_ = nullptr;
  QPointF drawnAt_{1, 1};  // canvas pixels a millimetre where the elements were drawn
};

TEST_P(CanvasIsPaper, AfterNewTemplateAndEveryZoomTheCanvasShowsWhatPrints) {
  const ScanCase& c = GetParam();
  const bool pageStated = c.stated && c.dpi >= 100;  // below 100 dpi a file states a screen's resolution
  NewTemplate(ScanFile(dir_.path(), c), pageStated);
  ASSERT_NEAR(Page().pageWidth, kPageWidth, 0.1);
  // A stated resolution shows the page at its printed size on a 96 dpi screen.
  if (pageStated && frame::MDIFrm::Instance().logicalDpiY() == 96) {
    EXPECT_EQ(Page().zoom, std::lround(9600.0 / c.dpi));
  }
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kName);
  QApplication::processEvents();
  DrawOverTheBoxes();
  EXPECT_EQ(Broken(QStringLiteral("新建票据"), PendingRows()).join(QLatin1Char('\n')).toStdString(), "");
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w_->SaveCommand();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  }
  for (int zoom : {50, 100, 32}) {
    Zoom(zoom);
    ASSERT_EQ(Page().zoom, zoom);
    EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList()) << "缩放 " << zoom << " moved nothing";
    EXPECT_EQ(Broken(QStringLiteral("缩放 %1").arg(zoom), PendingRows()).join(QLatin1Char('\n')).toStdString(), "");
  }
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w_->SaveCommand();
  ASSERT_EQ(replies.Requests().size(), 1) << "保存 asks no positioning question";
  EXPECT_EQ(Broken(QStringLiteral("保存"), template_model::ReadElementRows(*account_, kName, template_model::ElementOrder::ById))
                .join(QLatin1Char('\n')).toStdString(),
            "");
}

INSTANTIATE_TEST_SUITE_P(
    Scans, CanvasIsPaper,
    ::testing::Values(ScanCase{"96 dpi PNG (a screen's resolution: the page typed)", 96, true, "PNG"},
                      ScanCase{"200 dpi BMP stating it", 200, true, "BMP"},
                      ScanCase{"300 dpi JPEG stating it", 300, true, "JPG"},
                      ScanCase{"600 dpi PNG stating it", 600, true, "PNG"},
                      ScanCase{"200 dpi BMP stating nothing", 200, false, "BMP"},
                      ScanCase{"300 dpi JPEG stating nothing", 300, false, "JPG"},
                      ScanCase{"600 dpi PNG stating nothing", 600, false, "PNG"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return "scan" + std::to_string(info.index); });

// A text or a grid row drawn just high enough for the text the canvas shows in it has room for the
// text it prints: on a 300 dpi scan shown pixel for pixel (缩放 100), as on one shown at its size.
TEST_F(CanvasIsPaper, ARowThatFitsItsTextOnScreenFitsItOnPaper) {
  const ScanCase c{"300 dpi stating it", 300, true, "PNG"};
  NewTemplate(ScanFile(dir_.path(), c), true);
  account_->Execute(QStringLiteral("UPDATE 票据模板表 SET 缩放背景=100 WHERE 票据模板名称='%1'").arg(kName));
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kName);
  QApplication::processEvents();
  Draw(*w_, QStringLiteral("表格"), {100, 100}, {1400, 200});
  auto* grid = w_->BackPic->findChild<elements::SGrid*>(QStringLiteral("表格0_Name"));
  ASSERT_NE(grid, nullptr);
  // Ten rows each as high as a line of the text the canvas shows, and a pixel.
  const int line = QFontMetrics(grid->font()).height() + 1;
  w_->ComboBox1->setCurrentText(QStringLiteral("表格0"));
  auto* sheet = w_->PropertyPane->findChild<ui::PropertyGrid*>();
  sheet->Commit(SheetItemOf(*w_, QStringLiteral("行")), kGridRows);
  sheet->Commit(SheetItemOf(*w_, QStringLiteral("高度")), kGridRows * line + 1);
  w_->SmartPositionElements({QStringLiteral("表格0")}, template_model::Derived::Everything);
  const printing::ComposedPage page = Composed(PendingRows());
  int rows = 0;
  for (const printing::DrawTextItem& t : page.texts) {
    if (t.CtlName != QStringLiteral("表格0") || t.Text.isEmpty()) continue;
    ++rows;
    EXPECT_LE(t.FontSize * kMmPerPoint, t.Height) << t.Text.toStdString() << " prints in a row " << t.Height << " mm high";
  }
  EXPECT_EQ(rows, kGridRows);
}

// A stored template prints the same page after it is opened and saved. Zooms shown and undone
// before a save leave every text where it printed; a zoom saved leaves every element's print
// place as it was, and the lengths inside an element (a digit box's caption row, a grid's rows,
// kept in whole canvas pixels as the composer reads them) within half a canvas pixel at that zoom
// of where they printed before it: the canvas cannot show them finer.
TEST_F(CanvasIsPaper, AStoredTemplatePrintsTheSamePageAtEveryZoom) {
  const auto printed = [&](const QString& name) {
    const auto rows = template_model::ReadElementRows(*account_, name, template_model::ElementOrder::ById);
    // Every text box takes an amount: the cheque's boxes of numbers and of capitals take it too.
    test_support::PrintRunHost host(rows, QStringLiteral("票据打印 - ") + name, [](const template_model::ElementRow& row, automation::Object& element) {
      if (row.Kind() == template_model::k编辑框) element.Let(QStringLiteral("Value"), Variant(QStringLiteral("345.67")));
      else test_support::PrintRunHost::StandardValues(row, element);
    });
    return printing::BillPageComposer(host).Compose(printing::kDrawPrt).texts;
  };
  const auto differences = [](const std::vector<printing::DrawTextItem>& a, const std::vector<printing::DrawTextItem>& b,
                              double tolerance) {
    QStringList found;
    if (a.size() != b.size()) return QStringList{QStringLiteral("%1 texts for %2").arg(a.size()).arg(b.size())};
    for (size_t i = 0; i < a.size(); ++i) {
      const bool near = std::abs(a[i].X - b[i].X) <= tolerance && std::abs(a[i].Y - b[i].Y) <= tolerance &&
                        std::abs(a[i].Width - b[i].Width) <= tolerance && std::abs(a[i].Height - b[i].Height) <= tolerance;
      if (!near || a[i].Text != b[i].Text || a[i].CtlName != b[i].CtlName || a[i].FontSize != b[i].FontSize)
        found << QStringLiteral("%1 \"%2\" at (%3, %4, %5, %6), was (%7, %8, %9, %10)")
                     .arg(a[i].CtlName, a[i].Text).arg(a[i].X).arg(a[i].Y).arg(a[i].Width).arg(a[i].Height)
                     .arg(b[i].X).arg(b[i].Y).arg(b[i].Width).arg(b[i].Height);
    }
    return found;
  };
  const QString cheque = QStringLiteral("银行支票");
  const auto before = printed(cheque);
  ASSERT_FALSE(before.empty());
  const int opened = int(template_model::TemplateRow::Read(*account_, cheque).zoom);
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + cheque);
  QApplication::processEvents();
  const auto save = [&] {
    const QStringList named = w_->ElementsMovedSincePositioned();
    EXPECT_EQ(named.join(QLatin1Char(',')).toStdString(), "") << "nothing to position";
    ui::ScriptedReplies replies;
    if (!named.isEmpty()) replies.Push(ui::vbNo);
    replies.Push(ui::vbOK);
    w_->SaveCommand();
  };
  save();
  EXPECT_EQ(differences(printed(cheque), before, 0).join(QLatin1Char('\n')).toStdString(), "") << "opened and saved";
  for (int zoom : {60, 80, 32, opened}) Zoom(zoom);
  save();
  EXPECT_EQ(differences(printed(cheque), before, 0).join(QLatin1Char('\n')).toStdString(), "") << "zoomed back and saved";
  auto last = before;
  for (int zoom : {60, 80, 32, 60}) {
    Zoom(zoom);
    save();
    const auto scale = template_model::TemplateRow::Read(*account_, cheque).Scale();
    ASSERT_TRUE(scale);
    const double halfPixel = 0.5 / std::min(scale->Kx(), scale->Ky());
    const auto now = printed(cheque);
    EXPECT_EQ(differences(now, last, halfPixel).join(QLatin1Char('\n')).toStdString(), "") << "缩放 " << zoom;
    last = now;
  }
}


// The height in millimetres of the ink on `image` (dark pixels), at `perMm` pixels a millimetre.
double InkHeight(const QImage& image, double perMm) {
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : (bottom - top + 1) / perMm;
}

// How high `text` shows on the canvas, in millimetres of the form: drawn in the font `control`
// draws with, at its screen's resolution, measured against the canvas's Ky pixels a millimetre.
double ShownHeight(const QWidget& control, const QString& text, double ky) {
  const QFont font = control.font();
  const QFontMetrics metrics(font, &control);
  QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() * 2, QImage::Format_RGB32);
  const int dotsPerMetre = int(std::lround(control.logicalDpiY() / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(10, metrics.height() * 3 / 2, text);
  p.end();
  return InkHeight(image, ky);
}

// How high the texts print, in millimetres of the page: the composed items alone, drawn by the
// preview's page renderer at 600 dots an inch.
constexpr double kPaperDotsPerMm = 600 / 25.4;
double PrintedHeight(const std::vector<printing::DrawTextItem>& texts) {
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  preview.Reset();
  preview.OnePagePrintSet();
  preview.ClearDim();
  printing::ComposedPage page;
  page.texts = texts;
  page.AppendTo(preview);
  QImage paper(int(kPageWidth * kPaperDotsPerMm), int(kPageHeight * kPaperDotsPerMm), QImage::Format_RGB32);
  paper.setDotsPerMeterX(int(std::lround(kPaperDotsPerMm * 1000)));
  paper.setDotsPerMeterY(int(std::lround(kPaperDotsPerMm * 1000)));
  paper.fill(Qt::white);
  QPainter painter(&paper);
  printing::DrawSurface surface(painter, false);
  preview.DrawBillPage(surface, true);
  painter.end();
  return InkHeight(paper, kPaperDotsPerMm);
}

// Each kind whose text prints, drawn on a 300 dpi form and given 宋体 12 by 字体 (where its sheet
// offers it), saved, then filled in as a clerk would: the letters of its value print as high as
// the canvas shows them against the form. A 表格 keeps the font it prints in. The items measured
// are those that print a character of `shown`.
struct FontCase {
  const char16_t* kind;
  QRectF mm;
  const char16_t* value;
  const char16_t* shown;
};
const FontCase kFontCases[] = {{u"编辑框", {10, 4, 60, 12}, u"华东五金", u"华东五金"},
                               {u"标签", {80, 4, 60, 12}, u"华东五金", u"华东五金"},
                               {u"下拉框", {10, 19, 60, 12}, u"华东五金", u"华东五金"},
                               {u"日期", {80, 19, 90, 12}, u"2024-03-01", u"2024"},
                               {u"金额明细", {10, 34, 80, 16}, u"345.67", u"34567"},
                               {u"间隔框", {100, 34, 70, 14}, u"345.67", u"叁肆伍陆柒"},
                               {u"检查框", {10, 55, 20, 12}, u"1", u"√"},
                               {u"表格", {40, 55, 130, 20}, u"华东五金", u"华东五金"}};

TEST_F(CanvasIsPaper, EveryKindsTextPrintsAsHighAsTheCanvasShowsItAfterItsFontIsSet) {
  NewTemplate(ScanFile(dir_.path(), {"300 dpi stating it", 300, true, "JPG"}), true);
  account_->Execute(QStringLiteral("UPDATE 票据模板表 SET 缩放背景=100 WHERE 票据模板名称='%1'").arg(kName));
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kName);
  QApplication::processEvents();
  const QPointF k = K();
  auto* sheet = w_->PropertyPane->findChild<ui::PropertyGrid*>();
  QFont twelve(QStringLiteral("宋体"));
  twelve.setPointSizeF(12);
  for (const FontCase& c : kFontCases) {
    const QString kind = QString::fromUtf16(c.kind);
    Draw(*w_, kind, QPoint(int(std::lround(c.mm.left() * k.x())), int(std::lround(c.mm.top() * k.y()))),
         QPoint(int(std::lround(c.mm.right() * k.x())), int(std::lround(c.mm.bottom() * k.y()))));
    w_->ComboBox1->setCurrentText(kind + QStringLiteral("0"));
    if (ui::PropertyItem* font = SheetItemOf(*w_, QStringLiteral("字体"))) sheet->Commit(font, QVariant::fromValue(twelve));
    else EXPECT_EQ(kind, template_model::k表格) << "only a grid's sheet offers no 字体";
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w_->SaveCommand();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  }
  const auto rows = template_model::ReadElementRows(*account_, kName, template_model::ElementOrder::ById);
  test_support::PrintRunHost host(rows, QStringLiteral("票据打印 - ") + kName, [](const template_model::ElementRow& row, automation::Object& element) {
    for (const FontCase& c : kFontCases) {
      if (row.Kind() != QString::fromUtf16(c.kind)) continue;
      if (auto* grid = dynamic_cast<elements::SGrid*>(&element)) {
        grid->SetCellValue(1, 1, QString::fromUtf16(c.value));
        grid->Call(QStringLiteral("Refresh"));
      } else {
        element.Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.value)));
      }
    }
  });
  const printing::ComposedPage page = printing::BillPageComposer(host).Compose(printing::kDrawPrt);
  for (const FontCase& c : kFontCases) {
    const QString name = QString::fromUtf16(c.kind) + QStringLiteral("0"), shown = QString::fromUtf16(c.shown);
    auto* control = w_->BackPic->findChild<QWidget*>(template_model::ControlName(name));
    ASSERT_NE(control, nullptr) << name.toStdString();
    // The items that print the value's characters (not a struck-out place or a decimal point),
    // and their text drawn as the canvas draws.
    std::vector<printing::DrawTextItem> printed;
    QString text;
    for (const printing::DrawTextItem& t : page.texts)
      if (t.CtlName == name && std::any_of(t.Text.begin(), t.Text.end(), [&](QChar ch) { return shown.contains(ch); })) {
        printed.push_back(t);
        text += t.Text;
      }
    ASSERT_FALSE(printed.empty()) << name.toStdString() << " prints its value";
    const double onCanvas = ShownHeight(*control, text, k.y()), onPaper = PrintedHeight(printed);
    // Two canvas pixels and two dots of slack: 9 and 12 points differ by about a millimetre.
    EXPECT_NEAR(onPaper, onCanvas, 2 / k.y() + 2 / kPaperDotsPerMm)
        << name.toStdString() << "'s letters print " << onPaper << " mm high, show " << onCanvas << " mm";
  }
}

}  // namespace
}  // namespace designer
