// One typed text gives one answer in every box that takes a number: read through the one reading of
// typed numbers, each box either takes the number as typed (within its own range) or refuses it
// with one message naming the box. "2.9" is 2.9 where a box takes fractions and no whole number
// where it takes whole ones; "1,5" and "1e3" are no number anywhere.

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/import_run.h"
#include "entry/continuous_run.h"
#include "frame/settings_window.h"
#include "printing/custom_paper_dialog.h"
#include "records/bill_accounts.h"

namespace {

struct Box {
  const char* name;  // a word its every refusal holds
  std::function<automation::BoxNumber(const QString&)> read;
};

const Box kBoxes[] = {
    {"备份计划间隔", [](const QString& t) { return frame::ReadBackupDays(t); }},
    {"纸张宽", [](const QString& t) { return printing::ReadPaperSide(t, QStringLiteral("纸张宽")); }},
    {"起", [](const QString& t) { return dialogs::ReadImportRow(t, QStringLiteral("起始行")); }},
    {"提醒日期", [](const QString& t) { return records::ReadReminderDays(t); }},
    {"微调", [](const QString& t) { return entry::FineAdjustment(t); }},
};

struct TypedCase {
  const char* what;
  const char* typed;
  // Per box, in kBoxes' order: the number taken as its box keeps it, or nullptr when refused.
  const char* taken[5];
};

class TypedBoxNumbers : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedBoxNumbers, EachBoxTakesTheNumberAsTypedOrRefusesItNamingItself) {
  const TypedCase& c = GetParam();
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    const automation::BoxNumber read = kBoxes[i].read(QString::fromUtf8(c.typed));
    if (c.taken[i]) {
      EXPECT_TRUE(read) << c.what << " in " << kBoxes[i].name << ": " << read.refusal.toStdString();
      EXPECT_EQ(read.plain, QString::fromUtf8(c.taken[i])) << c.what << " in " << kBoxes[i].name;
    } else {
      EXPECT_FALSE(read) << c.what << " in " << kBoxes[i].name << " taken as " << read.plain.toStdString();
      EXPECT_TRUE(read.refusal.contains(QString::fromUtf8(kBoxes[i].name)))
          << c.what << " in " << kBoxes[i].name << ": " << read.refusal.toStdString();
    }
  }
}

//                                             备份计划间隔  纸张宽   起始行   提醒日期  微调
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedBoxNumbers,
    ::testing::Values(
        TypedCase{"a fraction is kept where fractions are, no whole number elsewhere", "2.9",
                  {nullptr, "2.9", nullptr, nullptr, "2.9"}},
        TypedCase{"a decimal comma is no number anywhere, never 15", "1,5", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        TypedCase{"an exponent is no number anywhere, never 1000", "1e3", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        TypedCase{"a grouped thousand is 1000 where a box reaches it", "1,000", {nullptr, "1000", "1000", "1000", nullptr}},
        TypedCase{"a whole number with blanks around it", " 12 ", {"12", "12", "12", "12", "12"}},
        TypedCase{"zero is a day count and a size, no row", "0", {"0", "0", nullptr, "0", "0"}},
        TypedCase{"below zero only the fine adjustment goes", "-3", {nullptr, nullptr, nullptr, nullptr, "-3"}},
        TypedCase{"an emptied box is refused", "", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        TypedCase{"letters are no number", "十", {nullptr, nullptr, nullptr, nullptr, nullptr}}));

}  // namespace
