#pragma once
// Finding templates by name: the candidates the search box offers while the user types, and
// the exact-name search in the selected folder or in the whole account set.

#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class Connection;
}

namespace library {

enum class SearchScope { Folder = 0, Local = 1, Online = 2 };  // "票夹", "本地", "在线"

// The candidate names for the scope, in the order the database returns them; none online or
// for the folder scope without a folder.
QStringList SearchCandidates(data::Connection& connection, SearchScope scope, const QString& folder);

// The candidates that contain `text` (exact, case-sensitive), in their order; all of them for
// an empty text.
QStringList FilterCandidates(const QStringList& candidates, const QString& text);

// A template found by its whole name.
struct FoundTemplate {
  QString folder;
  QString name;
};
// Looks for the exact name in `folder` (Folder scope) or anywhere (Local scope).
std::optional<FoundTemplate> FindTemplate(data::Connection& connection, SearchScope scope, const QString& folder,
                                          const QString& name);

}  // namespace library
