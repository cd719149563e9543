#pragma once
// Bills stored for a page that has not reached the printer yet (打印认领表). 打印 and 预览 store a
// new bill before its page is composed; until the page is handed to the printer the bill is marked
// here, by the program that stored it. A page that never printed withdraws its bill and the mark
// together; a program that ended meanwhile (a power cut while the preview showed) leaves the mark,
// and the next start withdraws such bills, gives their numbers back and names them to the clerk:
// no stored sale stands for a paper that was never printed.
//
// The writes run inside the caller's transaction, where one is open.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace data {
class Connection;
}

namespace entry {

inline const QString kClaimTable = QStringLiteral("打印认领表");

// Marks row `id` of the stored-bill table `table` (as bracketed in SQL) as stored for a page of
// this program; nothing in a set without the table (a read-only set of an earlier version).
void MarkClaimed(data::Connection& account, const QString& templateName, const QString& table, int64_t id);

// The page of row `id` reached the printer, or its bill was withdrawn: the mark goes.
void Unmark(data::Connection& account, const QString& table, int64_t id);

// Withdraws every bill marked by a program that is no longer running, giving its numbers back
// (退回编号表), in one write; one line per bill withdrawn, for the clerk.
QStringList WithdrawBillsLeftUnprinted(data::Connection& account);

// At the opening of an account set: withdraws the bills left unprinted and says which.
void SettleBillsLeftUnprinted(data::Connection& account);

}  // namespace entry
