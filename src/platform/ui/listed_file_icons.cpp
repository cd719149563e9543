#include "platform/ui/listed_file_icons.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ui {

QIcon ListedFileIcons::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString ListedFileIcons::type(const QFileInfo& info) const
{
    // The texts of Qt's own provider, which the program's translations give in Chinese.
    const auto tr = [](const char* text) { return QCoreApplication::translate("QAbstractFileIconProvider", text); };
    if (info.isRoot())
        return tr("Drive");
    if (info.isDir())
        return tr("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? tr("File") : tr("%1 File").arg(suffix.toUpper());
}

} // namespace ui
