// What a cell's number format shows of a serial, for both readers: .xlsx styles and .xls XF records
// name their formats alike (a built-in number or a format code).

#include "platform/ui/workbook_readers.h"

namespace ui {

// A number format shows a date when it has a date or time letter outside quotes, escapes and
// brackets ("[Red]" is a colour, "[$-804]" a locale); a time alone when its letters are hours,
// minutes and seconds only ("h:mm:ss", "mm:ss"). Elapsed hours ("[h]") are a time too.
SerialKind FormatKind(const QString& code) {
  bool quoted = false, bracket = false, time = false, date = false, month = false;
  for (int i = 0; i < code.size(); ++i) {
    const QChar ch = code[i];
    if (quoted) {
      quoted = ch != '"';
    } else if (bracket) {
      bracket = ch != ']';
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == '[') {
      bracket = true;
      time = time || code.mid(i + 1, 1).toLower() == u"h" || code.mid(i + 1, 1).toLower() == u"s";
    } else if (ch == '\\' || ch == '_' || ch == '*') {
      ++i;
    } else if (QStringLiteral("hsHS").contains(ch)) {
      time = true;
    } else if (QStringLiteral("dyDY").contains(ch)) {
      date = true;
    } else if (ch == 'm' || ch == 'M') {
      month = true;
    }
  }
  if (date || (month && !time)) return SerialKind::Date;
  return time ? SerialKind::Time : SerialKind::Number;
}

SerialKind BuiltInKind(int id) {
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return SerialKind::Time;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return SerialKind::Date;
  return SerialKind::Number;
}

}  // namespace ui
