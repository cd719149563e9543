#pragma once
// What a file dialog shows of each file it lists, judged by its name alone. Qt's own provider
// reads a file whose name it does not know to guess its kind, and closing that descriptor drops
// every lock this process holds on the file: listing the folder of the open account set let
// another program delete the set's -wal and -shm from under its connections.

#include <QFileIconProvider>

namespace ui {

class ListedFileIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    // A drive, a folder or a file, by what the file system says of the name; nothing is opened.
    QIcon icon(const QFileInfo& info) const override;
    // "文件夹", or "P16 文件" by the name's suffix.
    QString type(const QFileInfo& info) const override;
};

} // namespace ui
