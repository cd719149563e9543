// VantrelDesk: fill in bills and overprint them onto pre-printed stationery.
#include <QApplication>

#include "frame/program_start.h"
#include "platform/graphics/font_substitutions.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelDesk"));
    graphics::RegisterFontSubstitutions();
    return frame::RunProgram(app);
}
