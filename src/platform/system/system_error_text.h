#pragma once
// Why a file operation failed, from its errno, in the few words a user reads inside a message's
// brackets ("无法替换主程序（磁盘已满）"). The C library's and Qt's own texts are English.

#include <QString>

class QFileDevice;

namespace system_layer {

// A short Chinese reason for `error` (an errno value); "错误代码 N" for one without a text.
QString SystemErrorText(int error);

// The same for the last failed operation of `file`: Qt words a system error as the C library's
// text of its errno, which is found in Qt's message; a failure without one is told by its kind.
QString FileErrorText(const QFileDevice& file);

}  // namespace system_layer
