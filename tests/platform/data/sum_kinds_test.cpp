// Arithmetic and SUM by the kind of their operands, as Jet computes them: amounts of Currency columns
// add exactly (or are refused by name), also multiplied by whole numbers, rounded or chosen by IIf;
// Double columns and decimal literals add as numbers, and so do their products, quotients, powers,
// roundings and choices, an amount's quotient and power, an amount times a decimal and Val of a text;
// integers add as integers while they fit and as numbers past the 64-bit range. The figures are what
// a calculator gives for the same operands; a number is compared as the double nearest the decimal
// written, an amount as its exact decimal text.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "platform/automation/decimal.h"
#include "platform/data/ado_constants.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::NewAccountSet;
using testing::ScratchFolder;

struct SumCase {
  const char* why;
  const char* statement;  // its first field is the figure
  const char* expected;   // "money …" a Currency, "amount …" a number whose decimal text is exactly
                          // that, "number …" the double nearest, "error: …"
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.why; }

QString FigureOf(const Variant& v) {
  switch (v.rawType()) {
    case automation::vbCurrency: return QStringLiteral("money ") + v.toDecimal().toString();
    case automation::vbDouble: {
      char text[64];
      const auto written = std::to_chars(text, text + sizeof text, v.rawDouble());
      return QStringLiteral("number ") + QString::fromLatin1(text, written.ptr - text);
    }
    case automation::vbLong:
    case automation::vbInteger: return QStringLiteral("number ") + v.toString();
    default: return QStringLiteral("other ") + v.toString();
  }
}

// Whether a figure is the expected one: an amount its exact decimal text (to the cent, at any size),
// a number within two units in the last place of the double nearest the decimal written (the
// operands themselves are the doubles nearest their decimals).
bool Matches(const QString& figure, const char* expected) {
  QString want = QString::fromUtf8(expected);
  if (want.startsWith(QLatin1String("amount "))) return figure == QStringLiteral("number ") + want.mid(7);
  if (!want.startsWith(QLatin1String("number ")) || !figure.startsWith(QLatin1String("number "))) return figure == want;
  const double got = figure.mid(7).toDouble(), wanted = want.mid(7).toDouble();
  return std::fabs(got - wanted) <= 2 * (std::nextafter(std::fabs(wanted), INFINITY) - std::fabs(wanted));
}

class SumKinds : public ::testing::TestWithParam<SumCase> {
 protected:
  static void SetUpTestSuite() {
    folder = new ScratchFolder;
    auto connection = NewAccountSet(folder->path(QStringLiteral("kinds.P16")));
    connection->Execute(QStringLiteral("CREATE TABLE 账目 (ID COUNTER PRIMARY KEY, 金额 CURRENCY, 数量 DOUBLE, 运费 DOUBLE, 件数 LONG)"));
    connection->Execute(QStringLiteral("CREATE TABLE 另表 (ID COUNTER PRIMARY KEY, 金额 DOUBLE)"));
    auto rs = Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 账目"), connection, adOpenStatic, adLockOptimistic);
    for (int k = 0; k < 3; ++k) {
      rs->AddNew();
      rs->Fields()[QStringLiteral("金额")] = Variant::Currency(automation::Decimal::Parse(QStringLiteral("9884422161090.42"))->toCurrency());
      rs->Fields()[QStringLiteral("数量")] = Variant::Double(123456789012.3456);
      rs->Fields()[QStringLiteral("运费")] = Variant::Double(0.0001);
      rs->Update();
    }
    // Goods counted in a Double column, priced in another.
    connection->Execute(QStringLiteral("CREATE TABLE 存货 (ID COUNTER PRIMARY KEY, 数量 DOUBLE, 单价 DOUBLE)"));
    for (int k = 0; k < 3; ++k) connection->Execute(QStringLiteral("INSERT INTO 存货 (数量, 单价) VALUES (987654321098.7654, 2)"));
    // Large amounts in a Currency column, the same figures written out in a text column.
    connection->Execute(QStringLiteral("CREATE TABLE 支票 (ID COUNTER PRIMARY KEY, 金额 CURRENCY, 文本 TEXT(50))"));
    for (int k = 0; k < 3; ++k)
      connection->Execute(QStringLiteral("INSERT INTO 支票 (金额, 文本) VALUES (987654321098.7654, '987654321098.7654')"));
    // Whole numbers past a 64-bit total, as another program may have written them.
    connection->Execute(QStringLiteral("CREATE TABLE 计数 (n LONG)"));
    for (int k = 0; k < 3; ++k) connection->Execute(QStringLiteral("INSERT INTO 计数 (n) VALUES (4611686018427387904)"));
    connection->Close();
  }
  static void TearDownTestSuite() { delete folder; }

  QString Figure(const QString& statement) {
    try {
      const auto reader = OpenConnection(testing::AccountSetConnectionString(folder->path(QStringLiteral("kinds.P16"))));
      const auto rs = reader->Execute(statement);
      return rs->Eof() ? QStringLiteral("no row") : FigureOf(rs->Fields().Item(0).Value());
    } catch (const DataError& e) {
      return QStringLiteral("error: ") + e.description();
    }
  }

  static ScratchFolder* folder;
};

ScratchFolder* SumKinds::folder = nullptr;

const SumCase kCases[] = {
    {"two decimal literals add as numbers, as on a calculator", "SELECT 100000000000000.0 + 0.01 FROM 账目",
     "number 100000000000000.01"},
    {"two Double fields add as numbers past 9×10¹¹", "SELECT 数量 + 运费 FROM 账目", "number 123456789012.3457"},
    {"a Double field less another", "SELECT 数量 - 运费 FROM 账目", "number 123456789012.3455"},
    {"a sum over a Double field is a number", "SELECT SUM(数量) FROM 账目", "number 370370367037.0368"},
    {"a sum over Double expressions is a number", "SELECT SUM(数量 + 运费) FROM 账目", "number 370370367037.0371"},
    {"a Double field beside an amount makes a number, as Jet gives it", "SELECT 账目.金额 + 账目.数量 FROM 账目",
     "number 10007878950102.7656"},
    {"amounts of a Currency field still sum to the cent (as numbers they would end in .258)", "SELECT SUM(金额) FROM 账目",
     "amount 29653266483271.26"},
    {"an amount less a cent keeps its cents", "SELECT SUM(金额) - 0.01 FROM 账目", "amount 29653266483271.25"},
    {"a name that is money in one table and a float in another is not taken for a float: its amount keeps every digit or is refused",
     "SELECT 金额 + 0.0001 FROM 账目", "error: 金额9,884,422,161,090.4201的有效数字太多，不能准确计算！"},
    {"a Double field times one sums as a number", "SELECT SUM(数量 * 1) FROM 存货", "number 2962962963296.2962"},
    {"a Double field over one sums as a number", "SELECT SUM(数量 / 1) FROM 存货", "number 2962962963296.2962"},
    {"a quantity times its price sums as a number", "SELECT SUM([数量]*[单价]) FROM 存货", "number 5925925926592.5924"},
    {"a Double field to the first power sums as a number", "SELECT SUM(数量 ^ 1) FROM 存货", "number 2962962963296.2962"},
    {"a Double field chosen by IIf sums as a number", "SELECT SUM(IIf(数量 > 0, 数量, 0)) FROM 存货",
     "number 2962962963296.2962"},
    {"a Double field rounded sums as a number", "SELECT SUM(Round(数量, 4)) FROM 存货", "number 2962962963296.2962"},
    {"a Double field made no Null sums as a number", "SELECT SUM(Nz(数量, 0)) FROM 存货", "number 2962962963296.2962"},
    {"a Double field of a table beside its price, the sum of products less a literal", "SELECT SUM(数量 * 单价) - 0.5 FROM 存货",
     "number 5925925926592.0924"},
    {"an amount times a Double is a number, as Jet gives it", "SELECT SUM(金额 * 运费) FROM 账目", "number 2965326648.327126"},
    {"amounts doubled still sum to the cent", "SELECT SUM(金额 * 2) FROM 账目", "amount 59306532966542.52"},
    {"large amounts halved by a decimal literal sum as a number, as Jet gives a Double",
     "SELECT SUM(金额 * 0.5) FROM 支票", "number 1481481481648.1481"},
    {"large amounts over two sum as a number: a quotient is a Double", "SELECT SUM(金额 / 2) FROM 支票",
     "number 1481481481648.1481"},
    {"large amounts to the first power sum as a number: a power is a Double", "SELECT SUM(金额 ^ 1) FROM 支票",
     "number 2962962963296.2962"},
    {"the values of texts sum as a number: Val gives a Double", "SELECT SUM(Val(文本)) FROM 支票",
     "number 2962962963296.2962"},
    {"amounts chosen by IIf still sum to the cent", "SELECT SUM(IIf(金额 > 0, 金额, 0)) FROM 账目", "amount 29653266483271.26"},
    {"amounts rounded to the cent still sum to the cent", "SELECT SUM(Round(金额, 2)) FROM 账目", "amount 29653266483271.26"},
    {"integers sum as an integer while they fit", "SELECT SUM(ID) FROM 账目", "number 6"},
    {"integers past the 64-bit range sum as a number, not an overflow", "SELECT SUM(n) FROM 计数",
     "number 13835058055282163712"},
};

TEST_P(SumKinds, GivesWhatJetGives) {
  const SumCase& c = GetParam();
  const QString figure = Figure(QString::fromUtf8(c.statement));
  EXPECT_TRUE(Matches(figure, c.expected)) << c.why << "\n  gives " << figure.toStdString() << "\n  wanted " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Operands, SumKinds, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace data
