#include "updater/release_stamp.h"

#include <QFile>

#include <algorithm>

namespace updater {

namespace {

// More than any stamp takes: a head followed by no end within it is no stamp.
constexpr qsizetype kMostStampBytes = 256;

std::optional<Release> ReadStamp(QByteArrayView lines) {
  const auto fields = ReadFields(lines.toByteArray());
  if (!fields || fields->size() != 2) return std::nullopt;
  Release release;
  for (const auto& [name, value] : *fields) {
    if (name == QString::fromUtf16(kVersionField)) release.version = value;
    else if (name == QString::fromUtf16(kDateField)) release.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
  }
  if (release.version.isEmpty() || !release.date.isValid()) return std::nullopt;
  return release;
}

}  // namespace

std::optional<Release> ReleaseOfProgram(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return std::nullopt;
  // Mapped rather than read: a program of a few hundred megabytes is not copied into memory.
  const uchar* mapped = file.map(0, file.size());
  if (!mapped) return std::nullopt;
  const QByteArrayView bytes(mapped, file.size());
  const QByteArrayView head(kStampHead);
  for (qsizetype at = bytes.indexOf(head); at >= 0; at = bytes.indexOf(head, at + 1)) {
    const QByteArrayView rest = bytes.sliced(at + head.size());
    const qsizetype end = rest.first(std::min(rest.size(), kMostStampBytes)).indexOf('\0');
    if (end < 0) continue;
    if (const std::optional<Release> release = ReadStamp(rest.first(end))) return release;
  }
  return std::nullopt;
}

}  // namespace updater
