// + , - and SUM by the kind of their operands, as Jet computes them: amounts of Currency columns add
// exactly (or are refused by name), Double columns and decimal literals add as numbers, integers as
// integers while they fit and as numbers past the 64-bit range. The figures are what a calculator
// gives for the same operands; a number is compared as the double nearest the decimal written.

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
  const char* expected;   // "money …" exact decimal, "number …" the double nearest, "error: …"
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

// Whether a figure is the expected one: a number within two units in the last place of the double
// nearest the decimal written (the operands themselves are the doubles nearest their decimals).
bool Matches(const QString& figure, const char* expected) {
  const QString want = QString::fromUtf8(expected);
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
      rs->Fields()[QStringLiteral("金额")] = Variant::Currency(automation::Decimal::Parse(QStringLiteral("9928541245594.37"))->toCurrency());
      rs->Fields()[QStringLiteral("数量")] = Variant::Double(123456789012.3456);
      rs->Fields()[QStringLiteral("运费")] = Variant::Double(0.0001);
      rs->Update();
    }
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
     "number 10051998034606.7156"},
    {"amounts of a Currency field still sum to the cent", "SELECT SUM(金额) FROM 账目", "number 29785623736783.11"},
    {"an amount less a cent keeps its cents", "SELECT SUM(金额) - 0.01 FROM 账目", "number 29785623736783.1"},
    {"a name that is money in one table and a float in another is not taken for a float: its amount keeps every digit or is refused",
     "SELECT 金额 + 0.0001 FROM 账目", "error: 金额9,928,541,245,594.3701的有效数字太多，不能准确计算！"},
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
