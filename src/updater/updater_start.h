#pragma once
// The start of VantrelUpdate, apart from its main() so that a test can start it as the program does.

#include <QApplication>
#include <memory>

namespace updater {

// The application object of VantrelUpdate, Chinese as VantrelDesk's is.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace updater
