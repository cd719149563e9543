#pragma once
// Bills stored for a page that has not reached the printer yet (打印认领表). 打印 and 预览 store a
// new bill before its page is composed and mark it here, in the same write, as the claim of the
// program that stored it. The mark says how far the page went: composed (nothing sent), or sending
// (a copy handed to the print service, whose answer is not back). It goes the moment the print
// service takes a copy of the page, whatever road printed it, or when the bill is withdrawn.
//
// At the opening of an account set the marks of programs that ended are settled. A composed page
// is on no paper: its bill is withdrawn, its numbers given back, and the clerk told which bill to
// enter again. A sending page may be on paper: the program cannot know, so the clerk is asked
// whether it came out (是 keeps the bill, 否 withdraws it). A mark of another machine is left to
// that machine, and asked about once it is older than a day.
//
// The writes run inside the caller's transaction, where one is open.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace data {
class Connection;
}

namespace entry {

inline const QString kClaimTable = QStringLiteral("打印认领表");

// How far a claimed bill's page went. A mark of an earlier version says neither (it kept its mark
// until its preview closed, printed or not) and is settled as a sending one.
enum class ClaimState { Composed, Sending };

// Marks row `id` of the stored-bill table `table` (as bracketed in SQL) as stored for a page of
// this program, composed, at this moment; nothing in a set without the table (a read-only set of
// an earlier version).
void MarkClaimed(data::Connection& account, const QString& templateName, const QString& table, int64_t id);

// The page of row `id` goes to the print service (Sending) or was refused by it (Composed).
void MarkState(data::Connection& account, const QString& table, int64_t id, ClaimState state);

// The print service took a page of row `id`, or its bill was withdrawn: the mark goes.
void Unmark(data::Connection& account, const QString& table, int64_t id);

// A mark an opening settles, and how.
struct LeftClaim {
  enum class Settle {
    Withdraw,          // its program ended with the page composed
    Ask,               // its program ended while the page went to the print service, or not known
    AskOtherMachine,   // another machine's, older than a day
  };
  QString templateName, table;
  int64_t id = 0;
  Settle settle = Settle::Withdraw;
  bool stateKnown = true;  // false: a mark of an earlier version
  QString host;        // the host name of the program that made it
  QDateTime claimed;   // when
};

// The marks an opening at `now` settles. A mark of another machine that says not when it was made
// (an earlier version's) is given `now`, so that it is asked about a day later.
std::vector<LeftClaim> ClaimsToSettle(data::Connection& account, const QDateTime& now);

// Withdraws the claimed bill (its numbers given back) and its mark, in one write; false when
// another program settled the mark meanwhile (nothing done).
bool WithdrawClaimedBill(data::Connection& account, const LeftClaim& claim);
// Keeps the claimed bill (its paper came out): the mark goes; false as above.
bool KeepClaimedBill(data::Connection& account, const LeftClaim& claim);

// Withdraws every bill whose program ended with its page composed; one line per bill withdrawn,
// naming it for the clerk (DescribeStoredBill).
QStringList WithdrawBillsLeftUnprinted(data::Connection& account);

// At the opening of an account set: withdraws the bills left composed and says which, then asks
// about each bill whose paper may have come out.
void SettleBillsLeftUnprinted(data::Connection& account);

}  // namespace entry
