#include "cashier/report_sums.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <limits>

#include "cashier/amounts.h"
#include "cashier/book_totals.h"
#include "cashier/opening_balances.h"
#include "cashier/statement_rows.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

namespace {

using Wide = __int128;

const QString kCashJournal = QStringLiteral("现金日记账"), kBankJournal = QStringLiteral("银行日记账"), kBankStatement = QStringLiteral("银行对账单");

QString Literal(const QDate& date) { return QLatin1Char('#') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#'); }

double OleDay(const QDate& date) { return automation::ToOleDate(date.year(), date.month(), date.day()); }

constexpr double kNever = std::numeric_limits<double>::infinity();

QString Text(const automation::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

std::optional<Money> StoredMoney(const automation::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  return MoneyOf(v);
}

// The first day from which a bank book counts an account's lines: the book's first day and the
// account's own start, the later of the two; earlier lines are its opening outstanding items.
// Without either date no line counts.
double BankLinesCountedFrom(const BookPeriods& periods, const automation::Variant& accountStart) {
  if (!periods.start.isValid() || accountStart.isNull() || accountStart.isEmpty()) return kNever;
  return std::max(OleDay(periods.start), std::floor(accountStart.toDate()));
}

// An account of a daily or monthly report: the cells that name it and the sums of its lines.
struct AccountRow {
  QStringList head;           // ID, code, name (and bank and account number)
  Wide opening = 0;           // the balance its book opens with
  double countedFrom = kNever;  // a bank book's first counted day (OLE)
  Wide before = 0;            // the lines before the report's first day
  AmountSum debit, credit;    // the lines of the report's days; nullopt: no amount
  int debits = 0, credits = 0;
};

struct ReportAccounts {
  std::vector<AccountRow> rows;
  QHash<QString, size_t> byCode;
};

void AddTo(AmountSum& sum, const std::optional<Money>& amount) {
  if (amount) sum = sum.value_or(0) + *amount;
}

// Adds the lines of `sql` (账户代码, 所属窗体, 日期, 借方金额, 贷方金额) dated up to `last` to their
// accounts: before `first` into the balance brought forward, from it on into the movements. A bank
// book's line counts from its account's first counted day; `bankRule` says which lines are a bank
// book's.
void AddLines(data::Connection& connection, const QString& sql, ReportAccounts& accounts, double first,
              const std::function<bool(const QString& book)>& bankRule) {
  StatementRows rows(connection, sql);
  const int code = rows.Column(QStringLiteral("账户代码")), book = rows.Column(QStringLiteral("所属窗体"));
  const int date = rows.Column(QStringLiteral("日期")), debit = rows.Column(QStringLiteral("借方金额")),
            credit = rows.Column(QStringLiteral("贷方金额"));
  double day = 0;
  AccountRow* account = nullptr;
  bool bank = false;
  while (rows.Next()) {
    if (!rows.Repeated(code) || !account) {
      const auto at = accounts.byCode.constFind(rows.Text(code));
      account = at == accounts.byCode.cend() ? nullptr : &accounts.rows[*at];
    }
    if (!account) continue;
    if (!rows.Repeated(book)) bank = bankRule(rows.Text(book));
    if (!rows.Repeated(date)) day = std::floor(rows.Value(date, data::AdoType::Date).toDate());
    if (bank && day < account->countedFrom) continue;
    const std::optional<Money> d = StoredMoney(rows.Value(debit, data::AdoType::Currency));
    const std::optional<Money> c = StoredMoney(rows.Value(credit, data::AdoType::Currency));
    if (day < first) {
      account->before += Wide(d.value_or(0)) - c.value_or(0);
      continue;
    }
    AddTo(account->debit, d);
    AddTo(account->credit, c);
    if (d.value_or(0) != 0) ++account->debits;
    if (c.value_or(0) != 0) ++account->credits;
  }
}

QString Direction(Wide balance) { return balance > 0 ? QStringLiteral("借") : balance < 0 ? QStringLiteral("贷") : QStringLiteral("平"); }
QString Balance(Wide balance) { return balance == 0 ? QString() : WideAmountText(balance < 0 ? -balance : balance); }
QString MovementText(const AmountSum& sum) { return !sum || *sum == 0 ? QString() : WideAmountText(*sum); }
QString CountText(int count) { return count == 0 ? QString() : QString::number(count); }

// The report's table: the head cells of each account, then its balance before, its movements,
// its balance after and its line counts.
ReportTable Table(QStringList columns, const ReportAccounts& accounts) {
  ReportTable table;
  table.columns = std::move(columns);
  for (const AccountRow& a : accounts.rows) {
    const Wide before = a.opening + a.before;
    const Wide after = before + a.debit.value_or(0) - a.credit.value_or(0);
    QStringList row = a.head;
    row << Direction(before) << Balance(before) << MovementText(a.debit) << MovementText(a.credit) << Direction(after) << Balance(after)
        << CountText(a.debits) << CountText(a.credits);
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

ReportTable DailyReport(data::Connection& connection, ReportKind kind, const ReportFilter& filter) {
  const QDate day = ReadFilterDate(filter.BeginDate);
  const bool cash = kind == ReportKind::现金日报表, statement = kind == ReportKind::银行对账日报表;
  const QString accountsWhere = QStringLiteral("账户类别=%1 AND 启用='√' AND (启用日期 IS NULL OR 启用日期<=%2)")
                                    .arg(data::SqlText(cash ? kCashKind : kBankKind), Literal(day));
  const BookPeriods periods = ReadBookPeriods(connection);
  ReportAccounts accounts;
  {
    const auto list = connection.Execute(QStringLiteral("SELECT ID,账户代码,账户名称,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,启用日期 "
                                                        "FROM 账户管理 WHERE ") +
                                         accountsWhere + QStringLiteral(" ORDER BY 账户代码"));
    for (; !list->Eof(); list->MoveNext()) {
      const auto value = [&](int i) { return list->Fields().Item(i).Value(); };
      AccountRow row;
      row.head << Text(value(0)) << Text(value(1)) << Text(value(2));
      if (!cash) row.head << Text(value(3)) << Text(value(4));
      // The statement of a bank that holds money reads as its debt: its opening balance negated.
      row.opening = statement ? -Wide(MoneyOf(value(6))) : Wide(MoneyOf(value(5)));
      row.countedFrom = BankLinesCountedFrom(periods, value(7));
      accounts.byCode.insert(row.head[1], accounts.rows.size());
      accounts.rows.push_back(std::move(row));
    }
    list->Close();
  }
  const QString book = cash ? QString() : QStringLiteral("所属窗体=%1 AND ").arg(data::SqlText(statement ? kBankStatement : kBankJournal));
  AddLines(connection,
           QStringLiteral("SELECT 账户代码,所属窗体,日期,借方金额,贷方金额 FROM 出纳凭证 WHERE %1日期<=%2 AND 账户代码 IN "
                          "(SELECT 账户代码 FROM 账户管理 WHERE %3)")
               .arg(book, Literal(day), accountsWhere),
           accounts, OleDay(day), [cash](const QString&) { return !cash; });
  QStringList columns = {QStringLiteral("ID"), QStringLiteral("账户代码"), QStringLiteral("账户名称")};
  if (!cash) columns << QStringLiteral("开户银行") << QStringLiteral("银行账号");
  columns << QStringLiteral("借贷方向1") << QStringLiteral("上日余额") << QStringLiteral("本日借方") << QStringLiteral("本日贷方")
          << QStringLiteral("借贷方向2") << QStringLiteral("本日余额") << QStringLiteral("借方笔数") << QStringLiteral("贷方笔数");
  return Table(columns, accounts);
}

ReportTable MonthlyReport(data::Connection& connection, const ReportFilter& filter) {
  const QDate b = ReadFilterDate(filter.BeginDate), e = ReadFilterDate(filter.EndDate);
  const QDate first(b.year(), b.month(), 1);
  const QDate last = QDate(e.year(), e.month(), 1).addMonths(1).addDays(-1);
  const QString accountsWhere = QStringLiteral("(账户代码 BETWEEN %1 AND %2) AND 启用='√' AND (启用日期 IS NULL OR 启用日期<=%3)")
                                    .arg(data::SqlText(filter.MyAcc), data::SqlText(filter.MyAcc2), Literal(last));
  const BookPeriods periods = ReadBookPeriods(connection);
  ReportAccounts accounts;
  {
    const auto list = connection.Execute(QStringLiteral("SELECT 账户代码,账户名称,日记账启用期初余额,启用日期 FROM 账户管理 WHERE ") + accountsWhere +
                                         QStringLiteral(" ORDER BY 账户代码"));
    for (; !list->Eof(); list->MoveNext()) {
      const auto value = [&](int i) { return list->Fields().Item(i).Value(); };
      AccountRow row;
      row.head << QStringLiteral("0") << Text(value(0)) << Text(value(1));
      row.opening = MoneyOf(value(2));
      row.countedFrom = BankLinesCountedFrom(periods, value(3));
      accounts.byCode.insert(row.head[1], accounts.rows.size());
      accounts.rows.push_back(std::move(row));
    }
    list->Close();
  }
  // The journals alone: every cash line, and the bank-journal lines its book counts.
  AddLines(connection,
           QStringLiteral("SELECT 账户代码,所属窗体,日期,借方金额,贷方金额 FROM 出纳凭证 WHERE (所属窗体=%1 OR 所属窗体=%2) AND 日期<=%3 AND "
                          "账户代码 IN (SELECT 账户代码 FROM 账户管理 WHERE %4)")
               .arg(data::SqlText(kCashJournal), data::SqlText(kBankJournal), Literal(last), accountsWhere),
           accounts, OleDay(first), [](const QString& book) { return book == kBankJournal; });
  return Table({QStringLiteral("ID"), QStringLiteral("账户代码"), QStringLiteral("账户名称"), QStringLiteral("借贷方向1"), QStringLiteral("期初余额"),
                QStringLiteral("本期借方"), QStringLiteral("本期贷方"), QStringLiteral("借贷方向2"), QStringLiteral("期末余额"),
                QStringLiteral("借方笔数"), QStringLiteral("贷方笔数")},
               accounts);
}

ReportTable ReconciliationSummary(data::Connection& connection, const ReportFilter& filter) {
  ReportTable table;
  table.columns = {QStringLiteral("ID"),       QStringLiteral("企业项目"),     QStringLiteral("企业日期"),     QStringLiteral("企业结算方式"),
                   QStringLiteral("企业结算号"), QStringLiteral("企业金额"),     QStringLiteral("银行项目"),     QStringLiteral("银行日期"),
                   QStringLiteral("银行凭证字号"), QStringLiteral("银行结算方式"), QStringLiteral("银行结算号"), QStringLiteral("银行金额")};
  const QString account = data::SqlText(filter.MyAcc);
  const QDate day = ReadFilterDate(filter.BeginDate);
  std::optional<Wide> journal, statement;
  double countedFrom = kNever;
  {
    const auto row = connection.Execute(QStringLiteral("SELECT 日记账启用期初余额,对账单启用期初余额,启用日期 FROM 账户管理 WHERE 账户代码=") + account);
    if (row->Eof()) return table;  // no account: nothing to reconcile
    if (const std::optional<Money> m = StoredMoney(row->Fields().Item(0).Value())) journal = *m;
    if (const std::optional<Money> m = StoredMoney(row->Fields().Item(1).Value())) statement = *m;
    countedFrom = BankLinesCountedFrom(ReadBookPeriods(connection), row->Fields().Item(2).Value());
    row->Close();
  }
  // The balances count the lines from the account's first counted day; the outstanding items are
  // every line up to the day that no tick had cleared by then, the opening items among them.
  Wide journalMoves = 0, statementMoves = 0, p1 = 0, p2 = 0, q1 = 0, q2 = 0;
  const double statementDay = OleDay(day);
  StatementRows rows(connection, QStringLiteral("SELECT 所属窗体,日期,借方金额,贷方金额,勾对,勾对日期 FROM 出纳凭证 WHERE 账户代码=%1 AND 日期<=%2 AND "
                                                "(所属窗体=%3 OR 所属窗体=%4)")
                                     .arg(account, Literal(day), data::SqlText(kBankJournal), data::SqlText(kBankStatement)));
  double date = 0;
  bool onStatement = false;
  while (rows.Next()) {
    if (!rows.Repeated(0)) onStatement = rows.Text(0) == kBankStatement;
    if (!rows.Repeated(1)) date = std::floor(rows.Value(1, data::AdoType::Date).toDate());
    const Money debit = MoneyOf(rows.Value(2, data::AdoType::Currency)), credit = MoneyOf(rows.Value(3, data::AdoType::Currency));
    if (date >= countedFrom) (onStatement ? statementMoves : journalMoves) += Wide(debit) - credit;
    if (!rows.IsNull(4) && (rows.IsNull(5) || std::floor(rows.Value(5, data::AdoType::Date).toDate()) <= statementDay)) continue;
    if (onStatement) {
      p1 += credit;
      p2 += debit;
    } else {
      q1 += debit;
      q2 += credit;
    }
  }
  // The bank's own balance is signed: an overdrawn account reads below zero on both sides.
  if (journal) *journal += journalMoves;
  if (statement) *statement -= statementMoves;
  const auto amount = [](const std::optional<Wide>& sum) { return sum ? WideAmountText(*sum) : QString(); };
  const auto row = [&](const QString& left, const QString& leftAmount, const QString& right, const QString& rightAmount) {
    table.rows.push_back({QStringLiteral("0"), left, QString(), QString(), QString(), leftAmount, right, QString(), QString(), QString(),
                          QString(), rightAmount});
  };
  row(QStringLiteral("银行日记账余额"), amount(journal), QStringLiteral("银行对账单余额"), amount(statement));
  row(QStringLiteral("加：银行已收企业未收"), WideAmountText(p1), QStringLiteral("加：企业已收银行未收"), WideAmountText(q1));
  row(QStringLiteral("减：银行已付企业未付"), WideAmountText(p2), QStringLiteral("减：企业已付银行未付"), WideAmountText(q2));
  // Each side's balance plus the first adjustment less the second, so the printed statement foots;
  // a side without an opening balance stays empty.
  row(QStringLiteral("日记账调整后余额"), amount(journal ? std::optional<Wide>(*journal + p1 - p2) : std::nullopt),
      QStringLiteral("对账单调整后余额"), amount(statement ? std::optional<Wide>(*statement + q1 - q2) : std::nullopt));
  return table;
}

}  // namespace cashier
