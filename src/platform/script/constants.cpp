#include "platform/script/constants.h"

#include <QHash>

namespace script {

using automation::Variant;

const Variant* FindConstant(const QString& key)
{
  static const QHash<QString, Variant> table = [] {
    QHash<QString, Variant> t;
    auto text = [&](const char* name, const QString& value) { t.insert(QString::fromLatin1(name).toLower(), Variant(value)); };
    auto number = [&](const char* name, int32_t value) { t.insert(QString::fromLatin1(name).toLower(), Variant(value)); };
    text("vbCrLf", u"\r\n"_qs);
    text("vbNewLine", u"\r\n"_qs);
    text("vbCr", u"\r"_qs);
    text("vbLf", u"\n"_qs);
    text("vbTab", u"\t"_qs);
    text("vbNullChar", QString(QChar(0)));
    text("vbNullString", QString());
    text("vbFormFeed", u"\f"_qs);
    text("vbVerticalTab", u"\v"_qs);
    // Message box buttons, icons and answers.
    number("vbOKOnly", 0), number("vbOKCancel", 1), number("vbAbortRetryIgnore", 2);
    number("vbYesNoCancel", 3), number("vbYesNo", 4), number("vbRetryCancel", 5);
    number("vbCritical", 16), number("vbQuestion", 32), number("vbExclamation", 48), number("vbInformation", 64);
    number("vbDefaultButton1", 0), number("vbDefaultButton2", 256), number("vbDefaultButton3", 512);
    number("vbDefaultButton4", 768), number("vbApplicationModal", 0), number("vbSystemModal", 4096);
    number("vbOK", 1), number("vbCancel", 2), number("vbAbort", 3), number("vbRetry", 4);
    number("vbIgnore", 5), number("vbYes", 6), number("vbNo", 7);
    // Comparison, dates and formats.
    number("vbBinaryCompare", 0), number("vbTextCompare", 1), number("vbDatabaseCompare", 2);
    number("vbUseSystemDayOfWeek", 0), number("vbSunday", 1), number("vbMonday", 2), number("vbTuesday", 3);
    number("vbWednesday", 4), number("vbThursday", 5), number("vbFriday", 6), number("vbSaturday", 7);
    number("vbUseSystem", 0), number("vbFirstJan1", 1), number("vbFirstFourDays", 2), number("vbFirstFullWeek", 3);
    number("vbGeneralDate", 0), number("vbLongDate", 1), number("vbShortDate", 2), number("vbLongTime", 3);
    number("vbShortTime", 4), number("vbUseDefault", -2), number("vbTrue", -1), number("vbFalse", 0);
    // VarType results.
    number("vbEmpty", 0), number("vbNull", 1), number("vbInteger", 2), number("vbLong", 3), number("vbSingle", 4);
    number("vbDouble", 5), number("vbCurrency", 6), number("vbDate", 7), number("vbString", 8);
    number("vbObject", 9), number("vbError", 10), number("vbBoolean", 11), number("vbVariant", 12);
    number("vbDataObject", 13), number("vbDecimal", 14), number("vbByte", 17), number("vbArray", 8192);
    // Colours (BGR).
    number("vbBlack", 0), number("vbRed", 0xFF), number("vbGreen", 0xFF00), number("vbYellow", 0xFFFF);
    number("vbBlue", 0xFF0000), number("vbMagenta", 0xFF00FF), number("vbCyan", 0xFFFF00);
    number("vbWhite", 0xFFFFFF);
    number("vbObjectError", int32_t(0x80040000));
    return t;
  }();
  const auto it = table.constFind(key);
  return it == table.constEnd() ? nullptr : &it.value();
}

}  // namespace script
