#pragma once
// The start of the program: one running copy only, then the login window.

class QApplication;

namespace frame {

// Shows "<product>已经运行了！" and gives false when another copy of the program runs.
bool ClaimSingleInstance();

// Runs the program: the login window first (or the frame at once when the last user logs in
// automatically), then the application's event loop. Returns the exit code.
int RunProgram(QApplication& app);

}  // namespace frame
