#pragma once

class QWidget;

namespace updater {

// The updater's own window icon: "Bin/Update_32.ico" under the program folder; a window whose
// icon file cannot be loaded keeps its default icon.
void SetFormIcon(QWidget* window);

}  // namespace updater
