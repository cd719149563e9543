#include "platform/ui/input_box.h"

#include "platform/ui/dialog_responder.h"
#include "platform/ui/program_title.h"

namespace ui {

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    DialogRequest request;
    request.kind = DialogKind::InputBox;
    request.prompt = prompt;
    request.title = title.isEmpty() ? ProgramTitle() : title;
    request.defaultText = defaultText;

    const DialogReply reply = AskUser(request);
    return reply.cancelled ? QString() : reply.text;
}

} // namespace ui
