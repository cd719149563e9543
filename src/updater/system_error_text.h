#pragma once
// Why a file operation failed, from its errno, in the few words a user reads inside a message's
// brackets ("无法替换主程序（磁盘已满）"). The C library's own texts are English.

#include <QString>

namespace updater {

// A short Chinese reason for `error` (an errno value); "错误代码 N" for one without a text.
QString SystemErrorText(int error);

}  // namespace updater
