#pragma once
// Bill numbers given back: a bill stored for a page that never reached the printer is withdrawn,
// and its numbers are kept in the account set (退回编号表) until a bill holds them again. Every
// bill entry window of every copy of the program on the set reads them there, so the next bill
// begun anywhere takes the lowest of them; closing a window loses none.
//
// The writes run inside the caller's transaction: a withdrawal gives its numbers back in the
// write that deletes the bill, a save takes them in the write that stores it.

#include <QHash>
#include <QString>

#include "entry/shown_bill.h"

namespace data {
class Connection;
}

namespace entry {

inline const QString kGivenBackTable = QStringLiteral("退回编号表");

// The numbers of the template's numbered element given back; none in a set without the table (a
// read-only set of an earlier version).
GivenBack GivenBackNumbers(data::Connection& account, const QString& templateName, const QString& element);

// Keeps the numbers (numbered element → number) of a withdrawn bill; empty numbers are none.
void GiveBack(data::Connection& account, const QString& templateName, const QHash<QString, QString>& numbers);

// The numbers a bill now holds are given back no more.
void TakeBack(data::Connection& account, const QString& templateName, const QHash<QString, QString>& numbers);

}  // namespace entry
