#include "platform/data/jet_functions.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace data {
namespace {

TEST(JetLike, MatchesJetAndAnsiWildcards) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"增值税发票", "增值*", true},     {"增值税发票", "*发票", true},   {"增值税发票", "%税%", true},
      {"增值税发票", "增?税*", true},    {"增值税发票", "增_税%", true},  {"增值税发票", "增?发票", false},
      {"A12", "A##", true},              {"A1B", "A##", false},           {"abc", "ABC", true},
      {"b", "[a-c]", true},              {"d", "[a-c]", false},           {"d", "[!a-c]", true},
      {"a*c", "a[*]c", true},            {"abc", "a[*]c", false},         {"", "*", true},
      {"", "?", false},                  {"abc", "abc*", true},           {"abcd", "abc", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JetLikeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches) << c.text << " " << c.pattern;
}

TEST(JetText, OrdersByPinyinAndIgnoresCase) {
  EXPECT_EQ(CompareJetText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  EXPECT_LT(CompareJetText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
  EXPECT_LT(CompareJetText(QStringLiteral("北京"), QStringLiteral("上海")), 0);   // bei < shang
  EXPECT_LT(CompareJetText(QStringLiteral("安徽"), QStringLiteral("北京")), 0);   // an < bei
  EXPECT_LT(CompareJetText(QStringLiteral("重庆"), QStringLiteral("上海")), 0);   // chong < shang
  EXPECT_LT(CompareJetText(QStringLiteral("Z"), QStringLiteral("啊")), 0);        // Latin before Chinese
  EXPECT_LT(CompareJetText(QStringLiteral("9"), QStringLiteral("a")), 0);
  EXPECT_NE(CompareJetText(QStringLiteral("a b"), QStringLiteral("ab")), 0);
}

// Dates, times and amounts as text sort in their own order, a shorter one before a longer one it
// starts, and mixed with other texts they keep the collator's places (digits before letters and Han).
// Voucher texts (word, " - ", the number as STR writes it) sort by the word's pinyin, then by the
// number's characters, a blank before any digit.
TEST(JetText, OrdersDatesTimesAndAmountsAsText) {
  const QStringList sorted = {"", "0.50", "1,000.00", "1,200.00", "2015-12-31", "2016-01-01", "2016-01-01 00:00:01",
                              "2016-01-01 09:30:00", "2016-01-02", "2016-02-01", "2016-10-01", "2017-01-01", "9", "a",
                              "付 -  3", "记 -  1", "记 -  10", "记 -  2", "记 -  9", "记 - 1", "收 -  1", "收 -  12"};
  for (int i = 0; i < sorted.size(); ++i)
    for (int j = 0; j < sorted.size(); ++j) {
      const int order = CompareJetText(sorted[i], sorted[j]);
      EXPECT_EQ(order < 0, i < j) << sorted[i].toStdString() << " / " << sorted[j].toStdString();
      EXPECT_EQ(order == 0, i == j) << sorted[i].toStdString() << " / " << sorted[j].toStdString();
    }
}

// A database in memory with the functions and the collation statements call.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> JetMemoryDatabase() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  RegisterJetFunctions(db);
  return {db, sqlite3_close};
}

// The texts of the first column of every row of `sql`, "<null>" for Null.
QStringList Column(sqlite3* db, const QString& sql) {
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  QStringList values;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    values << (sqlite3_column_type(stmt, 0) == SQLITE_NULL
                   ? QStringLiteral("<null>")
                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0)));
  sqlite3_finalize(stmt);
  return values;
}

// SQLite sorts the UTF-8 texts of the file itself: its order must be CompareJetText's for every
// kind of text, those the collator decides and those ordered by their characters alone.
TEST(JetText, StatementsSortAsCompareJetTextOrders) {
  const auto db = JetMemoryDatabase();
  sqlite3_exec(db.get(), "CREATE TABLE t (v TEXT)", nullptr, nullptr, nullptr);
  const QStringList texts = {"记 - 10", "记 - 2", "记 -  2", "收 - 1", "ABC", "abc", "abd", "Abc1", "a b", "ab", "", "é", "e", "E",
                             "ｅ", "2016-01-02", "2016-01-01 09:30:00", "2016-1-1", "1,000.00", "999.99", "-5", "北京", "上海", "重庆",
                             "Z", "啊", "9", "09", "a-1", "a-01", "银行日记账", "银行对账单", "√", "ß", "ss"};
  for (const QString& text : texts)
    sqlite3_exec(db.get(), QStringLiteral("INSERT INTO t VALUES ('%1')").arg(text).toUtf8().constData(), nullptr, nullptr, nullptr);
  const QStringList sorted = Column(db.get(), QStringLiteral("SELECT v FROM t ORDER BY v COLLATE JETTEXT"));
  ASSERT_EQ(sorted.size(), texts.size());
  for (qsizetype i = 0; i < sorted.size(); ++i)
    for (qsizetype j = i + 1; j < sorted.size(); ++j)
      EXPECT_LE(CompareJetText(sorted[i], sorted[j]), 0) << sorted[i].toStdString() << " before " << sorted[j].toStdString();
}

// + and & of two texts join them; + with Null is Null; Str writes a blank where a plus sign would
// be, and a number past fifteen digits in VB's exponent form. Abs of Null is Null; IIf and Switch
// take a non-zero number as true and Null as false.
TEST(JetOperators, JoinTextsAndWriteNumbersAsVb) {
  const auto db = JetMemoryDatabase();
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"jet_add('记', ' - ')", "记 - "},          {"jet_add('', '')", ""},
      {"jet_add(NULL, ' - ')", "<null>"},        {"jet_add('a', NULL)", "<null>"},
      {"jet_add(2, 3)", "5"},                    {"jet_concat('收', '款')", "收款"},
      {"jet_concat(NULL, 'x')", "x"},            {"jet_concat(1, 'x')", "1x"},
      {"vb_str(123)", " 123"},                   {"vb_str(-5)", "-5"},
      {"vb_str(0)", " 0"},                       {"vb_str(999999999999999)", " 999999999999999"},
      {"vb_str(1000000000000000)", " 1E+15"},    {"vb_str(-1000000000000000)", "-1E+15"},
      {"vb_str(2.5)", " 2.5"},                   {"vb_str(NULL)", "<null>"},
      {"vb_str(-999999999999999)", "-999999999999999"},
      {"vb_abs(-5)", "5"},                       {"vb_abs(-2.5)", "2.5"},
      {"vb_abs(NULL)", "<null>"},                {"vb_abs('-3.5')", "3.5"},
      {"vb_abs(7)", "7"},                        {"vb_iif(0.5, 'a', 'b')", "a"},
      {"vb_iif(NULL, 'a', 'b')", "b"},           {"vb_iif('False', 'a', 'b')", "b"},
      {"vb_switch(0, 'a', 2, 'b')", "b"},        {"vb_switch(0, 'a')", "<null>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Column(db.get(), QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.expression))),
              QStringList{QString::fromUtf8(c.value)})
        << c.expression;
}

}  // namespace
}  // namespace data
