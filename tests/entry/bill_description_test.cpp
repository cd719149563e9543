// How a message names a stored bill so that the clerk can enter the sale again: its template and
// numbers, its customer (the element naming the other party, else its first plain text in tab
// order) and its amount (its first amount boxes), each by the element's own name; an empty value
// is left out.
#include "entry/bill_description.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"

namespace entry_test {
namespace {

class BillDescriptionTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    AddTemplate(QStringLiteral("发货"));
    const struct {
      const char* name;
      const char* kind;
      const char* mt1;
      int tab;
      const char* column;
    } elements[] = {
        {"单号", "编辑框", "10", 5, "TEXT(20)"},     // the bill number
        {"备注", "编辑框", "0", 1, "TEXT(50)"},      // the first plain text in tab order
        {"大写", "编辑框", "1", 2, "TEXT(80)"},      // the amount in words: no customer
        {"客户名称", "下拉框", "0", 3, "TEXT(50)"},  // names the other party
        {"小写", "金额明细", "0", 4, "DOUBLE"},
    };
    for (const auto& e : elements) {
      AddElement(QStringLiteral("发货"), QString::fromUtf8(e.name), QString::fromUtf8(e.kind),
                 {{u"MT1", Text(QString::fromUtf8(e.mt1))}, {u"TAB", QString::number(e.tab)}});
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_发货] ADD COLUMN [%1] %2").arg(QString::fromUtf8(e.name), QString::fromUtf8(e.column)));
    }
  }
};

TEST_F(BillDescriptionTest, NamesNumberCustomerAndAmount) {
  const struct {
    const char* what;
    const char *number, *note, *customer, *amount;
    const char* said;
  } bills[] = {
      {"a whole bill: the party's element before an earlier text", "A001", "加急", "甲公司", "1250",
       "“发货”的票据，单号 A001，客户名称 甲公司，小写 1250.00"},
      {"no customer typed: the first plain text", "A002", "加急", "", "45.8", "“发货”的票据，单号 A002，备注 加急，小写 45.80"},
      {"no number", "", "", "乙商行", "99.99", "“发货”的一张票据（没有编号），客户名称 乙商行，小写 99.99"},
      {"no amount", "A003", "", "甲公司", "", "“发货”的票据，单号 A003，客户名称 甲公司"},
  };
  for (const auto& bill : bills) {
    const auto value = [](const char* text, bool number = false) {
      return !*text ? QStringLiteral("Null") : number ? QString::fromUtf8(text) : Text(QString::fromUtf8(text));
    };
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_发货] (单号, 备注, 大写, 客户名称, 小写) VALUES (%1, %2, '壹仟贰佰伍拾元整', %3, %4)")
                     .arg(value(bill.number), value(bill.note), value(bill.customer), value(bill.amount, true)));
    const int64_t id = Db().Execute(QStringLiteral("SELECT MAX(ID) FROM [票据查询_发货]"))->Fields().Item(0).Value().toLong();
    EXPECT_EQ(entry::DescribeStoredBill(Db(), QStringLiteral("发货"), QStringLiteral("[票据查询_发货]"), id), QString::fromUtf8(bill.said))
        << bill.what;
  }
  EXPECT_EQ(entry::DescribeStoredBill(Db(), QStringLiteral("发货"), QStringLiteral("[票据查询_发货]"), 999), QString()) << "a bill gone";
}

}  // namespace
}  // namespace entry_test
