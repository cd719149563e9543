// The reasons the updater gives for a failed file operation, in Chinese.

#include "platform/system/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemErrorTextTest, EachErrorTheUpdaterMeetsHasAChineseReason) {
  struct Case {
    int error;
    const char16_t* text;
  };
  const Case cases[] = {
      {ENOSPC, u"磁盘已满"},
      {EDQUOT, u"磁盘已满"},
      {EACCES, u"没有访问权限"},
      {EPERM, u"操作不被允许"},
      {EROFS, u"磁盘是只读的"},
      {EISDIR, u"目标是一个文件夹"},
      {ENOENT, u"文件或文件夹不存在"},
      {EXDEV, u"不能跨磁盘移动文件"},
      {EBUSY, u"文件正被占用"},
      {ETXTBSY, u"程序正在运行"},
      {EIO, u"磁盘读写出错"},
      {ELOOP, u"错误代码 40"},  // any other error by its number
      {0, u"错误代码 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(system_layer::SystemErrorText(c.error), QString::fromUtf16(c.text)) << c.error;
}

}  // namespace
