#pragma once
// The bill-management dialogs that other windows open through library::Openers(): the bill
// account dialog (main window), number registration (stored-bill window), the status colours
// (main window) and the linked-bill schemes (bill entry).

namespace records {

void RegisterBillManagementWindows();

}  // namespace records
