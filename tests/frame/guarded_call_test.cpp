// Guarded: whatever a window command raises reaches the user as a warning, never the event loop.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "frame/compressed_file.h"
#include "frame/guarded_call.h"
#include "platform/automation/error.h"
#include "platform/data/data_error.h"
#include "platform/ui/scripted_replies.h"

namespace {

TEST(Guarded, EveryKindOfFailureBecomesAWarning) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    QString shown;
  };
  // The container row asks a vector for max_size() + 1 chars, which throws std::length_error
  // before anything is allocated; it expects the same text as std::bad_alloc. The type mismatch
  // row takes its text from ErrorDescription, so it follows that function's wording.
  const Case cases[] = {
      {"data layer", [] { data::Fail(data::ErrorNumber::Unspecified, QStringLiteral("不可识别的数据库格式。")); },
       QStringLiteral("不可识别的数据库格式。")},
      {"file", [] { throw frame::FileError(QStringLiteral("不能读取文件“a”。")); }, QStringLiteral("不能读取文件“a”。")},
      {"automation (a value of the wrong kind)", [] { automation::RaiseError(automation::err::TypeMismatch); },
       automation::ErrorDescription(automation::err::TypeMismatch)},
      {"memory", [] { throw std::bad_alloc(); }, QStringLiteral("内存不足。")},
      {"a container beyond its largest size",
       [] { std::vector<char>().resize(std::vector<char>().max_size() + size_t(1)); }, QStringLiteral("内存不足。")},
      {"any other", [] { throw std::runtime_error("磁盘已满"); }, QStringLiteral("磁盘已满")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so the count of 1 below covers this row's warning alone.
    ui::ScriptedReplies replies;
    // Queued before the call, because the warning is put up while Guarded is still running.
    replies.Push(ui::vbOK);
    EXPECT_NO_THROW(frame::Guarded(c.raise));
    // Fatal, since the checks below read the last request; a missing or second warning also ends
    // the remaining rows.
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, c.shown);
    EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
  }
}

}  // namespace
