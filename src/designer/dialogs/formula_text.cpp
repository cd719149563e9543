/*
 * Pure text functions without state: captions are mapped to a mode and an element, list entries
 * and buttons to the text they insert. CapitaliseEndAndSub is a small left-to-right scanner that
 * skips the stretches it must not touch.
 */
#include "designer/dialogs/formula_text.h"

#include <QRegularExpression>

namespace designer {

namespace {

// Digits, underscores and letters of any script continue a word, so "end_1" is one word and is not
// capitalised.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

FormulaMode ModeOfCaption(const QString& caption) {
  if (caption == QStringLiteral("模板公式")) return FormulaMode::TemplateFormula;
  if (caption == QStringLiteral("模板代码")) return FormulaMode::TemplateScript;
  return FormulaMode::ElementScript;
}

QString ElementOfCaption(const QString& caption) {
  for (const char16_t* itemCaption : {u"运行代码", u"单击代码"}) {
    const QString item = QString::fromUtf16(itemCaption);
    const QString separator = QStringLiteral(" - ");
    // "收款人 - 运行代码" has ten characters; dropping the separator's three and the item's four leaves
    // 收款人.
    if (caption.endsWith(separator + item)) return caption.chopped(separator.size() + item.size());
    if (caption.startsWith(item + separator)) return caption.mid(item.size() + separator.size());
  }
  return caption.mid(7);
}

QString GridCellEntry(const QString& grid, int row, int col) { return QStringLiteral("%1.(%2,%3)").arg(grid, QString::number(row), QString::number(col)); }

QString ListInsertion(FormulaMode mode, const QString& entry) {
  if (mode == FormulaMode::TemplateFormula) return QLatin1Char('[') + entry + QLatin1Char(']');
  // The first group is greedy, so only the last cell suffix is split off: "a.(1,2).(3,4)" is cell
  // 3,4 of grid "a.(1,2)".
  static const QRegularExpression cell(QStringLiteral("^(.*)\\.\\((\\d+),(\\d+)\\)$"));
  if (const QRegularExpressionMatch m = cell.match(entry); m.hasMatch())
    return QStringLiteral("My.Controls(\"%1_Name\").CellValue(%2,%3)").arg(m.captured(1), m.captured(2), m.captured(3));
  return QStringLiteral("My.Controls(\"%1_Name\").").arg(entry);
}

Snippet ButtonInsertion(const QString& caption) {
  // Offset 4 counts the leading line break and lies between the two spaces after IF, where the
  // condition is typed.
  if (caption == QStringLiteral("IF...")) return {QStringLiteral("\nIF  THEN\n\nEND IF"), 4};
  if (caption == QStringLiteral("IF...ELSE...")) return {QStringLiteral("\nIF  THEN\n\nELSE\n\nEND IF"), 4};
  if (caption == QStringLiteral("AND") || caption == QStringLiteral("OR") || caption == QStringLiteral("IS") ||
      caption == QStringLiteral("NOT IS")) {
    const QString text = QLatin1Char(' ') + caption + QLatin1Char(' ');
    return {text, int(text.size())};
  }
  return {caption, int(caption.size())};
}

QString CapitaliseEndAndSub(const QString& text) {
  QString out = text;
  const qsizetype n = out.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = out[i];
    if (c == u'"') {  // a string literal; "" stands for one quote inside it
      for (++i; i < n; ++i) {
        // A doubled quote does not end the literal; an unclosed literal ends at the line break, so
        // later lines are still scanned.
        if (out[i] == u'"' && !(i + 1 < n && out[i + 1] == u'"')) break;
        if (out[i] == u'"') ++i;
        if (out[i] == u'\n') break;
      }
      ++i;
    } else if (c == u'\'') {  // a comment to the end of the line
      while (i < n && out[i] != u'\n') ++i;
    } else if (c == u'[') {  // a bracketed element name
      while (i < n && out[i] != u']' && out[i] != u'\n') ++i;
    } else if (IsWordChar(c)) {
      qsizetype j = i;
      while (j < n && IsWordChar(out[j])) ++j;
      const QStringView word = QStringView(out).mid(i, j - i);
      if (word == u"rem" || word == u"Rem" || word == u"REM") {
        while (j < n && out[j] != u'\n') ++j;
      } else if (word == u"end" || word == u"sub") {
        // Changes one character in place, so the length n and the index j stay valid.
        out[i] = out[i].toUpper();
      }
      i = j;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace designer
