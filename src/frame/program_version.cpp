#include "frame/program_version.h"

#include "program_release.h"

namespace frame {

QString ProgramVersion() { return QString::fromUtf8(kProgramReleaseVersion); }

QString ProgramNameAndVersion() { return QStringLiteral("VantrelDesk ") + ProgramVersion(); }

}  // namespace frame
