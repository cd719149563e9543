#pragma once
// Users' passwords as 系统登录表.用户密码 keeps them: a salted hash, never the password itself.
//
// The column keeps the meanings it always had: the empty text is the empty password (its owner
// logs in with an empty box), Null is a password that nothing matches. Every other password is
// stored as libsodium's password-hash text ("$argon2id$…"), which carries its salt and costs.

#include <QString>

#include "platform/automation/variant.h"

namespace frame {

// The text to store for a password: "" for the empty password, otherwise a fresh salted hash.
QString HashPassword(const QString& password);

// Whether `typed` is the password stored as `stored` (the column's value). Null never
// matches. A value that is not a hash text is compared as it stands, so that a password
// written into the column by hand before hashing still opens.
bool PasswordMatches(const automation::Variant& stored, const QString& typed);

// Whether a stored value is a password kept in plain text, which a login replaces by its hash.
bool IsPlainTextPassword(const automation::Variant& stored);

}  // namespace frame
