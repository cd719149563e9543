// VantrelDesk: fill in bills and overprint them onto pre-printed stationery.
#include "cashier/basic_data_dialog.h"
#include "cashier/reconciliation_window.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "entry/bill_entry_opener.h"
#include "entry/continuous_print_window.h"
#include "elements/picture/picture_element_classes.h"
#include "frame/program_start.h"
#include "library/main_frm.h"
#include "platform/data/ado_objects.h"
#include "platform/graphics/font_substitutions.h"
#include "platform/system/heap_growth.h"
#include "platform/ui/chinese_application.h"
#include "printing/print_scheme_windows.h"
#include "records/bill_management_windows.h"
#include "records/data_table_window.h"
#include "records/lookup_dialog.h"
#include "records/online_templates_window.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"

int main(int argc, char** argv)
{
    system_layer::KeepHeapHeadroom();
    const std::unique_ptr<QApplication> app = ui::StartChineseApplication(argc, argv, QStringLiteral("VantrelDesk"));
    graphics::RegisterFontSubstitutions();
    // The template element classes, known by name before the first window uses them.
    elements::RegisterTextElementClasses();
    elements::RegisterChoiceElementClasses();
    elements::RegisterPictureElementClasses();
    elements::RegisterGridElementClass();
    data::RegisterAdoClasses();
    // After the login the frame shows the template library as its main window.
    library::MainFrm::Install();
    entry::RegisterBillEntryWindow();
    records::RegisterStoredBillWindow();
    entry::RegisterContinuousPrinting();
    records::RegisterSummaryCommand();
    records::RegisterLookupDialog();
    records::RegisterDataTableWindow();
    printing::RegisterPrintingWindows();
    designer::RegisterDesigner();
    designer::RegisterTemplateProperties();
    cashier::RegisterCashierWindows();
    cashier::RegisterReconciliationWindows();
    records::RegisterOnlineTemplates();
    records::RegisterBillManagementWindows();
    return frame::RunProgram(*app);
}
