// Lays out the first account set and Login.ini in a program folder, as part of the build.
// Files that exist already are left as they are.
//   vd_make_first_account_set <program folder>

#include <QString>
#include <QStringList>
#include <cstdio>

#include "frame/account_schema.h"
#include "platform/data/data_error.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  try {
    const QStringList made = frame::LayOutFirstAccountSet(folder);
    for (const QString& name : made) std::printf("made %s\n", qPrintable(folder + QLatin1Char('/') + name));
  } catch (const data::DataError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.description()));
    return 1;
  }
  return 0;
}
