// Passwords are kept as salted hashes; the empty text and Null keep their meanings.

#include <gtest/gtest.h>

#include "frame/password_hash.h"

namespace {

using automation::Variant;
using frame::HashPassword;
using frame::PasswordMatches;

TEST(PasswordHash, TheEmptyPasswordStaysTheEmptyText) {
  EXPECT_EQ(HashPassword(QString()), QString());
  EXPECT_TRUE(PasswordMatches(Variant(QString()), QString()));
  EXPECT_FALSE(PasswordMatches(Variant(QString()), QStringLiteral("x")));
}

TEST(PasswordHash, NullMatchesNothing) {
  EXPECT_FALSE(PasswordMatches(Variant::Null(), QString()));
  EXPECT_FALSE(PasswordMatches(Variant::Null(), QStringLiteral("null")));
}

TEST(PasswordHash, AHashIsSaltedAndOnlyTheRightPasswordMatchesIt) {
  const QString first = HashPassword(QStringLiteral("出纳2016"));
  const QString second = HashPassword(QStringLiteral("出纳2016"));
  EXPECT_NE(first, second);
  EXPECT_FALSE(first.contains(QStringLiteral("出纳2016")));
  EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2")));
  EXPECT_LE(first.size(), 255);  // fits 用户密码 TEXT(255)
  for (const QString& stored : {first, second}) {
    EXPECT_TRUE(PasswordMatches(Variant(stored), QStringLiteral("出纳2016")));
    EXPECT_FALSE(PasswordMatches(Variant(stored), QStringLiteral("出纳2017")));
    EXPECT_FALSE(PasswordMatches(Variant(stored), QString()));
    EXPECT_FALSE(PasswordMatches(Variant(stored), stored));  // the hash text is no password
  }
}

TEST(PasswordHash, APasswordWrittenInPlainTextBeforeHashingStillOpens) {
  EXPECT_TRUE(PasswordMatches(Variant(QStringLiteral("abc")), QStringLiteral("abc")));
  EXPECT_FALSE(PasswordMatches(Variant(QStringLiteral("abc")), QStringLiteral("ABC")));
}

}  // namespace
