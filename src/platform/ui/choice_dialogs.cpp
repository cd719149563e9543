#include "platform/ui/choice_dialogs.h"

#include "platform/ui/dialog_responder.h"

namespace ui {

std::optional<QString> BrowseForFolder(const QString& title, const QString& initialDir)
{
    DialogRequest request;
    request.kind = DialogKind::Folder;
    request.title = title;
    request.initialDir = initialDir;
    const DialogReply reply = AskUser(request);
    if (reply.cancelled || reply.files.isEmpty())
        return std::nullopt;
    return reply.files.first();
}

std::optional<QColor> ChooseColor(const QColor& initial, const QString& title)
{
    DialogRequest request;
    request.kind = DialogKind::Color;
    request.title = title;
    request.color = initial;
    const DialogReply reply = AskUser(request);
    if (reply.cancelled || !reply.color.isValid())
        return std::nullopt;
    return reply.color;
}

std::optional<QFont> ChooseFont(const QFont& initial, const QString& title)
{
    DialogRequest request;
    request.kind = DialogKind::Font;
    request.title = title;
    request.font = initial;
    const DialogReply reply = AskUser(request);
    if (reply.cancelled)
        return std::nullopt;
    return reply.font;
}

} // namespace ui
