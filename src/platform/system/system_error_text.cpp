#include "platform/system/system_error_text.h"

#include <QFileDevice>
#include <cerrno>
#include <cstring>

namespace system_layer {

QString SystemErrorText(int error) {
  switch (error) {
    case ENOSPC:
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

QString FileErrorText(const QFileDevice& file) {
  // errno itself may have been changed by Qt's clean-up after the failing call; its text in the
  // message has not. The longest text found wins ("No such device" is inside "No such device or
  // address").
  const QString said = file.errorString();
  int error = 0;
  qsizetype length = 0;
  for (int e = 1; e < 134; ++e) {
    const QString text = QString::fromLocal8Bit(std::strerror(e));
    if (text.size() > length && said.contains(text)) {
      error = e;
      length = text.size();
    }
  }
  if (error != 0) return SystemErrorText(error);
  switch (file.error()) {
    case QFileDevice::ReadError: return QStringLiteral("读取出错");
    case QFileDevice::WriteError: return QStringLiteral("写入出错");
    case QFileDevice::OpenError: return QStringLiteral("不能打开文件");
    case QFileDevice::PermissionsError: return QStringLiteral("没有访问权限");
    case QFileDevice::ResourceError: return QStringLiteral("磁盘已满或资源不足");
    case QFileDevice::AbortError: return QStringLiteral("操作被取消");
    case QFileDevice::RenameError: return QStringLiteral("不能替换文件");
    default: return QStringLiteral("文件操作失败");
  }
}

}  // namespace system_layer
