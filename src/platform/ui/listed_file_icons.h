#pragma once
// What a file dialog shows of each file it lists, judged by its name alone. Qt's own provider
// reads a file whose name it does not know to guess its kind, and closing that descriptor drops
// every lock this process holds on the file: listing the folder of the open account set let
// another program delete the set's -wal and -shm from under its connections.

#include <QFileDialog>
#include <QFileIconProvider>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

class ListedFileIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    // A drive, a folder or a file, by what the file system says of the name; nothing is opened.
    QIcon icon(const QFileInfo& info) const override;
    // "文件夹", or "P16 文件" by the name's suffix.
    QString type(const QFileInfo& info) const override;
};

// Gives every file-system model `dialog` holds (a file dialog's list, the print dialog's file-name
// completer over the home folder) the name-only icons, which live as long as the dialog. Qt types
// what such a model lists when the event loop next runs, and a file it is asked to select at once.
void ListFilesByName(QWidget& dialog);

// The one maker of Qt's dialogs (file, print, page set-up …): each file-system model the new dialog
// holds types files by their names before anything is selected or shown. A file dialog is made on
// no folder; the caller then sets its folder and its file.
template <class Dialog, class... Args>
std::unique_ptr<Dialog> MakeQtDialog(Args&&... args)
{
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    // The platform's own file dialog would make Qt's list later, past the icons given here.
    if constexpr (std::is_base_of_v<QFileDialog, Dialog>)
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    ListFilesByName(*dialog);
    return dialog;
}

} // namespace ui
