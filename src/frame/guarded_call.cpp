#include "frame/guarded_call.h"

#include "frame/compressed_file.h"
#include "platform/data/data_error.h"
#include "platform/ui/message_box.h"

namespace frame {

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const data::DataError& e) {
    ui::MsgBox(e.description(), ui::vbOKOnly | ui::vbExclamation);
  } catch (const FileError& e) {
    ui::MsgBox(e.Message(), ui::vbOKOnly | ui::vbExclamation);
  }
}

}  // namespace frame
