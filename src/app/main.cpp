// VantrelDesk: fill in bills and overprint them onto pre-printed stationery.
#include "app/program_windows.h"
#include "frame/program_start.h"
#include "library/main_frm.h"
#include "platform/graphics/font_substitutions.h"
#include "platform/system/heap_growth.h"
#include "platform/ui/chinese_application.h"

int main(int argc, char** argv)
{
    system_layer::KeepHeapHeadroom();
    const std::unique_ptr<QApplication> app = ui::StartChineseApplication(argc, argv, QStringLiteral("VantrelDesk"));
    graphics::RegisterFontSubstitutions();
    // The template element classes, known by name before the first window uses them.
    program::RegisterClasses();
    // After the login the frame shows the template library as its main window.
    library::MainFrm::Install();
    program::RegisterWindowOpeners();
    return frame::RunProgram(*app);
}
