// A receipt with line items: 新开票 after a bill of six lines starts with an empty 表格 (the lines
// were another customer's), unless the 表格 is marked to keep its lines; a line whose 数量 and 单价
// are cleared loses its 金额, so the stored bill, the printed page and 合计 carry only the lines the
// clerk typed.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>

#include "elements/grid/grid_element.h"
#include "elements/grid/model/column_codes.h"
#include "elements/grid/model/grid_value.h"
#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace entry_test {
namespace {

using automation::Variant;

// 品名 (text), 数量 and 单价 (numbers), 金额 (a number the formula fills) on six rows.
QString LineColumns() {
  QString style = elements::ColStyleForColumnCount(4, 600);
  for (int c = 2; c <= 4; ++c) style = elements::SetColStyleKey(style, c, QStringLiteral("15"), QStringLiteral("1"));
  return style;
}

QString Formula() {
  QString formula;
  QStringList amounts;
  for (int r = 1; r <= 6; ++r) {
    formula += QStringLiteral("[明细.(%1,4)]=[明细.(%1,2)]*[明细.(%1,3)]\n").arg(r);
    amounts << QStringLiteral("[明细.(%1,4)]").arg(r);
  }
  return formula + QStringLiteral("[合计]=") + amounts.join(QLatin1Char('+'));
}

class NewBillGridTest : public StandInPrinterTest {
 protected:
  // The receipt; `keep` marks its 表格 to keep its lines on 新开票.
  entry::Frm票据打印_票据打印* OpenReceipt(bool keep) {
    AddTemplate(QStringLiteral("收据"));
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 明细 MEMO"));
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 合计 TEXT(50)"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='收据'").arg(Text(Formula())));
    AddElement(QStringLiteral("收据"), QStringLiteral("明细"), QStringLiteral("表格"),
               {{u"MT1", QStringLiteral("'6'")}, {u"MT2", QStringLiteral("'4'")}, {u"Mmemo", Text(LineColumns())},
                {u"M左边距", QStringLiteral("10")}, {u"M顶边距", QStringLiteral("10")}, {u"M宽度", QStringLiteral("600")},
                {u"M高度", QStringLiteral("180")}, {u"p左边距", QStringLiteral("2.5")}, {u"p顶边距", QStringLiteral("2.5")},
                {u"p宽度", QStringLiteral("150")}, {u"p高度", QStringLiteral("45")},
                {u"新开票重置", keep ? QStringLiteral("'0'") : QStringLiteral("'1'")}});
    AddElement(QStringLiteral("收据"), QStringLiteral("合计"), QStringLiteral("编辑框"),
               {{u"M左边距", QStringLiteral("10")}, {u"M顶边距", QStringLiteral("220")},
                {u"M宽度", QStringLiteral("200")}, {u"M高度", QStringLiteral("20")}, {u"p左边距", QStringLiteral("2.5")},
                {u"p顶边距", QStringLiteral("55")}, {u"p宽度", QStringLiteral("50")}, {u"p高度", QStringLiteral("5")},
                {u"MT4", QStringLiteral("'0'")}, {u"MT5", QStringLiteral("'0'")}, {u"MT7", QStringLiteral("'0'")},
                {u"P字体颜色", QStringLiteral("0")}, {u"新开票重置", QStringLiteral("'1'")}});
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='收据'"));
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
    window_ = Open(QStringLiteral("收据"));
    return window_;
  }
  automation::Object& Grid() { return *Element(window_, QStringLiteral("明细")); }
  void Set(int row, int col, const QString& value) {
    std::array<Variant, 3> at{Variant(int32_t(row)), Variant(int32_t(col)), Variant(value)};
    Grid().Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, at);
  }
  QString Cell(int row, int col) {
    std::array<Variant, 2> at{Variant(int32_t(row)), Variant(int32_t(col))};
    return Grid().Get(QStringLiteral("CellValue"), at).toString();
  }
  // A line typed as the clerk types it, the formula run as leaving the cell runs it.
  void TypeLine(int row, const QString& item, const QString& quantity, const QString& price) {
    Set(row, 1, item);
    Set(row, 2, quantity);
    Set(row, 3, price);
    window_->RunFormula();
  }
  // The lines a packed 表格 holds: the values of each row that has one, apart by spaces.
  static QStringList Lines(const QString& packed) {
    std::map<int, QStringList> rows;
    for (const elements::GridValueItem& item : elements::UnpackGridValue(packed))
      if (!item.value.isEmpty()) rows[item.row] << item.value;
    QStringList lines;
    for (const auto& [row, values] : rows) lines << values.join(QLatin1Char(' '));
    return lines;
  }
  QStringList StoredLines(long id) {
    return Lines(Db().Execute(QStringLiteral("SELECT 明细 FROM [票据查询_收据] WHERE ID=%1").arg(id))->Fields().Item(0).Value().toString());
  }
  long LastId() { return Db().Execute(QStringLiteral("SELECT MAX(ID) FROM [票据查询_收据]"))->Fields().Item(0).Value().toLong(); }
  void Save() {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window_->Execute(QStringLiteral("保存"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  }
  // 打印; the lines of the page printed, top down, apart by "|", each its words from left to right
  // (a word joins the line whose middle lies within 1 mm of its own).
  QString PrintedLines() {
    ui::ScriptedReplies replies;
    window_->Execute(QStringLiteral("打印"));
    EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QLatin1Char('|')).toStdString();
    const QStringList jobs = print::StandInFiles();
    if (jobs.isEmpty()) {
      ADD_FAILURE() << "nothing printed";
      return {};
    }
    std::vector<printing_test::Word> words = printing_test::PdfWords(jobs.back());
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.yMin + a.yMax < b.yMin + b.yMax; });
    std::vector<std::pair<double, std::vector<printing_test::Word>>> lines;
    for (const printing_test::Word& word : words) {
      const double middle = (word.yMin + word.yMax) / 2;
      if (lines.empty() || std::abs(lines.back().first - middle) >= 1) lines.push_back({middle, {}});
      lines.back().second.push_back(word);
    }
    QStringList printed;
    for (auto& [middle, line] : lines) {
      std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
      QStringList texts;
      for (const printing_test::Word& word : line) texts << word.text;
      printed << texts.join(QLatin1Char(' '));
    }
    return printed.join(QLatin1Char('|'));
  }
  entry::Frm票据打印_票据打印* window_ = nullptr;
};

const char* const kSixLines[][3] = {{"螺栓", "2", "6.7"},  {"垫片", "8", "43.35"}, {"螺母", "10", "1.5"},
                                    {"扳手", "1", "28"},   {"胶带", "3", "4.2"},   {"手套", "4", "2.5"}};

TEST_F(NewBillGridTest, ANewBillStartsWithAnEmptyTableAndCarriesOnlyTheLinesTyped) {
  OpenReceipt(false);
  for (int r = 0; r < 6; ++r) TypeLine(r + 1, QString::fromUtf8(kSixLines[r][0]), QString::fromUtf8(kSixLines[r][1]), QString::fromUtf8(kSixLines[r][2]));
  EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("合计"))), QStringLiteral("425.8"));
  Save();
  const long first = LastId();

  window_->Execute(QStringLiteral("新开票"));
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Cell(r, c), QString()) << "row " << r << ", column " << c << " of the bill before";
  TypeLine(1, QStringLiteral("合页"), QStringLiteral("5"), QStringLiteral("8.9"));
  EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("合计"))), QStringLiteral("44.5"));
  Save();
  EXPECT_EQ(StoredLines(LastId()), QStringList{QStringLiteral("合页 5 8.9 44.5")});
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 合计 FROM [票据查询_收据] WHERE ID=%1").arg(LastId()))->Fields().Item(0).Value().toString(),
            QStringLiteral("44.5"));
  EXPECT_EQ(StoredLines(first).size(), 6) << "the bill before keeps its own lines";
}

TEST_F(NewBillGridTest, ThePageAfterANewBillPrintsOnlyTheLineTypedAndItsTotal) {
  OpenReceipt(false);
  for (int r = 0; r < 6; ++r) TypeLine(r + 1, QString::fromUtf8(kSixLines[r][0]), QString::fromUtf8(kSixLines[r][1]), QString::fromUtf8(kSixLines[r][2]));
  // The number columns print with two decimals.
  EXPECT_EQ(PrintedLines().toStdString(), "螺栓 2.00 6.70 13.40|垫片 8.00 43.35 346.80|螺母 10.00 1.50 15.00|扳手 1.00 28.00 28.00|"
                                          "胶带 3.00 4.20 12.60|手套 4.00 2.50 10.00|425.8")
      << "the six lines and their total";

  window_->Execute(QStringLiteral("新开票"));
  TypeLine(1, QStringLiteral("合页"), QStringLiteral("5"), QStringLiteral("8.9"));
  EXPECT_EQ(PrintedLines().toStdString(), "合页 5.00 8.90 44.50|44.5") << "only the line typed, and its total";
}

TEST_F(NewBillGridTest, ATableMarkedToKeepItsLinesKeepsThem) {
  OpenReceipt(true);
  TypeLine(1, QStringLiteral("螺栓"), QStringLiteral("2"), QStringLiteral("6.7"));
  window_->Execute(QStringLiteral("新开票"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("螺栓"));
  EXPECT_EQ(Cell(1, 4), QStringLiteral("13.4"));
}

TEST_F(NewBillGridTest, ALineWhoseInputsAreClearedLosesItsAmountOnTheBillThePageAndTheTotal) {
  OpenReceipt(false);
  TypeLine(1, QStringLiteral("合页"), QStringLiteral("5"), QStringLiteral("8.9"));
  TypeLine(2, QStringLiteral("螺栓"), QStringLiteral("2"), QStringLiteral("6.7"));
  TypeLine(3, QStringLiteral("垫片"), QStringLiteral("8"), QStringLiteral("43.35"));
  ASSERT_EQ(Cell(2, 4), QStringLiteral("13.4"));
  // Backspace through 数量 and 单价 of rows 2 and 3.
  for (int r = 2; r <= 3; ++r) TypeLine(r, Cell(r, 1), QString(), QString());
  EXPECT_EQ(Cell(2, 4), QString());
  EXPECT_EQ(Cell(3, 4), QString());
  EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("合计"))), QStringLiteral("44.5"));
  Save();
  EXPECT_EQ(StoredLines(LastId()), (QStringList{QStringLiteral("合页 5 8.9 44.5"), QStringLiteral("螺栓"), QStringLiteral("垫片")}));
}

// A click into a line's cell of a new receipt is no typing, nor is the total the formula fills in
// as the focus leaves the cell: neither 退出 nor 新开票 asks about it.
TEST_F(NewBillGridTest, AClickIntoACellIsNoTyping) {
  OpenReceipt(false);
  for (const QString& command : {QStringLiteral("新开票"), QStringLiteral("退出")}) {
    SCOPED_TRACE(command.toStdString());
    window_ = Open(QStringLiteral("收据"));  // a window just opened: its formula has not run yet
    auto* grid = Element<elements::SGrid>(window_, QStringLiteral("明细"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->PicSource(), Qt::LeftButton, {}, QPoint(20, 15));  // the first line's 品名
    ui::ScriptedReplies replies;
    window_->Execute(command);
    EXPECT_EQ(replies.Requests().size(), 0);
    EXPECT_EQ(ValueOf(Element(window_, QStringLiteral("合计"))), QStringLiteral("0")) << "the formula ran";
    CloseBillEntry();
  }
}

}  // namespace
}  // namespace entry_test
