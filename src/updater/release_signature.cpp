#include "updater/release_signature.h"

#include <QFile>

#include <sodium.h>

#include "updater/update_public_key.h"

namespace updater {

QByteArray ReleasePublicKey() {
  return QByteArray(reinterpret_cast<const char*>(kReleasePublicKey), sizeof kReleasePublicKey);
}

bool SignatureVerifies(const QString& path, const QByteArray& signature, const QByteArray& publicKey) {
  static const bool ready = sodium_init() >= 0;
  if (!ready || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  // Mapped rather than read: a program of a few hundred megabytes is not copied into memory.
  const uchar* bytes = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar*>("");
  if (!bytes) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), bytes,
                                     static_cast<unsigned long long>(size),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace updater
