// One amount on every road of a receipt with line items (quantity × price, a total and its capital
// words by formula, as a newcomer writes them): the paper bill entry prints, the stored row, the
// list's cells, its printed report, its .xls export, the continuous run's page, the bill shown again
// from the list and the list's summary say each amount to the fen, the same on every road; the
// printed lines add up to the printed total and the words read the total. Half cents both ways,
// .005 edges, 0.1 × odd fen, thousands and returned (negative) lines, and a receipt an earlier
// version stored with its half cent, which keeps what it holds and shows the same everywhere.
#include <numeric>

#include "receipt_fixture.h"

namespace records_test {
namespace {

struct AmountCase {
  const char* what;
  std::vector<ReceiptLine> lines;
  QStringList amounts;  // each line's 金额 as an accountant writes it
  QString total;
  QString words;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.what; }

const AmountCase kCases[] = {
    {"a shop's receipt: 0.1 × 12.35 is 1.24, the total 227.74 and not 227.735",
     {{"灯泡", "7", "6.6"}, {"钢笔", "0.1", "12.35"}, {"剪刀", "7", "8.9"}, {"螺丝刀", "0.5", "11"}, {"扳手", "5", "22.5"}},
     {"46.20", "1.24", "62.30", "5.50", "112.50"}, "227.74", "贰佰贰拾柒元柒角肆分"},
    {"half cents of lines that would add to 40.39 unrounded",
     {{"甲", "0.5", "16.28"}, {"乙", "0.5", "12.35"}, {"丙", "5", "0.1"}, {"丁", "1.5", "17.05"}},
     {"8.14", "6.18", "0.50", "25.58"}, "40.40", "肆拾元肆角整"},
    {".005 edges, whose Doubles lie below the half cent",
     {{"甲", "0.5", "2.01"}, {"乙", "0.5", "4.29"}, {"丙", "2.5", "0.43"}, {"丁", "0.5", "0.01"}},
     {"1.01", "2.15", "1.08", "0.01"}, "4.25", "肆元贰角伍分"},
    {"a tenth of odd fen",
     {{"甲", "0.1", "12.35"}, {"乙", "0.1", "0.15"}, {"丙", "0.1", "7.05"}, {"丁", "0.1", "99.99"}},
     {"1.24", "0.02", "0.71", "10.00"}, "11.97", "壹拾壹元玖角柒分"},
    {"thousands with half cents",
     {{"甲", "0.5", "2896.45"}, {"乙", "0.5", "10555.91"}, {"丙", "0.5", "3561.39"}},
     {"1448.23", "5277.96", "1780.70"}, "8506.89", "捌仟伍佰零陆元捌角玖分"},
    {"returned goods: negative lines round away from zero",
     {{"货", "4", "12.5"}, {"退货", "-0.5", "12.35"}, {"退货", "-1", "0.99"}},
     {"50.00", "-6.18", "-0.99"}, "42.83", "肆拾贰元捌角叁分"},
    {"quarters of a kilo",
     {{"甲", "0.25", "3.33"}, {"乙", "0.75", "1.11"}, {"丙", "1.25", "0.18"}},
     {"0.83", "0.83", "0.23"}, "1.89", "壹元捌角玖分"},
    {"a total of whole yuan and jiao",
     {{"甲", "2", "50"}, {"乙", "3", "0.5"}}, {"100.00", "1.50"}, "101.50", "壹佰零壹元伍角整"},
};

class OneAmountTest : public ReceiptTest, public ::testing::WithParamInterface<AmountCase> {
 protected:
  // What every road shows of receipt `id`, checked against the amounts an accountant writes.
  void ExpectOneAmountEverywhere(long id, const QStringList& amounts, const QString& total, const QString& words,
                                 const ShownReceipt& printed) {
    const ShownReceipt paper{amounts, total, words};
    const ShownReceipt figures{{}, total, total};
    EXPECT_EQ(printed, paper) << "the paper bill entry prints";
    qint64 lines = 0;
    for (const QString& amount : printed.amounts) lines += Cents(amount);
    EXPECT_EQ(OfCents(lines), printed.total) << "the printed lines add up to the printed total";

    records::Frm票据打印_票据查询* list = List();
    EXPECT_EQ(ListCells(list, id), figures) << "票据查询's 合计 and 大写 cells";
    EXPECT_EQ(ListPrinted(list, id), (ShownReceipt{amounts, total, total})) << "票据查询's printed report";
    EXPECT_EQ(Exported(list, id), figures) << "the .xls export, as a spreadsheet reads it";
    const QStringList sums = Sums(list);
    EXPECT_EQ(sums, (QStringList{total, total})) << "单票汇总 of the one receipt";
    const std::vector<ShownReceipt> pages = ContinuousPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], paper) << "the continuous run's page";
    EXPECT_EQ(ShownInBillEntry(id), paper) << "bill entry showing the receipt from the list";
    EXPECT_EQ(PrintShown(), paper) << "the receipt printed again from the list";
  }
};

TEST_P(OneAmountTest, EveryRoadShowsTheAmountsToTheFen) {
  const AmountCase& c = GetParam();
  TypeReceipt(QStringLiteral("客户"), c.lines);
  const long id = SaveReceipt();
  ASSERT_GT(id, 0);
  const ShownReceipt printed = PrintShown();
  EXPECT_EQ(StoredAmounts(id), c.amounts) << "the stored 表格";
  EXPECT_EQ(Stored(id, QStringLiteral("合计")), QString::number(Cents(c.total) / 100.0, 'g', 15)) << "the stored total";
  EXPECT_EQ(Stored(id, QStringLiteral("大写")), Stored(id, QStringLiteral("合计"))) << "the stored words' amount";
  ExpectOneAmountEverywhere(id, c.amounts, c.total, c.words, printed);
}

INSTANTIATE_TEST_SUITE_P(Amounts, OneAmountTest, ::testing::ValuesIn(kCases));

// A receipt an earlier version stored with its line 1.235 and its total 227.735: the stored row
// keeps what it holds, and every road shows it as the bill now prints it, to the fen.
TEST_F(ReceiptTest, AReceiptStoredWithHalfCentsShowsOneAmountEverywhereAndKeepsWhatItHolds) {
  const long id = StoreOldReceipt(QStringLiteral("老客户"),
                                  QStringLiteral("1;1:灯泡|1;2:7|1;3:6.6|1;4:46.2|2;1:钢笔|2;2:0.1|2;3:12.35|2;4:1.235|3;1:剪刀|3;2:7|"
                                                 "3;3:8.9|3;4:62.3|4;1:螺丝刀|4;2:0.5|4;3:11|4;4:5.5|5;1:扳手|5;2:5|5;3:22.5|5;4:112.5"),
                                  QStringLiteral("227.735"));
  const QStringList amounts{"46.20", "1.24", "62.30", "5.50", "112.50"};
  const QString words = QStringLiteral("贰佰贰拾柒元柒角肆分");
  const ShownReceipt figures{{}, QStringLiteral("227.74"), QStringLiteral("227.74")};
  records::Frm票据打印_票据查询* list = List();
  EXPECT_EQ(ListCells(list, id), figures);
  EXPECT_EQ(ListPrinted(list, id), (ShownReceipt{amounts, QStringLiteral("227.74"), QStringLiteral("227.74")}));
  EXPECT_EQ(Exported(list, id), figures);
  EXPECT_EQ(Sums(list), (QStringList{"227.74", "227.74"}));
  const std::vector<ShownReceipt> pages = ContinuousPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (ShownReceipt{amounts, QStringLiteral("227.74"), words}));
  EXPECT_EQ(ShownInBillEntry(id), (ShownReceipt{amounts, QStringLiteral("227.74"), words}));
  EXPECT_EQ(PrintShown(), (ShownReceipt{amounts, QStringLiteral("227.74"), words}));
  EXPECT_EQ(Stored(id, QStringLiteral("合计")), QStringLiteral("227.735")) << "the stored row keeps what it holds";
  EXPECT_EQ(StoredAmounts(id), (QStringList{"46.20", "1.235", "62.30", "5.50", "112.50"}));
}

// A day's receipts, new and stored before: the summary adds what each receipt prints.
TEST_F(ReceiptTest, ADaysSumIsTheSumOfThePrintedTotals) {
  qint64 printed = 0;
  for (const AmountCase& c : kCases) {
    TypeReceipt(QString::fromUtf8(c.what).left(4), c.lines);
    ASSERT_GT(SaveReceipt(), 0);
    printed += Cents(PrintShown().total);
  }
  StoreOldReceipt(QStringLiteral("老客户"), QStringLiteral("1;1:钢笔|1;2:0.1|1;3:12.35|1;4:1.235"), QStringLiteral("1.235"));
  StoreOldReceipt(QStringLiteral("老客户"), QStringLiteral("1;1:票|1;2:0.5|1;3:2896.45|1;4:1448.225"), QStringLiteral("1448.225"));
  printed += Cents(QStringLiteral("1.24")) + Cents(QStringLiteral("1448.23"));
  qint64 written = 0;
  for (const AmountCase& c : kCases) written += Cents(c.total);
  written += Cents(QStringLiteral("1.24")) + Cents(QStringLiteral("1448.23"));
  ASSERT_EQ(OfCents(printed), OfCents(written)) << "each receipt printed its total";
  EXPECT_EQ(Sums(List()), (QStringList{OfCents(written), OfCents(written)}));
}

}  // namespace
}  // namespace records_test
