/*
 * Turns a result page into rows by plain text search: the page is cut at its separator marker, and
 * FieldOf takes each value from between two anchors of the piece.
 */
#include "records/online_result_page.h"

#include <QStringList>

namespace records {

std::optional<QString> FieldOf(const QString& piece, const QString& field) {
  const QString start = QStringLiteral("<a name=\"%1B\"></a>").arg(field);
  const QString end = QStringLiteral("<a name=\"%1E\"></a>").arg(field);
  const qsizetype from = piece.indexOf(start);
  if (from < 0) return std::nullopt;
  const qsizetype valueStart = from + start.size();
  // Searching from the value's start passes over an end anchor that stands before the start
  // anchor.
  const qsizetype to = piece.indexOf(end, valueStart);
  if (to < 0) return std::nullopt;
  return piece.mid(valueStart, to - valueStart);
}

std::vector<OnlineTemplate> ParseResultPage(const QString& page, const QUrl& pageAddress) {
  std::vector<OnlineTemplate> rows;
  for (const QString& piece : page.split(QStringLiteral("<a name='分页符'></a>"))) {
    const std::optional<QString> name = FieldOf(piece, QStringLiteral("模板名称"));
    if (piece.isEmpty() || !name) continue;
    OnlineTemplate row;
    row.name = *name;
    row.updated = FieldOf(piece, QStringLiteral("更新时间")).value_or(QString());
    row.size = FieldOf(piece, QStringLiteral("实际尺寸")).value_or(QString());
    const QString link = FieldOf(piece, QStringLiteral("下载连接")).value_or(QString());
    // An empty link stays empty, because resolving an empty reference would yield the page's own
    // address.
    row.link = link.isEmpty() ? QString() : pageAddress.resolved(QUrl(link)).toString();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace records
