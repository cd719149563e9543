// The messages for a download the disk did not take.

#include <gtest/gtest.h>

#include <cerrno>

#include "updater/download_file.h"

namespace {

TEST(DownloadFileTest, WriteFailuresSayWhatHappened) {
  struct Case {
    int error;
    const char16_t* message;
  };
  const Case cases[] = {
      {ENOSPC, u"磁盘已满，无法保存下载的程序"},
      {EDQUOT, u"磁盘已满，无法保存下载的程序"},
      {EFBIG, u"下载的程序超过了系统允许的文件大小"},
      {EIO, u"无法写入下载的文件（磁盘读写出错）"},
      {EROFS, u"无法写入下载的文件（磁盘是只读的）"},
  };
  for (const Case& c : cases) EXPECT_EQ(updater::WriteFailureText(c.error), QString::fromUtf16(c.message)) << c.error;
}

}  // namespace
