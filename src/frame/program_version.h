#pragma once
// The version of the program as the about box and the notification-area tip show it: the release
// the program carries in its bytes (the one VantrelUpdate compares with the server's), set when
// the program is built.

#include <QString>

namespace frame {

// "V2016.6.1", the release's version.
QString ProgramVersion();
// "VantrelDesk V2016.6.1", as the about box names the program.
QString ProgramNameAndVersion();

}  // namespace frame
