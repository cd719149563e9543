// Lays out the first account set, with its sample cheque template, and Login.ini in a program
// folder, as part of the build. Files that exist already are left as they are.
//   vd_make_first_account_set <program folder>

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "frame/account_schema.h"
#include "library/sample_template.h"
#include "platform/graphics/font_substitutions.h"
#include "platform/automation/error.h"
#include "platform/data/data_error.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The sample's background is drawn with fonts, which need a GUI application (no display).
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  graphics::RegisterFontSubstitutions();
  try {
    const QStringList made = frame::LayOutFirstAccountSet(folder);
    for (const QString& name : made) {
      const QString path = folder + QLatin1Char('/') + name;
      if (name.endsWith(QLatin1String(".P16"), Qt::CaseInsensitive)) library::AddSampleTemplateToFile(path);
      std::printf("made %s\n", qPrintable(path));
    }
  } catch (const data::DataError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.description()));
    return 1;
  } catch (const automation::VbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.description));
    return 1;
  }
  return 0;
}
