#include "platform/data/connection_string.h"

#include <QStringList>

namespace data {

namespace {

// Splits on ';' outside quotes.
QStringList SplitPairs(const QString& text) {
  QStringList pairs;
  QString current;
  QChar quote;
  for (QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      current += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      current += c;
    } else if (c == QLatin1Char(';')) {
      pairs << current;
      current.clear();
    } else {
      current += c;
    }
  }
  pairs << current;
  return pairs;
}

QString Unquote(QString value) {
  value = value.trimmed();
  if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
      value.back() == value.front()) {
    const QChar quote = value.front();
    value = value.mid(1, value.size() - 2);
    value.replace(QString(2, quote), QString(quote));  // a quote inside is written twice
  }
  return value;
}

// A value as the parser above reads it back: quoted when it holds a ';' or a quote anywhere (a
// quote opens a quoted stretch wherever it stands) or a blank at either end.
QString Quote(const QString& value) {
  const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
                     !value.contains(QLatin1Char('\'')) && value == value.trimmed();
  if (plain) return value;
  if (!value.contains(QLatin1Char('"'))) return QLatin1Char('"') + value + QLatin1Char('"');
  if (!value.contains(QLatin1Char('\''))) return QLatin1Char('\'') + value + QLatin1Char('\'');
  return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

ConnectionString ParseConnectionString(const QString& text) {
  ConnectionString result;
  for (const QString& pair : SplitPairs(text)) {
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = pair.left(eq).simplified().toLower();
    const QString value = Unquote(pair.mid(eq + 1));
    if (key == QLatin1String("provider")) {
      result.provider = value;
    } else if (key == QLatin1String("data source")) {
      result.dataSource = value;
    } else if (key == QLatin1String("jet oledb:database password")) {
      result.password = value;
      result.hasPassword = true;
    }
  }
  return result;
}

QString ComposeConnectionString(const QString& path, const QString& password) {
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + Quote(path) +
         QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=") + Quote(password);
}

}  // namespace data
