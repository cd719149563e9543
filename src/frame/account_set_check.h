#pragma once
// The check of a file before it serves as an account set: before a login, and before a restored
// or compacted file replaces one. The file is opened under the data layer's guards for files
// from elsewhere (no statement writes, no views or triggers run, limits on time and memory), so
// another program's database, a damaged file or a hostile one is refused, with a reason, instead
// of hanging the login window or being switched to this program's journal mode.
//
// A set about to be opened is read as SQLite reads it, with what its -wal holds: a set whose log
// a crash left half written back (or another program is writing back now) is whole only with its
// log. A file from elsewhere that nothing has opened yet (a backup's payload) is read as it lies.

#include <QString>

#include "platform/data/untrusted_open.h"

namespace frame {

// The most users an account set may list, and the longest user name (a TEXT(255) column).
inline constexpr int kMaxAccountUsers = 10000;
inline constexpr int kMaxUserNameLength = 255;

enum class AccountCheck {
  BeforeLogin,  // password, tables, users and version row
  Whole,        // the same and SQLite's integrity check of every page
};

// Empty when `path` is an account set: it carries the account-set password, 账套设置, 系统登录表
// and VER are real tables, VER holds at most one row, and the users are few enough, with names
// of text no longer than a name may be. Otherwise the reason, for the user. Read AsOpened, what a
// -wal beside it holds is what the check sees, as a login will; AsItLies for a file from elsewhere.
QString AccountSetProblem(const QString& path, AccountCheck depth = AccountCheck::Whole,
                          data::UntrustedRead read = data::UntrustedRead::AsOpened);

}  // namespace frame
