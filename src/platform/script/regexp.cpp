#include "platform/script/regexp.h"

#include "platform/automation/error.h"
#include "platform/automation/vb_strings.h"
#include "platform/script/engine.h"

namespace script {

namespace {

// ECMAScript line terminators: "." excludes them and multiline ^/$ stop at them.
const QString kLineTerminators = QStringLiteral("\\n\\r\\x{2028}\\x{2029}");

bool IsHex(QChar c)
{
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool HexRun(const QString& p, qsizetype from, int count)
{
  if (from + count > p.size()) return false;
  for (int k = 0; k < count; ++k)
    if (!IsHex(p[from + k])) return false;
  return true;
}

// Appends one character as a literal that PCRE reads back unchanged.
void AppendLiteral(QString& out, QChar c)
{
  if (c.isLetterOrNumber() || c.unicode() >= 128 || c == u'_')
    out += c;
  else
    out += u'\\', out += c;
}

// Translates the escape at p[i] == '\\'; returns the index after it.
qsizetype TranslateEscape(const QString& p, qsizetype i, bool inClass, QString& out)
{
  if (i + 1 >= p.size()) {  // a lone trailing backslash is a literal backslash
    out += QStringLiteral("\\\\");
    return i + 1;
  }
  const QChar c = p[i + 1];
  switch (c.unicode()) {
    case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
    case 'f': case 'n': case 'r': case 't':
      out += u'\\', out += c;
      return i + 2;
    case 'b':
      out += inClass ? QStringLiteral("\\x08") : QStringLiteral("\\b");
      return i + 2;
    case 'B':
      if (inClass) { out += u'B'; return i + 2; }
      out += QStringLiteral("\\B");
      return i + 2;
    case 'v':  // PCRE's \v is a class of vertical space; ECMAScript means VT only
      out += QStringLiteral("\\x0B");
      return i + 2;
    case 'c':
      if (i + 2 < p.size() && p[i + 2].isLetter() && p[i + 2].unicode() < 128) {
        out += QStringLiteral("\\x%1").arg(p[i + 2].toUpper().unicode() % 32, 2, 16, QChar(u'0'));
        return i + 3;
      }
      out += QStringLiteral("\\\\c");
      return i + 2;
    case 'x':
      if (HexRun(p, i + 2, 2)) {
        out += QStringLiteral("\\x{") + p.mid(i + 2, 2) + u'}';
        return i + 4;
      }
      out += u'x';
      return i + 2;
    case 'u':
      if (HexRun(p, i + 2, 4)) {
        out += QStringLiteral("\\x{") + p.mid(i + 2, 4) + u'}';
        return i + 6;
      }
      out += u'u';
      return i + 2;
    default:
      break;
  }
  if (c.isDigit() && c.unicode() < 128) {
    if (c == u'0' || inClass) {  // octal escape (\0 is NUL)
      qsizetype j = i + 1;
      int value = 0;
      while (j < p.size() && j < i + 4 && p[j] >= u'0' && p[j] <= u'7' && value * 8 + (p[j].unicode() - '0') <= 0377) {
        value = value * 8 + (p[j].unicode() - '0');
        ++j;
      }
      if (j == i + 1) {  // \8 or \9 inside a class: the digit itself
        out += c;
        return i + 2;
      }
      out += QStringLiteral("\\x{%1}").arg(value, 0, 16);
      return j;
    }
    qsizetype j = i + 1;
    while (j < p.size() && p[j].isDigit() && p[j].unicode() < 128) ++j;
    out += QStringLiteral("\\g{") + p.mid(i + 1, j - i - 1) + u'}';
    return j;
  }
  // Any other escaped character stands for itself.
  AppendLiteral(out, c);
  return i + 2;
}

}  // namespace

QString RegExp::TranslatePattern(const QString& p, bool multiline)
{
  QString out;
  out.reserve(p.size() + 16);
  bool inClass = false;
  for (qsizetype i = 0; i < p.size();) {
    const QChar c = p[i];
    if (c == u'\\') {
      i = TranslateEscape(p, i, inClass, out);
      continue;
    }
    if (inClass) {
      if (c == u']') inClass = false;
      if (c == u'[') out += u'\\';  // no POSIX [:classes:] in ECMAScript
      out += c;
      ++i;
      continue;
    }
    switch (c.unicode()) {
      case '[':
        if (p.mid(i, 2) == QStringLiteral("[]")) {  // matches nothing
          out += QStringLiteral("(?!)");
          i += 2;
          continue;
        }
        if (p.mid(i, 3) == QStringLiteral("[^]")) {  // matches anything
          out += QStringLiteral("[\\s\\S]");
          i += 3;
          continue;
        }
        inClass = true;
        out += c;
        if (i + 1 < p.size() && p[i + 1] == u'^') {
          out += u'^';
          ++i;
        }
        // A ']' right after '[' or '[^' is literal in PCRE but ends the class in ECMAScript;
        // both cases were handled above, so escape nothing here.
        ++i;
        continue;
      case '.':
        out += QStringLiteral("[^") + kLineTerminators + u']';
        break;
      case '^':
        if (multiline)
          out += QStringLiteral("(?:^|(?<=[") + kLineTerminators + QStringLiteral("]))");
        else
          out += u'^';
        break;
      case '$':
        if (multiline)
          out += QStringLiteral("(?=[") + kLineTerminators + QStringLiteral("]|\\z)");
        else
          out += QStringLiteral("\\z");
        break;
      default:
        out += c;
        break;
    }
    ++i;
  }
  return out;
}

const QRegularExpression& RegExp::compiled() const
{
  const int flags = (IgnoreCase ? 1 : 0) | (Multiline ? 2 : 0);
  if (flags != compiledFlags_ || Pattern != compiledPattern_) {
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (IgnoreCase) options |= QRegularExpression::CaseInsensitiveOption;
    compiled_ = QRegularExpression(TranslatePattern(Pattern, Multiline), options);
    compiledPattern_ = Pattern;
    compiledFlags_ = flags;
  }
  if (!compiled_.isValid()) automation::RaiseError(automation::err::RegExpSyntax);
  return compiled_;
}

namespace {

RegExpMatch ToMatch(const QRegularExpressionMatch& m)
{
  RegExpMatch r;
  r.Value = m.captured(0);
  r.FirstIndex = int(m.capturedStart(0));
  r.Length = int(m.capturedLength(0));
  const int groups = m.lastCapturedIndex();
  const int total = m.regularExpression().captureCount();
  r.SubMatches.reserve(total);
  for (int g = 1; g <= total; ++g) {
    if (g <= groups && m.capturedStart(g) >= 0)
      r.SubMatches.push_back(m.captured(g));
    else
      r.SubMatches.push_back(std::nullopt);
  }
  return r;
}

// Walks the matches as ECMAScript's global search does: after an empty match
// the search resumes one position further on. The text is checked for valid UTF-16 once, not at
// every match (which would make a global search quadratic in the text), and a running script's
// limits are checked at every match.
template <typename Visit>
void ForEachMatch(const QRegularExpression& re, const QString& text, bool global, Visit visit)
{
  // An invalid text matches nothing, as the matcher's own check would have it.
  const QRegularExpression::MatchOptions options = QStringView(text).isValidUtf16()
                                                       ? QRegularExpression::DontCheckSubjectStringMatchOption
                                                       : QRegularExpression::NoMatchOption;
  Engine* const running = Engine::Running();
  qsizetype from = 0;
  while (from <= text.size()) {
    QRegularExpressionMatch m = re.match(text, from, QRegularExpression::NormalMatch, options);
    if (!m.hasMatch()) return;
    visit(m);
    if (!global) return;
    if (running) running->tick();
    const qsizetype end = m.capturedEnd(0);
    from = end == m.capturedStart(0) ? end + 1 : end;
  }
}

}  // namespace

bool RegExp::Test(const QString& text) const
{
  return compiled().match(text).hasMatch();
}

std::vector<RegExpMatch> RegExp::Execute(const QString& text) const
{
  std::vector<RegExpMatch> result;
  ForEachMatch(compiled(), text, Global, [&](const QRegularExpressionMatch& m) { result.push_back(ToMatch(m)); });
  return result;
}

namespace {

// Appends a piece of the result, held to the string cap before it is allocated.
void AppendPiece(QString& out, QStringView piece)
{
  automation::CheckStringLength(out.size() + piece.size());
  out += piece;
}

void AppendReplacement(QString& out, const QString& replacement, const QRegularExpressionMatch& m, const QString& text)
{
  const int groups = m.regularExpression().captureCount();
  for (qsizetype i = 0; i < replacement.size(); ++i) {
    const QChar c = replacement[i];
    if (c != u'$' || i + 1 >= replacement.size()) {
      AppendPiece(out, QStringView(&c, 1));
      continue;
    }
    const QChar n = replacement[i + 1];
    if (n == u'$') {
      AppendPiece(out, u"$");
      ++i;
    } else if (n == u'&') {
      AppendPiece(out, m.capturedView(0));
      ++i;
    } else if (n == u'`') {
      AppendPiece(out, QStringView(text).left(m.capturedStart(0)));
      ++i;
    } else if (n == u'\'') {
      AppendPiece(out, QStringView(text).mid(m.capturedEnd(0)));
      ++i;
    } else if (n.isDigit() && n.unicode() < 128) {
      int group = n.unicode() - '0';
      qsizetype used = 1;
      if (i + 2 < replacement.size() && replacement[i + 2].isDigit() && replacement[i + 2].unicode() < 128) {
        const int two = group * 10 + (replacement[i + 2].unicode() - '0');
        if (two >= 1 && two <= groups) group = two, used = 2;
      }
      if (group >= 1 && group <= groups) {
        AppendPiece(out, m.capturedView(group));  // an unmatched group gives ""
        i += used;
      } else {
        AppendPiece(out, QStringView(&c, 1));  // "$0" or a group that does not exist stays as written
      }
    } else {
      AppendPiece(out, QStringView(&c, 1));
    }
  }
}

}  // namespace

QString RegExp::Replace(const QString& text, const QString& replacement) const
{
  QString out;
  qsizetype copied = 0;
  ForEachMatch(compiled(), text, Global, [&](const QRegularExpressionMatch& m) {
    AppendPiece(out, QStringView(text).mid(copied, m.capturedStart(0) - copied));
    AppendReplacement(out, replacement, m, text);
    copied = m.capturedEnd(0);
  });
  AppendPiece(out, QStringView(text).mid(copied));
  return out;
}

}  // namespace script
