#include "platform/data/jet_functions.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/uscript.h>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/automation/builtins.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/operators.h"
#include "platform/automation/two_decimal_format.h"
#include "platform/automation/vb_strings.h"
#include "platform/data/jet_types.h"
#include "platform/data/sqlite_values.h"

namespace data {

using automation::Variant;

namespace {

// The two texts' code units, UTF-16 or UTF-8: the tests below look at ASCII only, which both
// forms spell alike, and see any other character as a unit above 127.
unsigned Unit(QChar c) { return c.unicode(); }
unsigned Unit(char c) { return static_cast<unsigned char>(c); }

template <typename View>
bool IsPlainAlnum(View s) {
  for (const auto c : s) {
    const unsigned u = Unit(c);
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) return false;
  }
  return true;
}

// Digits and the separators of dates, times and amounts.
template <typename View>
bool IsNumeralText(View s) {
  for (const auto c : s) {
    const unsigned u = Unit(c);
    if (!((u >= '0' && u <= '9') || u == '-' || u == ':' || u == '.' || u == ' ' || u == '/' || u == ',')) return false;
  }
  return true;
}

bool IsDigitUnit(unsigned u) { return u >= '0' && u <= '9'; }

// The order of two texts where their ASCII characters decide it, as the collator would give it;
// nullopt where it is the collator's to say.
template <typename View>
std::optional<int> PlainOrder(View a, View b) {
  const size_t common = std::min(size_t(a.size()), size_t(b.size()));
  const auto lengths = [&] { return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1); };
  if (IsPlainAlnum(a) && IsPlainAlnum(b)) {  // case ignored, as QString::compare does for ASCII
    for (size_t i = 0; i < common; ++i) {
      unsigned x = Unit(a[i]), y = Unit(b[i]);
      if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
      if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
      if (x != y) return x < y ? -1 : 1;
    }
    return lengths();
  }
  size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  // Texts that first differ in two digits after the same characters (voucher numbers after one
  // voucher word, dates): the same characters weigh the same, and the collator weighs each digit
  // apart and in their order, so the two digits decide as they do in any collation.
  if (i < common && IsDigitUnit(Unit(a[i])) && IsDigitUnit(Unit(b[i]))) return Unit(a[i]) < Unit(b[i]) ? -1 : 1;
  // Dates, times and amounts held as text where one is the start of the other: the collator
  // gives each of their characters a weight of its own, so the shorter comes first. Any other
  // difference is left to it.
  if (i == common && IsNumeralText(a) && IsNumeralText(b)) return lengths();
  return std::nullopt;
}

// Pinyin for Chinese characters, the common order (digits, Latin, then Han) across scripts,
// case ignored (secondary strength).
UCollator* JetCollator() {
  static UCollator* const collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("zh@collation=pinyin", &status);
    const int32_t none = UCOL_REORDER_CODE_NONE;
    ucol_setReorderCodes(c, &none, 1, &status);
    ucol_setStrength(c, UCOL_SECONDARY);
    return c;
  }();
  return collator;
}

// Texts the collator holds equal but that differ other than by case stay distinct.
int OrderOfCollated(UCollationResult order, const QString& a, const QString& b) {
  if (order != UCOL_EQUAL) return order == UCOL_LESS ? -1 : 1;
  const int strict = a.compare(b, Qt::CaseInsensitive);
  return strict < 0 ? -1 : (strict > 0 ? 1 : 0);
}

// The collator's sort keys of the texts a statement compares, kept per thread: a sort or a
// grouping compares each text with many others, and comparing two kept keys is a byte compare
// where the collator would walk both texts again. Long texts are compared by the collator itself,
// and the keys are dropped when there are many, so a large result holds memory only for a while.
class SortKeys {
 public:
  // The key of `text`, or nullptr when the text is long or no valid UTF-8.
  const std::string* Of(std::string_view text) {
    constexpr size_t kLongestKept = 256;
    if (text.size() > kLongestKept) return nullptr;
    if (const auto known = keys_.find(text); known != keys_.end()) return &known->second;
    UChar units[kLongestKept];
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units, int32_t(kLongestKept), &length, text.data(), int32_t(text.size()), &status);
    if (U_FAILURE(status)) return nullptr;
    std::string key(4 * size_t(length) + 16, '\0');
    int32_t size = ucol_getSortKey(JetCollator(), units, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (size > int32_t(key.size())) {
      key.resize(size_t(size));
      size = ucol_getSortKey(JetCollator(), units, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    if (size <= 0) return nullptr;
    key.resize(size_t(size));
    return &keys_.emplace(std::string(text), std::move(key)).first->second;
  }
  // Called before a comparison looks up its two keys, so neither is dropped while in use.
  void MakeRoom() {
    constexpr size_t kMostKept = 100000;
    if (keys_.size() >= kMostKept) keys_.clear();
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> keys_;
};

// CompareJetText on the UTF-8 SQLite keeps the texts in, read where they lie: sorting a result
// compares some rows many times, and copying both sides to UTF-16 for every pair cost more than
// the comparison. Equal bytes are equal texts; texts the collator holds equal fall back to a
// comparison that ignores case, as OrderOfCollated does.
int CompareJetUtf8(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  if (const std::optional<int> plain = PlainOrder(a, b)) return *plain;
  const auto byCase = [&] {
    const int strict = QtPrivate::compareStrings(QUtf8StringView(a.data(), qsizetype(a.size())),
                                                 QUtf8StringView(b.data(), qsizetype(b.size())), Qt::CaseInsensitive);
    return strict < 0 ? -1 : (strict > 0 ? 1 : 0);
  };
  thread_local SortKeys keys;
  keys.MakeRoom();
  const std::string* keyA = keys.Of(a);
  const std::string* keyB = keyA ? keys.Of(b) : nullptr;
  if (keyA && keyB) {
    const int order = keyA->compare(*keyB);
    return order != 0 ? (order < 0 ? -1 : 1) : byCase();
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order =
      ucol_strcollUTF8(JetCollator(), a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
  if (U_FAILURE(status)) return CompareJetText(QString::fromUtf8(a), QString::fromUtf8(b));
  if (order != UCOL_EQUAL) return order == UCOL_LESS ? -1 : 1;
  return byCase();
}

bool CharMatches(QChar c, const QString& pattern, qsizetype* p) {
  // At pattern[*p] == '[': a list like [abc], [a-z] or [!a-z]; *p moves past it.
  qsizetype i = *p + 1;
  bool negate = false;
  if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
    negate = true;
    ++i;
  }
  bool found = false;
  const QChar folded = c.toCaseFolded();
  bool first = true;
  while (i < pattern.size() && (pattern[i] != QLatin1Char(']') || first)) {
    first = false;
    QChar low = pattern[i].toCaseFolded();
    QChar high = low;
    if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
      high = pattern[i + 2].toCaseFolded();
      i += 2;
    }
    if (folded >= low && folded <= high) found = true;
    ++i;
  }
  *p = i + 1;
  return found != negate;
}

bool LikeFrom(const QString& s, qsizetype si, const QString& p, qsizetype pi) {
  while (pi < p.size()) {
    const QChar pc = p[pi];
    if (pc == QLatin1Char('*') || pc == QLatin1Char('%')) {
      while (pi < p.size() && (p[pi] == QLatin1Char('*') || p[pi] == QLatin1Char('%'))) ++pi;
      if (pi == p.size()) return true;
      for (qsizetype k = si; k <= s.size(); ++k)
        if (LikeFrom(s, k, p, pi)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    if (pc == QLatin1Char('?') || pc == QLatin1Char('_')) {
      ++pi;
    } else if (pc == QLatin1Char('#')) {
      if (!s[si].isDigit()) return false;
      ++pi;
    } else if (pc == QLatin1Char('[') && p.indexOf(QLatin1Char(']'), pi + 2) > 0) {
      if (!CharMatches(s[si], p, &pi)) return false;
    } else {
      if (s[si].toCaseFolded() != pc.toCaseFolded()) return false;
      ++pi;
    }
    ++si;
  }
  return si == s.size();
}

bool LooksLikeStoredDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)"));
  return text.size() >= 10 && text[4] == QLatin1Char('-') && form.match(text).hasMatch();
}

// An argument as VB sees it: dates stored as text become Dates.
Variant Argument(sqlite3_value* v, bool datesFromText) {
  if (datesFromText && sqlite3_value_type(v) == SQLITE_TEXT) {
    const QString text = TextOf(v);
    double ole = 0;
    if (LooksLikeStoredDate(text) && StoredTextToDate(text, &ole)) return Variant::Date(ole);
    return Variant(text);
  }
  return VariantFromSqlite(v);
}

void ResultError(sqlite3_context* context, const QString& message) {
  const QByteArray utf8 = message.toUtf8();
  sqlite3_result_error(context, utf8.constData(), int(utf8.size()));
}

template <typename Body>
void Guarded(sqlite3_context* context, Body body) {
  try {
    body();
  } catch (const automation::VbError& e) {
    ResultError(context, e.description.isEmpty() ? automation::ErrorDescription(e.number) : e.description);
  } catch (const std::exception& e) {
    ResultError(context, QString::fromUtf8(e.what()));
  }
}

// Two texts joined where they lie, in UTF-8, as + and & join them; false when the operands are
// not two texts (or too long, for the general path to refuse).
bool JoinedTexts(sqlite3_context* context, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_TEXT) return false;
  const auto* a = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int aBytes = sqlite3_value_bytes(argv[0]);
  const auto* b = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int bBytes = sqlite3_value_bytes(argv[1]);
  if (qsizetype(aBytes) + bBytes > automation::kMaxStringLength) return false;
  thread_local std::string joined;
  joined.assign(a, size_t(aBytes)).append(b, size_t(bBytes));
  sqlite3_result_text(context, joined.data(), int(joined.size()), SQLITE_TRANSIENT);
  return true;
}

// A number as money in ten-thousandths, as a Currency field reads it; nullopt for a number with
// more decimals (a ratio) or past Currency's range.
std::optional<__int128> MoneyOfDouble(double value) {
  if (!(std::fabs(value) <= 1e15)) return std::nullopt;
  if (std::fabs(value) >= 1e11) return ExactOfStored(value);
  // Below 10^11 the value is money when it is the number nearest to an amount of four decimals,
  // the one CurrencyFromStored reads it as.
  const long long scaled = std::llround(value * 10000.0);
  if (double(scaled) / 10000.0 != value) return std::nullopt;
  return scaled;
}

std::optional<__int128> MoneyOfNumber(sqlite3_value* v) {
  if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) return __int128(sqlite3_value_int64(v)) * 10000;
  return MoneyOfDouble(sqlite3_value_double(v));
}

// An exact amount as the statement's value: the number that reads back as it. Past Currency's
// range without such a number it overflows (6); within it, the amount has more significant digits
// than a number keeps, and is refused by name rather than given with other cents.
void ResultExactMoney(sqlite3_context* context, __int128 exact) {
  if (const std::optional<double> stored = StoredNumberOfExact(exact)) return sqlite3_result_double(context, *stored);
  if (exact > INT64_MAX || exact < INT64_MIN) return ResultError(context, automation::ErrorDescription(automation::err::Overflow));
  ResultError(context, InexactAmountText(exact));
}

// + and - of two amounts, one of them at least not a whole number: exact, as Jet adds Currency
// fields, so 借方-贷方 keeps the cents of large amounts. Other operands go the general way.
bool MoneyArithmetic(sqlite3_context* context, sqlite3_value** argv, bool subtract) {
  const int a = sqlite3_value_type(argv[0]), b = sqlite3_value_type(argv[1]);
  if (!((a == SQLITE_FLOAT && (b == SQLITE_FLOAT || b == SQLITE_INTEGER)) || (a == SQLITE_INTEGER && b == SQLITE_FLOAT)))
    return false;
  const std::optional<__int128> x = MoneyOfNumber(argv[0]);
  const std::optional<__int128> y = x ? MoneyOfNumber(argv[1]) : std::nullopt;
  if (!y) return false;
  ResultExactMoney(context, subtract ? *x - *y : *x + *y);
  return true;
}

using BinaryOperator = Variant (*)(const Variant&, const Variant&);

// + and - of Jet: a date held as text takes part as a date when the other side is a number.
// `mayBeMoney`: the operands are not known to be floats, so amounts among them add exactly.
template <BinaryOperator op, bool mayBeMoney>
void ArithmeticFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (op == automation::Add) {
    if (JoinedTexts(context, argv)) return;
    // Null on either side makes the sum Null, whatever the other side is.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
      return sqlite3_result_null(context);
  }
  if (mayBeMoney && MoneyArithmetic(context, argv, op == automation::Sub)) return;
  Guarded(context, [&] {
    auto isNumber = [](sqlite3_value* v) {
      const int type = sqlite3_value_type(v);
      return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    };
    const bool aNumber = isNumber(argv[0]);
    const bool bNumber = isNumber(argv[1]);
    const Variant a = Argument(argv[0], bNumber);
    const Variant b = Argument(argv[1], aNumber || op == automation::Sub);
    ResultVariant(context, op(a, b));
  });
}

template <BinaryOperator op>
void OperatorFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  Guarded(context, [&] { ResultVariant(context, op(VariantFromSqlite(argv[0]), VariantFromSqlite(argv[1]))); });
}

void ConcatFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (JoinedTexts(context, argv)) return;
  Guarded(context, [&] { ResultVariant(context, automation::Concat(Argument(argv[0], false), Argument(argv[1], false))); });
}

void LikeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  sqlite3_result_int(context, JetLikeMatch(TextOf(argv[0]), TextOf(argv[1])) ? 1 : 0);  // as SQLite's own comparisons
}

// Functions whose arguments are text to them, never dates.
const QSet<QString>& TextFunctions() {
  static const QSet<QString> names = {"len", "left", "right", "mid", "instr", "instrrev", "trim", "ltrim", "rtrim",
                                      "ucase", "lcase", "replace", "strcomp", "asc", "ascw", "val", "cstr", "str",
                                      "space", "string", "strreverse", "split", "isnumeric"};
  return names;
}

// A built-in function as statements call it, with whether it reads dates in its text arguments
// found once rather than at every row.
struct SqlBuiltin {
  const automation::BuiltinFunction* function;
  bool datesFromText;
};

const std::vector<SqlBuiltin>& SqlBuiltins() {
  static const std::vector<SqlBuiltin> all = [] {
    std::vector<SqlBuiltin> list;
    for (const automation::BuiltinFunction& function : automation::Builtins())
      list.push_back({&function, !TextFunctions().contains(QString::fromLatin1(function.name).toLower())});
    return list;
  }();
  return all;
}

void BuiltinFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* builtin = static_cast<const SqlBuiltin*>(sqlite3_user_data(context));
  const automation::BuiltinFunction* function = builtin->function;
  Guarded(context, [&] {
    if (argc < function->minArgs || argc > function->maxArgs)
      automation::RaiseError(automation::err::WrongArgumentCount);
    std::vector<Variant> args;
    args.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) args.push_back(Argument(argv[i], builtin->datesFromText));
    ResultVariant(context, function->call(args));
  });
}

// Format: a number through one of the amount patterns is written straight (most statements
// that format, format every row so); anything else goes to VB's Format.
void FormatFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const int type = argc == 2 ? sqlite3_value_type(argv[0]) : SQLITE_NULL;
  bool grouping = false;
  if ((type == SQLITE_INTEGER || type == SQLITE_FLOAT) && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
      automation::IsTwoDecimalPattern(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                                                       size_t(sqlite3_value_bytes(argv[1]))),
                                      &grouping)) {
    char text[32];
    const size_t length = type == SQLITE_INTEGER ? automation::FormatTwoDecimals(int64_t(sqlite3_value_int64(argv[0])), grouping, text)
                                                 : automation::FormatTwoDecimals(sqlite3_value_double(argv[0]), grouping, text);
    if (length > 0) return sqlite3_result_text(context, text, int(length), SQLITE_TRANSIENT);
  }
  BuiltinFunction(context, argc, argv);
}

// Abs: a number is taken where it lies (a filter on an amount calls it for every row), with VB's
// result (a Long stays a Long, a Double a Double); anything else goes to VB's Abs.
void AbsFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc == 1) {
    switch (sqlite3_value_type(argv[0])) {
      case SQLITE_NULL: return sqlite3_result_null(context);
      case SQLITE_FLOAT: {
        const double x = sqlite3_value_double(argv[0]);
        return sqlite3_result_double(context, x < 0 ? -x : x);
      }
      case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
        if (n > INT32_MIN && n <= INT32_MAX) return sqlite3_result_int64(context, n < 0 ? -n : n);
        break;
      }
      default: break;
    }
  }
  BuiltinFunction(context, argc, argv);
}

// Nz (an Access function, not VB's): the value, or the replacement ("" by default) for Null.
void NzFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) sqlite3_result_value(context, argv[0]);
  else if (argc > 1) sqlite3_result_value(context, argv[1]);
  else sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

// A condition's truth as VB takes it: Null is false. A number (what a comparison gives) is read
// where it lies; a text goes through VB's conversion, which may refuse it.
bool Truth(sqlite3_value* condition) {
  switch (sqlite3_value_type(condition)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(condition) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(condition) != 0;
    default: {
      const Variant value = VariantFromSqlite(condition);
      return !value.isNull() && value.toBool();
    }
  }
}

void IifFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 3) {
    ResultError(context, automation::ErrorDescription(automation::err::WrongArgumentCount));
    return;
  }
  Guarded(context, [&] { sqlite3_result_value(context, argv[Truth(argv[0]) ? 1 : 2]); });
}

// Switch (VBA): the value after the first true condition; Null when none is true.
void SwitchFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc == 0 || argc % 2 != 0) {
    ResultError(context, automation::ErrorDescription(automation::err::InvalidCall));
    return;
  }
  Guarded(context, [&] {
    for (int i = 0; i < argc; i += 2)
      if (Truth(argv[i])) return sqlite3_result_value(context, argv[i + 1]);
    sqlite3_result_null(context);
  });
}

// Str (VBA, not VBScript): the number's text with a blank where a plus sign would be.
void StrFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1) {
    ResultError(context, automation::ErrorDescription(automation::err::WrongArgumentCount));
    return;
  }
  // A whole number of up to fifteen digits, as most are (a voucher number), written straight.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    if (n > -1000000000000000 && n < 1000000000000000) {
      char text[24];
      char* const end = text + sizeof text;
      const char* first = automation::WriteStrOfWhole(n, end);
      return sqlite3_result_text(context, first, int(end - first), SQLITE_TRANSIENT);
    }
  }
  Guarded(context, [&] {
    const Variant v = Argument(argv[0], true);
    if (v.isNull()) return sqlite3_result_null(context);
    QString text;
    automation::AppendStr(text, v);
    ResultVariant(context, Variant(text));
  });
}

// SUM as Jet gives it for CURRENCY: while every value is money (a number whose shortest decimal
// has at most four decimals, as every stored amount is) the values are added exactly, in
// ten-thousandths, so 0.1 + 0.2 is 0.3 and large totals keep their cents. A sum of other numbers
// is added as numbers.
// SUM as Jet gives it: integers as an integer while they fit, amounts exactly, anything else (and
// integers past the 64-bit range) as a number. A sum of float columns (jet_sum_float, user data
// set) is a number whatever its values look like.
struct SumState {
  long double total = 0;
  __int128 exact = 0;  // ten-thousandths
  sqlite3_int64 integerTotal = 0;
  bool any = false;
  bool allIntegers = true;   // and their total fits
  bool anyFraction = false;  // a value that is no integer came
  bool allMoney = true;
};

// SQLite's aggregate memory is aligned for 8 bytes only and the state holds a long double: ask
// for room to spare and take the aligned place inside it (the same place at every call).
SumState* SumStateOf(sqlite3_context* context, bool create) {
  std::size_t room = sizeof(SumState) + alignof(SumState);
  void* raw = sqlite3_aggregate_context(context, create ? int(room) : 0);
  return raw ? static_cast<SumState*>(std::align(alignof(SumState), sizeof(SumState), raw, room)) : nullptr;
}

void SumStep(sqlite3_context* context, int, sqlite3_value** argv) {
  SumState* state = SumStateOf(context, true);
  if (!state) return;
  sqlite3_value* v = argv[0];
  const int type = sqlite3_value_numeric_type(v);
  if (type == SQLITE_NULL) return;
  if (!state->any) {
    *state = SumState();
    state->allMoney = sqlite3_user_data(context) == nullptr;
  }
  state->any = true;
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 n = sqlite3_value_int64(v);
    if (state->allIntegers && __builtin_add_overflow(state->integerTotal, n, &state->integerTotal)) state->allIntegers = false;
    state->total += n;
    state->exact += __int128(n) * 10000;
    return;
  }
  state->allIntegers = false;
  state->anyFraction = true;
  const double value = sqlite3_value_double(v);
  state->total += value;
  if (!state->allMoney) return;
  if (const std::optional<__int128> money = MoneyOfDouble(value)) state->exact += *money;
  else state->allMoney = false;
}

void SumFinal(sqlite3_context* context) {
  const SumState* state = SumStateOf(context, false);
  if (!state || !state->any) return sqlite3_result_null(context);
  if (state->allIntegers) return sqlite3_result_int64(context, state->integerTotal);
  if (state->allMoney && state->anyFraction) return ResultExactMoney(context, state->exact);
  sqlite3_result_double(context, double(state->total));
}

int CollationCallback(void*, int aLength, const void* a, int bLength, const void* b) {
  return CompareJetText(QString::fromUtf16(static_cast<const char16_t*>(a), aLength / 2),
                        QString::fromUtf16(static_cast<const char16_t*>(b), bLength / 2));
}

int Utf8CollationCallback(void*, int aLength, const void* a, int bLength, const void* b) {
  return CompareJetUtf8(std::string_view(static_cast<const char*>(a), size_t(aLength)),
                        std::string_view(static_cast<const char*>(b), size_t(bLength)));
}

void Register(sqlite3* db, const char* name, int args, void (*function)(sqlite3_context*, int, sqlite3_value**),
              void* userData = nullptr) {
  sqlite3_create_function_v2(db, name, args, SQLITE_UTF8, userData, function, nullptr, nullptr, nullptr);
}

}  // namespace

bool JetLikeMatch(const QString& text, const QString& pattern) { return LikeFrom(text, 0, pattern, 0); }

int CompareJetText(const QString& a, const QString& b) {
  if (const std::optional<int> plain = PlainOrder(QStringView(a), QStringView(b))) return *plain;
  const UCollationResult order = ucol_strcoll(JetCollator(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                              reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
  return OrderOfCollated(order, a, b);
}

void RegisterJetFunctions(sqlite3* db) {
  // SQLite takes the form that matches the file's encoding (UTF-8 for every file we make).
  sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, Utf8CollationCallback, nullptr);
  sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF16_ALIGNED, nullptr, CollationCallback, nullptr);
  Register(db, "jet_like", 2, LikeFunction);
  sqlite3_create_function_v2(db, "jet_sum", 1, SQLITE_UTF8, nullptr, nullptr, SumStep, SumFinal, nullptr);
  static int floatSum = 1;
  sqlite3_create_function_v2(db, "jet_sum_float", 1, SQLITE_UTF8, &floatSum, nullptr, SumStep, SumFinal, nullptr);
  Register(db, "jet_concat", 2, ConcatFunction);
  Register(db, "jet_add", 2, ArithmeticFunction<automation::Add, true>);
  Register(db, "jet_subtract", 2, ArithmeticFunction<automation::Sub, true>);
  Register(db, "jet_add_float", 2, ArithmeticFunction<automation::Add, false>);
  Register(db, "jet_subtract_float", 2, ArithmeticFunction<automation::Sub, false>);
  Register(db, "jet_divide", 2, OperatorFunction<automation::Div>);
  Register(db, "jet_intdiv", 2, OperatorFunction<automation::IntDiv>);
  Register(db, "jet_mod", 2, OperatorFunction<automation::Mod>);
  for (const SqlBuiltin& builtin : SqlBuiltins()) {
    const QByteArray name = "vb_" + QByteArray(builtin.function->name).toLower();
    const auto function = name == "vb_format" ? FormatFunction : name == "vb_abs" ? AbsFunction : BuiltinFunction;
    Register(db, name.constData(), -1, function, const_cast<SqlBuiltin*>(&builtin));
  }
  Register(db, "vb_nz", -1, NzFunction);
  Register(db, "vb_iif", -1, IifFunction);
  Register(db, "vb_str", -1, StrFunction);
  Register(db, "vb_switch", -1, SwitchFunction);
}

}  // namespace data
