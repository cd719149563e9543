#pragma once
// ColStyle, the packed column layout of a grid element: items "Col;Code:Value" joined by "|".
// The column part is the text before an item's first ";", the code part the text between that
// ";" and the item's first ":" (compared as exact text: "2A" is a code of its own, not a
// number), the value everything after that ":". The first item that matches column and code wins.
// ColStyleReader parses the text once so the grid's many readings walk no text again.

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace elements {

struct ColStyleItem {
  QString col;   // as written
  QString code;
  QString value;
};

class ColStyleReader {
 public:
  ColStyleReader() = default;
  explicit ColStyleReader(const QString& text);

  // Every well-formed item in text order (items without ";" before ":" are left out).
  const std::vector<ColStyleItem>& Items() const { return items_; }
  // The items whose column part is `col` written in decimal, in text order.
  std::vector<const ColStyleItem*> ItemsOf(int col) const;
  // ColStyleValue: the value of the first item of column `col` and code `code`.
  std::optional<QString> Value(int col, const QString& code) const;
  // The value, or "" when the column lacks the key.
  QString Text(int col, const QString& code) const { return Value(col, code).value_or(QString()); }
  bool IsEmpty() const { return items_.empty(); }

 private:
  std::vector<ColStyleItem> items_;
  // Item positions per column 0..500 whose column part is that number in plain decimal.
  std::vector<std::vector<int>> byCol_;
};

// One reading of one text, for callers that hold the text only.
QString ColStyleValue(const QString& colStyle, int col, const QString& code);

// The column part of an item as a column number: plain decimal 0..500 without leading zeros, else -1.
int ColStyleColumnNumber(QStringView colPart);

}  // namespace elements
