#include "frame/account_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <iconv.h>

namespace frame {

QStringList SplitStatements(const QString& script) {
  QStringList statements;
  QString current;
  QChar quote;           // the quote character of an open literal
  bool inBracket = false;
  const QStringList lines = script.split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const bool insideSomething = !quote.isNull() || inBracket;
    if (!insideSomething && line.trimmed().startsWith(QLatin1String("--"))) continue;
    for (const QChar c : line) {
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();  // a doubled quote closes and reopens: same result
      } else if (inBracket) {
        if (c == QLatin1Char(']')) inBracket = false;
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
      } else if (c == QLatin1Char('[')) {
        inBracket = true;
      }
    }
    const QString trimmedEnd = line.trimmed();
    if (quote.isNull() && !inBracket && trimmedEnd.endsWith(QLatin1Char(';'))) {
      current += line.left(line.lastIndexOf(QLatin1Char(';')));
      if (!current.trimmed().isEmpty()) statements << current.trimmed();
      current.clear();
    } else {
      current += line + QLatin1Char('\n');
    }
  }
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

QStringList FirstAccountSetStatements() {
  QStringList all;
  for (const EmbeddedScript& script : FirstAccountSetScripts())
    all << SplitStatements(QString::fromUtf8(script.text, script.length));
  return all;
}

QByteArray ToAnsiCodePage(const QString& text) {
  QStringEncoder encoder("GB18030");
  if (encoder.isValid()) return encoder.encode(text);
  // Qt built without ICU: the C library's converter knows the code page as well.
  QByteArray in = text.toUtf8();
  QByteArray out(in.size() * 4 + 4, '\0');
  iconv_t cd = iconv_open("GB18030", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text.toLocal8Bit();
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == size_t(-1)) return text.toLocal8Bit();
  out.truncate(out.size() - int(outLeft));
  return out;
}

}  // namespace frame
