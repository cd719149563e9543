// Money an accountant can check by hand: amounts written to a CURRENCY column come back as they
// were written or are refused by name, and sums are exact to the last ten-thousandth or refused,
// never another figure. One case a row, the expected figure worked out beside it.

#include <gtest/gtest.h>

#include <charconv>
#include <vector>

#include "platform/automation/decimal.h"
#include "platform/data/ado_constants.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;
using testing::NewAccountSet;
using testing::ScratchFolder;

// The decimal a value stands for, as a reader would write it: a number as the shortest decimal
// that gives it back, a Currency value with its four places trimmed.
QString DecimalOf(const Variant& v) {
  switch (v.rawType()) {
    case automation::vbNull: return QStringLiteral("Null");
    case automation::vbCurrency: return v.toDecimal().toString();
    case automation::vbDouble: {
      char text[400];
      const auto written = std::to_chars(text, text + sizeof text, v.rawDouble(), std::chars_format::fixed);
      return QString::fromLatin1(text, written.ptr - text);
    }
    default: return v.toString();
  }
}

struct MoneyCase {
  const char* why;
  std::vector<const char*> amounts;  // written as Currency values, one row each
  int copies;                        // how many times the amounts are written
  bool asOldSet;                     // written as an older account set did: numbers in the statement's text
  const char* statement;             // its first field of its first row is the figure
  const char* expected;              // "refused: …" when writing fails, "error: …" when the statement does
};

void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.why; }

class ExactMoney : public ::testing::TestWithParam<MoneyCase> {
 protected:
  void SetUp() override {
    connection = NewAccountSet(folder.path(QStringLiteral("money.P16")));
    connection->Execute(QStringLiteral("CREATE TABLE 凭证 (ID COUNTER PRIMARY KEY, 金额 CURRENCY)"));
  }

  // Writes the amounts; the refusal's text when one is refused.
  QString Write(const MoneyCase& c) {
    auto rs = Recordset::Create();
    rs->Open(QStringLiteral("SELECT * FROM 凭证"), connection, adOpenStatic, adLockOptimistic);
    connection->BeginTrans();
    try {
      for (int k = 0; k < c.copies; ++k) {
        for (const char* amount : c.amounts) {
          if (c.asOldSet) {
            connection->Execute(QStringLiteral("INSERT INTO 凭证 (金额) VALUES (%1)").arg(QString::fromLatin1(amount)));
            continue;
          }
          rs->AddNew();
          rs->Fields()[QStringLiteral("金额")] = Variant::Currency(automation::Decimal::Parse(QString::fromLatin1(amount))->toCurrency());
          rs->Update();
        }
      }
    } catch (const DataError& e) {
      connection->RollbackTrans();
      return e.description();
    }
    connection->CommitTrans();
    return QString();
  }

  QString Figure(const QString& statement) {
    try {
      // A fresh connection reads what the file holds, not what the writer kept.
      const auto reader = OpenConnection(testing::AccountSetConnectionString(folder.path(QStringLiteral("money.P16"))));
      const auto rs = reader->Execute(statement);
      return rs->Eof() ? QStringLiteral("no row") : DecimalOf(rs->Fields().Item(0).Value());
    } catch (const DataError& e) {
      return QStringLiteral("error: ") + e.description();
    }
  }

  ScratchFolder folder;
  std::shared_ptr<Connection> connection;
};

TEST_P(ExactMoney, ComesBackAsAnAccountantWroteIt) {
  const MoneyCase& c = GetParam();
  const QString refusal = Write(c);
  const QString figure = refusal.isEmpty() ? Figure(QString::fromUtf8(c.statement)) : QStringLiteral("refused: ") + refusal;
  EXPECT_EQ(figure.toStdString(), c.expected) << c.why;
  if (!refusal.isEmpty()) {
    EXPECT_EQ(Figure(QStringLiteral("SELECT COUNT(*) FROM 凭证")).toStdString(), "0") << "a refused amount leaves nothing behind";
  }
}

const MoneyCase kCases[] = {
    {"the largest Currency value has more digits than a stored number keeps: refused by name, not changed",
     {"922337203685477.5807"}, 1, false, "SELECT 金额 FROM 凭证",
     "refused: 金额922,337,203,685,477.5807的有效数字太多，账套不能准确保存，未保存！"},
    {"a cent on 5×10¹⁴ would be lost in a stored number: refused",
     {"500000000000000.01"}, 1, false, "SELECT 金额 FROM 凭证",
     "refused: 金额500,000,000,000,000.01的有效数字太多，账套不能准确保存，未保存！"},
    {"the largest whole amount comes back whole", {"922337203685477"}, 1, false, "SELECT 金额 FROM 凭证", "922337203685477"},
    {"the smallest amount with a half comes back to the half", {"-922337203685477.5"}, 1, false, "SELECT 金额 FROM 凭证",
     "-922337203685477.5"},
    {"the largest amount a cashier line takes comes back to the cent", {"9999999999999.99"}, 1, false, "SELECT 金额 FROM 凭证",
     "9999999999999.99"},
    {"an amount of four decimals and sixteen digits comes back whole", {"123456789012.3456"}, 1, false, "SELECT 金额 FROM 凭证",
     "123456789012.3456"},
    {"two lines of 5×10¹⁴ sum to 10¹⁵ exactly", {"500000000000000", "500000000000000"}, 1, false, "SELECT SUM(金额) FROM 凭证",
     "1000000000000000"},
    {"three lines of 9,928,541,245,594.37 sum to the cent: 29,785,623,736,783.11", {"9928541245594.37"}, 3, false,
     "SELECT SUM(金额) FROM 凭证", "29785623736783.11"},
    {"an older account set's amounts (numbers in the statement) sum to the cent as well", {"9928541245594.37"}, 3, true,
     "SELECT SUM(金额) FROM 凭证", "29785623736783.11"},
    {"an older account set's amount reads as it was written", {"1234.56", "-0.3", "9999999999999.99"}, 1, true,
     "SELECT 金额 FROM 凭证 ORDER BY ID DESC", "9999999999999.99"},
    {"0.01 added a million times is 10,000.00", {"0.01"}, 1000, false,
     "SELECT SUM(a.金额) FROM 凭证 AS a, 凭证 AS b", "10000"},
    {"a sum past Currency's range with cents overflows rather than losing them", {"922337203685477", "0.59"}, 1, false,
     "SELECT SUM(金额) FROM 凭证", "error: 溢出"},
    {"a sum within the range whose cents no number keeps is refused by name, not given as .98",
     {"9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99",
      "9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99", "9999999999999.99", "0.09"},
     1, false, "SELECT SUM(金额) FROM 凭证", "error: 金额99,999,999,999,999.99的有效数字太多，不能准确计算！"},
    {"a debit less a credit keeps its cents as a sum does", {"9999999999999.99"}, 3, false,
     "SELECT SUM(金额)-0.01 FROM 凭证", "29999999999999.96"},
    {"a Currency value a statement makes that no number gives back is refused by name", {"1"}, 1, false,
     "SELECT CCur('922337203685477.5807') FROM 凭证", "error: 金额922,337,203,685,477.5807的有效数字太多，不能准确计算！"},
    {"a number of six decimals is no amount: added as a number, its decimals kept", {"1"}, 1, false,
     "SELECT 1234.567891+0.5 FROM 凭证", "1235.067891"},
};

INSTANTIATE_TEST_SUITE_P(Money, ExactMoney, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace data
