/*
 * Turns the bytes of the version text into a VersionText and judges the installed release against
 * its date. ReadVersionText takes the date from ReleaseDateOf, and a null date there rejects the
 * whole text.
 */
#include "updater/version_text.h"

#include <QStringDecoder>

#include "platform/automation/conversions.h"
#include "platform/automation/vb_dates.h"

namespace updater {

namespace {

const QString kDatePrefix = QStringLiteral("更新日期：");

}  // namespace

QDate ReleaseDateOf(const QString& dateLine) {
  QString text = dateLine;
  text.replace(kDatePrefix, QString());
  text = text.trimmed();
  // Strict ISO comes first, so 2016-05-20 never reaches the looser parser.
  const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (iso.isValid()) return iso;
  const std::optional<double> parsed = automation::ParseDate(text);
  if (!parsed) return {};
  return automation::FromOleDate(*parsed).date();
}

std::optional<VersionText> ReadVersionText(const QByteArray& bytes) {
  QStringDecoder decode("GB18030");
  QString text = decode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  // "A\nB\n" splits into "A", "B" and "". Only that one empty piece goes, so blank notes before it
  // stay.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the newline after the last line
  if (lines.size() < 2) return std::nullopt;
  VersionText version;
  version.versionLine = lines[0];
  version.dateLine = lines[1];
  version.releaseDate = ReleaseDateOf(lines[1]);
  if (!version.releaseDate.isValid()) return std::nullopt;
  version.notes = lines.mid(2);
  return version;
}

bool IsCurrent(const std::optional<Release>& installed, const QDate& releaseDate) {
  return installed && installed->date >= releaseDate;
}

}  // namespace updater
