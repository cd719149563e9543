#pragma once

#include <QString>

namespace system_layer {

// The program folder (the folder of the executable): it holds Bin/, Login.ini and
// the account sets named without a folder.
QString ProgramFolder();

// Overrides the program folder, for tests that lay out a folder of their own.
void SetProgramFolder(const QString& folder);

} // namespace system_layer
