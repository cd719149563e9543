// Seeded random runs of a day's receipts: each of 1 to 8 lines, quantities in steps of 0.1 or 0.25,
// prices with an odd fen, now and then a returned line. After every receipt: each line's 金额 is
// quantity × price to the fen as an accountant rounds it (half a fen up), the printed lines add up
// to the printed total and the words read it, and the stored row, the list, its report, its export,
// the continuous run's page, the bill shown again and the day's summary say the same amounts. A
// failing seed prints its receipts.
#include <QRegularExpression>
#include <cmath>
#include <iostream>
#include <random>

#include "receipt_fixture.h"

namespace records_test {
namespace {

// quantity × price to the fen, half a fen away from zero, in exact decimals.
qint64 LineFen(const QString& quantity, const QString& price) {
  const qint64 product = Cents(quantity) * Cents(price);  // in 1/10000
  const qint64 magnitude = std::abs(product);
  const qint64 fen = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  return product < 0 ? -fen : fen;
}

// Chinese capital money (中文大写一) as a cheque writes it: 万 and 元 places, 零 for gaps, 整 when
// there are no fen; an amount below one yuan starts with 零 unless it lies between 0.10 and 1.
QString Capitals(qint64 fen) {
  static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  const QString sign = fen < 0 ? QStringLiteral("负") : QString();
  const bool leadingZero = fen / 100 == 0 && (fen < 0 || fen <= 10);
  fen = std::abs(fen);
  const qint64 yuan = fen / 100;
  const int jiao = int(fen / 10 % 10), cent = int(fen % 10);
  // The yuan in groups of four digits: 万 above 元.
  const auto group = [&](qint64 n, bool leadingZero) {
    static const QString units[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    QString text;
    bool zero = leadingZero;
    for (int place = 3; place >= 0; --place) {
      const int d = int(n / qint64(std::pow(10, place)) % 10);
      if (d == 0) {
        zero = !text.isEmpty() || leadingZero;
        continue;
      }
      if (zero && !text.isEmpty()) text += digits[0];
      else if (zero && leadingZero) text += digits[0];
      text += digits[d] + units[place];
      zero = false;
    }
    return text;
  };
  QString words = leadingZero ? digits.left(1) : QString();
  if (yuan >= 10000) words += group(yuan / 10000, false) + QStringLiteral("万");
  if (yuan % 10000 != 0) words += group(yuan % 10000, yuan >= 10000 && yuan % 10000 < 1000);
  if (yuan > 0) words += QStringLiteral("元");
  if (jiao == 0 && cent == 0) return sign + words + QStringLiteral("整");
  if (jiao > 0) words += digits[jiao] + QStringLiteral("角");
  else if (yuan > 0) words += digits[0];
  if (cent > 0) words += digits[cent] + QStringLiteral("分");
  else words += QStringLiteral("整");
  return sign + words;
}

struct SequenceRun {
  unsigned seed;
  int receipts;
};
void PrintTo(const SequenceRun& r, std::ostream* os) { *os << "seed " << r.seed << ", " << r.receipts << " receipts"; }

class ReceiptSequenceTest : public ReceiptTest, public ::testing::WithParamInterface<SequenceRun> {
 protected:
  std::mt19937 random_{GetParam().seed};
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  QStringList steps_;

  ReceiptLine RandomLine(int n) {
    const bool tenths = Pick(0, 1) == 0;
    qint64 quantity = tenths ? Pick(1, 60) * 10 : Pick(1, 24) * 25;  // hundredths
    if (Pick(0, 9) == 0) quantity = -quantity;                     // a returned line
    const qint64 price = Pick(0, 4999) * 2 + 1 + (Pick(0, 3) == 0 ? Pick(1, 40) * 1000 : 0);  // an odd fen
    return {QStringLiteral("品%1").arg(n), OfCents(quantity).remove(QRegularExpression(QStringLiteral("\\.?0+$"))),
            OfCents(price)};
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << "the receipts of the run:\n" << steps_.join(u'\n').toStdString() << "\n";
    ReceiptTest::TearDown();
  }
};

TEST_P(ReceiptSequenceTest, EveryRoadShowsOneAmountAfterEveryReceipt) {
  qint64 dayTotal = 0;
  for (int receipt = 1; receipt <= GetParam().receipts; ++receipt) {
    std::vector<ReceiptLine> lines;
    QStringList typed, amounts;
    qint64 total = 0;
    while (total == 0) {  // a receipt of nothing shows no total: a new one is drawn
      lines.clear();
      typed.clear();
      amounts.clear();
      for (int n = Pick(1, kLines); n > 0; --n) lines.push_back(RandomLine(int(lines.size()) + 1));
      for (const ReceiptLine& line : lines) {
        typed << line.quantity + QStringLiteral("×") + line.price;
        const qint64 fen = LineFen(line.quantity, line.price);
        if (fen != 0) amounts << OfCents(fen);  // a line of no fen shows no amount
        total += fen;
      }
    }
    steps_ << QStringLiteral("receipt %1: %2").arg(receipt).arg(typed.join(QStringLiteral(", ")));
    SCOPED_TRACE(steps_.last().toStdString());
    TypeReceipt(QStringLiteral("客户%1").arg(receipt), lines);
    const long id = SaveReceipt();
    ASSERT_GT(id, 0);
    const ShownReceipt paper{amounts, OfCents(total), Capitals(total)};
    const ShownReceipt figures{{}, OfCents(total), OfCents(total)};
    const ShownReceipt printed = PrintShown();
    EXPECT_EQ(printed, paper) << "the paper";
    EXPECT_EQ(StoredAmounts(id), amounts) << "the stored lines";
    EXPECT_EQ(Cents(Stored(id, QStringLiteral("合计"))), total) << Stored(id, QStringLiteral("合计")).toStdString();
    EXPECT_EQ(Stored(id, QStringLiteral("大写")), Stored(id, QStringLiteral("合计")));
    records::Frm票据打印_票据查询* list = List();
    EXPECT_EQ(ListCells(list, id), figures) << "the list";
    EXPECT_EQ(ListPrinted(list, id), (ShownReceipt{amounts, OfCents(total), OfCents(total)})) << "the list's report";
    EXPECT_EQ(Exported(list, id), figures) << "the export";
    dayTotal += total;
    EXPECT_EQ(Sums(list), (QStringList{OfCents(dayTotal), OfCents(dayTotal)})) << "the day's summary";
    const std::vector<ShownReceipt> pages = ContinuousPages();
    ASSERT_EQ(pages.size(), size_t(receipt));
    EXPECT_EQ(pages.back(), paper) << "the continuous run's page";
    EXPECT_EQ(ShownInBillEntry(id), paper) << "bill entry showing it from the list";
    if (HasFailure()) return;
  }
}

std::vector<SequenceRun> Runs() { return {{20260301u, 12}, {777u, 12}, {4242u, 12}}; }

INSTANTIATE_TEST_SUITE_P(Seeds, ReceiptSequenceTest, ::testing::ValuesIn(Runs()));

// The words the runs compare with, written as a cheque writes them.
TEST(ReceiptCapitals, WritesAmountsAsAChequeDoes) {
  EXPECT_EQ(Capitals(22774), QStringLiteral("贰佰贰拾柒元柒角肆分"));
  EXPECT_EQ(Capitals(4040), QStringLiteral("肆拾元肆角整"));
  EXPECT_EQ(Capitals(850689), QStringLiteral("捌仟伍佰零陆元捌角玖分"));
  EXPECT_EQ(Capitals(10150), QStringLiteral("壹佰零壹元伍角整"));
  EXPECT_EQ(Capitals(1000005), QStringLiteral("壹万元零伍分"));
  EXPECT_EQ(Capitals(12030040), QStringLiteral("壹拾贰万零叁佰元肆角整"));
  EXPECT_EQ(Capitals(-618), QStringLiteral("负陆元壹角捌分"));
  EXPECT_EQ(Capitals(5), QStringLiteral("零伍分"));
  EXPECT_EQ(Capitals(10), QStringLiteral("零壹角整"));
  EXPECT_EQ(Capitals(50), QStringLiteral("伍角整"));
  EXPECT_EQ(Capitals(-50), QStringLiteral("负零伍角整"));
}

}  // namespace
}  // namespace records_test
