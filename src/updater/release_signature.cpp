/*
 * Supplies the built-in key, a test of a signature file's form that words its own message, and the
 * Ed25519 verification through libsodium. CheckRelease runs the form test first, so a wrongly
 * published file is explained instead of merely failing verification.
 */
#include "updater/release_signature.h"

#include <sodium.h>

#include <algorithm>

#include "updater/update_public_key.h"

namespace updater {

QByteArray ReleasePublicKey() {
  return QByteArray(reinterpret_cast<const char*>(kReleasePublicKey), sizeof kReleasePublicKey);
}

QString SignatureFormatFailure(const QByteArray& signature) {
  if (signature.size() == kSignatureBytes) return {};
  // The likeliest slip of a publisher: the signature written out as hexadecimal text.
  const QByteArray text = signature.trimmed();
  // Trimming lets a text file's final line feed pass: 129 bytes shrink to the 128 digits looked
  // for here.
  const bool hexadecimal = text.size() == 2 * kSignatureBytes && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
  if (hexadecimal)
    return QStringLiteral("签名文件格式不对：服务器上的签名是%1个字符的十六进制文本，应为%2字节的二进制签名")
        .arg(text.size())
        .arg(kSignatureBytes);
  return QStringLiteral("签名文件格式不对：应为%1字节，服务器上的签名有%2字节").arg(kSignatureBytes).arg(signature.size());
}

bool SignatureVerifies(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) {
  static const bool ready = sodium_init() >= 0;
  // libsodium takes the signature and key as bare pointers and reads 64 and 32 bytes, so a shorter
  // array would be read past its end.
  if (!ready || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(message.constData()),
                                     static_cast<unsigned long long>(message.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace updater
