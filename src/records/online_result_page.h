#pragma once
// The result page of the online template library: pieces separated by the marker
// "<a name='分页符'></a>", each holding a template's fields between named start and end anchors.
// Values are taken as they stand (no trimming, no decoding of HTML) and are only ever shown as
// plain text.

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace records {

struct OnlineTemplate {
  QString name;     // 模板名称
  QString updated;  // 更新时间
  QString size;     // 实际尺寸
  QString link;     // 下载连接, made absolute against the page's address
};

// The text between the first start anchor of `field` and the first end anchor after it; nothing
// when either is missing.
std::optional<QString> FieldOf(const QString& piece, const QString& field);

// The templates of a page in order. A piece without a whole 模板名称 is passed over; another
// field that is missing reads as an empty text.
std::vector<OnlineTemplate> ParseResultPage(const QString& page, const QUrl& pageAddress);

}  // namespace records
