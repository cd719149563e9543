#pragma once
// Qt's own texts (standard buttons, the file dialog, the overwrite question) in Simplified
// Chinese, from the translations Debian's qt6-translations-l10n installs.

class QTranslator;

namespace ui {

// Installs qtbase_zh_CN into the application; the translator belongs to the application.
// Returns it, or nullptr when the translation files are missing (Qt then speaks English).
QTranslator* InstallQtTranslations();

} // namespace ui
