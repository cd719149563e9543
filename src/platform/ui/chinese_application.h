#pragma once
// The application object of each of our programs (VantrelDesk, VantrelUpdate): whatever language
// the desktop is set to, the system locale, the default locale and Qt's own texts are Chinese.

#include <QApplication>
#include <memory>

namespace ui {

// Makes the system locale Chinese (China), creates the application named `name`, then makes
// Chinese the default locale and installs Qt's translations (qt_translations.h). `argc` must
// outlive the application, as QApplication requires.
std::unique_ptr<QApplication> StartChineseApplication(int& argc, char** argv, const QString& name);

}  // namespace ui
