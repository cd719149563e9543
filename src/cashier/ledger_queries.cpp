#include "cashier/ledger_queries.h"

#include <QSet>
#include <cmath>
#include <cstdio>

#include "cashier/amounts.h"
#include "cashier/book_lines.h"
#include "cashier/book_totals.h"
#include "cashier/opening_balances.h"
#include "cashier/report_sums.h"
#include "cashier/statement_rows.h"
#include "platform/automation/error.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

namespace {

QString Literal(const QDate& date) { return QLatin1Char('#') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#'); }

// A line still outstanding on `day`: unticked, or ticked on a later day. A line ticked by an older
// program has no tick day and counts as cleared on its own date.
QString OutstandingOn(const QDate& day) { return QStringLiteral("(勾对 IS NULL OR 勾对日期>%1)").arg(Literal(day)); }

// A switch as SQL: TRUE only for the text "TRUE" (any case), so nothing else reaches the statement.
QString SwitchSql(const QString& value) {
  return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString BookName(ReportKind kind) { return CaptionOfKind(kind); }

// ---- the account list and the opening items ----

// The accounts of the list; the sums of their opening items and the adjusted balances are added up
// by AccountListTable, exactly, so they are left empty here.
QString AccountList(AccountKindIndex accountKind) {
  const QString kind = QString::number(accountKind).replace(QLatin1Char('1'), QStringLiteral("现金")).replace(QLatin1Char('2'), QStringLiteral("银行存款"));
  return QStringLiteral(
             "SELECT ID,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,NULL AS 银收企未收,NULL AS 银付企未付,"
             "NULL AS 企收银未收,NULL AS 企付银未付,NULL AS 日记账调整后余额,NULL AS 对账单调整后余额,启用日期,启用 FROM 账户管理 WHERE 账户类别=") +
         data::SqlText(kind);
}

QString OpeningItems(ReportKind kind, const QString& account) {
  const bool bankSide = kind == ReportKind::银行期初未达账;
  QString sql = bankSide ? QStringLiteral("SELECT ID,审核,过账,日期,(凭证字+ ' - '+STR(凭证号)) AS 凭证字号,摘要,结算方式,结算号,")
                         : QStringLiteral("SELECT ID,日期,摘要,结算方式,结算号,");
  sql += QStringLiteral(
      "IIF(借方金额<>0,借方金额,NULL) AS 借方,IIF(贷方金额<>0,贷方金额,NULL) AS 贷方,制单人,勾对 FROM (SELECT ID,所属窗体,账户代码,"
      "会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,贷方金额,备注,制单人,审核,过账,勾对 FROM 出纳凭证) "
      "WHERE %3 AND 所属窗体=%2 AND 账户代码=%1")
             .arg(account, bankSide ? QStringLiteral("'银行日记账'") : QStringLiteral("'银行对账单'"), OpeningItemRowsOf(account));
  return sql;
}

// ---- the three books ----
//
// A book is read in two statements, its opening row and its lines over the range in the book's
// order; its total rows are added up from the lines as they are read (BookTotals) and placed
// among them, so that the database reads the range once.

struct BookShape {
  bool cash, statement;
  explicit BookShape(ReportKind kind) : cash(kind == ReportKind::现金日记账), statement(kind == ReportKind::银行对账单) {}
  // The marks a line carries (审核, 过账, 勾对), as the columns of the lines or as empty texts.
  QString Marks() const {
    return cash ? QStringLiteral("审核,过账") : statement ? QStringLiteral("勾对") : QStringLiteral("审核,过账,勾对");
  }
  QString EmptyMarks() const {
    return cash ? QStringLiteral("'' AS 审核,'' AS 过账") : statement ? QStringLiteral("'' AS 勾对") : QStringLiteral("'' AS 审核,'' AS 过账,'' AS 勾对");
  }
};

// The lines of the book's account in the filter's range: a bank book's from the account's start.
QString BookRange(ReportKind kind, const ReportFilter& f) {
  const BookShape shape(kind);
  const QString account = data::SqlText(f.MyAcc);
  const QString book = shape.cash ? QString() : QStringLiteral(" AND 所属窗体=") + data::SqlText(BookName(kind));
  return QStringLiteral("账户代码=") + account + book + QStringLiteral(" AND 日期 BETWEEN ") + Literal(ReadFilterDate(f.BeginDate)) +
         QStringLiteral(" AND ") + Literal(ReadFilterDate(f.EndDate)) +
         (shape.cash ? QString() : QStringLiteral(" AND ") + BankRowsCountedOf(account));
}

// The opening row, in the columns of the book's table, from the account's opening balance alone:
// BroughtForward adds the lines before the first day. No row when the code names no account. As in
// the daily and monthly reports, the account holds its opening balance from its start: a range that
// ends before it opens with nothing.
QString BookOpening(ReportKind kind, const ReportFilter& f) {
  const BookShape shape(kind);
  const QString account = data::SqlText(f.MyAcc);
  const QString begin = Literal(ReadFilterDate(f.BeginDate));
  const QString opening = QStringLiteral("IIF(启用日期>%4,0,%1) AS 期初 FROM 账户管理%2 WHERE 账户代码=%3")
                              .arg(shape.statement ? QStringLiteral("-对账单启用期初余额") : QStringLiteral("日记账启用期初余额"),
                                   shape.cash ? QString() : QStringLiteral(",账套设置"), account, Literal(ReadFilterDate(f.EndDate)));
  // The bank's statement shows no voucher, though its lines are ordered by it.
  return QStringLiteral("SELECT -1 AS ID,") + shape.EmptyMarks() + QStringLiteral(",") + begin + QStringLiteral(" AS 日期,") +
         (shape.statement ? QString() : QStringLiteral("'' AS 凭证字号,")) +
         QStringLiteral("IIF(DAY(日期)='1','年初余额','期初余额') AS 摘要,") +
         (shape.cash ? QString() : QStringLiteral("'' AS 结算方式,'' AS 结算号,")) +
         QStringLiteral("'' AS 借方金额,'' AS 贷方金额,SWITCH(期初>0,'借',期初<0,'贷',期初=0,'平') AS 借贷方向,"
                        "IIF(借贷方向='平',NULL,ABS(期初)) AS 余额,'' AS 制单人,'' AS 备注 FROM (SELECT ") +
         opening + QLatin1Char(')');
}

// The movement of the book's lines before the filter's first day (a bank book's from the day it
// counts from), added up exactly as the lines are read: a sum past fifteen digits keeps its cents.
__int128 MovementBefore(data::Connection& connection, ReportKind kind, const ReportFilter& f) {
  const BookShape shape(kind);
  const QString account = data::SqlText(f.MyAcc);
  QString where = QStringLiteral("账户代码=%1 AND 所属窗体=%2 AND 日期<%3").arg(account, data::SqlText(BookName(kind)), Literal(ReadFilterDate(f.BeginDate)));
  if (!shape.cash) where += QStringLiteral(" AND ") + BankRowsCountedOf(account);
  StatementRows rows(connection, QStringLiteral("SELECT 借方金额,贷方金额 FROM 出纳凭证 WHERE ") + where);
  __int128 movement = 0;
  while (rows.Next()) movement += __int128(MoneyOf(rows.Value(0, data::AdoType::Currency))) - MoneyOf(rows.Value(1, data::AdoType::Currency));
  return movement;
}

// The opening row's balance brought forward: its opening balance and the movement before the first
// day, with the direction beside it. An account without an opening balance keeps the row as it is.
void BringForward(data::Connection& connection, ReportKind kind, const ReportFilter& f, ReportTable& table) {
  if (table.rows.size() != 1) return;
  QStringList& row = table.rows.front();
  const int direction = int(table.columns.indexOf(QStringLiteral("借贷方向"))), balance = int(table.columns.indexOf(QStringLiteral("余额")));
  if (direction < 0 || balance < 0 || row[direction].isEmpty()) return;
  const int sign = row[direction] == QStringLiteral("借") ? 1 : row[direction] == QStringLiteral("贷") ? -1 : 0;
  const std::optional<Money> opening = row[balance].isEmpty() ? std::optional<Money>(0) : ReadAmount(row[balance]);
  if (!opening) return;
  const __int128 total = __int128(*opening) * sign + MovementBefore(connection, kind, f);
  row[direction] = total > 0 ? QStringLiteral("借") : total < 0 ? QStringLiteral("贷") : QStringLiteral("平");
  row[balance] = total == 0 ? QString() : WideAmountText(total < 0 ? -total : total);
}

// The lines of the range with what the book shows of them and the period the totals group them
// by; without `listed` only what the totals need. In no order: BookLineBefore orders them.
QString BookLines(ReportKind kind, const ReportFilter& f, bool listed) {
  const QString range = BookRange(kind, f);
  if (!listed) return QStringLiteral("SELECT 日期,会计期间,借方金额,贷方金额 FROM 出纳凭证 WHERE ") + range;
  const BookShape shape(kind);
  return QStringLiteral("SELECT ID,") + shape.Marks() + QStringLiteral(",日期,凭证字,凭证号,摘要,") +
         (shape.cash ? QString() : QStringLiteral("结算方式,结算号,")) +
         QStringLiteral("借方金额,贷方金额,制单人,备注,会计期间 FROM 出纳凭证 WHERE ") + range;
}

// ---- the long-outstanding items ----

QString LongOutstanding(const ReportFilter& f) {
  // The filter hands over whole days only; any other text is refused, never rounded.
  if (const std::optional<QString> refusal = DaysRefusal(f.EndDate)) data::Fail(data::ErrorNumber::TypeMismatch, *refusal);
  const QString limit = Literal(ReadFilterDate(f.BeginDate).addDays(-qint64(ReadNumber(f.EndDate)->toDouble())));
  const QString side = f.c1 == QLatin1String("True") ? QStringLiteral(" AND 所属窗体='银行日记账'") : QStringLiteral(" AND 所属窗体='银行对账单'");
  return QStringLiteral("SELECT 0 AS ID,日期,摘要,结算方式,结算号,IIF(借方金额<>0,借方金额,NULL) AS 借方,IIF(贷方金额<>0,贷方金额,NULL) AS 贷方,"
                        "制单人 FROM 出纳凭证 WHERE ") +
         OutstandingOn(ReadFilterDate(f.BeginDate)) + QStringLiteral(" AND 日期<") + limit + side + QStringLiteral(" AND 账户代码=") + data::SqlText(f.MyAcc) + QStringLiteral(" ORDER BY 日期");
}

// ---- reading rows ----

// The result columns that hold amounts: shown "#,##0.00" whatever number type the database gives.
bool IsAmountColumn(const QString& name) {
  static const QSet<QString> names = {
      QStringLiteral("日记账启用期初余额"), QStringLiteral("对账单启用期初余额"), QStringLiteral("银收企未收"), QStringLiteral("银付企未付"),
      QStringLiteral("企收银未收"),       QStringLiteral("企付银未付"),       QStringLiteral("日记账调整后余额"), QStringLiteral("对账单调整后余额"),
      QStringLiteral("借方"),             QStringLiteral("贷方"),             QStringLiteral("余额"),           QStringLiteral("借方金额"),
      QStringLiteral("贷方金额"),         QStringLiteral("上日余额"),         QStringLiteral("本日借方"),       QStringLiteral("本日贷方"),
      QStringLiteral("本日余额"),         QStringLiteral("期初余额"),         QStringLiteral("本期借方"),       QStringLiteral("本期贷方"),
      QStringLiteral("期末余额"),         QStringLiteral("企业金额"),         QStringLiteral("银行金额")};
  return names.contains(name);
}

// A date as the grid shows it, "yyyy-MM-dd", written from its parts: a book shows one in every
// row, and a QDateTime would look up the time zone for each.
QString DayText(double oleDate) {
  const automation::DateParts p = automation::SplitDate(oleDate);
  if (p.year < 1000 || p.year > 9999) return automation::FromOleDate(oleDate).date().toString(QStringLiteral("yyyy-MM-dd"));
  char text[16];
  return QString::fromLatin1(text, std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day));
}

// The last date of a column written as text: a book's rows come by date, so most rows repeat the
// date above them and share its text.
struct LastDay {
  double date = -1e300;
  QString text;
};

QString CellText(const automation::Variant& value, bool amount, LastDay& last) {
  if (value.isNull() || value.isEmpty()) return QString();
  if (amount && value.isNumeric() && !value.isString()) return AmountTextOf(value);
  if (value.isDate()) {
    const double date = value.toDate();
    if (date != last.date) last = {date, DayText(date)};
    return last.text;
  }
  return value.toString();
}

ReportTable ReadRows(data::Connection& connection, const QString& sql) {
  const auto rs = connection.Execute(sql);
  ReportTable table;
  const int count = rs->Fields().Count();
  std::vector<bool> amounts;
  for (int c = 0; c < count; ++c) {
    table.columns << rs->Fields().Item(c).Name();
    amounts.push_back(IsAmountColumn(table.columns.back()));
  }
  std::vector<LastDay> days(static_cast<size_t>(count));
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList row;
    row.reserve(count);
    for (int c = 0; c < count; ++c) row << CellText(rs->Fields().Item(c).Value(), amounts[size_t(c)], days[size_t(c)]);
    table.rows.push_back(std::move(row));
  }
  rs->Close();
  return table;
}

// The account list: its opening items' sums and adjusted balances added up here, row by row, as
// the account dialog adds them and from the same cut-off; a sum in the statement would fail past
// fifteen digits.
ReportTable AccountListTable(data::Connection& connection, AccountKindIndex accountKind) {
  ReportTable table = ReadRows(connection, AccountList(accountKind));
  const auto column = [&](const char* name) { return int(table.columns.indexOf(QString::fromUtf8(name))); };
  const int id = column("ID");
  std::map<QString, std::pair<Money, Money>> openings;  // by ID: the journal's and the statement's
  std::map<QString, QDate> starts;
  for (auto rows = connection.Execute(QStringLiteral("SELECT ID,日记账启用期初余额,对账单启用期初余额,启用日期 FROM 账户管理")); !rows->Eof();
       rows->MoveNext()) {
    const QString key = rows->Fields().Item(0).Value().toString();
    openings[key] = {MoneyOf(rows->Fields().Item(1).Value()), MoneyOf(rows->Fields().Item(2).Value())};
    const automation::Variant start = rows->Fields().Item(3).Value();
    if (!start.isNull() && !start.isEmpty()) starts[key] = automation::FromOleDate(start.toDate()).date();
  }
  const BookPeriods periods = ReadBookPeriods(connection);
  const auto sumText = [](__int128 sum) { return sum == 0 ? QString() : WideAmountText(sum); };
  for (QStringList& row : table.rows) {
    const QString key = row[id];
    const OutstandingTotals sums = ReadOutstandingTotals(connection, row[column("账户代码")], OpeningCutOff(periods.start, starts[key]));
    const auto [journal, statement] = openings[key];
    row[column("银收企未收")] = sumText(sums.银收企未收);
    row[column("银付企未付")] = sumText(sums.银付企未付);
    row[column("企收银未收")] = sumText(sums.企收银未收);
    row[column("企付银未付")] = sumText(sums.企付银未付);
    row[column("日记账调整后余额")] = WideAmountText(__int128(journal) + sums.银收企未收 - sums.银付企未付);
    row[column("对账单调整后余额")] = WideAmountText(__int128(statement) + sums.企收银未收 - sums.企付银未付);
  }
  return table;
}

std::optional<Money> OptionalMoney(const automation::Variant& value) {
  if (value.isNull() || value.isEmpty()) return std::nullopt;
  return MoneyOf(value);
}

// A row the book makes (the opening row, a total row) and where it goes: the lines of a date
// come after its opening row and before its total rows.
struct MadeRow {
  double date;
  int order;  // 0 the opening row, the lines being 1, then BookTotalRow::order
  QStringList cells;
};

QStringList TotalCells(const ReportTable& table, const BookTotalRow& total) {
  QStringList cells(table.columns.size());
  const auto set = [&](const QString& column, const QString& text) {
    if (const qsizetype c = table.columns.indexOf(column); c >= 0) cells[c] = text;
  };
  set(QStringLiteral("ID"), QStringLiteral("-1"));
  set(QStringLiteral("日期"), DayText(total.date));
  set(QStringLiteral("摘要"), total.summary);
  set(QStringLiteral("借方金额"), total.debit ? WideAmountText(*total.debit) : QString());
  set(QStringLiteral("贷方金额"), total.credit ? WideAmountText(*total.credit) : QString());
  return cells;
}

// A line of a book: its cells in the table's columns and its place among the lines.
struct BookLine {
  BookLineKey key;
  QStringList cells;
};

std::optional<Money> NonZero(std::optional<Money> amount) { return amount && *amount != 0 ? amount : std::nullopt; }

// The lines of a book's range, read once: each added to `totals` (when given), and when `listed`
// its cells in the table's `columns`, in the book's order.
std::vector<BookLine> ReadBookLines(data::Connection& connection, ReportKind kind, const ReportFilter& f, const QStringList& columns,
                                    bool listed, BookTotals* totals) {
  StatementRows rows(connection, BookLines(kind, f, listed));
  const int date = rows.Column(QStringLiteral("日期")), period = rows.Column(QStringLiteral("会计期间"));
  const int debit = rows.Column(QStringLiteral("借方金额")), credit = rows.Column(QStringLiteral("贷方金额"));
  const int id = rows.Column(QStringLiteral("ID")), word = rows.Column(QStringLiteral("凭证字")), number = rows.Column(QStringLiteral("凭证号"));
  const auto cell = [&](const char16_t* name) { return columns.indexOf(QString::fromUtf16(name)); };
  const qsizetype idCell = cell(u"ID"), dateCell = cell(u"日期"), voucherCell = cell(u"凭证字号");
  const qsizetype debitCell = cell(u"借方金额"), creditCell = cell(u"贷方金额");
  // The text columns the book shows as they stand: the marks, summary, settlement, maker, remark.
  std::vector<std::pair<int, qsizetype>> texts;
  if (listed)
    for (qsizetype at = 0; at < columns.size(); ++at)
      if (const int c = rows.Column(columns[at]); c >= 0 && c != id && c != date && c != debit && c != credit) texts.emplace_back(c, at);

  std::vector<BookLine> lines;
  double day = 0;
  QString dayText;
  LastDay lastDay;
  while (rows.Next()) {
    // The lines come mostly by date: a date is read once for the lines that share it.
    if (!rows.Repeated(date)) {
      const automation::Variant value = rows.Value(date, data::AdoType::Date);
      day = value.toDate();
      dayText = CellText(value, false, lastDay);
    }
    const automation::Variant debitValue = rows.Value(debit, data::AdoType::Currency);
    const automation::Variant creditValue = rows.Value(credit, data::AdoType::Currency);
    const std::optional<Money> d = OptionalMoney(debitValue), c = OptionalMoney(creditValue);
    if (totals) {
      const automation::Variant number = rows.Value(period, data::AdoType::Double);
      totals->Add(day, number.isNull() ? std::nullopt : std::optional<double>(number.toDouble()), d, c);
    }
    if (!listed) continue;
    const std::optional<QString> wordText = rows.IsNull(word) ? std::nullopt : std::optional<QString>(rows.Text(word));
    BookLine& line = lines.emplace_back();
    line.key = {day, VoucherText(kind, wordText, rows.Value(number, data::AdoType::Integer)), NonZero(d), NonZero(c),
                rows.Value(id, data::AdoType::Integer).toLong()};
    line.cells.resize(columns.size());
    for (const auto& [column, at] : texts) line.cells[at] = rows.Text(column);
    if (idCell >= 0) line.cells[idCell] = QString::number(line.key.id);
    if (dateCell >= 0) line.cells[dateCell] = dayText;
    if (voucherCell >= 0) line.cells[voucherCell] = line.key.voucher.value_or(QString());
    if (line.key.debit) line.cells[debitCell] = AmountTextOf(debitValue);
    if (line.key.credit) line.cells[creditCell] = AmountTextOf(creditValue);
  }
  std::sort(lines.begin(), lines.end(), [](const BookLine& a, const BookLine& b) { return BookLineBefore(a.key, b.key); });
  return lines;
}

// The lines and the rows the book makes in one list: the made rows in their order (the opening
// row first of all), each line before the made rows of its date but the opening row.
std::vector<QStringList> MergeBookRows(std::vector<BookLine>& lines, std::vector<MadeRow>& made) {
  // The opening row heads the book even before a period total dated earlier (a line of the range
  // whose 会计期间 ended before the range began): the running balance starts from it.
  std::stable_sort(made.begin(), made.end(), [](const MadeRow& a, const MadeRow& b) {
    if ((a.order == 0) != (b.order == 0)) return a.order == 0;
    return a.date != b.date ? a.date < b.date : a.order < b.order;
  });
  std::vector<QStringList> rows;
  rows.reserve(lines.size() + made.size());
  size_t next = 0;
  for (MadeRow& row : made) {
    for (; next < lines.size() && (lines[next].key.date < row.date || (lines[next].key.date == row.date && row.order > 1)); ++next)
      rows.push_back(std::move(lines[next].cells));
    rows.push_back(std::move(row.cells));
  }
  for (; next < lines.size(); ++next) rows.push_back(std::move(lines[next].cells));
  return rows;
}

// A book's table: the opening row, the lines in the book's order when the filter lists them, and
// the total rows it asks for, each after the lines of its date. The running balance is left to
// WalkRunningBalance.
ReportTable ReadBook(data::Connection& connection, ReportKind kind, const ReportFilter& f) {
  ReportTable table = ReadRows(connection, BookOpening(kind, f));
  BringForward(connection, kind, f, table);
  const auto on = [](const QString& value) { return SwitchSql(value) == QLatin1String("TRUE"); };
  const bool listed = on(f.c1), days = on(f.C2), periods = on(f.C3), years = on(f.C4);
  BookTotals totals;
  std::vector<BookLine> lines;
  if (listed || days || periods || years)
    lines = ReadBookLines(connection, kind, f, table.columns, listed, days || periods || years ? &totals : nullptr);

  std::vector<MadeRow> made;
  const QDate begin = ReadFilterDate(f.BeginDate);
  const double first = automation::ToOleDate(begin.year(), begin.month(), begin.day());
  for (QStringList& opening : table.rows) made.push_back({first, 0, std::move(opening)});
  for (const BookTotalRow& total : totals.Rows(days, periods, years)) made.push_back({total.date, total.order, TotalCells(table, total)});
  table.rows = MergeBookRows(lines, made);
  return table;
}

// The outstanding items placed above their total rows: the enterprise items (E1, E2) and the bank
// items (B1, B2) of one group share rows, the n-th of each side in the n-th row of the group.
void PlaceOutstandingItems(data::Connection& connection, ReportTable& table, const ReportFilter& filter) {
  if (table.rows.size() != 4) return;  // no account: no summary to place items in
  const QStringList statements = OutstandingItemStatements(filter);
  const int width = int(table.columns.size());
  std::vector<QStringList> rows;
  const auto group = [&](const QString& enterprise, const QString& bank) {
    const std::vector<QStringList> left = ReadRows(connection, enterprise).rows, right = ReadRows(connection, bank).rows;
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
      QStringList row(width);
      if (i < left.size())
        for (int k = 0; k < left[i].size(); ++k) row[1 + k] = left[i][k];
      if (i < right.size())
        for (int k = 0; k < right[i].size(); ++k) row[6 + k] = right[i][k];
      rows.push_back(std::move(row));
    }
  };
  rows.push_back(table.rows[0]);
  group(statements[0], statements[1]);
  rows.push_back(table.rows[1]);
  group(statements[2], statements[3]);
  rows.push_back(table.rows[2]);
  rows.push_back(table.rows[3]);
  table.rows = std::move(rows);
}

}  // namespace

// Rows dated before the account's start are its opening outstanding items, which enter the
// adjusted opening balances and never a balance again. The start is read once for the statement.
QString BankRowsCountedOf(const QString& account) {
  return QStringLiteral("日期>=(SELECT DateSerial(LEFT(启用期间,4),MID(启用期间,6,2),1) FROM 账套设置) AND "
                        "日期>=(SELECT 启用日期 FROM 账户管理 AS 账户1 WHERE 账户1.账户代码=%1)")
      .arg(account);
}

QString OpeningItemRowsOf(const QString& account) {
  return QStringLiteral("(日期<(SELECT 启用日期 FROM 账户管理 AS 账户1 WHERE 账户1.账户代码=%1) OR "
                        "日期<(SELECT DateSerial(LEFT(启用期间,4),MID(启用期间,6,2),1) FROM 账套设置))")
      .arg(account);
}

QDate ReadFilterDate(const QString& text) {
  QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
  if (!date.isValid()) date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/M/d"));
  if (!date.isValid()) data::Fail(data::ErrorNumber::TypeMismatch, QStringLiteral("“%1”不是日期。").arg(text));
  return date;
}

QString JetDate(const QString& text) { return Literal(ReadFilterDate(text)); }

namespace {

// The statement of a list: the opening items or the long-outstanding items.
QString ReportStatement(ReportKind kind, const ReportFilter& filter) {
  switch (kind) {
    case ReportKind::银行期初未达账:
    case ReportKind::企业期初未达账: return OpeningItems(kind, data::SqlText(filter.MyAcc));
    case ReportKind::出纳初始数据:
    case ReportKind::现金日记账:
    case ReportKind::银行日记账:
    case ReportKind::银行对账单:
    case ReportKind::现金日报表:
    case ReportKind::银行存款日报表:
    case ReportKind::银行对账日报表:
    case ReportKind::资金月报表:
    case ReportKind::银行存款余额调节表: break;  // read by BuildReport itself
    case ReportKind::长期未达账: return LongOutstanding(filter);
  }
  return QString();
}

}  // namespace

QStringList OutstandingItemStatements(const ReportFilter& f) {
  // One substitution over the typed code: a code holding "%1" stays as typed.
  const auto tail = [&](const QString& form) {
    return QStringLiteral(" AND 账户代码=%1 AND %4 AND 日期<=%2 AND 所属窗体='%3' ORDER BY 日期,ID")
        .arg(data::SqlText(f.MyAcc), JetDate(f.BeginDate), form, OutstandingOn(ReadFilterDate(f.BeginDate)));
  };
  const auto enterprise = [&](const QString& column) {
    return QStringLiteral("SELECT  摘要 AS 企业项目, 日期 AS 企业日期, 结算方式 AS 企业结算方式, 结算号 AS 企业结算号, Format(%1 ,'#,##0.00') "
                          "AS 企业金额 FROM 出纳凭证 WHERE ABS(%1)>0").arg(column) + tail(QStringLiteral("银行对账单"));
  };
  const auto bank = [&](const QString& column) {
    return QStringLiteral("SELECT  摘要 AS 银行项目, 日期 AS 银行日期, IIF((凭证字 IS NULL OR 凭证号 IS NULL),'',(凭证字+ ' - '+STR(凭证号))) "
                          "AS 银行凭证字号,结算方式 AS 银行结算方式, 结算号 AS 银行结算号, Format(%1 ,'#,##0.00') AS 银行金额 FROM 出纳凭证 "
                          "WHERE ABS(%1)>0").arg(column) + tail(QStringLiteral("银行日记账"));
  };
  return {enterprise(QStringLiteral("贷方金额")), bank(QStringLiteral("借方金额")), enterprise(QStringLiteral("借方金额")),
          bank(QStringLiteral("贷方金额"))};
}

void WalkRunningBalance(ReportTable& table) {
  const int debit = int(table.columns.indexOf(QStringLiteral("借方金额")));
  const int credit = int(table.columns.indexOf(QStringLiteral("贷方金额")));
  const int direction = int(table.columns.indexOf(QStringLiteral("借贷方向")));
  const int balance = int(table.columns.indexOf(QStringLiteral("余额")));
  if (debit < 0 || credit < 0 || direction < 0 || balance < 0) return;
  // The rows the statement makes carry the ID -1: the opening row first (it alone has its
  // direction already), then the total rows. Every other row is a line of the book, whatever its
  // 摘要 reads. Without an opening row (no such account) the walk starts from 平 and an empty balance.
  // Each row goes on from the balance as the row above shows it, to the cent: `shown` is that
  // text's amount with the direction's sign, kept as a number rather than read back.
  QString d, b;
  Money shown = 0;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    QStringList& row = table.rows[r];
    const bool made = row[0] == QLatin1String("-1");
    if (r == 0 && made && !row[direction].isEmpty()) {
      d = row[direction];
      b = row[balance];
      const int sign = d == QStringLiteral("借") ? 1 : d == QStringLiteral("贷") ? -1 : 0;
      const std::optional<Money> opening = ReadAmount(b);
      if (!opening && !b.isEmpty()) automation::RaiseError(automation::err::Overflow);  // past what a balance holds
      shown = opening.value_or(0) * sign;
      continue;
    }
    if (!made) {
      const Money v = SubtractMoney(AddMoney(shown, ReadAmount(row[debit]).value_or(0)), ReadAmount(row[credit]).value_or(0));
      // AmountText's rounding to the cent, which may carry the balance past the range.
      const Money half = AddMoney(v, v < 0 ? -50 : 50);
      const Money cents = half - half % 100;
      d = BalanceDirection(v);
      b = AmountText(cents < 0 ? -cents : cents);
      shown = cents;
    }
    row[direction] = d;
    row[balance] = b;
  }
}

ReportTable BuildReport(data::Connection& connection, ReportKind kind, const ReportFilter& filter, AccountKindIndex accountKind) {
  ReportTable table;
  switch (kind) {
    case ReportKind::现金日记账:
    case ReportKind::银行日记账:
    case ReportKind::银行对账单: table = ReadBook(connection, kind, filter); break;
    case ReportKind::现金日报表:
    case ReportKind::银行存款日报表:
    case ReportKind::银行对账日报表: table = DailyReport(connection, kind, filter); break;
    case ReportKind::资金月报表: table = MonthlyReport(connection, filter); break;
    case ReportKind::出纳初始数据: table = AccountListTable(connection, accountKind); break;
    case ReportKind::银行存款余额调节表: table = ReconciliationSummary(connection, filter); break;
    default: table = ReadRows(connection, ReportStatement(kind, filter)); break;
  }
  table.summaryColumn = int(table.columns.indexOf(QStringLiteral("摘要")));
  if (IsBook(kind)) WalkRunningBalance(table);
  if (kind == ReportKind::银行存款余额调节表) {
    table.twoHeaderRows = true;
    table.summaryColumn = 1;
    if (filter.c1 == QLatin1String("TRUE")) PlaceOutstandingItems(connection, table, filter);
  }
  return table;
}

}  // namespace cashier
