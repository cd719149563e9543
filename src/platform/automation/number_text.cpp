// Numbers read from and written as text, the way the user locale does it.
#include "platform/automation/conversions.h"

#include "platform/automation/error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace automation {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000'; }
bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool IsCurrencySign(QChar c) { return c == u'¥' || c == u'￥'; }

// &H / &O literal: up to 4 hex digits read as an Integer, up to 8 as a Long (so &HFFFF is -1).
std::optional<double> ParseRadix(const QString& s, int& pos, bool requireAll) {
  int radix = (s[pos + 1].toUpper() == u'H') ? 16 : 8;
  int i = pos + 2;
  uint64_t v = 0;
  int digits = 0;
  for (; i < s.size(); ++i) {
    int d = s[i].isDigit() && IsAsciiDigit(s[i]) ? s[i].digitValue()
            : (radix == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F') ? s[i].toUpper().unicode() - 'A' + 10
                                                                                 : -1;
    if (d < 0 || d >= radix) break;
    v = v * radix + d;
    if (v > 0xFFFFFFFFull) return std::nullopt;
    ++digits;
  }
  if (digits == 0 || (requireAll && i != s.size())) return std::nullopt;
  pos = i;
  if (v <= 0xFFFF && (radix == 16 ? digits <= 4 : v <= 0177777)) return double(int16_t(uint16_t(v)));
  return double(int32_t(uint32_t(v)));
}

}  // namespace

std::optional<double> ParseNumber(const QString& text) {
  int b = 0, e = int(text.size());
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  QString s = text.mid(b, e - b);
  if (s.isEmpty()) return std::nullopt;
  if (s.size() > 2 && s[0] == u'&' && (s[1].toUpper() == u'H' || s[1].toUpper() == u'O')) {
    int pos = 0;
    return ParseRadix(s, pos, true);
  }
  int i = 0, n = int(s.size());
  bool negative = false, signSeen = false, parens = false, currency = false;
  auto takeSign = [&]() {
    if (!signSeen && i < n && (s[i] == u'-' || s[i] == u'+')) {
      negative = s[i] == u'-';
      signSeen = true;
      ++i;
    }
  };
  auto takeCurrency = [&]() {
    if (!currency && i < n && IsCurrencySign(s[i])) {
      currency = true;
      ++i;
    }
  };
  if (s[i] == u'(') {
    parens = true;
    ++i;
  }
  takeSign();
  takeCurrency();
  takeSign();
  QByteArray clean;
  bool digits = false;
  for (; i < n && (IsAsciiDigit(s[i]) || s[i] == u','); ++i) {
    if (s[i] == u',') {
      if (!digits) return std::nullopt;  // a grouping mark only between digits
      continue;
    }
    clean += char(s[i].unicode());
    digits = true;
  }
  if (i < n && s[i] == u'.') {
    clean += '.';
    for (++i; i < n && IsAsciiDigit(s[i]); ++i) {
      clean += char(s[i].unicode());
      digits = true;
    }
  }
  if (!digits) return std::nullopt;
  if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
    clean += 'e';
    ++i;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) clean += char(s[i++].unicode());
    if (i >= n || !IsAsciiDigit(s[i])) return std::nullopt;
    for (; i < n && IsAsciiDigit(s[i]); ++i) clean += char(s[i].unicode());
  }
  takeCurrency();
  takeSign();
  if (parens) {
    if (i >= n || s[i] != u')' || signSeen) return std::nullopt;
    negative = true;
    ++i;
  }
  if (i != n) return std::nullopt;
  double v = std::strtod(clean.constData(), nullptr);
  if (std::isinf(v)) return std::nullopt;
  return negative ? -v : v;
}

double Val(const QString& text) {
  // Blanks (spaces, tabs, line feeds) are skipped everywhere; reading stops at any other character.
  QByteArray clean;
  int i = 0, n = int(text.size());
  auto skip = [&]() {
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  };
  skip();
  if (i + 1 < n && text[i] == u'&' && (text[i + 1].toUpper() == u'H' || text[i + 1].toUpper() == u'O')) {
    QString compact;
    for (QChar c : text.mid(i))
      if (!IsBlank(c)) compact += c;
    int pos = 0;
    return ParseRadix(compact, pos, false).value_or(0);
  }
  if (i < n && (text[i] == u'-' || text[i] == u'+')) {
    clean += char(text[i].unicode());
    ++i;
  }
  bool point = false, exponent = false;
  for (skip(); i < n; ++i, skip()) {
    QChar c = text[i];
    if (IsAsciiDigit(c)) {
      clean += char(c.unicode());
    } else if (c == u'.' && !point && !exponent) {
      point = true;
      clean += '.';
    } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && !exponent) {
      exponent = true;
      clean += 'e';
      ++i;
      skip();
      if (i < n && (text[i] == u'-' || text[i] == u'+')) clean += char(text[i].unicode());
      else --i;
    } else {
      break;
    }
  }
  double v = std::strtod(clean.constData(), nullptr);  // strtod stops at a dangling "e"
  if (!std::isfinite(v)) RaiseError(err::Overflow);
  return v;
}

char* WriteStrOfWhole(qint64 n, char* end) {
  char* first = end;
  for (quint64 rest = n < 0 ? 0 - quint64(n) : quint64(n);; rest /= 10) {
    *--first = char('0' + rest % 10);
    if (rest < 10) break;
  }
  *--first = n < 0 ? '-' : ' ';
  return first;
}

void AppendStr(QString& text, const Variant& v) {
  const VarType type = v.rawType();
  if (type == vbLong || type == vbInteger || type == vbByte) {
    char digits[24];
    char* const end = digits + sizeof digits;
    const char* first = WriteStrOfWhole(v.toLong(), end);
    text.append(QLatin1StringView(first, end - first));
    return;
  }
  const QString digits = v.isDate() ? CStr(v).toString() : NumberToString(v.toDouble());
  if (!digits.startsWith(QLatin1Char('-'))) text.append(QLatin1Char(' '));
  text.append(digits);
}

QString NumberToString(double v, int significant) {
  if (v == 0) return QStringLiteral("0");
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
  // A whole number of no more digits than are shown reads as itself (most cells of a sheet).
  if (significant >= 15 && std::abs(v) < 1e15 && v == std::trunc(v)) return QString::number(qint64(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
  // buf = "-d.ddddde+XX": split into digits and exponent.
  QByteArray s(buf);
  bool negative = s.startsWith('-');
  if (negative) s.remove(0, 1);
  int ePos = s.indexOf('e');
  int exponent = s.mid(ePos + 1).toInt();
  QByteArray digits = s.left(ePos).replace(".", "");
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
  int len = int(digits.size());
  QByteArray out;
  if (exponent < significant && len - 1 - exponent <= significant) {
    if (exponent < 0) {
      out = "0." + QByteArray(-exponent - 1, '0') + digits;
    } else if (len <= exponent + 1) {
      out = digits + QByteArray(exponent + 1 - len, '0');
    } else {
      out = digits.left(exponent + 1) + "." + digits.mid(exponent + 1);
    }
  } else {
    out = digits.left(1);
    if (len > 1) out += "." + digits.mid(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
  }
  if (negative) out.prepend('-');
  return QString::fromLatin1(out);
}

double RoundHalfEven(double v) { return std::nearbyint(v); }

}  // namespace automation
