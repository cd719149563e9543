// What the template formula writes as money: the statements that assign, the terms an amount adds,
// which patterns show money, and which assigned elements and cells are kept to the fen, as a
// newcomer writes a receipt's formula (lines of quantity × price, a total, its capital words).
#include <gtest/gtest.h>

#include "entry/formula_amounts.h"
#include "support/element_rows.h"
#include "template/model/element_kinds.h"

namespace {

using template_model::ElementRow;
using test_support::ElementOf;


// A grid column's ColStyle items: an edit column of class `number` ("0" text, "1" number) shown
// through `pattern`, or a money column.
QString EditColumn(int c, const QString& number, const QString& pattern) {
  // Each item reads column;key:value, so column 2 with "1" and "0.00" ends in 2;15:1|2;16:0.00.
  // The number and the pattern go in together in the last `arg` call, so a percent sign in a
  // pattern is not taken for a place marker.
  return QStringLiteral("%1;1:80|%1;2:编辑框|%1;11:|%1;12:0|%1;13:2|%1;14:0|%1;15:%2|%1;16:%3").arg(c).arg(number, pattern);
}
// Has no pattern item, so a cell of this column can be kept to the fen only for its column type.
QString MoneyColumn(int c) { return QStringLiteral("%1;1:80|%1;2:金额明细|%1;31:|%1;32:￥|%1;33:2|%1;34:11").arg(c); }

TEST(FormulaAmounts, FindsEveryAssignmentThatStartsAStatement) {
  // The colon inside the quotes of 备注 ends nothing, while the one after them starts [c]=2. In x =
  // [g]=1 the statement starts with a plain variable, so [g]=1 is a comparison, and ElseIf [h]=2
  // gives only what follows its Then.
  const QString formula = QStringLiteral(
      "[合计]=[a]+[b]\n"
      "  [备注] = \"x:[y]=1\" : [c]=2 ' [d]=3 is a comment\n"
      "If [a]=1 Then [e]=[a] Else [f]=[b]\r\n"
      "If [a]>0 Then\n  [明细.(1,4)]=[明细.(1,2)]*[明细.(1,3)]\nEnd If\n"
      "x = [g]=1\n"
      "ElseIf [h]=2 Then [i]=1");
  std::vector<std::pair<QString, QString>> found;
  // Trimmed, so blanks left around an expression, as before the colon after 备注, do not matter.
  // Order does: the pairs are compared in the order of the formula.
  for (const entry::FormulaAssignment& a : entry::FormulaAssignments(formula)) found.emplace_back(a.target, a.expression.trimmed());
  const std::vector<std::pair<QString, QString>> expected{
      {QStringLiteral("合计"), QStringLiteral("[a]+[b]")},
      {QStringLiteral("备注"), QStringLiteral("\"x:[y]=1\"")},
      {QStringLiteral("c"), QStringLiteral("2")},
      {QStringLiteral("e"), QStringLiteral("[a]")},
      {QStringLiteral("f"), QStringLiteral("[b]")},
      {QStringLiteral("明细.(1,4)"), QStringLiteral("[明细.(1,2)]*[明细.(1,3)]")},
      {QStringLiteral("i"), QStringLiteral("1")},
  };
  EXPECT_EQ(found, expected) << "a comparison in a condition, a text's own colon and a comment assign nothing";
}

TEST(FormulaAmounts, TakesTheNamesATotalAddsNotTheFactorsOfAProduct) {
  struct Case {
    const char* expression;
    QStringList names;
  };
  // Signs and plain brackets are looked through, so [c] counts two brackets deep. A name inside a
  // product, a function's arguments or a joined text is not a term: ([a]+[b])*0.13 gives none
  // although it holds a sum. Names within quotes are text.
  const Case cases[] = {
      {"[a]+[b]-[c]", {"a", "b", "c"}},
      {" -[a] + ( [b] - ([c]) )", {"a", "b", "c"}},
      {"[a]*[b]+[c]", {"c"}},
      {"([a]+[b])*0.13", {}},
      {"Round([a],2)+[b]", {"b"}},
      {"[a] & \"元\"", {}},
      {"\"+[x]-\" + [y]", {"y"}},
      {"[明细.(1,4)]+[明细.(2,4)]", {"明细.(1,4)", "明细.(2,4)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(entry::AddedNames(QString::fromUtf8(c.expression)), c.names);
  }
}

TEST(FormulaAmounts, TakesAPatternOfTwoPlacesForMoney) {
  struct Case {
    const char* pattern;
    bool money;
  };
  // Two decimal places alone are not enough: 0.00% and 0.00E+00 have them but show a rate and a
  // power of ten. Standard and Currency are VB's named formats, which show two places without
  // spelling them out. Quoted or trailing text such as 第 or 元 changes nothing.
  const Case cases[] = {{"#,##0.00", true},  {"0.00", true},       {"￥#,##0.00;(￥#,##0.00)", true}, {"0.00元", true},
                        {"Standard", true},  {"Currency", true},   {"#,##0", false},               {"0.000", false},
                        {"0.00%", false},    {"0%", false},        {"0.00E+00", false},            {"", false},
                        {"\"第\"0.00", true}, {"yyyy年MM月dd日", false}, {"#,##0.0\"元\"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(entry::ShowsFenPattern(QString::fromUtf8(c.pattern)), c.money);
  }
}

TEST(FormulaAmounts, KeepsToTheFenTheLinesTheTotalAndTheWordsOfAReceipt) {
  using namespace template_model;
  // Columns 4 and 6 share a pattern and differ only in number against text, and column 7 is a
  // number with three places, so each rule is tried apart from the others.
  const QString columns = EditColumn(1, QStringLiteral("0"), QStringLiteral("#,##0.00")) + u'|' +
                          EditColumn(2, QStringLiteral("1"), QStringLiteral("#,##0.00")) + u'|' +
                          EditColumn(3, QStringLiteral("1"), QStringLiteral("#,##0.00")) + u'|' +
                          EditColumn(4, QStringLiteral("1"), QStringLiteral("#,##0.00")) + u'|' + MoneyColumn(5) + u'|' +
                          EditColumn(6, QStringLiteral("0"), QStringLiteral("#,##0.00")) + u'|' +
                          EditColumn(7, QStringLiteral("1"), QStringLiteral("0.000"));
  // 合计 and 重量 have the same MT1 of 11 and no pattern, so only their formulas can tell them apart.
  // 格子 and 编号 are both given [合计] and differ only in MT1.
  const std::vector<ElementRow> rows{
      ElementOf(QStringLiteral("明细"), k表格, {{"MT1", QStringLiteral("2")}, {"MT2", QStringLiteral("7")}, {"Mmemo", columns}}),
      ElementOf(QStringLiteral("合计"), k编辑框, {{"MT1", QStringLiteral("11")}}),
      ElementOf(QStringLiteral("大写"), k编辑框, {{"MT1", QStringLiteral("1")}}),
      ElementOf(QStringLiteral("英文"), k标签, {{"MT1", QStringLiteral("9")}}),
      ElementOf(QStringLiteral("重量"), k编辑框, {{"MT1", QStringLiteral("11")}}),
      ElementOf(QStringLiteral("税额"), k编辑框, {{"MT1", QStringLiteral("12")}, {"MT2", QStringLiteral("#,##0.00")}}),
      ElementOf(QStringLiteral("税率"), k编辑框, {{"MT1", QStringLiteral("12")}, {"MT2", QStringLiteral("0.00%")}}),
      ElementOf(QStringLiteral("小写"), k金额明细),
      ElementOf(QStringLiteral("格子"), k间隔框, {{"MT1", QStringLiteral("0")}}),
      ElementOf(QStringLiteral("编号"), k间隔框, {{"MT1", QStringLiteral("1")}}),
  };
  // Cells are (line, column). 明细.(1,6) and 明细.(2,6) lie in the same text column, but 合计 adds only
  // the first, so only that one is expected. 税额 is a product like 重量 and is kept for its two-place
  // pattern.
  const QString formula = QStringLiteral(
      "[明细.(1,4)]=[明细.(1,2)]*[明细.(1,3)]\n"
      "[明细.(2,4)]=[明细.(2,2)]*[明细.(2,3)]\n"
      "[明细.(1,5)]=[明细.(1,4)]\n"
      "[明细.(1,6)]=[明细.(1,4)]\n"
      "[明细.(2,6)]=[明细.(2,4)]*2\n"
      "[明细.(1,7)]=[重量]/1000\n"
      "[重量]=[明细.(1,7)]*3\n"
      "[合计]=[明细.(1,4)]+[明细.(2,4)]+[明细.(1,6)]\n"
      "[大写]=[合计]\n"
      "[英文]=[合计]\n"
      "[税额]=[合计]*0.13\n"
      "[税率]=0.13\n"
      "[小写]=[合计]\n"
      "[格子]=[合计]\n"
      "[编号]=[合计]\n");
  QStringList kept = entry::AmountsKeptToTheFen(formula, rows).values();
  // The result is compared as a set: both lists are sorted, so the order in which the names come
  // out does not matter.
  kept.sort();
  QStringList expected{"明细.(1,4)", "明细.(2,4)", "明细.(1,5)", "明细.(1,6)", "合计", "大写", "英文", "税额", "小写", "格子"};
  expected.sort();
  EXPECT_EQ(kept, expected)
      << "number columns of two places and money columns, a text cell the total adds, the total the words read, words, "
         "two-place patterns, money and amount boxes; not a text cell of a product, a weight, a rate or a serial box";
}

}  // namespace
