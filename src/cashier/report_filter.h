#pragma once
// What the report filter dialogs hand to their target window: the account, the dates and the
// switches, all as text, and the rules by which the dialogs build them. Dates are handed over as
// "yyyy-MM-dd" whatever the user's regional settings, so that a statement can put them between
// "#" marks as they stand. Nothing here knows a widget.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class Connection;
}

namespace cashier {

// The filter members of a report window (MyAcc, MyAcc2, BeginDate, EndDate, c1, C2, C3, C4).
struct ReportFilter {
  QString MyAcc{}, MyAcc2{}, BeginDate{}, EndDate{}, c1{}, C2{}, C3{}, C4{};
};

// The members of the one main ledger and report window; they outlive the window's closing.
ReportFilter& LedgerFilter();

// The first and last day of the month a current-period text "yyyy年MM月" names; nullopt when it
// names no month.
struct PeriodDays {
  QDate first, last;
};
std::optional<PeriodDays> PeriodRange(const QString& periodText);

// A date as the filters hand it over ("yyyy-MM-dd").
QString FilterDateText(const QDate& date);
// A check box's state as a switch: "TRUE" or "FALSE".
QString SwitchText(bool ticked);
// The account code of a list item "代码 - 名称": the text up to the first " - ".
QString AccountCodeOfItem(const QString& item);

// The enabled accounts as list items "代码 - 名称": of one kind ("现金" or "银行存款") in the order
// the database gives them, or, with an empty kind, every enabled account ordered by code.
QStringList EnabledAccountItems(data::Connection& connection, const QString& kind);

// What to tell the user when no account of `kind` (empty: any kind) can be picked: that none
// exists, or that the accounts there are have not been enabled yet.
QString NoAccountText(data::Connection& connection, const QString& kind);

// The longest wait the long-outstanding filter takes, in days (a hundred years).
inline constexpr int kMaxOutstandingDays = 36500;

// The refusal of a days text of the long-outstanding filter, or nullopt when it passes: whole days
// from 0 to kMaxOutstandingDays.
std::optional<QString> DaysRefusal(const QString& days);

}  // namespace cashier
