#pragma once
// The login options a user chose on this machine for one account set, 记住密码 and 自动登录. They
// are kept in the program folder beside Login.ini, never in the account set: a set copied to or
// opened from another machine remembers no password there. A remembered password is kept as the
// hash the set stored for it then, so it stands only while the user's password is still that one.

#include <QString>

namespace frame {

struct LoginOptions {
  bool rememberPassword = false;
  bool autoLogin = false;
  // 用户密码 as the set held it when the password was remembered; empty when none is.
  QString passwordHash;
};

// The largest options file that is read.
inline constexpr qint64 kMaxLoginOptionsBytes = 1024 * 1024;

// The options of `user` for the account set at `accountSet`; none set when nothing is kept (or
// the file is damaged).
LoginOptions ReadLoginOptions(const QString& accountSet, const QString& user);
// Keeps the options of `user` for the set, replacing earlier ones. False when the file cannot be
// written.
bool WriteLoginOptions(const QString& accountSet, const QString& user, const LoginOptions& options);

}  // namespace frame
