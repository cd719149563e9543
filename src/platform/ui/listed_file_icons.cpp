#include "platform/ui/listed_file_icons.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>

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

namespace {

// The icons of one dialog, a child of it so they outlive the models it holds.
class DialogFileIcons : public QObject {
public:
    using QObject::QObject;
    ListedFileIcons icons;
};

} // namespace

void ListFilesByName(QWidget& dialog)
{
    DialogFileIcons* owned = nullptr;
    for (QObject* child : dialog.children())
        if (auto* icons = dynamic_cast<DialogFileIcons*>(child))
            owned = icons;
    if (!owned)
        owned = new DialogFileIcons(&dialog);
    if (auto* files = qobject_cast<QFileDialog*>(&dialog))
        files->setIconProvider(&owned->icons);
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
        if (model->iconProvider() != &owned->icons)
            model->setIconProvider(&owned->icons);
}

} // namespace ui
