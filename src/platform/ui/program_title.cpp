#include "platform/ui/program_title.h"

namespace ui {
namespace {
QString& Title()
{
    static QString title = QStringLiteral("TavrixVantrel");
    return title;
}
} // namespace

QString ProgramTitle()
{
    return Title();
}

void SetProgramTitle(const QString& title)
{
    Title() = title;
}

} // namespace ui
