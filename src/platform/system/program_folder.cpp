#include "platform/system/program_folder.h"

#include <QCoreApplication>

namespace system_layer {
namespace {
QString g_override;
}

QString ProgramFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    g_override = folder;
}

} // namespace system_layer
