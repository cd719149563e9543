/*
 * Turns an errno value into a short Chinese phrase for use inside a longer message, falling back
 * to the number itself.
 */
#include "updater/system_error_text.h"

#include <cerrno>

namespace updater {

QString SystemErrorText(int error) {
  switch (error) {
    case ENOSPC:
    // A used-up quota stops writing just as a full disk does, so both share one text.
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EACCES: return QStringLiteral("没有访问权限");
    case EPERM: return QStringLiteral("操作不被允许");
    case EROFS: return QStringLiteral("磁盘是只读的");
    case EISDIR: return QStringLiteral("目标是一个文件夹");
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case EXDEV: return QStringLiteral("不能跨磁盘移动文件");
    case EBUSY: return QStringLiteral("文件正被占用");
    case ETXTBSY: return QStringLiteral("程序正在运行");
    case EIO: return QStringLiteral("磁盘读写出错");
    default: return QStringLiteral("错误代码 %1").arg(error);
  }
}

}  // namespace updater
