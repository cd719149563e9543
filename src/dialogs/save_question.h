#pragma once
// The question of the dialogs that keep a pending-change flag, asked when they are closed
// otherwise than by OK.

#include <functional>

namespace dialogs {

// With no pending change: true (close). Otherwise asks "是否保存对数据更改？": Yes saves and
// closes when the save succeeded, No sets dialogResult False and closes, Cancel keeps the
// dialog open (false).
bool MayCloseAfterAsking(bool pending, bool& dialogResult, const std::function<bool()>& save);

}  // namespace dialogs
