#include "platform/ui/common_dialog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/dialog_responder.h"

namespace ui {

bool CommonDialog::ShowOpen()
{
    return Show(false);
}

bool CommonDialog::ShowSave()
{
    return Show(true);
}

bool CommonDialog::Show(bool save)
{
    DialogRequest request;
    request.kind = save ? DialogKind::SaveFile : DialogKind::OpenFile;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.defaultExt = DefaultExt;
    request.initialDir = InitDir;
    request.fileName = FileName;
    request.multiSelect = !save && (Flags & cdlOFNAllowMultiselect);
    request.overwritePrompt = save && (Flags & cdlOFNOverwritePrompt);

    const DialogReply reply = AskUser(request);
    if (reply.cancelled || reply.files.isEmpty())
        return false;

    files_.clear();
    for (QString file : reply.files) {
        if (save && !DefaultExt.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QLatin1Char('.') + DefaultExt;
        files_ << file;
    }
    if (!request.multiSelect)
        files_ = files_.mid(0, 1);
    FileName = files_.first();
    if (reply.filterIndex > 0)
        FilterIndex = reply.filterIndex;
    if (!(Flags & cdlOFNNoChangeDir))
        QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}

std::optional<QString> OpenPictureFile(const PictureFileOpen& setup)
{
    CommonDialog dialog;
    dialog.DialogTitle = setup.title;
    dialog.InitDir = setup.initDir;
    dialog.Filter = setup.filter;
    dialog.Flags = cdlOFNNoChangeDir | setup.moreFlags;
    if (!dialog.ShowOpen() || dialog.FileName.isEmpty())
        return std::nullopt;
    return dialog.FileName;
}

} // namespace ui
