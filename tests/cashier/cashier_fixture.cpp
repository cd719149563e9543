/*
 * Creates an account set file in a temporary directory, fills it through SQL in the program's own
 * dialect and reads it back. The helpers open a new connection for each piece of work, so what
 * they share is the file at path_, which SetUp has to create first. ShowInFrame also changes the
 * shared MDIFrm instance, from which the program's windows take their connection string, period
 * and user. ReferenceDifferences sends reports the other way: it builds them with the program's
 * code, exports them as JSON and lets a Python script judge them against the same file.
 */
#include "cashier/cashier_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <sqlite3.h>

#include "cashier/entry_window.h"
#include "cashier/periods.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "frame/rights_ticks.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "support/process_wait.h"

namespace cashier_test {

void AccountSetTest::SetUp() {
  // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs
  // without its directory.
  ASSERT_TRUE(dir_.isValid());
  path_ = dir_.filePath(QStringLiteral("出纳.P16"));
  frame::CreateFirstAccountSet(path_, QDate(2016, 1, 5));
}

void AccountSetTest::TearDown() {}

void AccountSetTest::ShowInFrame(const QString& period, const QString& user) const {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = ConnectionString();
  frame.SetPaneText(frame::kPeriodPane, period);
  // The program always has a user logged in, a user of the account set: a cashier named here is
  // one who holds every right the rights window shows.
  frame.SetPaneText(frame::kUserPane, user.isEmpty() ? QStringLiteral("系统管理员") : user);
  // Without a name the pane shows 系统管理员 and the login table stays as it is.
  if (user.isEmpty()) return;
  const auto users = Connect()->Execute(QStringLiteral("SELECT COUNT(*) FROM 系统登录表 WHERE 用户名称=") + data::SqlText(user));
  // Inserted only when the name is absent, so showing the frame twice for one user leaves a single
  // row.
  if (users->Fields().Item(0).Value().toLong() == 0)
    Exec(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES (%1)").arg(data::SqlText(user)));
  QStringList rights;
  // Builds one "column=True" assignment per right; joined with commas they go into a single UPDATE
  // of this user's row.
  for (const QString& right : frame::ShownRightColumns()) rights << data::SqlName(right) + QStringLiteral("=True");
  Exec(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称=%2").arg(rights.join(QLatin1Char(',')), data::SqlText(user)));
}

QString AccountSetTest::ConnectionString() const {
  return data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
}

std::shared_ptr<data::Connection> AccountSetTest::Connect() const { return data::OpenConnection(ConnectionString()); }

void AccountSetTest::Exec(const QString& sql) const {
  const auto connection = Connect();
  connection->Execute(sql);
  connection->Close();
}

automation::Variant AccountSetTest::Scalar(const QString& sql) const {
  const auto connection = Connect();
  const auto rs = connection->Execute(sql);
  // The value is taken out before the connection closes. A query without rows gives a default
  // Variant, which Count and other callers would then convert.
  automation::Variant value = rs->Eof() ? automation::Variant() : rs->Fields().Item(0).Value();
  connection->Close();
  return value;
}

long AccountSetTest::Count(const QString& where) const {
  return Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)).toLong();
}

void AccountSetTest::AddVoucher(const QString& book, const QString& code, const QDate& date, const QString& debit,
                                const QString& credit) const {
  // Amounts go into the statement unquoted, as SQL numbers: debit "50" with credit "" becomes
  // 50,NULL. Callers must therefore pass plain numbers without thousands separators.
  const auto amount = [](const QString& text) { return text.isEmpty() ? QStringLiteral("NULL") : text; };
  Exec(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,借方金额,贷方金额,制单人) VALUES (%1,%2,#%3#,%4,%5,'测试')")
           .arg(data::SqlText(book), data::SqlText(code), date.toString(QStringLiteral("yyyy-MM-dd")), amount(debit), amount(credit)));
}

void AccountSetTest::AddAccount(const QString& kind, const QString& code, const QString& name, const QString& journalOpening,
                                const QString& statementOpening, bool enabled) const {
  // %4 and %5 each appear twice, so both adjusted balances start equal to their opening balances:
  // 1000 and 0 are stored as 1000, 0, 1000, 0. Opening items added later do not change them here.
  Exec(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
                      "日记账调整后余额,对账单调整后余额,启用日期,启用) VALUES (%1,%2,%3,'人民币','工行','6222',%4,%5,%4,%5,#2016-01-01#,%6)")
           .arg(data::SqlText(kind), data::SqlText(code), data::SqlText(name), journalOpening, statementOpening,
                enabled ? QStringLiteral("'√'") : QStringLiteral("''")));
}

void AccountSetTest::SetCurrentPeriod(const QDate& date) const {
  Exec(QStringLiteral("UPDATE 账套设置 SET 当前期间=") + data::SqlText(cashier::MonthText(date)));
}

QStringList AccountSetTest::QueryPlan(const QString& jetStatement) const {
  const auto connection = Connect();
  // The prefix is added after the translation because EXPLAIN QUERY PLAN is SQLite's own syntax,
  // not part of the Jet statement.
  const QByteArray sql = "EXPLAIN QUERY PLAN " + data::TranslateJetText(jetStatement).toUtf8();
  sqlite3_stmt* plan = nullptr;
  QStringList steps;
  if (sqlite3_prepare_v2(connection->handle(), sql.constData(), -1, &plan, nullptr) != SQLITE_OK) {
    // ADD_FAILURE does not return, so a statement that fails to prepare still reaches the cleanup
    // below and yields an empty list.
    ADD_FAILURE() << sqlite3_errmsg(connection->handle());
  } else {
    while (sqlite3_step(plan) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  }
  // The statement must be finalized before its connection closes; for the null pointer left by a
  // failed prepare this does nothing.
  sqlite3_finalize(plan);
  connection->Close();
  return steps;
}

QString ReferenceDifferences(const QString& path, const std::vector<ReferenceCase>& cases,
                             const std::optional<std::vector<TickCommand>>& ticks) {
  const auto connection = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
  // Stays JSON null when no ticks are given, which the script can tell apart from an empty list of
  // commands.
  QJsonValue commands = QJsonValue::Null;
  if (ticks) {
    QJsonArray list;
    for (const TickCommand& t : *ticks) {
      QJsonArray ids;
      // QJsonValue has no constructor for long, so the cast picks the 64-bit one and avoids an
      // ambiguous call.
      for (const long id : t.ids) ids.append(qint64(id));
      const cashier::ReconciliationScope& s = t.scope;
      list.append(QJsonObject{{"command", t.command}, {"open", t.open}, {"ids", ids},
                              {"scope", QJsonObject{{"MyAcc", s.MyAcc}, {"BeginDate", s.BeginDate}, {"EndDate", s.EndDate}, {"c1", s.c1}}}});
    }
    commands = list;
  }
  QJsonArray out;
  for (const ReferenceCase& c : cases) {
    const cashier::ReportTable table = cashier::BuildReport(*connection, c.kind, c.filter, c.accountKind);
    QJsonArray rows;
    for (const QStringList& row : table.rows) rows.append(QJsonArray::fromStringList(row));
    const cashier::ReportFilter& f = c.filter;
    out.append(QJsonObject{{"kind", cashier::CaptionOfKind(c.kind)},
                           {"accountKind", c.accountKind},
                           {"mayBeEmpty", c.mayBeEmpty},
                           {"filter", QJsonObject{{"MyAcc", f.MyAcc}, {"MyAcc2", f.MyAcc2}, {"BeginDate", f.BeginDate},
                                                  {"EndDate", f.EndDate}, {"c1", f.c1}, {"C2", f.C2}, {"C3", f.C3}, {"C4", f.C4}}},
                           {"columns", QJsonArray::fromStringList(table.columns)},
                           {"rows", rows}});
  }
  // Closed before the script starts, since the script is given the path of the same database file.
  connection->Close();
  // Written beside the account set, so a second call for the same path replaces the tables of the
  // first.
  const QString json = QFileInfo(path).dir().filePath(QStringLiteral("tables.json"));
  QFile file(json);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(QJsonObject{{"cases", out}, {"ticks", commands}}).toJson()) < 0)
    return QStringLiteral("cannot write ") + json;
  // Closing flushes the buffered JSON, so the script reads the whole document.
  file.close();
  QProcess python;
  // Error output is merged in, so a Python traceback reaches the test's message too.
  python.setProcessChannelMode(QProcess::MergedChannels);
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VD_SOURCE_DIR "/tests/cashier/reference/ledger_reference.py"), path, json});
  if (!test_support::Finished(python, 60000)) return QStringLiteral("the reckoning did not finish");
  const QString output = QString::fromUtf8(python.readAll());
  // Both checks are needed, because the exit code means nothing after a crash.
  return python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0 ? QString() : output;
}

void CloseEntryWindow(cashier::Frm出纳管理_数据录入* entry) {
  if (!entry) return;
  // What a test left typed in an editor is taken back with Esc, as a clerk leaving without it would.
  for (QWidget* editor : std::initializer_list<QWidget*>{entry->STextBox1, entry->SDateBox1, entry->SComboBox1}) {
    // isHidden tells whether the editor itself was hidden, whereas isVisible would also be false
    // for an open editor in a window that is not shown.
    if (editor->isHidden()) continue;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &esc);
  }
  entry->DataChanged = false;
  // When the entry window has a parent, the parent is closed and deleted, and Qt deletes the entry
  // with it. The caller's pointer is dangling afterwards in either case.
  QWidget* outer = entry->parentWidget() ? entry->parentWidget() : entry;
  outer->close();
  delete outer;
}

}  // namespace cashier_test
