#pragma once
// The first account set and the schema upgrade of an account set.
//
// A first account set is made from the SQL files of schema/, which are compiled into this
// library: the program needs no source tree to make one. Every other account set is a copy
// of an open one, so the schema upgrade brings files made before a column existed up to date
// each time the frame opens an account set.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
}

namespace frame {

// One SQL file of schema/: its file name and its UTF-8 text.
struct EmbeddedScript {
  const char* name;
  const char* text;
  int length;
};

// The SQL files of the first account set, in the order of their names.
const std::vector<EmbeddedScript>& FirstAccountSetScripts();

// The statements of one script, in order: lines whose first non-blank characters are "--"
// are notes and are dropped; a statement ends at a semicolon that ends a line outside
// quotes and brackets. Blank statements are left out.
QStringList SplitStatements(const QString& script);

// Every statement of every script, in order.
QStringList FirstAccountSetStatements();

// The name of the first account set in the program folder, and the file naming the last
// account set used.
inline constexpr const char16_t* kFirstAccountSetName = u"演示账套.P16";
inline constexpr const char16_t* kLoginIniName = u"Login.ini";

// Makes a first account set at `path`: a new, empty account-set file carrying the database
// password, with every base table and its first rows. The cashier's start and current period
// become the month of `today`, the backup folder the folder of the file and the date of the
// last backup `today`. Refuses (data::DataError) to touch a file that already exists.
void CreateFirstAccountSet(const QString& path, const QDate& today = QDate::currentDate());

// The schema upgrade, run through the frame's connection each time an account set is opened:
// adds 账套设置.显示背景 (No) and 打印方案表.连续纸误差 (0) to a file that lacks them, turns a
// numeric 模板明细表.p字符间隔 into text (keeping its values), gives the lookup lists 凭证字 and 结算方式
// their key ID, adds 出纳凭证.勾对日期 (Null), indexes the cashier rows by account, book and date,
// lays in (or brings up to date) the guards that keep a ticked line as it was ticked, makes the
// table of bill numbers given back (退回编号表), that of bills stored for a page not yet printed
// (打印认领表, with how far each page went and since when) and that of the print fonts a designer
// kept apart (打印字体保留表), and changes nothing in a file that is up to date.
void UpgradeAccountSchema(data::Connection& connection);

// Lays out what a fresh program folder needs to start into the login window: the first account
// set and a one-line Login.ini naming it (bare name, ANSI code page GB18030). Each is made only
// when no file of that name exists, so a user's account set or choice is never overwritten.
// Returns the names of the files made.
QStringList LayOutFirstAccountSet(const QString& folder, const QDate& today = QDate::currentDate());

// The bytes of `text` in the ANSI code page of a Chinese system (GB18030).
QByteArray ToAnsiCodePage(const QString& text);

}  // namespace frame
