// The record grid's layout per mode and each element's column type.
#include <gtest/gtest.h>

#include "records/column_types.h"
#include "records/grid_layout.h"
#include "records/stored_bill_fields.h"
#include "platform/data/jet_types.h"
#include "support/designed_elements.h"
#include "support/element_rows.h"

#include <map>

namespace {

using records::ColumnCellType;
using template_model::ElementRow;

// The element rows of the layouts.
ElementRow Element(const QString& name, const QString& kind, std::initializer_list<std::pair<const char*, QString>> settings = {}) {
  return test_support::ElementOf(name, kind, settings);
}

// One element and the column type expected of it. The Kinds rows fill this by position, so a new
// field has to go at the end or be added to each row at the same place.
struct TypeCase {
  // Printed after a failed check, so it has to tell the rows apart by itself.
  const char* what;
  ElementRow element;
  ColumnCellType::Kind kind;
  bool multiLine;
  // 0 is left and 2 is centred in the rows below; the Number rows all expect 1.
  int hAlign;
  // -1 means no fixed count, so a figure shows the decimals it holds (1280.5 stays 1280.5). Rows
  // that are not numbers expect 0.
  int decimals;
  bool thousands;
  // 1 for a box with three states, 0 for one with two. Rows that are not check boxes also expect
  // 0.
  int checkType;
  // Where a Picture cell gets its image. Rows of any other kind expect NoPicture, including the
  // path picture that falls back to showing its path as text.
  ColumnCellType::PictureSource picture;
};

class ColumnType : public ::testing::TestWithParam<TypeCase> {};

// The checks are EXPECT, not ASSERT, so one run reports all the properties that differ for an
// element.
TEST_P(ColumnType, FollowsTheElement) {
  const TypeCase& c = GetParam();
  const ColumnCellType type = records::CellTypeOf(c.element);
  EXPECT_EQ(type.kind, c.kind) << c.what;
  EXPECT_EQ(type.multiLine, c.multiLine) << c.what;
  EXPECT_EQ(type.hAlign, c.hAlign) << c.what;
  // A fixed value, not a field of the case, because the vertical alignment is the same for every
  // kind of column.
  EXPECT_EQ(type.vAlign, 2) << c.what;
  EXPECT_EQ(type.decimals, c.decimals) << c.what;
  EXPECT_EQ(type.thousands, c.thousands) << c.what;
  EXPECT_EQ(type.checkType, c.checkType) << c.what;
  EXPECT_EQ(type.picture, c.picture) << c.what;
}

// T and N are used again by the summary rows further down, so they belong to both lists.
const auto T = ColumnCellType::Text;
const auto N = ColumnCellType::Number;
const auto P = ColumnCellType::Picture;
const auto None = ColumnCellType::NoPicture;

// MT1 is read per kind: 3 is a date format in a 日期 but capitals in an 编辑框. For pictures MT6
// decides first: at 0 the column is text whatever MT5 and MT7 say; at 1, MT5 separates a path from
// stored bytes and MT7 says whether the image is shown live. A percent mask needs two more
// decimals than it displays, because the cell holds the fraction: 0% gives 2 and 0.00% gives 2 + 2
// = 4. Amounts in capitals expect 2 decimals and separators even when the mask is #,##0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnType,
    ::testing::Values(
        TypeCase{"path picture, not live: its path as text", Element("p", "图片", {{"MT6", "1"}, {"MT5", "0"}, {"MT7", "0"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"path picture, live: the row's file", Element("p", "图片", {{"MT6", "1"}, {"MT5", "0"}, {"MT7", "1"}}), P, true, 2, 0, false, 0, ColumnCellType::RowFile},
        TypeCase{"stored picture, not live: the placeholder", Element("p", "图片", {{"MT6", "1"}, {"MT5", "1"}, {"MT7", "0"}}), P, true, 2, 0, false, 0, ColumnCellType::Placeholder},
        TypeCase{"stored picture, live: the row's bytes", Element("p", "图片", {{"MT6", "1"}, {"MT5", "1"}, {"MT7", "1"}}), P, true, 2, 0, false, 0, ColumnCellType::RowBytes},
        TypeCase{"picture that does not vary by bill: plain text", Element("p", "图片", {{"MT6", "0"}, {"MT5", "1"}, {"MT7", "1"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"grid element: the grid symbol", Element("g", "表格"), P, true, 2, 0, false, 0, ColumnCellType::GridSymbol},
        TypeCase{"check box 空√■: three states", Element("c", "检查框", {{"MT1", "空√■"}}), ColumnCellType::CheckBox, true, 2, 0, false, 1, None},
        TypeCase{"check box ×√: two states", Element("c", "检查框", {{"MT1", "×√"}}), ColumnCellType::CheckBox, true, 2, 0, false, 0, None},
        TypeCase{"date format 3: a date cell", Element("d", "日期", {{"MT1", "3"}}), ColumnCellType::Date, false, 2, 0, false, 0, None},
        TypeCase{"date format 4 (time): single-line centred text", Element("d", "日期", {{"MT1", "4"}}), T, false, 2, 0, false, 0, None},
        TypeCase{"date format 6: multi-line left text", Element("d", "日期", {{"MT1", "6"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"date format 5 (custom): multi-line left text", Element("d", "日期", {{"MT1", "5"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"数字 with a text box's mask -9999999999.99 (no pattern: bill entry shows the figure as it stands): as it holds",
                 Element("n", "编辑框", {{"MT1", "11"}, {"MT2", "-9999999999.99"}}), N, false, 1, -1, false, 0, None},
        TypeCase{"0.00元: 2 decimals, the unit no place", Element("n", "编辑框", {{"MT1", "12"}, {"MT2", "0.00元"}}), N, false, 1, 2, false, 0, None},
        TypeCase{"#,##0.00;(#,##0.00): 2 decimals, separators", Element("n", "编辑框", {{"MT1", "12"}, {"MT2", "#,##0.00;(#,##0.00)"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"label 12 with 0%: whole percents, the value's hundredths", Element("n", "标签", {{"MT1", "12"}, {"MT2", "0%"}}), N, false, 1, 2, false, 0, None},
        TypeCase{"label 12 with 0.00%: 4 decimals", Element("n", "标签", {{"MT1", "12"}, {"MT2", "0.00%"}}), N, false, 1, 4, false, 0, None},
        TypeCase{"#,##0: no decimals, separators", Element("n", "编辑框", {{"MT1", "12"}, {"MT2", "#,##0"}}), N, false, 1, 0, true, 0, None},
        TypeCase{"#,##0.00: 2 decimals, separators", Element("n", "编辑框", {{"MT1", "1"}, {"MT2", "#,##0.00"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"数字 without a format: the amount with the decimals it holds, 1280.5", Element("n", "编辑框", {{"MT1", "11"}}), N, false, 1, -1, false, 0, None},
        TypeCase{"number label without a format: as it holds", Element("n", "标签", {{"MT1", "12"}, {"MT2", ""}}), N, false, 1, -1, false, 0, None},
        TypeCase{"capitals 一 without a format (the sample cheque's 大写金额): the exact amount, 1,280.50", Element("n", "编辑框", {{"MT1", "1"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"capitals 三 with a format without a point: still the exact amount", Element("n", "编辑框", {{"MT1", "3"}, {"MT2", "#,##0"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"label in English capitals: the exact amount", Element("n", "标签", {{"MT1", "9"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"plain text box: multi-line left", Element("t", "编辑框", {{"MT1", "0"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"memo label: multi-line left", Element("t", "标签", {{"MT1", "13"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"memo text box: multi-line centred", Element("t", "编辑框", {{"MT1", "13"}}), T, true, 2, 0, false, 0, None},
        TypeCase{"running number: multi-line centred", Element("t", "编辑框", {{"MT1", "10"}}), T, true, 2, 0, false, 0, None},
        TypeCase{"money boxes: 2 decimals with separators", Element("m", "金额明细"), N, false, 1, 2, true, 0, None},
        TypeCase{"amount character boxes: as money", Element("m", "间隔框", {{"MT1", "0"}}), N, false, 1, 2, true, 0, None},
        TypeCase{"other character boxes: text", Element("m", "间隔框", {{"MT1", "1"}}), T, true, 0, 0, false, 0, None},
        TypeCase{"drop-down list: text", Element("l", "下拉框"), T, true, 0, 0, false, 0, None},
        TypeCase{"code: text", Element("q", "二维码"), T, true, 0, 0, false, 0, None}));

// An element with its own column width and shown flag, for the tests that check widths and hiding.
// The layout converts the width at 15 twips a unit, so 80 becomes 1200.
ElementRow Sized(const QString& name, const QString& kind, int width, bool shown = true) {
  ElementRow row = Element(name, kind);
  row.Set(QStringLiteral("列宽"), automation::Variant(int32_t(width)));
  row.Set(QStringLiteral("显示"), automation::Variant(shown));
  return row;
}

// Lists the headers in layout order, so a single comparison checks both which columns exist and
// how they are ordered.
QStringList Headers(const records::GridLayout& layout) {
  QStringList headers;
  for (const auto& column : layout.columns) headers << column.header;
  return headers;
}

TEST(GridLayout, StoredBillsShowElementsInSortOrderWithWidthsFrozenColumnsAndRowHeight) {
  // The table stores B before A; the elements are sorted A, B; C has no column.
  const QStringList fields{QStringLiteral("ID"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("extra")};
  // C has an element but no field, while extra has a field but no element. The first must yield no
  // column; the second keeps one, placed after the elements and without a type.
  const std::vector<ElementRow> elements{Sized("A", "编辑框", 80), Sized("C", "编辑框", 40), Sized("B", "金额明细", 60, false)};
  // The settings are, in order, the frozen columns, the row height and the formula; here 2, 20 and
  // no formula.
  const records::GridLayout layout = records::PlanGrid(QStringLiteral("票据查询"), fields, elements, {2, 20, {}});
  EXPECT_EQ(Headers(layout), (QStringList{"ID", "A", "B", "extra"}));
  // `field` is the index into `fields`, not the place in the layout: A is shown second but is read
  // from field 2, and B is shown third but read from field 1. Mixing the two would put values
  // under the wrong header.
  EXPECT_EQ(layout.columns[0].field, 0);
  EXPECT_TRUE(layout.columns[0].hidden);
  EXPECT_EQ(layout.columns[1].field, 2);
  EXPECT_EQ(layout.columns[1].widthTwips, 1200);
  EXPECT_FALSE(layout.columns[1].hidden);
  EXPECT_EQ(layout.columns[2].field, 1);
  EXPECT_TRUE(layout.columns[2].hidden) << "显示 false: bound but hidden";
  EXPECT_EQ(layout.columns[2].type->kind, ColumnCellType::Number);
  EXPECT_FALSE(layout.columns[3].type);
  // The two frozen columns of the settings plus the ID column, which counts although it is hidden.
  EXPECT_EQ(layout.frozen, 3);
  // The row height of 20 at 15 twips a unit.
  EXPECT_EQ(layout.rowHeightTwips, 300);
}

// A locked column is one whose value the formula supplies. The same expectation runs for three
// modes, so a rule changed for one of them alone fails here.
TEST(GridLayout, TheFormulaLocksTheColumnsItAssignsAtALinesStartInBatchRowsStoredBillsAndTheLedgerAlike) {
  const QStringList fields{QStringLiteral("ID"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  const std::vector<ElementRow> elements{Sized("A", "编辑框", 50), Sized("B", "编辑框", 50), Sized("C", "编辑框", 50), Sized("D", "编辑框", 50)};
  // Each line tries one spelling. [A] locks despite the leading spaces and [D] despite the tab
  // after a \r\n. [B] does not, because a space stands between the bracket and the equals sign,
  // and [C] does not, because x=1: comes before it on its line.
  const QString formula = QStringLiteral("  [A]=[B]*2\n[B] =1\nx=1:[C]=2\r\n\t[D]=[A]+1");
  for (const char* mode : {"批量套打", "票据查询", "票据管理"}) {
    const records::GridLayout layout = records::PlanGrid(QString::fromUtf8(mode), fields, elements, {0, 0, formula});
    std::vector<bool> locked;
    for (const auto& column : layout.columns) locked.push_back(column.locked);
    // The first entry is ID, which the formula does not assign; the other four are A, B, C and D.
    EXPECT_EQ(locked, (std::vector<bool>{false, true, false, false, true})) << mode;
    EXPECT_EQ(layout.formulaText, formula) << mode << ": a stored bill's words follow its figures as a batch row's do";
  }
}

// What bill entry takes as money is money in the list too (a freight a total adds, the total, its
// words, money boxes), typed to the fen and shown to it; a quantity or a price a line multiplies is
// not. An amount past the fen is refused with bill entry's message, naming the column and the row.
TEST(GridLayout, WhatBillEntryTakesAsMoneyTheListTakesToTheFen) {
  // 数量, 单价, 运费 and 合计 are all set up alike, with MT1 11, so only the formula can tell money from
  // plain figures among them. 小写 is money by its kind alone and does not appear in the formula.
  const std::vector<ElementRow> elements{Element("数量", "编辑框", {{"MT1", "11"}}), Element("单价", "编辑框", {{"MT1", "11"}}),
                                         Element("运费", "编辑框", {{"MT1", "11"}}), Element("合计", "编辑框", {{"MT1", "11"}}),
                                         Element("大写", "编辑框", {{"MT1", "1"}}),   Element("小写", "金额明细")};
  records::TemplateGridSettings settings;
  // 大写 reads 合计, which makes 合计 an amount, and 运费 is added into it as a whole term. 数量 and 单价 are
  // only factors of a product, so they stay out of the list.
  settings.formula = QStringLiteral("[合计]=[数量]*[单价]+[运费]\n[大写]=[合计]");
  const QStringList fields{"ID", "数量", "单价", "运费", "合计", "大写", "小写"};
  for (const char* mode : {"票据查询", "批量套打", "票据管理"}) {
    SCOPED_TRACE(mode);
    const records::GridLayout layout = records::PlanGrid(QString::fromUtf8(mode), fields, elements, settings);
    QStringList money;
    for (const records::GridColumn& column : layout.columns)
      if (column.money) money << column.header;
    EXPECT_EQ(money, (QStringList{"运费", "合计", "大写", "小写"}));
  }
  // Built by hand, not taken from a layout, so the refusal is checked apart from the planning of
  // columns.
  records::FieldColumn freight;
  freight.name = QStringLiteral("运费");
  freight.adoType = data::AdoType::Double;
  freight.money = true;
  // %1 stands for the typed text, which the message quotes back unchanged. The row number passed
  // as the last argument, 3, appears in 第3行.
  const QString refusal = QStringLiteral("“运费第3行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%1”不行。");
  EXPECT_EQ(records::FieldRefusal(freight, QStringLiteral("12.345"), 3), refusal.arg(QStringLiteral("12.345")));
  // A comma is accepted where it groups thousands, as in 1,234.50 below, but not here, where only
  // one digit follows it.
  EXPECT_EQ(records::FieldRefusal(freight, QStringLiteral("1,5"), 3), refusal.arg(QStringLiteral("1,5")));
  // No value means the text is accepted.
  EXPECT_EQ(records::FieldRefusal(freight, QStringLiteral("1,234.50"), 3), std::nullopt);
  EXPECT_EQ(records::FieldRefusal(freight, QStringLiteral("12.3"), 3), std::nullopt);
}

// A total the formula adds up and the words read is money: its column shows it to the fen, in the
// stored bills, the batch rows and a lookup alike, although its 数字 box shows a figure as it stands;
// a quantity typed into a 数字 box keeps its own places.
TEST(GridLayout, AnAmountTheFormulaKeepsToTheFenShowsToTheFen) {
  // 数量 and 合计 have the same settings, so the different decimals expected below can come only from
  // the formula.
  const std::vector<ElementRow> elements{Element("数量", "编辑框", {{"MT1", "11"}}), Element("单价", "编辑框", {{"MT1", "11"}}),
                                         Element("合计", "编辑框", {{"MT1", "11"}}), Element("大写", "编辑框", {{"MT1", "1"}})};
  records::TemplateGridSettings settings;
  settings.formula = QStringLiteral("[合计]=[数量]*[单价]\n[大写]=[合计]");
  const QStringList fields{"ID", "数量", "单价", "合计", "大写"};
  for (const char* mode : {"票据查询", "批量套打", "多票联查"}) {
    SCOPED_TRACE(mode);
    const records::GridLayout layout = records::PlanGrid(QString::fromUtf8(mode), fields, elements, settings);
    // Looking up a header that is absent yields 0, which matches none of the three expected
    // values, so a column that lost its type or vanished fails the test too.
    std::map<QString, int> decimals;
    for (const records::GridColumn& column : layout.columns)
      if (column.type) decimals[column.header] = column.type->decimals;
    EXPECT_EQ(decimals[QStringLiteral("合计")], 2);
    EXPECT_EQ(decimals[QStringLiteral("大写")], 2);
    // Not part of an amount by itself, so it keeps the -1 of a box without a mask.
    EXPECT_EQ(decimals[QStringLiteral("数量")], -1);
  }
}

// In 票据管理 the state columns come from a separate list, not from the template's elements, and stand
// between ID and the first element column.
TEST(GridLayout, BillManagementTakesItsWidthsByNameAndFreezesSixMore) {
  const QStringList fields{QStringLiteral("ID"), QStringLiteral("票据号码"), QStringLiteral("出票"), QStringLiteral("报销"),
                           QStringLiteral("核销"), QStringLiteral("作废"), QStringLiteral("A")};
  // 票据管理属性 in another order than the columns, one of them not shown.
  const std::vector<records::ManagementColumn> management{
      {QStringLiteral("作废"), true, 70}, {QStringLiteral("票据号码"), true, 100}, {QStringLiteral("出票"), false, 50},
      {QStringLiteral("报销"), true, 51}, {QStringLiteral("核销"), true, 52}};
  // The frozen count of 2 in the settings applies to the element columns, on top of those the mode
  // freezes itself.
  const records::GridLayout layout =
      records::PlanGrid(QStringLiteral("票据管理"), fields, {Sized("A", "编辑框", 80)}, {2, 20, {}}, management);
  EXPECT_EQ(Headers(layout), fields);
  EXPECT_EQ(layout.columns[1].widthTwips, 1500);
  // 70 units at 15 twips. Matching by position would have given this last state column the 52 of
  // 核销, the last row of the list.
  EXPECT_EQ(layout.columns[5].widthTwips, 1050) << "作废 by its name, not the position of its row";
  // A state column that is switched off stays in the layout as a hidden column, so the headers
  // still equal the fields.
  EXPECT_TRUE(layout.columns[2].hidden);
  EXPECT_EQ(layout.columns[1].type->hAlign, 0);
  // 出票, 报销, 核销 and 作废 are centred, while the bill number before them is left-aligned.
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(layout.columns[size_t(c)].type->hAlign, 2);
  EXPECT_EQ(layout.columns[6].widthTwips, 1200);
  // 2 from the settings, plus ID and the five management columns.
  EXPECT_EQ(layout.frozen, 8);
  // Counted from one with ID as the first column: A is at index 6 of the vector and so is column
  // 7.
  EXPECT_EQ(layout.firstElementColumn, 7);
}

// The columns of the window summarised: 票据查询 - 银行支票 with a quantity of no format added.
std::vector<records::GridColumn> Summarised() {
  // Stands in for the planned columns of a record grid, which the summary tests pass in as the
  // source whose look a summary column takes over.
  ColumnCellType text, money, date, quantity, words;
  money.kind = words.kind = quantity.kind = ColumnCellType::Number;
  money.decimals = words.decimals = 2;
  money.thousands = words.thousands = true;
  money.hAlign = words.hAlign = quantity.hAlign = 1;
  // Only this column has the flag, so the summary tests can check that a sum of it turns back into
  // a plain figure.
  words.inWords = true;
  quantity.decimals = -1;
  date.kind = ColumnCellType::Date;
  date.hAlign = 2;
  // ID and 备注 carry an empty type, unlike 收款人, which has a text type. Summing 备注 therefore covers
  // a source that offers no number format at all.
  return {{0, "ID", true, 0, {}, false, {}},         {1, "收款人", false, 1200, text, false, {}},
          {2, "金额", false, 1200, money, false, {}},   {3, "出票日期", false, 1200, date, false, {}},
          {4, "大写金额", false, 1200, words, false, {}}, {5, "数量", false, 1200, quantity, false, {}},
          {6, "备注", false, 1200, {}, false, {}}};
}

// One summary field and the look expected of it. The ending of `field` tells what was computed:
// _合计 is a sum, _统计 a count, and a bare name is a column the rows are grouped by.
struct SummaryCase {
  const char* what;
  const char* field;
  ColumnCellType::Kind kind;
  int decimals;
  bool thousands;
  int hAlign;
};

class SummaryColumn : public ::testing::TestWithParam<SummaryCase> {};

// Each case runs in both summary modes with a single field, so the column looked at is the only
// one in the layout.
TEST_P(SummaryColumn, ShowsAsTheColumnItComesFrom) {
  const SummaryCase& c = GetParam();
  for (const char* mode : {"单票汇总", "多票汇总"}) {
    const records::GridLayout layout =
        records::PlanSummaryGrid(QString::fromUtf8(mode), {QString::fromUtf8(c.field)}, Summarised(), {0, 20, {}});
    // ASSERT, because the next line reads the first column and would be out of bounds on an empty
    // layout.
    ASSERT_EQ(layout.columns.size(), 1u);
    const std::optional<ColumnCellType>& type = layout.columns[0].type;
    // ASSERT again, since the checks below dereference the type.
    ASSERT_TRUE(type) << c.what;
    EXPECT_EQ(type->kind, c.kind) << c.what << " in " << mode;
    EXPECT_EQ(type->decimals, c.decimals) << c.what << " in " << mode;
    EXPECT_EQ(type->thousands, c.thousands) << c.what << " in " << mode;
    EXPECT_EQ(type->hAlign, c.hAlign) << c.what << " in " << mode;
    // No summary column wraps, even when grouped by a text column, which is multi-line in the
    // record grid.
    EXPECT_FALSE(type->multiLine) << c.what << " in " << mode;
    EXPECT_FALSE(type->inWords) << c.what << ": a spreadsheet adds it up";
  }
}

// A sum keeps the decimals and separators of a numeric source: 金额 gives 2 with separators, 数量
// gives -1 without. From a source without a number format it falls back to -1 and no separators. A
// count ignores the source entirely, so counting dates still gives a whole number with 0 decimals.
// A grouping column keeps the kind of its source, and text is centred.
INSTANTIATE_TEST_SUITE_P(
    Summaries, SummaryColumn,
    ::testing::Values(
        SummaryCase{"a sum of amounts shown #,##0.00: 2,111.10", "金额_合计", N, 2, true, 1},
        SummaryCase{"a sum of amounts printed in words: the amount, 2,111.10", "大写金额_合计", N, 2, true, 1},
        SummaryCase{"a sum of a number without a format: the decimals it holds", "数量_合计", N, -1, false, 1},
        SummaryCase{"a sum of a column shown as text: the decimals it holds", "备注_合计", N, -1, false, 1},
        SummaryCase{"a count: a whole number, centred", "出票日期_统计", N, 0, false, 2},
        SummaryCase{"a count of texts: a whole number", "收款人_统计", N, 0, false, 2},
        SummaryCase{"grouped by payee: single-line centred text", "收款人", T, 0, false, 2},
        SummaryCase{"grouped by date: date cells", "出票日期", ColumnCellType::Date, 0, false, 2},
        SummaryCase{"grouped by amount: the amounts as shown", "金额", N, 2, true, 1}));

TEST(GridLayout, ASingleTemplateSummaryHasTheTemplatesRowHeightAndWideColumnsNothingFrozen) {
  const QStringList fields{QStringLiteral("收款人"), QStringLiteral("金额_合计")};
  // The settings ask for 2 frozen columns, which a summary is expected to ignore.
  const records::GridLayout single = records::PlanSummaryGrid(QStringLiteral("单票汇总"), fields, Summarised(), {2, 20, {}});
  EXPECT_EQ(Headers(single), fields);
  EXPECT_EQ(single.columns[1].field, 1);
  // A width of the summary's own; the source column 金额 is only 1200 wide.
  EXPECT_EQ(single.columns[1].widthTwips, 1800);
  EXPECT_EQ(single.frozen, 0);
  EXPECT_EQ(single.rowHeightTwips, 300);
  // Planned with empty settings. The widths of the source columns must not leak into the result
  // either, which is why the check below wants 0 and not 1200.
  const records::GridLayout multi = records::PlanSummaryGrid(QStringLiteral("多票汇总"), fields, Summarised(), {});
  EXPECT_EQ(multi.columns[1].widthTwips, 0) << "the grid's own width";
  EXPECT_EQ(multi.rowHeightTwips, 0);
}

}  // namespace

namespace {

// An element as the designer makes it: drawn, then `edits` committed on its property sheet.
ElementRow Designed(const QString& name, const QString& kind, const QList<test_support::SheetEdit>& edits = {}) {
  // Columns that `edits` does not name keep what the drawn element has, so a limit such as the
  // highest box of 小写 in the test below comes from the designer's defaults and changes with them.
  ElementRow row;
  row.Set(QStringLiteral("控件名称"), automation::Variant(name));
  for (const auto& [column, value] : test_support::DesignedElement(kind, edits)) row.Set(column, value);
  return row;
}

// A text typed into one column and the verdict expected for it. `column` must be one of the
// headers planned in the test.
struct BoxesCase {
  const char* column;
  const char* text;
  const char* refusal;  // nullptr: taken
};

// A column of amount boxes (a 金额明细, a 间隔框 of money) takes an amount only where its boxes show
// it whole, by the boxes' own verdict: no digit below the lowest box, none above the highest (the
// minus of a negative amount takes a box of its own); a 间隔框 of a code is no amount.
TEST(GridLayout, AColumnOfAmountBoxesTakesWhatItsBoxesShowWhole) {
  // 最低位 sets the lowest box: 10 ends at 角 and 9 at 元. 类型 1 turns a 间隔框 into boxes for a code, and
  // 全额 is left as drawn, which reaches down to the fen.
  const std::vector<ElementRow> elements{
      Designed(QStringLiteral("金额"), QStringLiteral("金额明细"), {{QStringLiteral("最低位"), 10}}),
      Designed(QStringLiteral("小写"), QStringLiteral("间隔框"), {{QStringLiteral("最低位"), 9}}),
      Designed(QStringLiteral("编码"), QStringLiteral("间隔框"), {{QStringLiteral("类型"), 1}}),
      Designed(QStringLiteral("全额"), QStringLiteral("金额明细"))};
  const records::GridLayout layout =
      records::PlanGrid(QStringLiteral("票据查询"), {"ID", "金额", "小写", "编码", "全额"}, elements, {});
  // FieldRefusal judges a FieldColumn, so each planned column is carried over with its `money` and
  // `boxes`. Taking both from the layout makes this test cover the planning and the refusal
  // together.
  std::map<QString, records::FieldColumn> columns;
  for (const records::GridColumn& grid : layout.columns) {
    records::FieldColumn column;
    column.name = grid.header;
    column.adoType = data::AdoType::Double;
    column.money = grid.money;
    column.boxes = grid.boxes;
    columns[grid.header] = column;
  }
  // Must come before the next check, which dereferences the boxes of 小写.
  ASSERT_TRUE(columns[QStringLiteral("金额")].boxes && columns[QStringLiteral("小写")].boxes && columns[QStringLiteral("全额")].boxes);
  // Same scale as 最低位, where a smaller number is a higher place: 9 is 元, and four places up is 5,
  // 万.
  EXPECT_EQ(columns[QStringLiteral("小写")].boxes->max, 5) << "a 间隔框 is drawn from 万";
  EXPECT_FALSE(columns[QStringLiteral("编码")].boxes) << "a code's boxes hold no amount";

  // 小写 has five boxes, 万 down to 元. -9999 fills them with the minus and four digits, while -99999
  // would need six. 金额 has nine boxes from 亿 to 元 and one for 角, so 999999999.9 just fits and the
  // ten whole digits of 1234567890 do not. 12.34 is refused by 金额 for its last digit but taken by
  // 全额, and by 编码, which has no boxes to check against.
  const BoxesCase cases[] = {
      {"金额", "12.3", nullptr},
      {"金额", "12.34", "“金额第1行”的最低位是角，“12.34”有角以下的位数，不行。"},
      {"金额", "-0.5", nullptr},
      {"金额", "999999999.9", nullptr},
      {"金额", "1234567890", "“金额第1行”的最高位是亿，“1234567890”超出了最高位，不行。"},
      {"小写", "12", nullptr},
      {"小写", "12.5", "“小写第1行”的最低位是元，“12.5”有元以下的位数，不行。"},
      {"小写", "-9999", nullptr},
      {"小写", "-99999", "“小写第1行”的最高位是万，“-99999”超出了最高位，不行。"},
      {"全额", "12.34", nullptr},
      {"编码", "12.34", nullptr},
  };
  for (const BoxesCase& c : cases) {
    const std::optional<QString> refusal = records::FieldRefusal(columns[QString::fromUtf8(c.column)], QString::fromUtf8(c.text), 1);
    // An accepted text and a null `refusal` both become an empty string, so one comparison serves
    // both outcomes and a failure prints the message itself.
    EXPECT_EQ(refusal.value_or(QString()).toStdString(), c.refusal ? c.refusal : "") << c.column << " " << c.text;
  }
}

}  // namespace
