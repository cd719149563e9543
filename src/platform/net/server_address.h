#pragma once
// The address (scheme, host and port) of the maker's web server, which serves the online template
// library and the updates. It is the one line of "Server.ini" in the program folder; without the
// file, or with a line that is no http(s) address, the maker's own server is used.

#include <QString>
#include <QUrl>

namespace net {

inline constexpr char16_t kServerSettingFile[] = u"Server.ini";
inline constexpr char16_t kDefaultServer[] = u"http://www.vantrel.com";

QUrl ServerAddress();

// The server's address with `pathAndQuery` (starting with "/") after it. The text is taken as
// already encoded: its %-escapes stay as they are.
QUrl ServerUrl(const QString& pathAndQuery);

}  // namespace net
