#include "platform/automation/decimal.h"

#include "platform/automation/error.h"

#include <cmath>
#include <cstdio>

namespace automation {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMax96 = (u128(1) << 96) - 1;

u128 Pow10(int n) {
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// An unsigned 256-bit number, enough for the product of two 96-bit mantissas scaled up.
struct Wide {
  uint64_t w[4] = {0, 0, 0, 0};  // least significant first

  static Wide From(u128 v) {
    Wide r;
    r.w[0] = uint64_t(v);
    r.w[1] = uint64_t(v >> 64);
    return r;
  }
  static Wide Mul(u128 a, u128 b) {
    uint64_t x[2] = {uint64_t(a), uint64_t(a >> 64)};
    uint64_t y[2] = {uint64_t(b), uint64_t(b >> 64)};
    Wide r;
    for (int i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        u128 cur = u128(x[i]) * y[j] + r.w[i + j] + carry;
        r.w[i + j] = uint64_t(cur);
        carry = cur >> 64;
      }
      r.w[i + 2] = uint64_t(carry);
    }
    return r;
  }
  bool fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
  bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  u128 low128() const { return (u128(w[1]) << 64) | w[0]; }
  void mulSmall(uint32_t f) {
    u128 carry = 0;
    for (auto& word : w) {
      u128 cur = u128(word) * f + carry;
      word = uint64_t(cur);
      carry = cur >> 64;
    }
  }
  // Divides by a small number, giving the remainder.
  uint32_t divSmall(uint32_t d) {
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      u128 cur = (rem << 64) | w[i];
      w[i] = uint64_t(cur / d);
      rem = cur % d;
    }
    return uint32_t(rem);
  }
};

// Removes `digits` decimal digits from m, rounding half to even.
Wide DropDigits(Wide m, int digits) {
  if (digits <= 0) return m;
  bool sticky = false;
  uint32_t last = 0;
  for (int i = 0; i < digits; ++i) {
    if (last != 0) sticky = true;
    last = m.divSmall(10);
  }
  bool odd = m.w[0] & 1;
  if (last > 5 || (last == 5 && (sticky || odd))) {
    for (int i = 0; i < 4; ++i) {
      if (++m.w[i] != 0) break;
    }
  }
  return m;
}

// Brings an exact result of any size and scale into a Decimal (rounding away surplus scale); raises 6.
Decimal Normalize(Wide m, int scale, bool negative) {
  if (scale > Decimal::kMaxScale) {
    m = DropDigits(m, scale - Decimal::kMaxScale);
    scale = Decimal::kMaxScale;
  }
  while (!m.fits96() && scale > 0) {
    m = DropDigits(m, 1);
    --scale;
  }
  if (!m.fits96()) RaiseError(err::Overflow);
  Decimal d;
  d.setMantissa(m.low128());
  d.scale = uint8_t(scale);
  d.negative = negative && !d.isZero();
  return d;
}

Decimal AddMagnitudes(const Decimal& a, const Decimal& b, bool subtract) {
  int scale = std::max(a.scale, b.scale);
  Wide ma = Wide::Mul(a.mantissa(), Pow10(scale - a.scale));
  Wide mb = Wide::Mul(b.mantissa(), Pow10(scale - b.scale));
  // Both fit in 192 bits, so 128-bit pieces are plenty here: work on the low 3 words.
  auto toParts = [](const Wide& w) { return std::pair<u128, u128>((u128(w.w[3]) << 64) | w.w[2], w.low128()); };
  auto [ah, al] = toParts(ma);
  auto [bh, bl] = toParts(mb);
  bool aNeg = a.negative, bNeg = b.negative != subtract;
  Wide r;
  bool neg;
  auto store = [&r](u128 hi, u128 lo) {
    r.w[0] = uint64_t(lo);
    r.w[1] = uint64_t(lo >> 64);
    r.w[2] = uint64_t(hi);
    r.w[3] = uint64_t(hi >> 64);
  };
  if (aNeg == bNeg) {
    u128 lo = al + bl;
    u128 hi = ah + bh + (lo < al ? 1 : 0);
    store(hi, lo);
    neg = aNeg;
  } else {
    bool aBigger = ah > bh || (ah == bh && al >= bl);
    u128 xh = aBigger ? ah : bh, xl = aBigger ? al : bl, yh = aBigger ? bh : ah, yl = aBigger ? bl : al;
    u128 lo = xl - yl;
    u128 hi = xh - yh - (xl < yl ? 1 : 0);
    store(hi, lo);
    neg = aBigger ? aNeg : bNeg;
  }
  return Normalize(r, scale, neg);
}

}  // namespace

unsigned __int128 Decimal::mantissa() const { return (u128(hi) << 64) | (u128(mid) << 32) | lo; }

void Decimal::setMantissa(unsigned __int128 m) {
  lo = uint32_t(m);
  mid = uint32_t(m >> 32);
  hi = uint32_t(m >> 64);
}

Decimal Decimal::FromInt64(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  d.setMantissa(v < 0 ? u128(-(v + 1)) + 1 : u128(v));
  return d;
}

Decimal Decimal::FromCurrency(int64_t cy) {
  Decimal d = FromInt64(cy);
  d.scale = 4;
  return d;
}

Decimal Decimal::FromDouble(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 7.9228162514264337593543950335e28) RaiseError(err::Overflow);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);  // 15 significant digits, as VB keeps them
  return *Parse(QString::fromLatin1(buf));
}

std::optional<Decimal> Decimal::Parse(const QString& text) {
  int i = 0, n = int(text.size());
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  QString digits;
  int pointDigits = 0;
  bool seenPoint = false, any = false;
  for (; i < n; ++i) {
    QChar c = text[i];
    if (c.isDigit() && c.unicode() < 128) {
      any = true;
      if (digits.isEmpty() && c == u'0') {
        if (seenPoint) ++pointDigits;
        continue;
      }
      digits += c;
      if (seenPoint) ++pointDigits;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  int exponent = 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool expNeg = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) expNeg = text[i++] == u'-';
    if (i >= n) return std::nullopt;
    for (; i < n && text[i].isDigit(); ++i) exponent = std::min(exponent * 10 + text[i].digitValue(), 1000);
    if (expNeg) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  int scale = pointDigits - exponent;
  // Keep at most 29 digits exactly; drop the rest with rounding.
  Wide m;
  int kept = std::min<int>(int(digits.size()), 29);
  u128 acc = 0;
  for (int k = 0; k < kept; ++k) acc = acc * 10 + digits[k].digitValue();
  m = Wide::From(acc);
  int dropped = int(digits.size()) - kept;
  if (dropped > 0) {
    // Round on the first dropped digit and whether anything follows it.
    int first = digits[kept].digitValue();
    bool sticky = false;
    for (int k = kept + 1; k < int(digits.size()); ++k) sticky = sticky || digits[k] != u'0';
    if (first > 5 || (first == 5 && (sticky || (acc & 1)))) m = Wide::From(acc + 1);
    scale -= dropped;
  }
  for (; scale < 0; ++scale) {
    m.mulSmall(10);
    if (!m.fits96()) RaiseError(err::Overflow);
  }
  return Normalize(m, scale, negative);
}

double Decimal::toDouble() const {
  long double m = static_cast<long double>(mantissa());
  long double v = m / std::pow(10.0L, scale);
  return double(negative ? -v : v);
}

int64_t Decimal::toCurrency() const {
  Decimal r = rounded(4);
  u128 m = r.mantissa() * Pow10(4 - r.scale);
  u128 limit = negative ? u128(INT64_MAX) + 1 : u128(INT64_MAX);
  if (m > limit) RaiseError(err::Overflow);
  return negative ? int64_t(-(m - 1)) - 1 : int64_t(m);
}

QString Decimal::toString() const {
  QString digits = QString::number(uint64_t(mantissa() / u128(10000000000000000000ull)));
  u128 low = mantissa() % u128(10000000000000000000ull);
  if (digits == u"0")
    digits = QString::number(uint64_t(low));
  else
    digits += QStringLiteral("%1").arg(uint64_t(low), 19, 10, QChar(u'0'));
  if (scale > 0) {
    if (digits.size() <= scale) digits = QString(scale - digits.size() + 1, u'0') + digits;
    digits.insert(digits.size() - scale, u'.');
    while (digits.endsWith(u'0')) digits.chop(1);
    if (digits.endsWith(u'.')) digits.chop(1);
  }
  if (negative && digits != u"0") digits.prepend(u'-');
  return digits;
}

Decimal Decimal::rounded(int places) const {
  if (places < 0) places = 0;
  if (scale <= places) return *this;
  return Normalize(DropDigits(Wide::From(mantissa()), scale - places), places, negative);
}

Decimal Decimal::truncated() const {
  Decimal d;
  d.setMantissa(mantissa() / Pow10(scale));
  d.negative = negative && !d.isZero();
  return d;
}

Decimal Decimal::floored() const {
  Decimal t = truncated();
  if (negative && DecCompare(t, *this) != 0) return DecSub(t, FromInt64(1));
  return t;
}

Decimal Decimal::negated() const {
  Decimal d = *this;
  d.negative = !negative && !isZero();
  return d;
}

Decimal DecAdd(const Decimal& a, const Decimal& b) { return AddMagnitudes(a, b, false); }
Decimal DecSub(const Decimal& a, const Decimal& b) { return AddMagnitudes(a, b, true); }

Decimal DecMul(const Decimal& a, const Decimal& b) {
  return Normalize(Wide::Mul(a.mantissa(), b.mantissa()), a.scale + b.scale, a.negative != b.negative);
}

Decimal DecDiv(const Decimal& a, const Decimal& b) {
  if (b.isZero()) RaiseError(err::DivisionByZero);
  u128 x = a.mantissa(), y = b.mantissa();
  int scale = a.scale - b.scale;
  while (scale < 0) {  // x < 2^124 keeps x * 10 inside 128 bits
    if (x >= (u128(1) << 124)) RaiseError(err::Overflow);
    x *= 10;
    ++scale;
  }
  u128 q = x / y, r = x % y;
  if (q > kMax96) {
    // Too large before any fraction: round off surplus scale or overflow.
    Wide w = Wide::From(q);
    return Normalize(w, scale, a.negative != b.negative);
  }
  while (r != 0 && scale < Decimal::kMaxScale && q <= (kMax96 - 9) / 10) {
    r *= 10;
    q = q * 10 + r / y;
    r %= y;
    ++scale;
  }
  if (r != 0 && (2 * r > y || (2 * r == y && (q & 1)))) ++q;
  return Normalize(Wide::From(q), scale, a.negative != b.negative);
}

int DecCompare(const Decimal& a, const Decimal& b) {
  if (a.isZero() && b.isZero()) return 0;
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  Wide ma = Wide::Mul(a.mantissa(), Pow10(std::max(a.scale, b.scale) - a.scale));
  Wide mb = Wide::Mul(b.mantissa(), Pow10(std::max(a.scale, b.scale) - b.scale));
  int c = 0;
  for (int i = 3; i >= 0 && c == 0; --i) c = ma.w[i] < mb.w[i] ? -1 : (ma.w[i] > mb.w[i] ? 1 : 0);
  return a.negative ? -c : c;
}

}  // namespace automation
