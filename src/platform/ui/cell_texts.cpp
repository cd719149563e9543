#include "platform/ui/cell_texts.h"

#include <QDateTime>
#include <optional>

#include "platform/automation/conversions.h"
#include "platform/automation/vb_dates.h"

namespace ui {

QString EditorLineText(const QString& cellText) {
  QString line = cellText;
  line.replace(QStringLiteral("\r\n"), QString(QChar(kLineBreakMark)));
  line.replace(QLatin1Char('\n'), QChar(kLineBreakMark));
  return line;
}

QString CellTextOfLine(const QString& line, const QString& cellText) {
  const QString lineBreak = cellText.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString text = line;
  text.replace(QChar(kLineBreakMark), lineBreak);
  return text;
}

QString OneLineText(const QString& text) {
  QString line = EditorLineText(text);
  line.replace(QChar::LineSeparator, QChar(kLineBreakMark));
  line.replace(QChar::ParagraphSeparator, QChar(kLineBreakMark));
  return line;
}

namespace {

std::optional<QDateTime> DateOfText(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> ole = automation::ParseDate(text);
  if (!ole) return std::nullopt;
  return automation::FromOleDate(*ole);
}

}  // namespace

bool DateTextHasTime(const QString& text) {
  const std::optional<QDateTime> date = DateOfText(text);
  return date && date->time() != QTime(0, 0);
}

QString DateCellText(const QString& text, bool withTime) {
  const std::optional<QDateTime> date = DateOfText(text);
  if (!date) return text;
  return date->toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

}  // namespace ui
