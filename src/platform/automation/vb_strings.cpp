#include "platform/automation/vb_strings.h"

#include "platform/automation/error.h"
#include "platform/automation/long_work.h"
#include "platform/automation/object.h"
#include "platform/automation/safe_array.h"

#include <QStringDecoder>
#include <array>
#include <QStringEncoder>
#include <utility>

namespace automation {

namespace {

bool Given(const Variant& v) { return !v.isMissing(); }

CompareMode ModeOf(const Variant& compare) {
  if (!Given(compare)) return CompareMode::Binary;
  int m = compare.toLong();
  if (m < -1 || m > 2) RaiseError(err::InvalidCall);
  return m == 1 ? CompareMode::Text : CompareMode::Binary;
}

// What a search looks at: the text itself, or its folded form for a text compare (same positions).
QString Searched(const QString& s, CompareMode m) { return m == CompareMode::Text ? FoldForTextCompare(s) : s; }

// A length or count argument: Null is an invalid use, negatives an invalid call.
qsizetype Count(const Variant& v) {
  if (v.isNull()) RaiseError(err::InvalidUseOfNull);
  int32_t n = v.toLong();
  if (n < 0) RaiseError(err::InvalidCall);
  return n;
}

QString Text(const Variant& v) { return v.toString(); }

// The text of v, without a copy when it is a String; `holder` keeps a converted value.
const QString& TextOf(const Variant& v, QString& holder) {
  if (v.isString()) return v.rawString();
  holder = v.toString();
  return holder;
}

QByteArray ToAnsi(const QString& s) {
  QStringEncoder encoder("GB18030");
  if (!encoder.isValid()) return s.toLatin1();
  return encoder.encode(s);
}

QString FromAnsi(const QByteArray& bytes) {
  QStringDecoder decoder("GB18030");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

}  // namespace

Variant Concat(const Variant& a0, const Variant& b0) {
  const Variant& a = a0.deref();
  const Variant& b = b0.deref();
  if (a.isString() && b.isString()) {
    CheckStringLength(a.rawString().size() + b.rawString().size());
    return Variant(a.rawString() + b.rawString());
  }
  Variant x = a.isObject() ? DefaultValue(a) : a;
  Variant y = b.isObject() ? DefaultValue(b) : b;
  if (x.isNull() && y.isNull()) return Variant::Null();
  const QString left = x.isNull() ? QString() : x.toString(), right = y.isNull() ? QString() : y.toString();
  CheckStringLength(left.size() + right.size());
  return Variant(left + right);
}

Variant Len(const Variant& s) {
  if (s.isNull()) return Variant::Null();
  QString holder;
  return Variant(int32_t(TextOf(s, holder).size()));
}

Variant Left(const Variant& s, const Variant& length) {
  qsizetype n = Count(length);
  if (s.isNull()) return Variant::Null();
  QString holder;
  return Variant(TextOf(s, holder).left(n));
}

Variant Right(const Variant& s, const Variant& length) {
  qsizetype n = Count(length);
  if (s.isNull()) return Variant::Null();
  QString holder;
  return Variant(TextOf(s, holder).right(n));
}

namespace {
// Whether a given-up text cut to `kept` characters may keep its buffer: nothing else shares it,
// and it is not much longer than what stays (a long text cut short is copied instead, so that
// the variable the result goes to does not hold on to the long buffer).
bool CutInPlace(const QString& text, qsizetype kept) { return text.isDetached() && text.capacity() <= 2 * kept + 64; }

// Left (or, with `fromEnd`, Right) of a value given up.
Variant CutGivenUp(Variant&& s, const Variant& length, bool fromEnd) {
  if (!s.isString() || s.isByRef()) return fromEnd ? Right(std::as_const(s), length) : Left(std::as_const(s), length);
  const qsizetype n = Count(length);
  QString text = s.takeString();
  if (n >= text.size()) return Variant(std::move(text));
  if (!CutInPlace(text, n)) return Variant(fromEnd ? text.right(n) : text.left(n));
  if (fromEnd) text.remove(0, text.size() - n);
  else text.truncate(n);
  return Variant(std::move(text));
}
}  // namespace

Variant Left(Variant&& s, const Variant& length) { return CutGivenUp(std::move(s), length, false); }
Variant Right(Variant&& s, const Variant& length) { return CutGivenUp(std::move(s), length, true); }

Variant Mid(const Variant& s, const Variant& start, const Variant& length) {
  if (start.isNull()) RaiseError(err::InvalidUseOfNull);
  int32_t from = start.toLong();
  if (from < 1) RaiseError(err::InvalidCall);
  qsizetype n = Given(length) ? Count(length) : -1;
  if (s.isNull()) return Variant::Null();
  QString text = Text(s);
  if (from > text.size()) return Variant(QString());
  return Variant(text.mid(from - 1, n));
}

Variant InStr(const Variant& start, const Variant& s1, const Variant& s2, const Variant& compare) {
  int32_t from = 1;
  if (Given(start)) {
    if (start.isNull()) RaiseError(err::InvalidUseOfNull);
    from = start.toLong();
    if (from < 1) RaiseError(err::InvalidCall);
  }
  CompareMode mode = ModeOf(compare);
  if (s1.isNull() || s2.isNull()) return Variant::Null();
  QString text = Text(s1), find = Text(s2);
  if (from > text.size()) return Variant(int32_t(0));
  if (find.isEmpty()) return Variant(from);
  return Variant(int32_t(Searched(text, mode).indexOf(Searched(find, mode), from - 1) + 1));
}

Variant InStrRev(const Variant& s1, const Variant& s2, const Variant& start, const Variant& compare) {
  int32_t from = Given(start) ? start.toLong() : -1;
  if (from == 0 || from < -1) RaiseError(err::InvalidCall);
  CompareMode mode = ModeOf(compare);
  if (s1.isNull() || s2.isNull()) return Variant::Null();
  QString text = Text(s1), find = Text(s2);
  if (from == -1) from = int32_t(text.size());
  if (from > text.size()) return Variant(int32_t(0));
  if (find.isEmpty()) return Variant(from);
  // The match must end at or before `from`.
  qsizetype lastStart = from - find.size();
  if (lastStart < 0) return Variant(int32_t(0));
  return Variant(int32_t(Searched(text, mode).lastIndexOf(Searched(find, mode), lastStart) + 1));
}

Variant Replace(const Variant& s, const Variant& find, const Variant& with, const Variant& start, const Variant& count,
                const Variant& compare) {
  if (s.isNull() || find.isNull() || with.isNull()) return Variant::Null();
  int32_t from = Given(start) ? start.toLong() : 1;
  int32_t limit = Given(count) ? count.toLong() : -1;
  if (from < 1 || limit < -1) RaiseError(err::InvalidCall);
  CompareMode mode = ModeOf(compare);
  QString text = Text(s), what = Text(find), by = Text(with);
  // The result begins at `start`: what lies before it is dropped.
  if (from > text.size()) return Variant(QString());
  text = text.mid(from - 1);
  if (what.isEmpty() || limit == 0) return Variant(text);
  QString out, hay = Searched(text, mode), needle = Searched(what, mode);
  qsizetype pos = 0;
  for (int done = 0; limit == -1 || done < limit; ++done) {
    qsizetype at = hay.indexOf(needle, pos);
    if (at < 0) break;
    CheckStringLength(out.size() + (at - pos) + by.size());
    CheckWork();
    out += QStringView(text).mid(pos, at - pos);
    out += by;
    pos = at + what.size();
  }
  out += QStringView(text).mid(pos);
  return Variant(out);
}

Variant Split(const Variant& s, const Variant& delimiter, const Variant& count, const Variant& compare) {
  if (s.isNull()) return Variant::Null();
  QString text = Text(s);
  QString delim = Given(delimiter) ? Text(delimiter) : QStringLiteral(" ");
  int32_t limit = Given(count) ? count.toLong() : -1;
  if (limit < -1) RaiseError(err::InvalidCall);
  CompareMode mode = ModeOf(compare);
  std::vector<Variant> parts;
  if (!text.isEmpty() && limit != 0) {
    if (delim.isEmpty()) {
      parts.emplace_back(text);
    } else {
      QString hay = Searched(text, mode), needle = Searched(delim, mode);
      qsizetype pos = 0;
      while (limit == -1 || int32_t(parts.size()) < limit - 1) {
        qsizetype at = hay.indexOf(needle, pos);
        if (at < 0) break;
        CheckWork();
        parts.emplace_back(text.mid(pos, at - pos));
        pos = at + delim.size();
      }
      parts.emplace_back(text.mid(pos));
    }
  }
  return Variant(SafeArray::FromValues(std::move(parts)));
}

Variant Join(const Variant& list, const Variant& delimiter) {
  if (!list.isArray()) RaiseError(err::TypeMismatch);
  const SafeArray& a = list.toArray();
  if (a.dimensions() > 1) RaiseError(err::TypeMismatch);
  QString delim = Given(delimiter) ? Text(delimiter) : QStringLiteral(" ");
  QString out;
  bool first = true;
  for (const Variant& item : a.items()) {
    const QString text = item.toString();
    CheckStringLength(out.size() + (first ? 0 : delim.size()) + text.size());
    CheckWork();
    if (!first) out += delim;
    out += text;
    first = false;
  }
  return Variant(out);
}

namespace {
QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}
QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}
}  // namespace

Variant Trim(const Variant& s) { return s.isNull() ? Variant::Null() : Variant(TrimRight(TrimLeft(Text(s)))); }
Variant LTrim(const Variant& s) { return s.isNull() ? Variant::Null() : Variant(TrimLeft(Text(s))); }
Variant RTrim(const Variant& s) { return s.isNull() ? Variant::Null() : Variant(TrimRight(Text(s))); }
Variant UCase(const Variant& s) { return s.isNull() ? Variant::Null() : Variant(Text(s).toUpper()); }
Variant LCase(const Variant& s) { return s.isNull() ? Variant::Null() : Variant(Text(s).toLower()); }

namespace {
// A length for a new string; beyond what a string can hold raises 14 rather than exhausting memory.
qsizetype NewLength(const Variant& n) {
  qsizetype count = Count(n);
  CheckStringLength(count);
  return count;
}
}  // namespace

Variant Space(const Variant& n) { return Variant(QString(NewLength(n), u' ')); }

Variant String(const Variant& n, const Variant& character) {
  qsizetype count = NewLength(n);
  if (character.isNull()) return Variant::Null();
  QChar c;
  if (character.isString()) {
    const QString& s = character.rawString();
    if (s.isEmpty()) RaiseError(err::InvalidCall);
    c = s[0];
  } else {
    c = QChar(char16_t(character.toLong() & 0xFF));  // a character code, taken modulo 256
  }
  return Variant(QString(count, c));
}

Variant StrComp(const Variant& a, const Variant& b, const Variant& compare) {
  CompareMode mode = ModeOf(compare);
  if (a.isNull() || b.isNull()) return Variant::Null();
  return Variant(int16_t(CompareStrings(Text(a), Text(b), mode)));
}

Variant StrReverse(const Variant& s) {
  if (s.isNull()) RaiseError(err::InvalidUseOfNull);
  QString text = Text(s);
  std::reverse(text.begin(), text.end());
  return Variant(text);
}

namespace {
// One-character strings of ASCII over static storage: copying them allocates and counts nothing.
QString AsciiCharacter(char16_t c) {
  static const auto table = [] {
    std::array<char16_t, 2 * 0x80> chars{};  // each followed by a 0, as QString's own data is
    for (size_t i = 0; i < 0x80; ++i) chars[2 * i] = char16_t(i);
    return chars;
  }();
  return QString::fromRawData(reinterpret_cast<const QChar*>(&table[2 * c]), 1);
}
}  // namespace

Variant Chr(const Variant& code) {
  int32_t n = code.toLong();
  if (n < -32768 || n > 65535) RaiseError(err::InvalidCall);
  uint16_t u = uint16_t(n);
  if (u < 0x80) return Variant(AsciiCharacter(char16_t(u)));
  if (u < 0x100) return Variant(QString(QChar(u)));
  QByteArray bytes;
  bytes.append(char(u >> 8));
  bytes.append(char(u & 0xFF));
  return Variant(FromAnsi(bytes));
}

Variant ChrW(const Variant& code) {
  int32_t n = code.toLong();
  if (n < -32768 || n > 65535) RaiseError(err::InvalidCall);
  return Variant(QString(QChar(char16_t(uint16_t(n)))));
}

Variant Asc(const Variant& s) {
  QString text = Text(s);
  if (text.isEmpty()) RaiseError(err::InvalidCall);
  if (text[0].unicode() < 0x80) return Variant(int16_t(text[0].unicode()));
  QByteArray bytes = ToAnsi(text.left(text[0].isHighSurrogate() ? 2 : 1));
  if (bytes.size() == 1) return Variant(int16_t(uint8_t(bytes[0])));
  if (bytes.size() >= 2) return Variant(int16_t(uint16_t((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]))));
  return Variant(int16_t('?'));
}

Variant AscW(const Variant& s) {
  QString text = Text(s);
  if (text.isEmpty()) RaiseError(err::InvalidCall);
  return Variant(int16_t(text[0].unicode()));
}

namespace {
// Hex and Oct work on 16 bits for Byte, Integer and Boolean, on 32 bits otherwise.
Variant Radix(const Variant& n, int base) {
  if (n.isNull()) return Variant::Null();
  VarType t = n.deref().rawType();
  if (t == vbEmpty) return Variant(QStringLiteral("0"));
  uint32_t bits;
  if (t == vbByte) bits = n.rawByte();
  else if (t == vbInteger || t == vbBoolean) bits = uint16_t(n.rawInt16());
  else bits = uint32_t(n.toLong());
  return Variant(QString::number(bits, base).toUpper());
}
}  // namespace

Variant Hex(const Variant& n) { return Radix(n, 16); }
Variant Oct(const Variant& n) { return Radix(n, 8); }

}  // namespace automation
