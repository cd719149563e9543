// Text patterns of Format: @ (character or space), & (character or nothing), < lower case, > upper case,
// ! fill from the left instead of from the right.
#include "platform/automation/format_patterns.h"

namespace automation::detail {

bool IsTextPattern(const QString& pattern) {
  for (QChar c : pattern)
    if (c == u'@' || c == u'&') return true;
  return pattern == u"<" || pattern == u">";
}

QString FormatTextPattern(const QString& text, const QString& pattern) {
  QString src = text;
  bool fromLeft = false;
  int placeholders = 0;
  for (QChar c : pattern) {
    if (c == u'<') src = src.toLower();
    else if (c == u'>') src = src.toUpper();
    else if (c == u'!') fromLeft = true;
    else if (c == u'@' || c == u'&') ++placeholders;
  }
  if (placeholders == 0) return src;
  int n = int(src.size());
  int missing = std::max(0, placeholders - n);  // placeholders without a character
  int surplus = std::max(0, n - placeholders);  // characters without a placeholder
  QString out;
  int k = 0;
  for (QChar c : pattern) {
    if (c == u'<' || c == u'>' || c == u'!') continue;
    if (c != u'@' && c != u'&') {
      out += c;
      continue;
    }
    // From the right, the last character meets the last placeholder and any surplus joins the first.
    int index = fromLeft ? k : k - missing + surplus;
    if (!fromLeft && k == 0 && surplus > 0) out += src.left(surplus + 1);
    else if (index >= 0 && index < n) out += src[index];
    else if (c == u'@') out += u' ';
    if (fromLeft && k == placeholders - 1) out += src.mid(placeholders);
    ++k;
  }
  return out;
}

}  // namespace automation::detail
