#pragma once
// The version of the program as the about box and the notification-area tip show it.

#include <QString>

namespace frame {

inline QString ProgramVersion() { return QStringLiteral("6.92.0"); }
// "VantrelDesk 6.92", as the about box names the program.
inline QString ProgramNameAndVersion() { return QStringLiteral("VantrelDesk 6.92"); }

}  // namespace frame
