#include "frame/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace frame {

namespace {

void RequireSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

bool IsHashText(const QString& text) { return text.startsWith(QLatin1String("$argon2")); }

}  // namespace

QString HashPassword(const QString& password) {
  if (password.isEmpty()) return QString(QLatin1String(""));
  RequireSodium();
  const QByteArray utf8 = password.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return QString::fromLatin1(hash);
}

bool PasswordMatches(const automation::Variant& stored, const QString& typed) {
  if (stored.isNull() || stored.isEmpty()) return false;
  const QString text = stored.toString();
  if (!IsHashText(text)) return text == typed;
  if (typed.isEmpty()) return false;
  RequireSodium();
  const QByteArray hash = text.toLatin1();
  const QByteArray utf8 = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), utf8.size()) == 0;
}

bool IsPlainTextPassword(const automation::Variant& stored) {
  if (stored.isNull() || stored.isEmpty()) return false;
  const QString text = stored.toString();
  return !text.isEmpty() && !IsHashText(text);
}

}  // namespace frame
