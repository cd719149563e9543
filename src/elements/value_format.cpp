#include "elements/value_format.h"

#include "platform/automation/conversions.h"
#include "platform/automation/format.h"
#include "platform/ui/message_box.h"

#include <QStringList>
#include <cmath>

namespace elements {

namespace {

const QString kMustBeNumber = QStringLiteral("必须输入数字类型！");
const QString kBadTwoDecimal = QStringLiteral("必须输入正确数字格式(##0.00)");
const QString kTooLargeChinese = QStringLiteral("只能转化百亿以下的金额！");
const QString kTooLargeEnglish = QStringLiteral("只能转化千亿以下的金额！");

FormatResult Shown(const QString& text) { return {FormatResult::Shown, text, {}, 0}; }
FormatResult Unchanged() { return {}; }
FormatResult Rejected(const QString& message, int icon) { return {FormatResult::Rejected, {}, message, icon}; }

QString WithPrefix(const QString& proFix, const QString& text) { return proFix == kNoPrefix ? text : proFix + text; }

// ---- Chinese capitals ----

const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖拾");
const QString kUnits = QStringLiteral("拾亿仟佰拾万仟佰拾元角分");
const QString kDollarUnits = QStringLiteral("拾亿仟佰拾万仟佰拾元拾分");

// ---- English words ----

QStringList WordTable(const char* commaSeparated) { return QString::fromLatin1(commaSeparated).split(u','); }

const QStringList& Ones() {
  static const QStringList t = WordTable(",ONE,TWO,THREE,FOUR,FIVE,SIX,SEVEN,EIGHT,NINE");
  return t;
}
const QStringList& Teens() {
  static const QStringList t =
      WordTable("TEN,ELEVEN,TWELVE,THIRTEEN,FOURTEEN,FIFTEEN,SIXTEEN,SEVENTEEN,EIGHTEEN,NINETEEN");
  return t;
}
const QStringList& Tens() {
  static const QStringList t = WordTable(",,TWENTY,THIRTY,FORTY,FIFTY,SIXTY,SEVENTY,EIGHTY,NINETY");
  return t;
}

// The word of a table picked by a digit character; a character that is no digit picks nothing.
QString WordAt(const QStringList& table, QChar digit) {
  const int d = digit.digitValue();
  return d >= 0 && d <= 9 ? table[d] : QString();
}

QChar CharAt(const QString& s, int index) { return index < s.size() ? s[index] : QChar(); }

QString NumberText(double n) { return automation::NumberToString(n); }

// VB's Mid(s, start, length) with a 1-based start.
QString Mid(const QString& s, int start, int length) {
  if (start < 1) start = 1;
  if (length < 0) length = 0;
  return s.mid(start - 1, length);
}

QString GroupWords(const QString& group) { return NumToHundred(automation::Val(group)); }

}  // namespace

QString FormatTypeLabel(int code) {
  switch (code) {
    case 0: return QStringLiteral("文本");
    case 1: return QStringLiteral("中文大写一");
    case 2: return QStringLiteral("中文大写二");
    case 3: return QStringLiteral("中文大写三");
    case 4: return QStringLiteral("中文大写四");
    case 5: return QStringLiteral("中文大写五");
    case 9: return QStringLiteral("英文大写");
    case 10: return QStringLiteral("连续编号");
    case 11: return QStringLiteral("数字");
    case 12: return QStringLiteral("自定义格式");
    case 13: return QStringLiteral("备注");
    default: return {};
  }
}

bool IsNumericText(const QString& text) { return automation::ParseNumber(text).has_value(); }

QString TwoDecimalText(double value) {
  return automation::FormatValue(automation::Variant(value), QStringLiteral("##0.00"));
}

QString NumToHundred(double n) {
  const double r = n - std::floor(n / 100) * 100;
  QString words;
  if (n >= 100) words = WordAt(Ones(), CharAt(NumberText(n), 0)) + QStringLiteral(" HUNDRED ");
  const QString rText = NumberText(r);
  if (r >= 20)
    words += WordAt(Tens(), CharAt(rText, 0)) + u' ' + WordAt(Ones(), CharAt(rText, 1));
  else if (r >= 10)
    words += WordAt(Teens(), CharAt(rText, 1));
  else if (r >= 1)
    words += WordAt(Ones(), CharAt(rText, 0));
  return words;
}

FormatResult ChineseCapitalAmount(const QString& value, int code, const QString& proFix, bool zeroStyle) {
  const auto number = automation::ParseNumber(value);
  if (!number) return value.isEmpty() ? Shown({}) : Rejected(kMustBeNumber, ui::vbInformation);

  QString s = TwoDecimalText(*number);
  const double twoDecimalValue = automation::Val(s);
  if (s.indexOf(u'.') != s.size() - 3) return Rejected(kBadTwoDecimal, ui::vbExclamation);
  s.remove(u'.');
  if (s.size() > 12) return Rejected(kTooLargeChinese, ui::vbExclamation);

  QString sign;
  if (s.startsWith(u'-')) {
    sign = QStringLiteral("负");
    s.remove(u'-');
  }

  // One slot per unit place, 拾亿 down to 分; a slot is rewritten only while it holds a bare 零.
  const QString& units = code == 4 ? kDollarUnits : kUnits;
  QString pieces[12];
  QString t;
  const int n = int(s.size());
  for (int i = 12 - n; i <= 11; ++i) {
    const int digit = s[n + i - 12].digitValue();
    pieces[i] = kCapitalDigits[digit];
    if (pieces[i] != u"零") pieces[i] += units[i];
    if (pieces[9] == u"零" && n > 3) pieces[9] = code == 2 ? QStringLiteral("元零") : QStringLiteral("元");
    if (pieces[5] == u"零" && n > 7) pieces[5] = code == 2 ? QStringLiteral("万") : QStringLiteral("万零");
    if (pieces[1] == u"零" && n > 11) pieces[1] = QStringLiteral("亿");
    if (pieces[11] == u"零") pieces[11] = QStringLiteral("零分");
    t += pieces[i];
    t.replace(QStringLiteral("零万"), QStringLiteral("万"));
    t.replace(QStringLiteral("零元"), QStringLiteral("元"));
    t.replace(QStringLiteral("零零"), QStringLiteral("零"));
    t.replace(QStringLiteral("亿万"), QStringLiteral("亿零"));
  }

  if (t == u"零分" && !zeroStyle) t = QStringLiteral("零元整");
  t.replace(QStringLiteral("零分"), QStringLiteral("整"));
  if (code == 4) {
    t.replace(QStringLiteral("分"), QStringLiteral("美分"));
    t.replace(QStringLiteral("拾整"), QStringLiteral("拾美分"));
  }
  if (code == 3) t.replace(QStringLiteral("元"), QStringLiteral("圆"));
  if (code == 5) {
    t.replace(QStringLiteral("角整"), QStringLiteral("角零分"));
    t.replace(QStringLiteral("整"), QStringLiteral("零角零分"));
  }
  // Drops the leading 零 of 0.50 but keeps it for 0.10 and 0.05; the sign is not yet in front, so
  // -0.50 loses its 零 as 0.50 does.
  if (std::abs(twoDecimalValue) > 0.1 && std::abs(twoDecimalValue) < 1) t.remove(0, 1);
  t = sign + t;
  if (t == u"整") return Shown({});
  return Shown(WithPrefix(proFix, t));
}

FormatResult EnglishAmount(const QString& value, const QString& proFix) {
  const auto number = automation::ParseNumber(value);
  if (!number) return value.isEmpty() ? Unchanged() : Rejected(kMustBeNumber, ui::vbInformation);

  QString s = TwoDecimalText(*number);
  double a = automation::Val(s);
  if (std::fabs(a) > 100000000000.0) return Rejected(kTooLargeEnglish, ui::vbExclamation);
  // No wording for negative amounts is laid down: the words of the amount follow MINUS.
  QString minus;
  if (a < 0) {
    minus = QStringLiteral("MINUS ");
    s.remove(u'-');
    a = -a;
  }
  const int l = int(s.size());

  QString cents;
  if (a != std::floor(a)) {
    const QString c = s.right(2);
    const int c1 = c[0].digitValue();
    const int c2 = c[1].digitValue();
    const int cValue = c1 * 10 + c2;
    QString words;
    if (cValue >= 20)
      words = Tens()[c1] + u' ' + Ones()[c2];
    else if (cValue >= 10)
      words = Teens()[c2];
    else
      words = Ones()[c2];
    cents = QStringLiteral("CENTS ") + words;
  }

  QString g;
  if (a < 1000) {
    g = NumToHundred(a) + QStringLiteral(" AND ");
  } else if (a < 1000000) {
    g = GroupWords(Mid(s, 1, l - 6)) + QStringLiteral(" THOUSAND ") + GroupWords(Mid(s, l - 5, 4)) +
        QStringLiteral(" AND ");
  } else if (a < 1000000000) {
    g = GroupWords(Mid(s, 1, l - 9)) + QStringLiteral(" MILLION ") + GroupWords(Mid(s, l - 8, 3)) +
        QStringLiteral(" THOUSAND ") + GroupWords(Mid(s, l - 5, 4)) + QStringLiteral(" AND ");
  } else {
    g = GroupWords(Mid(s, 1, l - 12)) + QStringLiteral(" BILLION ") + GroupWords(Mid(s, l - 11, 3)) +
        QStringLiteral(" MILLION ") + GroupWords(Mid(s, l - 8, 3)) + QStringLiteral(" THOUSAND ") +
        GroupWords(Mid(s, l - 5, 4)) + QStringLiteral(" AND ");
  }

  QString t = minus + g + cents + QStringLiteral(" ONLY");
  if (proFix != kNoPrefix) t = QStringLiteral("SAY ") + proFix + u' ' + t;
  for (int pass = 0; pass < 13; ++pass) t.replace(QStringLiteral("  "), QStringLiteral(" "));
  t.replace(QStringLiteral("MILLION THOUSAND"), QStringLiteral("MILLION"));
  t.replace(QStringLiteral("AND ONLY"), QStringLiteral("ONLY"));
  t.replace(QStringLiteral("BILLION MILLION"), QStringLiteral("BILLION"));
  return Shown(t);
}

FormatResult FormatValue(const QString& value, const FormatSettings& settings, ZeroRule zeroRule) {
  const auto number = automation::ParseNumber(value);
  const bool blankZero = settings.ZeroStyle && (zeroRule == ZeroRule::AnyNumericZero ? number && *number == 0
                                                                                     : value == u"0");
  if (zeroRule == ZeroRule::AnyNumericZero && blankZero) return Shown({});

  switch (settings.FormatType) {
    case 0:
      return Shown(blankZero ? QString() : value);
    case 10:
    case 13:
      return Shown(value);
    case 11:
      return Shown(number && !blankZero ? value : QString());
    case 12:
      if (!number || blankZero) return Shown({});
      return Shown(WithPrefix(settings.ProFix, automation::FormatValue(automation::Variant(*number), settings.FormatStr)));
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      return ChineseCapitalAmount(value, settings.FormatType, settings.ProFix, settings.ZeroStyle);
    case 9:
      return EnglishAmount(value, settings.ProFix);
    default:
      return Unchanged();
  }
}

}  // namespace elements
