#pragma once
// Qt's own texts (standard buttons, the file dialog, the overwrite question) in Simplified
// Chinese, from the translations Debian's qt6-translations-l10n installs.

class QTranslator;

namespace ui {

// Makes the system's locale Chinese (China) for this process whatever the desktop is set to, so
// that what Qt formats from it (the file dialog's dates and sizes) reads Chinese. Call it before
// the application object exists: the system locale is read from the environment then.
void PreferChineseSystemLocale();

// Makes Chinese (China) the default locale and installs qtbase_zh_CN into the application, with
// the few file dialog texts it lacks; the translators belong to the application.
// Returns it, or nullptr when the translation files are missing (Qt then speaks English).
QTranslator* InstallQtTranslations();

} // namespace ui
