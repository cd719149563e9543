#pragma once
// Releases are signed: beside each program the server offers its Ed25519 detached signature
// (64 bytes, kSignatureSuffix after the program's path). Only a file whose signature verifies
// against the public key this program carries is ever installed.

#include <QByteArray>
#include <QString>

namespace updater {

inline constexpr char16_t kSignatureSuffix[] = u".sig";
inline constexpr int kSignatureBytes = 64;

// The public key built into this program.
QByteArray ReleasePublicKey();

// Whether `signature` is the signature of the whole file at `path` by the holder of `publicKey`.
bool SignatureVerifies(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace updater
