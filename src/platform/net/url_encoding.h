#pragma once
// Texts put into the addresses of the maker's web server.

#include <QString>

namespace net {

// Characters below 128 stay as they are (no escaping at all, not even of the blank, "&", "%",
// "+" or "#"); every other character becomes the bytes of its UTF-8 form, each as "%" and two
// upper-case hexadecimal digits. A surrogate pair is one character of four bytes; a lone
// surrogate is taken as the 16-bit code it is (three bytes).
QString URLEncodeUTF8(const QString& text);

}  // namespace net
