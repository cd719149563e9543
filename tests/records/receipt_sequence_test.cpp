// Seeded random runs of a day's receipts: each of 1 to 8 lines, quantities in steps of 0.1 or 0.25,
// prices with an odd fen, now and then a returned line. After every receipt: each line's 金额 is
// quantity × price to the fen as an accountant rounds it (half a fen up), the printed lines add up
// to the printed total and the words read it, and the stored row, the list, its report, its export,
// the continuous run's page, the bill shown again and the day's summary say the same amounts. A
// failing seed prints its receipts.
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <iostream>
#include <map>
#include <random>

#include "dialogs/import_dialog.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "receipt_fixture.h"
#include "records/stored_bill_window.h"
#include "support/import_wizard.h"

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

// A line as a clerk types it: quantities in steps of 0.1 or 0.25, now and then a returned one, a
// price with an odd fen.
ReceiptLine RandomLine(std::mt19937& random, int n) {
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  const bool tenths = pick(0, 1) == 0;
  qint64 quantity = tenths ? pick(1, 60) * 10 : pick(1, 24) * 25;  // hundredths
  if (pick(0, 9) == 0) quantity = -quantity;                     // a returned line
  const qint64 price = pick(0, 4999) * 2 + 1 + (pick(0, 3) == 0 ? pick(1, 40) * 1000 : 0);  // an odd fen
  return {QStringLiteral("品%1").arg(n), OfCents(quantity).remove(QRegularExpression(QStringLiteral("\\.?0+$"))),
          OfCents(price)};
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

  ReceiptLine RandomLine(int n) { return records_test::RandomLine(random_, n); }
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

// The list's roads into the receipts, as a clerk corrects them: 运费 (a 数字 box that 合计 adds)
// typed into its cell, one 运费 replaced by another (替换), the whole column replaced (全列替换),
// and a workbook of receipts imported (导入), each now and then with a figure past the fen or no
// figure at all. Such a write is refused with bill entry's one message naming the column and row
// and stores nothing; the rest is saved. After every step each stored 运费, 合计 and 大写 is an
// amount to the fen, and 合计 is the receipt's lines plus its 运费.
class ReceiptListRoadsTest : public ReceiptTest, public ::testing::WithParamInterface<SequenceRun> {
 protected:
  void SetUp() override {
    freight_ = true;
    ReceiptTest::SetUp();
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << "the steps of the run:\n" << steps_.join(u'\n').toStdString() << "\n";
    ReceiptTest::TearDown();
  }

  std::mt19937 random_{GetParam().seed};
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  QStringList steps_;
  struct Receipt {
    qint64 lines = 0, freight = 0;  // in fen
  };
  std::map<long, Receipt> receipts_;  // by ID

  // A freight as a clerk types it: whole yuan, one place or two ("8", "12.5", "0.35").
  QString GoodFreight() {
    const qint64 fen = Pick(1, 50000);
    switch (Pick(0, 2)) {
      case 0: return QString::number(fen / 100);
      case 1: return OfCents(fen / 10 * 10).chopped(1);
      default: return OfCents(fen);
    }
  }
  // A figure no amount holds: past the fen, or commas that group no thousands.
  QString BadFreight() {
    static const char* bad[] = {"12.345", "1,5", "0.005", "-3.331", "1,234.567"};
    return QString::fromUtf8(bad[Pick(0, 4)]);
  }
  static QString Refusal(const QString& box, const QString& typed) {
    return QStringLiteral("“%1”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%2”不行。").arg(box, typed);
  }

  // A receipt entered and saved in bill entry with its 运费.
  void EnterReceipt(int n) {
    std::vector<ReceiptLine> lines;
    qint64 total = 0;
    for (int k = Pick(1, 4); k > 0; --k) {
      lines.push_back(RandomLine(random_, int(lines.size()) + 1));
      total += LineFen(lines.back().quantity, lines.back().price);
    }
    const QString freight = GoodFreight();
    steps_ << QStringLiteral("bill entry: receipt %1 of %2 lines, 运费 %3").arg(n).arg(lines.size()).arg(freight);
    TypeReceipt(QStringLiteral("客户%1").arg(n), lines);
    entry::Frm票据打印_票据打印* bill = Entry();
    bill->ElementControl(QStringLiteral("运费"))->Let(QStringLiteral("Value"), automation::Variant(freight));
    bill->RunFormula();
    const long id = SaveReceipt();
    receipts_[id] = {total, Cents(freight)};
  }

  // Every stored receipt: 运费, 合计 and 大写 to the fen, 合计 its lines and 运费.
  void ExpectStoredToTheFen() {
    static const QRegularExpression fen(QStringLiteral("^-?\\d+(\\.\\d{1,2})?$"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据]")).toLong(), long(receipts_.size()));
    for (const auto& [id, receipt] : receipts_) {
      SCOPED_TRACE(QStringLiteral("receipt %1").arg(id).toStdString());
      const QString freight = Stored(id, QStringLiteral("运费")), total = Stored(id, QStringLiteral("合计"));
      EXPECT_TRUE(fen.match(freight).hasMatch()) << "运费 " << freight.toStdString();
      EXPECT_TRUE(fen.match(total).hasMatch()) << "合计 " << total.toStdString();
      EXPECT_EQ(Cents(freight), receipt.freight) << "运费 " << freight.toStdString();
      EXPECT_EQ(Cents(total), receipt.lines + receipt.freight) << "合计 " << total.toStdString();
      EXPECT_EQ(Stored(id, QStringLiteral("大写")), total);
    }
  }

  // 保存 of the list, after a change that was taken.
  void Save(records::Frm票据打印_票据查询* list) {
    EXPECT_EQ(Messages([list] { list->CommandBars_Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
  }

  // 替换 answered as a clerk does; the messages it shows.
  QStringList Replace(records::Frm票据打印_票据查询* list, const QString& find, const QString& replace, const QString& column,
                      bool refused) {
    return Messages([=] { ReplaceWith(list, find, replace, column); }, refused ? 1 : 0);
  }

  void TypedCell(records::Frm票据打印_票据查询* list) {
    const auto at = std::next(receipts_.begin(), Pick(0, int(receipts_.size()) - 1));
    const bool good = Pick(0, 1) == 0;
    const QString typed = good ? GoodFreight() : BadFreight();
    steps_ << QStringLiteral("typed 运费 %1 into receipt %2").arg(typed).arg(at->first);
    const int row = RowOf(list, at->first);
    const QStringList shown = Messages([&] { TypeInto(list, Column(list, QStringLiteral("运费")), row, typed); }, good ? 0 : 1);
    if (!good) {
      EXPECT_EQ(shown, QStringList{Refusal(QStringLiteral("运费第%1行").arg(row), typed)});
      return;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    at->second.freight = Cents(typed);
    Save(list);
  }

  void ReplaceOne(records::Frm票据打印_票据查询* list) {
    // The 运费 of one receipt as the cell holds it, matched exactly.
    const ui::SpreadGrid& grid = *list->fpSpread1();
    const int col = Column(list, QStringLiteral("运费")), idCol = Column(list, QStringLiteral("ID"));
    const QString find = grid.Text(col, RowOf(list, std::next(receipts_.begin(), Pick(0, int(receipts_.size()) - 1))->first));
    const bool good = Pick(0, 1) == 0;
    const QString replace = good ? GoodFreight() : BadFreight();
    steps_ << QStringLiteral("替换 of 运费 %1 by %2").arg(find, replace);
    // Every receipt whose 运费 reads as that one's takes the new figure; the first is the first refused.
    std::vector<long> matched;
    int first = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r)
      if (grid.Text(col, r) == find) {
        matched.push_back(grid.Text(idCol, r).toLong());
        if (!first) first = r;
      }
    const QStringList shown = Replace(list, find, replace, {}, !good);
    if (!good) {
      EXPECT_EQ(shown, QStringList{Refusal(QStringLiteral("运费第%1行").arg(first), replace)});
      return;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    for (long id : matched) receipts_[id].freight = Cents(replace);
    Save(list);
  }

  void ReplaceColumn(records::Frm票据打印_票据查询* list) {
    const bool good = Pick(0, 2) == 0;
    const QString replace = good ? GoodFreight() : BadFreight();
    steps_ << QStringLiteral("全列替换 of 运费 by %1").arg(replace);
    const QStringList shown = Replace(list, {}, replace, QStringLiteral("运费"), !good);
    if (!good) {
      // The first row is the first refused.
      EXPECT_EQ(shown, QStringList{Refusal(QStringLiteral("运费第1行"), replace)});
      return;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    for (auto& [id, receipt] : receipts_) receipt.freight = Cents(replace);
    Save(list);
  }

  // A workbook of receipts from another office's sheet: a payee and a 运费 a row, some past the
  // fen or with a comma that groups nothing (12.345, 1,5).
  void Import(records::Frm票据打印_票据查询* list, int n) {
    ui::WorkbookSheet sheet;
    sheet.SetText(0, 0, QStringLiteral("收款人"));
    sheet.SetText(0, 1, QStringLiteral("运费"));
    std::vector<std::pair<QString, bool>> rows;  // 运费 and whether it is taken
    for (int k = Pick(1, 4); k > 0; --k) {
      const bool good = Pick(0, 1) == 0;
      rows.emplace_back(good ? GoodFreight() : k % 2 ? QStringLiteral("12.345") : QStringLiteral("1,5"), good);
    }
    QStringList figures;
    for (size_t r = 0; r < rows.size(); ++r) {
      sheet.SetText(int(r) + 1, 0, QStringLiteral("导入%1-%2").arg(n).arg(r + 1));
      sheet.SetText(int(r) + 1, 1, rows[r].first);
      figures << rows[r].first;
    }
    steps_ << QStringLiteral("导入 of 运费 %1").arg(figures.join(QStringLiteral(", ")));
    const QString book = QDir(dir_.path()).filePath(QStringLiteral("运费%1.xlsx").arg(n));
    ui::WriteWorkbook(book, ui::Workbook{{sheet}});
    QStringList report;
    WhenModal<dialogs::Frm公共_导入>([book, &report](dialogs::Frm公共_导入* wizard) {
      test_support::ImportMatchedByName(*wizard, book);
      for (int i = 0; i < wizard->ListBox1->count(); ++i) report << wizard->ListBox1->item(i)->text();
      wizard->close();
    });
    const QStringList shown = Messages([list] { list->CommandBars_Execute(QStringLiteral("导入")); });
    int taken = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      const QString refusal = Refusal(QStringLiteral("运费"), rows[r].first);
      const bool refused = std::any_of(report.begin(), report.end(), [&](const QString& line) {
        return line.startsWith(QStringLiteral("第%1行").arg(r + 1)) && line.endsWith(refusal);
      });
      EXPECT_EQ(refused, !rows[r].second) << rows[r].first.toStdString() << ": " << report.join(u'|').toStdString();
      taken += rows[r].second ? 1 : 0;
    }
    if (taken == 0) return;
    const int skipped = int(rows.size()) - taken;
    EXPECT_EQ(shown, QStringList{skipped ? QStringLiteral("导入完成：共导入%1行，跳过%2行，跳过的原因见导入报告。").arg(taken).arg(skipped)
                                         : QStringLiteral("导入数据成功！")});
    Save(list);
    // The rows taken are the newest receipts, each with no lines: 合计 is its 运费.
    const auto ids = Db().Execute(QStringLiteral("SELECT ID, 收款人 FROM [票据查询_收据] ORDER BY ID"));
    for (; !ids->Eof(); ids->MoveNext()) {
      const long id = ids->Fields().Item(0).Value().toLong();
      if (receipts_.count(id)) continue;
      const QString payee = ids->Fields().Item(1).Value().toString();
      const qsizetype r = payee.mid(payee.indexOf(u'-') + 1).toInt() - 1;
      ASSERT_TRUE(r >= 0 && size_t(r) < rows.size() && rows[size_t(r)].second) << payee.toStdString();
      receipts_[id] = {0, Cents(rows[size_t(r)].first)};
    }
  }
};

TEST_P(ReceiptListRoadsTest, EveryRoadOfTheListKeepsEveryAmountToTheFen) {
  for (int n = 1; n <= 3; ++n) EnterReceipt(n);
  ExpectStoredToTheFen();
  for (int step = 1; step <= GetParam().receipts && !HasFailure(); ++step) {
    records::Frm票据打印_票据查询* list = List();
    switch (Pick(0, 3)) {
      case 0: TypedCell(list); break;
      case 1: ReplaceOne(list); break;
      case 2: ReplaceColumn(list); break;
      default: Import(list, step); break;
    }
    SCOPED_TRACE(steps_.last().toStdString());
    ExpectStoredToTheFen();
  }
}

// 数据转入 of rows an earlier version stored with a half cent is refused with bill entry's message
// and stores nothing.
class ReceiptFreightTest : public ReceiptTest {
 protected:
  void SetUp() override {
    freight_ = true;
    ReceiptTest::SetUp();
  }
};

// A procedure of the template's code sets 运费 past the fen: 保存 keeps it to the fen as the formula
// keeps its own amounts, on screen too, and the total adds the freight as it is stored.
TEST_F(ReceiptFreightTest, AFreightAScriptSetsPastTheFenIsKeptToTheFenAndTheTotalFollowsIt) {
  TypeReceipt(QStringLiteral("客户"), {{QStringLiteral("品1"), QStringLiteral("2"), QStringLiteral("87.70")}});
  entry::Frm票据打印_票据打印* bill = Entry();
  ASSERT_NE(bill, nullptr);
  automation::Object* freight = bill->ElementControl(QStringLiteral("运费"));
  freight->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("12.345")));
  const long id = SaveReceipt();
  EXPECT_EQ(Stored(id, QStringLiteral("运费")), QStringLiteral("12.35"));
  EXPECT_EQ(Stored(id, QStringLiteral("合计")), QStringLiteral("187.75"));
  EXPECT_EQ(freight->Get(QStringLiteral("Value")).toString(), QStringLiteral("12.35"));
}

TEST_F(ReceiptFreightTest, ATransferOfRowsHoldingAFreightPastTheFenIsRefusedAndCopiesNothing) {
  // The second row's total as the bill printed it, its 运费 as an earlier version kept it.
  for (const auto& [freight, total] : {std::pair{"8.5", "8.5"}, std::pair{"12.345", "12.35"}})
    Db().Execute(QStringLiteral("INSERT INTO [批量套打_收据] (收款人, 运费, 合计, 大写) VALUES ('客户', %1, %2, %2)")
                     .arg(QString::fromUtf8(freight), QString::fromUtf8(total)));
  records::Frm票据打印_票据查询* batch = OpenWindow(QStringLiteral("批量套打 - ") + kReceipt);
  ASSERT_EQ(batch->GridRows(), 2);
  EXPECT_EQ(Messages([batch] { batch->CommandBars_Execute(QStringLiteral("数据转入查询表")); }),
            QStringList{QStringLiteral("“运费第2行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“12.345”不行。")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据]")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReceiptListRoadsTest, ::testing::Values(SequenceRun{20261215u, 12}, SequenceRun{119u, 12}));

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
