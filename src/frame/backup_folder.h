#pragma once
// Where backups go. An account set keeps 备份路径 as its user chose it; the first account set
// keeps it empty, so that the set works wherever the program is installed. An empty or
// relative folder is resolved against the program folder when it is used.

#include <QString>

namespace frame {

// The folder a stored 备份路径 names: the program folder when empty, a folder inside the
// program folder when relative, the folder itself when absolute.
QString ResolveBackupFolder(const QString& stored);

}  // namespace frame
