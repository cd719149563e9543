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
      value.back() == value.front())
    value = value.mid(1, value.size() - 2);
  return value;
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
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
         QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=") + password;
}

}  // namespace data
