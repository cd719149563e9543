#pragma once
// Linked-bill schemes (关联方案): which element of a source template fills which element of a
// new bill of a target template. Rows name elements by 模板明细ID; these functions take and give
// element names. A scheme is stored whole: its rows are deleted and inserted again in one
// transaction.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
}

namespace records {

struct LinkPair {
  QString source;  // 原票据控件: element of the source template
  QString target;  // 关联目的控件: element of the target template
  bool Complete() const { return !source.isEmpty() && !target.isEmpty(); }
  bool operator==(const LinkPair&) const = default;
};

// The targets that have a scheme with this source.
QStringList LinkedTargets(data::Connection& account, const QString& source);
// Every template but the source, by name.
QStringList TargetTemplates(data::Connection& account, const QString& source);
bool TemplateExists(data::Connection& account, const QString& name);
// The pairs of the stored scheme.
std::vector<LinkPair> ReadLinkScheme(data::Connection& account, const QString& source, const QString& target);
// The elements a pair may name: all but lines, rectangles and buttons, by name.
QStringList LinkableElements(data::Connection& account, const QString& templateName);
// True when a complete pair joins a picture with anything but a picture.
bool KindsMismatch(data::Connection& account, const QString& source, const QString& target, const std::vector<LinkPair>& pairs);
// Replaces the scheme by the complete pairs whose two elements exist (none: the scheme is gone).
void StoreLinkScheme(data::Connection& account, const QString& source, const QString& target, const std::vector<LinkPair>& pairs);
void DeleteLinkScheme(data::Connection& account, const QString& source, const QString& target);

}  // namespace records
