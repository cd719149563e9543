#include "app/program_windows.h"

#include "cashier/basic_data_dialog.h"
#include "cashier/reconciliation_window.h"
#include "designer/dialogs/template_properties_dialog.h"
#include "designer/window/designer_window.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "entry/bill_entry_opener.h"
#include "entry/continuous_print_window.h"
#include "platform/data/ado_objects.h"
#include "printing/print_scheme_windows.h"
#include "records/bill_management_windows.h"
#include "records/data_table_window.h"
#include "records/lookup_dialog.h"
#include "records/online_templates_window.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"

namespace program {

void RegisterClasses() {
  elements::RegisterTextElementClasses();
  elements::RegisterChoiceElementClasses();
  elements::RegisterPictureElementClasses();
  elements::RegisterGridElementClass();
  data::RegisterAdoClasses();
}

void RegisterWindowOpeners() {
  // Some register on top of an opener registered before them (the stored-bill window's commands):
  // the order matters.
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
}

}  // namespace program
