// Bills composed from their stored rows and live print-run elements, printed at once through
// the one renderer on a stand-in printer and measured on the PDF: the sample cheque's amount in
// its pre-printed boxes, and a template with an element of every kind.

#include <QProcess>
#include <memory>
#include <QWidget>
#include <gtest/gtest.h>

#include "library/sample_template.h"
#include "platform/automation/variant.h"
#include "platform/ui/scripted_replies.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/composer_host.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/new_element.h"
#include "template/model/smart_position.h"
#include "template/model/template_row.h"
#include "support/print_run_host.h"
#include "support/process_wait.h"

namespace {

using automation::Variant;
using printing::FrmPreview;
using namespace printing_test;

constexpr double kMm = 0.1;  // placement tolerance

// The bill entry window's share: the template's rows ordered by TAB and its elements built in
// the print-run state (never shown), their values given by each test.
class BuiltBillHost : public test_support::PrintRunHost {
 public:
  BuiltBillHost(data::Connection& account, const QString& templateName, std::vector<template_model::ElementRow> rows)
      : PrintRunHost(std::move(rows), QStringLiteral("票据打印 - ") + templateName, NoValues, &account) {}

  automation::Object& Element(const QString& name) {
    automation::Object* element = ElementControl(name);
    if (!element) throw std::runtime_error("no element " + name.toStdString());
    return *element;
  }
};

// Where a word of a text item must stand on paper: its box moved by the page offsets, the
// word placed in it by the item's alignments.
struct Anchor {
  double x, y;
};
Anchor ExpectedAnchor(const printing::DrawTextItem& item, const FrmPreview& p, const Word& word) {
  const double left = item.X + p.LeftMargin, top = item.Y + p.TopMargin;
  const double w = word.xMax - word.xMin, h = word.yMax - word.yMin;
  const double x = item.AlignHorizontal == 1 ? left + item.Width - w : item.AlignHorizontal == 2 ? left + (item.Width - w) / 2 : left;
  const double y = item.AlignVertical == 1 ? top + item.Height - h : item.AlignVertical == 2 ? top + (item.Height - h) / 2 : top;
  return {x, y};
}

class ComposedBillPdf : public ::testing::Test, public PrintingFixture {
 protected:
  FrmPreview& p = FrmPreview::Instance();
  ui::ScriptedReplies replies;  // any message is a failure

  // Prints the bill at once; the PDF's words.
  std::vector<Word> PrintAtOnce(printing::ComposerHost& host, const QString& png) {
    bool now = true;
    printing::BillPageComposer(host).DrawPrt(now);
    for (const ui::DialogRequest& request : replies.Requests()) ADD_FAILURE() << request.prompt.toStdString();
    EXPECT_EQ(Jobs().size(), 1);
    if (Jobs().isEmpty()) return {};
    PdfPage(Jobs()[0], 0, png);
    return PdfWords(Jobs()[0]);
  }

  // The sample cheque on 票据机, with no correction, its elements built for a print run.
  BuiltBillHost& SampleCheque() {
    library::AddSampleTemplate(Db());
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='银行支票'"));
    AddScheme(QStringLiteral("票据机"), true, 10, 10);  // no correction
    const QString name = QString::fromUtf16(library::kSampleTemplateName);
    host_ = std::make_unique<BuiltBillHost>(Db(), name, template_model::ReadElementRows(Db(), name, template_model::ElementOrder::ByTab));
    return *host_;
  }
  std::unique_ptr<BuiltBillHost> host_;

  // Each text stands in its digit box of the sample cheque: boxes 7.5 mm wide from 150 mm, 亿 (0) to
  // 分 (10), the digits below the 4 mm caption row down to 49 mm.
  void ExpectInChequeBoxes(const std::vector<Word>& words, std::initializer_list<std::pair<const char*, int>> boxes) {
    for (const auto& [text, box] : boxes) {
      SCOPED_TRACE(text);
      const double centre = 150 + 7.5 * box + 3.75;
      const Word* found = nullptr;
      for (const Word& w : words)
        if (w.text == QString::fromUtf8(text) && std::abs((w.xMin + w.xMax) / 2 - centre) < 1) found = &w;
      ASSERT_NE(found, nullptr);
      EXPECT_NEAR((found->xMin + found->xMax) / 2, centre, kMm);
      EXPECT_GE(found->yMin, p.TopMargin + 39 - kMm);
      EXPECT_LE(found->yMax, p.TopMargin + 49 + kMm);
    }
  }

  // Every text item of one word lands where its box and alignments put it, within 0.1 mm.
  void ExpectTextItemsInPlace(const std::vector<Word>& words) {
    int measured = 0;
    for (const printing::DrawTextItem& item : p.TextItems()) {
      if (item.Text.trimmed().isEmpty() || item.Text.contains(QLatin1Char(' ')) || item.TextAngle != 0) continue;
      SCOPED_TRACE(item.CtlName.toStdString() + " " + item.Text.toStdString());
      double best = 1e9;
      for (const Word& word : words) {
        if (word.text != item.Text) continue;
        const Anchor a = ExpectedAnchor(item, p, word);
        best = std::min(best, std::max(std::abs(word.xMin - a.x), std::abs(word.yMin - a.y)));
      }
      EXPECT_LT(best, kMm);
      ++measured;
    }
    EXPECT_GT(measured, 0);
  }
};

TEST_F(ComposedBillPdf, TheSampleChequesAmountStandsInItsPrintedBoxes) {
  BuiltBillHost& host = SampleCheque();
  host.Element(QStringLiteral("收款人")).Let(QStringLiteral("Value"), Variant(QStringLiteral("张三")));
  host.Element(QStringLiteral("大写金额")).Let(QStringLiteral("Value"), Variant(QStringLiteral("1234.05")));
  host.Element(QStringLiteral("金额")).Let(QStringLiteral("Value"), Variant(QStringLiteral("1234.05")));
  const std::vector<Word> words = PrintAtOnce(host, QStringLiteral("sample_cheque_printed.png"));
  // Fed sideways, centred across the paper path: the whole cheque is on the sheet.
  EXPECT_DOUBLE_EQ(p.LeftMargin, 0);
  const double top = p.TopMargin;
  EXPECT_GT(top, 0);
  ExpectTextItemsInPlace(words);

  // 1234.05 fills 千 to 分.
  ExpectInChequeBoxes(words, {{"1", 5}, {"2", 6}, {"3", 7}, {"4", 8}, {"0", 9}, {"5", 10}});
  const Word* payee = FindWord(words, QStringLiteral("张三"));
  ASSERT_NE(payee, nullptr);
  EXPECT_NEAR(payee->xMin, 150 / 4.0, kMm);  // the payee line starts at 150 px of the cheque
  EXPECT_GT(payee->yMin, top + 104 / 4.0);
  EXPECT_LT(payee->yMax, top + 132 / 4.0);
}

// A credit note's negative amount prints with its minus in the box before the money sign, the
// digits in their boxes as a positive amount's would stand: the paper never reads it positive.
TEST_F(ComposedBillPdf, ANegativeAmountPrintsItsMinusBeforeTheSignInTheBoxes) {
  BuiltBillHost& host = SampleCheque();
  host.Element(QStringLiteral("金额")).Let(QStringLiteral("Value"), Variant(QStringLiteral("-3.36")));
  const std::vector<Word> words = PrintAtOnce(host, QStringLiteral("negative_amount_printed.png"));
  const double top = p.TopMargin;
  // 3.36 fills 元 to 分, ￥ stands in 十, "-" in 百.
  ExpectInChequeBoxes(words, {{"-", 6}, {"￥", 7}, {"3", 8}, {"3", 9}, {"6", 10}});
  int printedInBoxes = 0;
  for (const Word& w : words)
    if (w.xMin >= 150 - kMm && w.xMax <= 150 + 7.5 * 11 + kMm && w.yMin >= top + 39 - kMm) ++printedInBoxes;
  EXPECT_EQ(printedInBoxes, 5) << "nothing else in the boxes";
}

// A blank template 240 × 120 mm (4 canvas pixels a millimetre) with one element of each kind,
// drawn as the designer draws them and positioned by the smart positioning.
std::vector<template_model::ElementRow> EveryKindRows() {
  template_model::TemplateRow page;
  page.name = QStringLiteral("全类型");
  page.blank = true;
  page.pageWidth = 240;
  page.pageHeight = 120;
  const struct {
    const char* name;
    const char* kind;
    QPoint down, cur;
  } elements[] = {
      {"横线", "直线", {40, 40}, {400, 40}},
      {"边框", "矩形", {40, 60}, {400, 120}},
      {"标题", "标签", {40, 140}, {200, 170}},
      {"收款人", "编辑框", {220, 140}, {500, 170}},
      {"用途", "下拉框", {520, 140}, {700, 170}},
      {"日期", "日期", {40, 200}, {340, 230}},
      {"金额", "金额明细", {360, 190}, {690, 246}},
      {"账号", "间隔框", {40, 260}, {300, 290}},
      {"加急", "检查框", {320, 260}, {350, 290}},
      {"编号码", "二维码", {600, 300}, {880, 380}},
      {"明细", "表格", {40, 320}, {500, 440}},
      {"印章", "图片", {720, 40}, {880, 120}},
  };
  std::vector<template_model::ElementRow> rows;
  int order = 0;
  for (const auto& e : elements) {
    template_model::ElementRow row = template_model::NewElementRow(page.name, QString::fromUtf8(e.name), QString::fromUtf8(e.kind),
                                                                   e.down, e.cur, {order, order});
    ++order;
    template_model::SmartPosition(row, page);
    row.Set(QStringLiteral("p是否打印"), Variant(QStringLiteral("1")));
    rows.push_back(row);
  }
  return rows;
}

TEST_F(ComposedBillPdf, EveryKindOfElementPrintsWhereItsItemsSay) {
  AddTemplate(QStringLiteral("全类型"), 240, 120, 3, 4);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  BuiltBillHost host(Db(), QStringLiteral("全类型"), EveryKindRows());
  const struct {
    const char* element;
    const char* member;
    Variant value;
  } values[] = {
      {"收款人", "Value", Variant(QStringLiteral("张三"))},      {"用途", "Text", Variant(QStringLiteral("货款"))},
      {"日期", "Value", Variant(QStringLiteral("2026-03-15"))}, {"金额", "Value", Variant(QStringLiteral("1234.05"))},
      {"账号", "Value", Variant(QStringLiteral("6789"))},       {"加急", "Value", Variant(int16_t(1))},
      {"编号码", "Value", Variant(QStringLiteral("VD2026000123"))}, {"标题", "Text", Variant(QStringLiteral("转账支票"))},
  };
  for (const auto& v : values) {
    try {
      host.Element(QString::fromUtf8(v.element)).Let(QString::fromLatin1(v.member), v.value);
    } catch (const std::exception& error) {
      ADD_FAILURE() << v.element << ": " << error.what();
    }
  }
  // The form is wider than A4: printing asks first, and goes on.
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  const std::vector<Word> words = PrintAtOnce(host, QStringLiteral("every_kind_printed.png"));
  EXPECT_EQ(replies.Requests().size(), 1);
  EXPECT_DOUBLE_EQ(p.LeftMargin, 3);
  EXPECT_DOUBLE_EQ(p.TopMargin, 4);
  ExpectTextItemsInPlace(words);
  for (const char* text : {"转账支票", "张三", "货款", "2026年03月15日", "×", "陆", "玖", "√"})
    EXPECT_NE(FindWord(words, QString::fromUtf8(text)), nullptr) << text;

  const QImage page = PdfPage(Jobs()[0], 0);
  ASSERT_EQ(p.LineItems().size(), 2u);
  const printing::DrawLineItem& line = p.LineItems()[0];
  EXPECT_TRUE(DarkNear(page, (line.X1 + line.X2) / 2 + 3, line.Y1 + 4));
  EXPECT_FALSE(DarkNear(page, (line.X1 + line.X2) / 2 + 3, line.Y1 + 4 - 1, 0));
  const printing::DrawLineItem& box = p.LineItems()[1];
  EXPECT_TRUE(box.Rectangle);
  EXPECT_TRUE(DarkNear(page, box.X1 + 3, box.Y1 + box.Y2 / 2 + 4));             // left side
  EXPECT_TRUE(DarkNear(page, box.X1 + box.X2 + 3, box.Y1 + box.Y2 / 2 + 4));    // right side, X2 is the width
  EXPECT_TRUE(DarkNear(page, box.X1 + box.X2 / 2 + 3, box.Y1 + box.Y2 + 4));    // bottom, Y2 is the height
  EXPECT_FALSE(DarkNear(page, box.X1 + box.X2 / 2 + 3, box.Y1 + box.Y2 / 2 + 4, 0));

  // The code prints from its symbol and scans; the picture without a file prints nothing.
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral(VD_TEST_OUTPUT_DIR "/every_kind_printed.png")});
  ASSERT_TRUE(test_support::Finished(zbar, 20000));
  EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput()).contains(QStringLiteral("VD2026000123")));
}

}  // namespace

namespace {

// A code whose bill brings no data prints nothing; the same code with data prints its symbol.
TEST_F(ComposedBillPdf, ACodeWithoutDataPrintsNothing) {
  AddTemplate(QStringLiteral("二维码票"), 200, 120, 0, 0);
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  template_model::TemplateRow page;
  page.blank = true;
  page.pageWidth = 200;
  page.pageHeight = 120;
  // A new code as the designer draws it: 30 × 30 mm from (20, 20) mm.
  template_model::ElementRow code =
      template_model::NewElementRow(QStringLiteral("二维码票"), QStringLiteral("编号码"), QStringLiteral("二维码"), {80, 80}, {200, 200}, {0, 0});
  template_model::SmartPosition(code, page);
  for (const char* value : {"", "VD2026000123"}) {
    SCOPED_TRACE(value);
    BuiltBillHost host(Db(), QStringLiteral("二维码票"), {code});
    if (*value) host.Element(QStringLiteral("编号码")).Let(QStringLiteral("Value"), Variant(QString::fromLatin1(value)));
    bool now = true;
    printing::BillPageComposer(host).DrawPrt(now);
    ASSERT_FALSE(Jobs().isEmpty());
    const QImage printed = PdfPage(Jobs().back(), 0, QStringLiteral("code_%1.png").arg(*value ? "data" : "empty"));
    bool dark = false;
    for (double x = 21; x < 49 && !dark; x += 0.5)
      for (double y = 21; y < 49 && !dark; y += 0.5) dark = DarkNear(printed, x, y, 0);
    EXPECT_EQ(dark, *value != 0);
  }
}

}  // namespace
