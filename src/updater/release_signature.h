#pragma once
// Releases are signed: the maker signs each release statement with Ed25519 and the server offers
// the detached signature (64 bytes as they are, kSignatureSuffix after the statement's path).
// Only a statement whose signature verifies against the public key this program carries counts.

#include <QByteArray>
#include <QString>

namespace updater {

inline constexpr char16_t kSignatureSuffix[] = u".sig";
inline constexpr int kSignatureBytes = 64;

// The public key built into this program.
QByteArray ReleasePublicKey();

// What is wrong with the form of a signature file, for the user; empty when it has the 64 bytes
// of a signature.
QString SignatureFormatFailure(const QByteArray& signature);

// Whether `signature` is the signature of `message` by the holder of `publicKey`.
bool SignatureVerifies(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace updater
