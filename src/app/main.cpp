// VantrelDesk: fill in bills and overprint them onto pre-printed stationery.
#include <QApplication>

#include "platform/graphics/font_substitutions.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelDesk"));
    graphics::RegisterFontSubstitutions();

    // The login window takes over here once the frame exists; until then the
    // program starts, sets itself up and ends without a window of its own.
    return 0;
}
