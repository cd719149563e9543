// A receipt corrected on the screen it was saved or printed on: the number the box shows is the
// number 保存 writes. While the window shows a stored receipt with its own number (after a save
// without moving the number on, a reprint, a preview), 保存 of a change asks 新增/覆盖/退出 and 覆盖
// mends that row, which reprints with its number; typed over while the box shows the next number, the
// typing is the next receipt. Never a second row of one paper in silence.
#include <QSet>
#include <random>

#include "receipt_counter.h"

namespace entry_test {
namespace {

// One step of the clerk, with what the set stores and the box shows after it.
struct Step {
  const char* action;  // "type P Q", "数量 Q", "收款人 P", "保存", "打印", "预览", "新开票"
  const char* choice;  // the answer to 新增/覆盖/退出 when it is asked (nullptr: it must not be asked)
  QStringList rows;    // the stored receipts after the step, "number payee quantity"
  const char* box;     // the number the box shows after the step
  const char* paper;   // the page the step printed, "number payee quantity" (nullptr: none)
};

struct Road {
  const char* why;
  bool autoSave, autoNumber;  // 打印后自动保存票据, 保存后自动编号累加1
  std::vector<Step> steps;
};

const QString kSeed = QStringLiteral("0021 Seed Q1");

QStringList Stored(std::initializer_list<const char*> rows) {
  QStringList all{kSeed};
  for (const char* row : rows) all << QString::fromUtf8(row);
  return all;
}

class CorrectedBillTest : public ReceiptCounterTest, public ::testing::WithParamInterface<Road> {
 protected:
  // Does `action` at the window; the clerk answers the choice box with `choice`.
  void Act(entry::Frm票据打印_票据打印* window, const QString& action, CounterClerk& clerk, const char* choice) {
    const QStringList words = action.split(QLatin1Char(' '));
    clerk.choice = choice ? QString::fromUtf8(choice) : QStringLiteral("Close");
    if (words[0] == QStringLiteral("type")) {
      Type(window, QStringLiteral("收款人"), words[1]);
      Type(window, QStringLiteral("数量"), words[2]);
    } else if (words.size() == 2) {
      Type(window, words[0], words[1]);
    } else {
      window->Execute(words[0]);
    }
  }
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.why; }

TEST_P(CorrectedBillTest, TheBoxShowsTheNumberSaveWrites) {
  const Road& road = GetParam();
  Settings(road.autoSave, road.autoNumber);
  CounterClerk clerk;
  entry::Frm票据打印_票据打印* window = OpenReceipt();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Number(window), QStringLiteral("0022"));
  QStringList done;
  for (const Step& step : road.steps) {
    done << QString::fromUtf8(step.action) + (step.choice ? QStringLiteral(" → ") + QString::fromUtf8(step.choice) : QString());
    const std::string trace = done.join(QStringLiteral(", ")).toStdString();
    clerk.prompts.clear();
    const size_t papers = Papers().size();
    Act(window, QString::fromUtf8(step.action), clerk, step.choice);
    EXPECT_EQ(clerk.prompts.contains(QStringLiteral("选择票据数据保存类型？")), step.choice != nullptr)
        << trace << "\nmessages: " << clerk.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(), step.rows) << trace;
    EXPECT_EQ(Number(window), QString::fromUtf8(step.box)) << trace;
    if (step.paper) {
      ASSERT_EQ(Papers().size(), papers + 1) << trace;
      const Paper paper = Papers().back();
      EXPECT_EQ(QStringList({paper.number, paper.payee, paper.quantity}).join(QLatin1Char(' ')), QString::fromUtf8(step.paper)) << trace;
    } else {
      EXPECT_EQ(Papers().size(), papers) << trace;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CorrectedBillTest,
    ::testing::Values(
        Road{"保存, 打印 (the reprint shows 0022 again), 数量 changed, 保存: asked; 覆盖 mends 0022, reprinted with its number",
             true, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0023", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", "0022 Alpha Q3"},
              {"数量 Q4", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Cover", Stored({"0022 Alpha Q4"}), "0022", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q4"}), "0022", "0022 Alpha Q4"}}},
        Road{"保存, 预览 closed, the customer changed, 保存: asked; 覆盖 mends 0022", true, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0023", nullptr},
              {"预览", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"收款人 Beta", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Cover", Stored({"0022 Beta Q3"}), "0022", nullptr}}},
        Road{"the correction asked about and added as another receipt (新增): a number of its own", true, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0023", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", "0022 Alpha Q3"},
              {"数量 Q4", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "New", Stored({"0022 Alpha Q3", "0023 Alpha Q4"}), "0024", nullptr}}},
        Road{"the question left by 退出: nothing written, the correction stays on screen", true, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0023", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", "0022 Alpha Q3"},
              {"数量 Q4", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Close", Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Cover", Stored({"0022 Alpha Q4"}), "0022", nullptr}}},
        Road{"打印 directly: stored and moved on; typed over the next number, the next receipt; reprinted, a correction",
             true, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0023", "0022 Alpha Q3"},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", "0022 Alpha Q3"},
              {"数量 Q5", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"打印", "Cover", Stored({"0022 Alpha Q5"}), "0022", "0022 Alpha Q5"},
              {"新开票", nullptr, Stored({"0022 Alpha Q5"}), "0023", nullptr},
              {"type Beta Q1", nullptr, Stored({"0022 Alpha Q5"}), "0023", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q5", "0023 Beta Q1"}), "0024", nullptr},
              {"收款人 Gamma", nullptr, Stored({"0022 Alpha Q5", "0023 Beta Q1"}), "0024", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q5", "0023 Beta Q1", "0024 Gamma Q1"}), "0025", nullptr}}},
        Road{"保存后自动编号累加1 off: after 保存 the box keeps 0022, so a change is its correction", true, false,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"数量 Q4", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Cover", Stored({"0022 Alpha Q4"}), "0022", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q4"}), "0022", "0022 Alpha Q4"},
              {"新开票", nullptr, Stored({"0022 Alpha Q4"}), "0023", nullptr}}},
        Road{"打印后自动保存票据 off: printed unstored, then saved; the reprint's correction is refused until saved, then asked",
             false, true,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"打印", nullptr, Stored({}), "0022", "0022 Alpha Q3"},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0023", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", "0022 Alpha Q3"},
              {"数量 Q4", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "Cover", Stored({"0022 Alpha Q4"}), "0022", nullptr},
              {"打印", nullptr, Stored({"0022 Alpha Q4"}), "0022", "0022 Alpha Q4"}}},
        Road{"both settings off: 保存 keeps the box on the receipt's own number, a change asks", false, false,
             {{"type Alpha Q3", nullptr, Stored({}), "0022", nullptr},
              {"保存", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"收款人 Beta", nullptr, Stored({"0022 Alpha Q3"}), "0022", nullptr},
              {"保存", "New", Stored({"0022 Alpha Q3", "0023 Beta Q3"}), "0023", nullptr},
              {"新开票", nullptr, Stored({"0022 Alpha Q3", "0023 Beta Q3"}), "0024", nullptr}}}));

// A clerk's morning in seeded random steps: she types receipts, saves, prints, previews (closing it,
// or printing from it), corrects what she sees, begins new receipts and answers 新增/覆盖/退出 at
// random, under random settings. After every step: a 保存 that asked nothing wrote the number the box
// showed (as a new receipt), 覆盖 wrote over the receipt whose number the box showed, keeping it; no
// number is held by two receipts; every page of a stored receipt shows its row as it stood then.
struct MorningSeed {
  unsigned seed;
};
void PrintTo(const MorningSeed& s, std::ostream* os) { *os << "seed " << s.seed; }

class ClerksMorningTest : public ReceiptCounterTest, public ::testing::WithParamInterface<MorningSeed> {};

TEST_P(ClerksMorningTest, EverySaveWritesTheNumberTheBoxShows) {
  std::mt19937 random(GetParam().seed);
  const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const bool autoSave = pick(3) > 0, autoNumber = pick(3) > 0;
  Settings(autoSave, autoNumber);
  CounterClerk clerk;
  entry::Frm票据打印_票据打印* window = OpenReceipt();
  ASSERT_NE(window, nullptr);
  QStringList steps{QStringLiteral("打印后自动保存票据 %1, 保存后自动编号累加1 %2").arg(autoSave).arg(autoNumber)};
  const QStringList payees{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta")};
  const QStringList choices{QStringLiteral("New"), QStringLiteral("Cover"), QStringLiteral("Close")};
  const auto numberOf = [](const QString& row) { return row.section(QLatin1Char(' '), 0, 0); };
  for (int step = 0; step < 30; ++step) {
    const QStringList before = Rows();
    const QString box = Number(window);
    const size_t papers = Papers().size();
    clerk.prompts.clear();
    clerk.choice = choices[pick(3)];
    clerk.printFromPreview = pick(2) == 0;
    QString action;
    switch (pick(8)) {
      case 0:
        action = QStringLiteral("a receipt typed");
        Type(window, QStringLiteral("收款人"), payees[pick(4)]);
        Type(window, QStringLiteral("数量"), QStringLiteral("Q%1").arg(1 + pick(9)));
        break;
      case 1:
        action = QStringLiteral("数量 changed");
        Type(window, QStringLiteral("数量"), QStringLiteral("Q%1").arg(1 + pick(9)));
        break;
      case 2:
        action = QStringLiteral("收款人 changed");
        Type(window, QStringLiteral("收款人"), payees[pick(4)]);
        break;
      case 3:
      case 4:
        action = QStringLiteral("保存");
        window->Execute(QStringLiteral("保存"));
        break;
      case 5:
        action = QStringLiteral("打印");
        window->Execute(QStringLiteral("打印"));
        break;
      case 6:
        action = clerk.printFromPreview ? QStringLiteral("预览, 打印 from it") : QStringLiteral("预览, closed");
        window->Execute(QStringLiteral("预览"));
        break;
      case 7:
        action = QStringLiteral("新开票");
        window->Execute(QStringLiteral("新开票"));
        break;
    }
    const bool asked = clerk.prompts.contains(QStringLiteral("选择票据数据保存类型？"));
    steps << QStringLiteral("%1 (box %2)%3 → box %4").arg(action, box, asked ? QStringLiteral(", answered ") + clerk.choice : QString(),
                                                         Number(window));
    const QStringList after = Rows();
    QStringList faults;
    // A row added without the question holds the number the box showed; 覆盖 wrote the row of that number.
    if (after.size() > before.size() && !asked && numberOf(after.back()) != box)
      faults << QStringLiteral("added %1 while the box showed %2").arg(after.back(), box);
    if (asked && clerk.choice == QStringLiteral("Cover")) {
      for (int i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i] && numberOf(after[i]) != box)
          faults << QStringLiteral("覆盖 wrote %1 while the box showed %2").arg(after[i], box);
    }
    if (after.size() == before.size() && after != before && !(asked && clerk.choice == QStringLiteral("Cover")))
      faults << QStringLiteral("a row changed without 覆盖");
    QSet<QString> numbers;
    for (const QString& row : after) {
      if (numbers.contains(numberOf(row))) faults << QStringLiteral("%1 is held by two receipts").arg(numberOf(row));
      numbers << numberOf(row);
    }
    // A page printed now shows the receipt stored with its number, as it stands; a receipt printed
    // unstored (打印后自动保存票据 off) holds a number no receipt holds.
    const std::vector<Paper> printed = Papers();
    for (size_t i = papers; i < printed.size(); ++i) {
      const Paper& paper = printed[i];
      const QString page = QStringList({paper.number, paper.payee, paper.quantity}).join(QLatin1Char(' '));
      const auto row = std::find_if(after.begin(), after.end(), [&](const QString& r) { return numberOf(r) == paper.number; });
      if (row != after.end() && *row != page) faults << QStringLiteral("the page %1 beside its row %2").arg(page, *row);
      if (row == after.end() && autoSave) faults << QStringLiteral("the page %1 has no row").arg(page);
    }
    ASSERT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nsteps:\n"
                                  << steps.join(QLatin1Char('\n')).toStdString() << "\nmessages:\n"
                                  << clerk.prompts.join(QLatin1Char('\n')).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClerksMorningTest,
                         ::testing::Values(MorningSeed{3}, MorningSeed{17}, MorningSeed{130}, MorningSeed{2024}, MorningSeed{777}));

}  // namespace
}  // namespace entry_test
