#include "platform/automation/format.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/format_patterns.h"
#include "platform/automation/number_pattern.h"
#include "platform/automation/object.h"

#include <QHash>

namespace automation {

namespace {

using namespace detail;

// Named formats with the patterns a Chinese system gives them.
struct Named {
  bool date;
  QString pattern;
};

std::optional<Named> NamedFormat(const QString& name) {
  static const QHash<QString, Named> table = {
      {QStringLiteral("general number"), {false, QString()}},
      {QStringLiteral("currency"), {false, QStringLiteral("¥#,##0.00;¥-#,##0.00")}},
      {QStringLiteral("fixed"), {false, QStringLiteral("0.00")}},
      {QStringLiteral("standard"), {false, QStringLiteral("#,##0.00")}},
      {QStringLiteral("percent"), {false, QStringLiteral("0.00%")}},
      {QStringLiteral("scientific"), {false, QStringLiteral("0.00E+00")}},
      {QStringLiteral("yes/no"), {false, QStringLiteral("\"Yes\";\"Yes\";\"No\"")}},
      {QStringLiteral("true/false"), {false, QStringLiteral("\"True\";\"True\";\"False\"")}},
      {QStringLiteral("on/off"), {false, QStringLiteral("\"On\";\"On\";\"Off\"")}},
      {QStringLiteral("general date"), {true, QStringLiteral("c")}},
      {QStringLiteral("long date"), {true, QStringLiteral("dddddd")}},
      {QStringLiteral("medium date"), {true, QStringLiteral("yy-mm-dd")}},
      {QStringLiteral("short date"), {true, QStringLiteral("ddddd")}},
      {QStringLiteral("long time"), {true, QStringLiteral("ttttt")}},
      {QStringLiteral("medium time"), {true, QStringLiteral("hh:nn AMPM")}},
      {QStringLiteral("short time"), {true, QStringLiteral("hh:nn")}},
  };
  auto it = table.constFind(name.trimmed().toLower());
  if (it == table.constEnd()) return std::nullopt;
  return *it;
}

// The value as a number for a number pattern, or nullopt when it has none (text stays as it is).
std::optional<Variant> AsNumber(const Variant& v) {
  switch (v.rawType()) {
    case vbString: {
      auto d = ParseNumber(v.rawString());
      if (!d) return std::nullopt;
      return Variant(*d);
    }
    case vbDate: return Variant(v.rawDouble());
    case vbBoolean: return Variant(v.rawInt16());
    case vbEmpty: case vbByte: case vbInteger: case vbLong: case vbSingle: case vbDouble: case vbCurrency:
    case vbDecimal:
      return v;
    default: return std::nullopt;
  }
}

std::optional<double> AsDate(const Variant& v) {
  switch (v.rawType()) {
    case vbDate: return v.rawDouble();
    case vbString: {
      if (auto d = ParseDate(v.rawString())) return d;
      if (auto n = ParseNumber(v.rawString())) return *n;
      return std::nullopt;
    }
    case vbEmpty: return 0.0;
    default: {
      if (!v.isNumeric()) return std::nullopt;
      double d = v.toDouble();
      if (!(d >= -657434.0 && d < 2958466.0)) RaiseError(err::Overflow);
      return d;
    }
  }
}

QString ValueText(const Variant& v) {
  if (v.isNull() || v.isEmpty()) return QString();
  if (v.isError()) RaiseError(err::TypeMismatch);
  return v.toString();
}

}  // namespace

QString FormatValue(const Variant& in, const QString& format) {
  Variant v = in.isObject() ? DefaultValue(in) : in.deref();
  if (v.isArray()) RaiseError(err::TypeMismatch);
  QString pattern = format;
  bool datePattern = false;
  if (auto named = NamedFormat(format)) {
    if (named->pattern.isEmpty()) return ValueText(v);  // "General Number"
    pattern = named->pattern;
    datePattern = named->date;
  } else {
    if (pattern.isEmpty()) return ValueText(v);
    if (v.isString() && IsTextPattern(pattern)) return FormatTextPattern(v.rawString(), pattern);
    bool hasDigits = HasDigitPlaceholders(pattern);
    datePattern = !hasDigits && (IsDatePattern(pattern) || v.isDate());
  }
  if (v.isNull()) return datePattern ? QString() : FormatNumberPattern(v, pattern);
  if (datePattern) {
    if (v.isEmpty()) return QString();
    auto d = AsDate(v);
    if (!d) return ValueText(v);
    return FormatDatePattern(*d, pattern);
  }
  if (v.isEmpty()) return QString();
  auto n = AsNumber(v);
  if (!n) return ValueText(v);
  return FormatNumberPattern(*n, pattern);
}

NumberPattern ReadNumberPattern(const QString& format) {
  QString pattern = format;
  if (const std::optional<Named> named = NamedFormat(format)) {
    if (named->date) return {};
    pattern = named->pattern;
  }
  if (!HasDigitPlaceholders(pattern)) return {};
  const SectionShape shape = ShapeOf(SplitSections(pattern).constFirst());
  if (shape.intPlaceholders + shape.fracPlaceholders == 0) return {};
  return {true, shape.fracPlaceholders, shape.percent, shape.scientific, shape.grouping};
}

int ValuePlaces(const QString& pattern) {
  const NumberPattern shown = ReadNumberPattern(pattern);
  if (!shown.number || shown.scientific) return -1;
  return shown.places + (shown.percent ? 2 : 0);
}

Variant Format(const Variant& value, const Variant& format) {
  QString f = format.isMissing() || format.isNull() || format.isEmpty() ? QString() : format.toString();
  return Variant(FormatValue(value, f));
}

namespace {

// -2 (vbUseDefault) and Missing take the locale's choice.
bool Tristate(const Variant& v, bool localeDefault) {
  if (v.isMissing() || v.isEmpty()) return localeDefault;
  int t = v.toLong();
  if (t == -2) return localeDefault;
  return t != 0;
}

// The shared body of FormatNumber, FormatCurrency and FormatPercent.
Variant FormatFixed(const Variant& in, const Variant& digits, const Variant& leadingDigit, const Variant& parens,
                    const Variant& group, const QString& prefix, const QString& suffix, bool percent) {
  Variant v = in.isObject() ? DefaultValue(in) : in.deref();
  if (v.isNull()) return Variant::Null();
  auto n = AsNumber(v);
  if (!n) RaiseError(err::TypeMismatch);
  int places = digits.isMissing() || digits.isEmpty() ? -1 : digits.toLong();
  if (places == -1) places = 2;
  if (places < 0 || places > 99) RaiseError(err::InvalidCall);
  QString body = Tristate(group, true) ? QStringLiteral("#,##") : QStringLiteral("#");
  body += Tristate(leadingDigit, true) ? u'0' : u'#';
  if (places > 0) body += u'.' + QString(places, u'0');
  body = prefix + body + (percent ? QStringLiteral("%") : QString()) + suffix;
  QString negative = Tristate(parens, false) ? u'(' + body + u')' : prefix + u'-' + body.mid(prefix.size());
  return Variant(FormatNumberPattern(*n, body + u';' + negative));
}

}  // namespace

Variant FormatNumber(const Variant& v, const Variant& digits, const Variant& leadingDigit, const Variant& parens,
                     const Variant& group) {
  return FormatFixed(v, digits, leadingDigit, parens, group, QString(), QString(), false);
}

Variant FormatCurrency(const Variant& v, const Variant& digits, const Variant& leadingDigit, const Variant& parens,
                       const Variant& group) {
  return FormatFixed(v, digits, leadingDigit, parens, group, QStringLiteral("¥"), QString(), false);
}

Variant FormatPercent(const Variant& v, const Variant& digits, const Variant& leadingDigit, const Variant& parens,
                      const Variant& group) {
  return FormatFixed(v, digits, leadingDigit, parens, group, QString(), QString(), true);
}

Variant FormatDateTime(const Variant& in, const Variant& namedFormat) {
  Variant v = in.isObject() ? DefaultValue(in) : in.deref();
  if (v.isNull()) RaiseError(err::TypeMismatch);
  int kind = namedFormat.isMissing() ? 0 : namedFormat.toLong();
  double d = v.toDate();
  switch (kind) {
    case 0: return Variant(DateToString(d));
    case 1: return Variant(FormatDatePattern(d, QStringLiteral("dddddd")));
    case 2: return Variant(FormatDatePattern(d, QStringLiteral("ddddd")));
    case 3: return Variant(FormatDatePattern(d, QStringLiteral("ttttt")));
    case 4: return Variant(FormatDatePattern(d, QStringLiteral("hh:nn")));
    default: RaiseError(err::InvalidCall);
  }
}

}  // namespace automation
