#include "platform/ui/dialog_request.h"

namespace ui {

const char* DialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MessageBox: return "MessageBox";
    case DialogKind::InputBox: return "InputBox";
    case DialogKind::OpenFile: return "OpenFile";
    case DialogKind::SaveFile: return "SaveFile";
    case DialogKind::Folder: return "Folder";
    case DialogKind::Color: return "Color";
    case DialogKind::Font: return "Font";
    case DialogKind::PageSetup: return "PageSetup";
    case DialogKind::Print: return "Print";
    }
    return "?";
}

QString DialogRequest::Describe() const
{
    if (kind == DialogKind::PageSetup || kind == DialogKind::Print)
        return QStringLiteral("%1 \"%2\": pages %3-%4 of %5").arg(QLatin1String(DialogKindName(kind)), print.printer, QString::number(print.fromPage),
                 QString::number(print.toPage), QString::number(maxPage));
    const QString detail = !prompt.isEmpty() ? prompt : !filter.isEmpty() ? filter : initialDir;
    return QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(DialogKindName(kind)), title, detail);
}

DialogReply DialogReply::Cancel()
{
    DialogReply reply;
    reply.cancelled = true;
    return reply;
}

} // namespace ui
