// Number patterns of Format: sections, digit placeholders, grouping, scaling, percent, exponent, literals.
#include "platform/automation/error.h"
#include "platform/automation/format_patterns.h"

#include <QHash>
#include <cmath>
#include <cstdio>

namespace automation::detail {

namespace {

// |value| = 0.d1d2d3… × 10^intDigits; no leading or trailing zeros in `digits` (empty for zero).
struct Digits {
  bool negative = false;
  QByteArray digits;
  int intDigits = 0;

  void trim() {
    int lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.remove(0, lead);
    intDigits -= lead;
    while (!digits.isEmpty() && digits.endsWith('0')) digits.chop(1);
    if (digits.isEmpty()) intDigits = 0;
  }
  bool isZero() const { return digits.isEmpty(); }

  // Keeps `places` digits after the point, rounding half away from zero as Format does.
  void roundTo(int places) {
    int keep = intDigits + places;
    if (keep >= digits.size()) return;
    if (keep < 0) {
      digits.clear();
      intDigits = 0;
      return;
    }
    bool up = digits[keep] >= '5';
    digits.truncate(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        digits[i] = char(digits[i] + 1);
      } else {
        digits.prepend('1');
        ++intDigits;
      }
    }
    trim();
  }
  QByteArray integerPart() const {
    if (intDigits <= 0) return {};
    QByteArray s = digits.left(intDigits);
    return s + QByteArray(std::max(0, intDigits - int(s.size())), '0');
  }
  // Exactly `count` fraction digits (already rounded).
  QByteArray fractionPart(int count) const {
    QByteArray s;
    for (int i = 0; i < count; ++i) {
      int at = intDigits + i;
      s += (at >= 0 && at < digits.size()) ? digits[at] : '0';
    }
    return s;
  }
};

Digits FromIntegerText(QByteArray text, int scale, bool negative) {
  Digits d;
  d.negative = negative;
  d.digits = text;
  d.intDigits = int(text.size()) - scale;
  d.trim();
  return d;
}

Digits DigitsOf(const Variant& v) {
  switch (v.rawType()) {
    case vbByte: case vbInteger: case vbLong: case vbBoolean: case vbEmpty: {
      int64_t n = v.rawType() == vbEmpty ? 0 : v.toLong();
      return FromIntegerText(QByteArray::number(qAbs(n)), 0, n < 0);
    }
    case vbCurrency: {
      int64_t cy = v.rawCurrency();
      QByteArray text = cy < 0 ? QByteArray::number(uint64_t(0) - uint64_t(cy)) : QByteArray::number(cy);
      return FromIntegerText(text, 4, cy < 0);
    }
    case vbDecimal: {
      const Decimal& dec = v.rawDecimal();
      Decimal magnitude = dec.negative ? dec.negated() : dec;
      QString text = magnitude.toString();
      int point = int(text.indexOf(u'.'));
      int scale = point < 0 ? 0 : int(text.size()) - point - 1;
      return FromIntegerText(text.remove(u'.').toLatin1(), scale, dec.negative);
    }
    default: {
      // Fifteen significant digits, as VB formats a Double.
      double x = v.toDouble();
      if (!std::isfinite(x)) RaiseError(err::Overflow);
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
      QByteArray s(buf);
      int e = int(s.indexOf('e'));
      Digits d;
      d.negative = x < 0;
      d.digits = s.left(e).replace(".", "");
      d.intDigits = s.mid(e + 1).toInt() + 1;
      d.trim();
      return d;
    }
  }
}

// One parsed section.
struct Section {
  enum class T { Literal, Digit, Point, Exponent };
  struct Token {
    T type;
    QString text;   // literal text, or "0"/"#" for a digit, or "E+"/"e-" for an exponent
    bool inFraction = false;
    bool inExponent = false;
  };
  std::vector<Token> tokens;
  bool grouping = false;
  int scaleThousands = 0;
  bool percent = false;
  bool scientific = false;
  int intPlaceholders = 0, fracPlaceholders = 0, expPlaceholders = 0;
  bool hasPoint = false;
};

Section Parse(const QString& s) {
  Section sec;
  bool inFraction = false, inExponent = false;
  int pendingCommas = 0;  // commas seen after integer placeholders, not yet followed by one
  auto literal = [&sec](const QString& t) {
    if (!sec.tokens.empty() && sec.tokens.back().type == Section::T::Literal) sec.tokens.back().text += t;
    else sec.tokens.push_back({Section::T::Literal, t});
  };
  for (int i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (c == u'"') {
      int end = int(s.indexOf(u'"', i + 1));
      if (end < 0) end = int(s.size());
      literal(s.mid(i + 1, end - i - 1));
      i = end;
    } else if (c == u'\\') {
      if (i + 1 < s.size()) literal(QString(s[++i]));
    } else if (c == u'0' || c == u'#') {
      if (!inFraction && !inExponent && pendingCommas > 0 && sec.intPlaceholders > 0) sec.grouping = true;
      pendingCommas = 0;
      sec.tokens.push_back({Section::T::Digit, QString(c), inFraction, inExponent});
      if (inExponent) ++sec.expPlaceholders;
      else if (inFraction) ++sec.fracPlaceholders;
      else ++sec.intPlaceholders;
    } else if (c == u'.' && !inFraction && !inExponent) {
      sec.scaleThousands += sec.intPlaceholders > 0 ? pendingCommas : 0;
      pendingCommas = 0;
      inFraction = true;
      sec.hasPoint = true;
      sec.tokens.push_back({Section::T::Point, QString(c)});
    } else if (c == u',' && !inFraction && !inExponent) {
      ++pendingCommas;
    } else if ((c == u'E' || c == u'e') && !inExponent && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-') &&
               sec.intPlaceholders + sec.fracPlaceholders > 0) {
      sec.scaleThousands += inFraction ? 0 : pendingCommas;
      pendingCommas = 0;
      sec.tokens.push_back({Section::T::Exponent, s.mid(i, 2)});
      sec.scientific = true;
      inExponent = true;
      ++i;
    } else {
      if (c == u'%') sec.percent = true;
      literal(QString(c));
    }
  }
  if (!inFraction && !inExponent && sec.intPlaceholders > 0) sec.scaleThousands += pendingCommas;
  return sec;
}

QString Group(const QByteArray& digits) {
  QString out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += u',';
    out += QChar(digits[i]);
  }
  return out;
}

QString Render(const Section& sec, Digits d, bool showMinus) {
  if (sec.percent) d.intDigits += 2;
  if (!d.isZero()) d.intDigits -= 3 * sec.scaleThousands;
  int exponent = 0;
  if (sec.scientific && !d.isZero()) {
    int lead = std::max(1, sec.intPlaceholders);
    exponent = d.intDigits - lead;
    d.intDigits = lead;
    d.roundTo(sec.fracPlaceholders);
    if (d.intDigits > lead) {  // 9.99 rounded up to 10.0
      ++exponent;
      d.intDigits = lead;
    }
  } else {
    d.roundTo(sec.fracPlaceholders);
  }
  // Integer digits to show: all of them, and zeros down to the leftmost '0' placeholder.
  QByteArray intText = d.integerPart();
  int zerosFrom = 0;  // how many placeholders from the right are at or right of the leftmost '0'
  {
    int seen = 0;
    for (auto it = sec.tokens.rbegin(); it != sec.tokens.rend(); ++it) {
      if (it->type != Section::T::Digit || it->inFraction || it->inExponent) continue;
      ++seen;
      if (it->text == u"0") zerosFrom = seen;
    }
  }
  if (intText.size() < zerosFrom) intText.prepend(QByteArray(zerosFrom - intText.size(), '0'));
  QByteArray fracText = d.fractionPart(sec.fracPlaceholders);
  // Trailing '#' placeholders drop trailing zeros.
  {
    int keep = int(fracText.size());
    std::vector<QString> fracKinds;
    for (const auto& t : sec.tokens)
      if (t.type == Section::T::Digit && t.inFraction && !t.inExponent) fracKinds.push_back(t.text);
    while (keep > 0 && fracKinds[size_t(keep - 1)] == u"#" && fracText[keep - 1] == '0') --keep;
    fracText.truncate(keep);
  }
  QString expText;
  if (sec.scientific) expText = QString::number(std::abs(exponent));
  if (expText.size() < sec.expPlaceholders) {
    int zeros = 0;  // only '0' placeholders pad the exponent
    for (const auto& t : sec.tokens)
      if (t.inExponent && t.type == Section::T::Digit && t.text == u"0") ++zeros;
    if (expText.size() < zeros) expText.prepend(QString(zeros - expText.size(), u'0'));
  }
  if (sec.scientific && exponent == 0 && expText == u"0" && sec.expPlaceholders > 0) {
    bool anyZero = false;
    for (const auto& t : sec.tokens) anyZero = anyZero || (t.inExponent && t.text == u"0");
    if (!anyZero) expText.clear();
  }

  QString out;
  bool zeroResult = d.isZero();
  if (showMinus && !zeroResult) out += u'-';
  int intIndex = 0, fracIndex = 0;
  int intCount = sec.intPlaceholders;
  int extra = std::max(0, int(intText.size()) - intCount);  // digits beyond the placeholders go to the first one
  bool expDone = false;
  for (const auto& t : sec.tokens) {
    switch (t.type) {
      case Section::T::Literal: out += t.text; break;
      case Section::T::Point: out += u'.'; break;
      case Section::T::Exponent:
        out += t.text[0];
        if (exponent < 0) out += u'-';
        else if (t.text[1] == u'+') out += u'+';
        break;
      case Section::T::Digit:
        if (t.inExponent) {
          if (!expDone) out += expText;
          expDone = true;
        } else if (t.inFraction) {
          if (fracIndex < fracText.size()) out += QChar(fracText[fracIndex]);
          ++fracIndex;
        } else if (sec.grouping) {
          if (intIndex++ == 0) out += Group(intText);
        } else {
          // Placeholder i (from the left) shows the digit aligned with it from the right.
          int fromRight = intCount - 1 - intIndex;
          if (intIndex == 0) {
            out += QString::fromLatin1(intText.left(extra + (int(intText.size()) - extra > fromRight ? 1 : 0)));
          } else {
            int at = int(intText.size()) - 1 - fromRight;
            if (at >= 0) out += QChar(intText[at]);
          }
          ++intIndex;
        }
        break;
    }
  }
  return out;
}

bool HasDigitPlaceholder(const Section& s) { return s.intPlaceholders + s.fracPlaceholders > 0; }

}  // namespace

QStringList SplitSections(const QString& pattern) {
  QStringList sections;
  QString current;
  for (int i = 0; i < pattern.size(); ++i) {
    QChar c = pattern[i];
    if (c == u'"') {
      int end = int(pattern.indexOf(u'"', i + 1));
      if (end < 0) end = int(pattern.size()) - 1;
      current += pattern.mid(i, end - i + 1);
      i = end;
    } else if (c == u'\\' && i + 1 < pattern.size()) {
      current += pattern.mid(i, 2);
      ++i;
    } else if (c == u';') {
      sections << current;
      current.clear();
    } else {
      current += c;
    }
  }
  sections << current;
  return sections;
}

bool HasDigitPlaceholders(const QString& pattern) {
  for (int i = 0; i < pattern.size(); ++i) {
    QChar c = pattern[i];
    if (c == u'"') {
      int end = int(pattern.indexOf(u'"', i + 1));
      if (end < 0) return false;
      i = end;
    } else if (c == u'\\') {
      ++i;
    } else if (c == u'0' || c == u'#') {
      return true;
    }
  }
  return false;
}

namespace {

// A pattern split and parsed once: bills format the same few patterns over and over.
struct CompiledPattern {
  std::vector<Section> sections;  // as written, empty ones included
  std::vector<bool> present;      // whether each section has any text
};

const CompiledPattern& Compile(const QString& pattern) {
  thread_local QHash<QString, CompiledPattern> cache;
  auto it = cache.constFind(pattern);
  if (it != cache.constEnd()) return *it;
  if (cache.size() > 256) cache.clear();
  CompiledPattern compiled;
  for (const QString& text : SplitSections(pattern)) {
    compiled.sections.push_back(Parse(text));
    compiled.present.push_back(!text.isEmpty());
  }
  return *cache.insert(pattern, std::move(compiled));
}

}  // namespace

SectionShape ShapeOf(const QString& section) {
  const Section parsed = Parse(section);
  return {parsed.intPlaceholders, parsed.fracPlaceholders, parsed.percent, parsed.scientific, parsed.grouping};
}

QString FormatNumberPattern(const Variant& value, const QString& pattern) {
  const CompiledPattern& p = Compile(pattern);
  size_t n = p.sections.size();
  if (value.isNull()) return n >= 4 ? Render(p.sections[3], Digits(), false) : QString();
  Digits d = DigitsOf(value);
  if (d.isZero() && n >= 3 && p.present[2]) return Render(p.sections[2], d, false);
  if (d.negative && n >= 2 && p.present[1]) {
    d.negative = false;
    return Render(p.sections[1], d, false);
  }
  if (!HasDigitPlaceholder(p.sections[0]) && !p.present[0]) return QString();
  return Render(p.sections[0], d, d.negative);
}

}  // namespace automation::detail
