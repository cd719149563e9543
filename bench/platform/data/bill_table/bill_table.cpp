/*
 * Makes bills out of an index and puts them into account sets. MakeBill turns the index into one
 * Bill, and the Jet statement, the SQLite binding and the Variant list are three forms of that
 * Bill, so each way of writing starts from the same data. The forms agree only by position: they
 * all follow the order of ColumnNames. MakeAccountSet creates the file and table through the data
 * layer, then fills the table through that connection's SQLite handle with one prepared insert.
 */
#include "platform/data/bill_table/bill_table.h"

#include <QStringList>

#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/sqlite_values.h"

namespace bill_table {

namespace {

// The parts bills are made of; a bill takes one of each by its number.
const QStringList& Surnames() {
  // MakeBill picks from this list with a fixed % 20 and from the trades with a fixed % 10, so
  // neither may get shorter. A change to any of these lists gives other bills for the same index.
  static const QStringList list = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                   "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "高", "罗"};
  return list;
}
const QStringList& Trades() {
  static const QStringList list = {"商贸", "建材", "电子", "食品", "机械", "印务", "物流", "化工", "纺织", "医药"};
  return list;
}
const QStringList& Goods() {
  static const QStringList list = {"办公用纸", "打印墨盒", "钢材", "水泥", "电缆", "显示器", "键盘", "大米", "食用油",
                                   "茶叶", "轴承", "齿轮", "包装箱", "油墨", "运输服务", "润滑油", "棉布", "口罩",
                                   "消毒液", "文件柜", "办公桌", "空调", "灯具", "涂料", "玻璃", "木材", "电池",
                                   "服务器", "软件服务", "咨询服务"};
  return list;
}
const QStringList kBanks = {"中国工商银行", "中国农业银行", "中国银行", "中国建设银行", "交通银行", "招商银行", "兴业银行", "浦发银行"};
const QStringList kSizes = {"A4", "B5", "10kg", "50kg", "1m", "100m", "标准", "加大", "小号", "中号"};
const QStringList kUnits = {"件", "箱", "吨", "米", "台"};
const QStringList kClerks = {"李会计", "王出纳", "张经理", "赵文员", "刘主管", "陈助理"};

// Scatters the bits so that neighbouring indexes give unlike bills. Every step can be undone (the
// multipliers are odd), so two different inputs never share a result; 0 stays 0.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

struct Bill {
  QString number, date, customer, address, phone, bank, account, goods, size, unit, clerk, note;
  double quantity, price, amount, taxRate, tax, total;
  bool issued, voided;
};

// Rounds to two decimals at each step of a bill: an amount of 30.3 at 0.13 gives a tax of 3.939,
// kept as 3.94, and the total adds that rounded tax.
double Money(double v) { return double(qRound64(v * 100)) / 100; }

Bill MakeBill(int i) {
  // The + 1 keeps index 0 away from Mix's fixed point at 0. The fields below take different shifts
  // of r, so the index alone decides the bill.
  const uint32_t r = Mix(uint32_t(i) + 1);
  // Name, address, phone, bank and account all come from this number (0 to 399), so a customer
  // looks the same on every bill. Names repeat after 200: customers 13 and 213 are both 朱氏商贸有限公司,
  // with different addresses and accounts.
  const int customer = int(r % 400);
  Bill b;
  b.number = QStringLiteral("FP%1").arg(i + 1, 8, 10, QLatin1Char('0'));
  // Days stop at 28, so every month gives a real date without a look at its length.
  b.date = QStringLiteral("%1-%2-%3").arg(2023 + int(r >> 9) % 2).arg(1 + int(r >> 11) % 12, 2, 10, QLatin1Char('0'))
               .arg(1 + int(r >> 15) % 28, 2, 10, QLatin1Char('0'));
  b.customer = Surnames()[customer % 20] + QStringLiteral("氏") + Trades()[customer / 20 % 10] + QStringLiteral("有限公司");
  b.address = QStringLiteral("%1市%2路%3号").arg(Surnames()[customer % 7] + QStringLiteral("州")).arg(Trades()[customer % 10]).arg(customer + 1);
  b.phone = QStringLiteral("0571-8%1").arg(customer * 7919 % 10000000, 7, 10, QLatin1Char('0'));
  b.bank = kBanks[customer % kBanks.size()];
  b.account = QStringLiteral("6222%1").arg(customer * 104729 + 3, 12, 10, QLatin1Char('0'));
  // The shift clears the top bit, so the cast to int cannot turn negative and the index stays
  // inside the list.
  b.goods = Goods()[int(r >> 3) % Goods().size()];
  b.size = kSizes[int(r >> 5) % kSizes.size()];
  b.unit = kUnits[int(r >> 7) % kUnits.size()];
  b.quantity = 1 + int(r >> 13) % 500;
  b.price = Money(1 + (r >> 17) % 100000 / 10.0);
  b.amount = Money(b.quantity * b.price);
  b.taxRate = (r >> 20) % 3 == 0 ? 0.06 : 0.13;
  b.tax = Money(b.amount * b.taxRate);
  b.total = Money(b.amount + b.tax);
  b.clerk = kClerks[int(r >> 23) % kClerks.size()];
  b.issued = (r >> 25) % 3 != 0;
  b.voided = (r >> 27) % 50 == 0;
  // Every fifth bill, from index 0 on, keeps an empty note, which each form writes as a null.
  if (i % 5 != 0) b.note = QStringLiteral("第%1号票据，%2共%3%4").arg(i + 1).arg(b.goods).arg(b.quantity).arg(b.unit);
  return b;
}

QString Text(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

void BindText(sqlite3_stmt* stmt, int index, const QString& text) {
  if (text.isEmpty()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  // SQLITE_TRANSIENT makes SQLite take its own copy, because utf8 is gone when this function
  // returns.
  sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

QString TableName() { return QStringLiteral("票据查询_增值税"); }

// InsertSqlite numbers its parameters by position in this list, so moving a name means moving its
// value in InsertJet, BindBill and BillValues as well.
const QStringList& ColumnNames() {
  static const QStringList names = {"票据号码", "开票日期", "客户名称", "客户地址", "客户电话", "开户银行", "银行账号",
                                    "商品名称", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额", "价税合计",
                                    "开票人", "出票", "作废", "备注"};
  return names;
}

QString CreateTableJet() {
  return QStringLiteral(
      "CREATE TABLE [票据查询_增值税] (ID COUNTER, 票据号码 TEXT(20), 开票日期 DATETIME, 客户名称 TEXT(50), "
      "客户地址 TEXT(100), 客户电话 TEXT(20), 开户银行 TEXT(50), 银行账号 TEXT(30), 商品名称 TEXT(50), 规格型号 TEXT(20), "
      "单位 TEXT(10), 数量 DOUBLE, 单价 CURRENCY, 金额 CURRENCY, 税率 DOUBLE, 税额 CURRENCY, 价税合计 CURRENCY, "
      "开票人 TEXT(10), 出票 BIT, 作废 BIT, 备注 MEMO, PRIMARY KEY (ID))");
}

QString InsertHeadJet() {
  return QStringLiteral("INSERT INTO [票据查询_增值税] (") + ColumnNames().join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString InsertJet(int i) {
  const Bill b = MakeBill(i);
  const QStringList values = {Text(b.number), QLatin1Char('#') + b.date + QLatin1Char('#'), Text(b.customer), Text(b.address),
                              Text(b.phone), Text(b.bank), Text(b.account), Text(b.goods), Text(b.size), Text(b.unit),
                              QString::number(b.quantity), QString::number(b.price), QString::number(b.amount),
                              QString::number(b.taxRate), QString::number(b.tax), QString::number(b.total), Text(b.clerk),
                              b.issued ? QStringLiteral("True") : QStringLiteral("False"),
                              b.voided ? QStringLiteral("True") : QStringLiteral("False"),
                              b.note.isEmpty() ? QStringLiteral("Null") : Text(b.note)};
  return InsertHeadJet() + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString InsertSqlite() {
  QStringList columns, marks;
  for (qsizetype i = 0; i < ColumnNames().size(); ++i) {
    columns << QLatin1Char('"') + ColumnNames()[i] + QLatin1Char('"');
    // SQLite counts parameters from 1: 票据号码 takes ?1 and 备注 takes ?20.
    marks << QStringLiteral("?%1").arg(i + 1);
  }
  return QStringLiteral("INSERT INTO \"票据查询_增值税\" (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Binds texts to ?1 to ?10, numbers to ?11 to ?16, then clerk, the two flags and the note. All
// twenty are set on every call, so nothing of the previous bill stays behind after a mere reset.
void BindBill(sqlite3_stmt* stmt, int i) {
  const Bill b = MakeBill(i);
  int n = 0;
  for (const QString* text : {&b.number, &b.date, &b.customer, &b.address, &b.phone, &b.bank, &b.account, &b.goods, &b.size, &b.unit})
    BindText(stmt, ++n, *text);
  for (double v : {b.quantity, b.price, b.amount, b.taxRate, b.tax, b.total}) sqlite3_bind_double(stmt, ++n, v);
  BindText(stmt, ++n, b.clerk);
  // True is -1, as Jet has it.
  sqlite3_bind_int(stmt, ++n, b.issued ? -1 : 0);
  sqlite3_bind_int(stmt, ++n, b.voided ? -1 : 0);
  BindText(stmt, ++n, b.note);
}

std::vector<automation::Variant> BillValues(int i) {
  using automation::Variant;
  const Bill b = MakeBill(i);
  double date = 0;
  data::StoredTextToDate(b.date, &date);
  return {Variant(b.number), Variant::Date(date), Variant(b.customer), Variant(b.address), Variant(b.phone),
          Variant(b.bank), Variant(b.account), Variant(b.goods), Variant(b.size), Variant(b.unit),
          Variant::Double(b.quantity), Variant::CurrencyFromDouble(b.price), Variant::CurrencyFromDouble(b.amount),
          Variant::Double(b.taxRate), Variant::CurrencyFromDouble(b.tax), Variant::CurrencyFromDouble(b.total),
          Variant(b.clerk), Variant::Boolean(b.issued), Variant::Boolean(b.voided),
          b.note.isEmpty() ? Variant::Null() : Variant(b.note)};
}

void MakeAccountSet(const QString& path, int rows) {
  const QString password = QString::fromLatin1(data::kAccountSetPassword);
  data::CreateDatabase(path, password);
  auto connection = data::OpenConnection(data::ComposeConnectionString(path, password));
  connection->Execute(CreateTableJet());
  sqlite3* db = connection->handle();
  // One transaction around all the rows; otherwise SQLite would commit each insert on its own,
  // which is far slower.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, InsertSqlite().toUtf8().constData(), -1, &insert, nullptr);
  // With `rows` at 0 the loop does nothing and the set holds an empty table, which the insert
  // benchmarks ask for.
  for (int i = 0; i < rows; ++i) {
    BindBill(insert, i);
    sqlite3_step(insert);
    // A stepped statement must be reset before it takes new bindings; without this the next
    // BindBill would be refused.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  connection->Close();
}

}  // namespace bill_table
