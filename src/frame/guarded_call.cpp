#include "frame/guarded_call.h"

#include <new>
#include <stdexcept>

#include "frame/compressed_file.h"
#include "platform/automation/error.h"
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
  } catch (const automation::VbError& e) {
    // A value of the wrong kind read from a file (text where a number belongs …).
    ui::MsgBox(e.description, ui::vbOKOnly | ui::vbExclamation);
  } catch (const std::bad_alloc&) {
    ui::MsgBox(QStringLiteral("内存不足。"), ui::vbOKOnly | ui::vbExclamation);
  } catch (const std::length_error&) {
    // A container asked for more than it can ever hold: an allocation that failed as well, whose
    // own words ("vector::_M_default_append") are no message for the user.
    ui::MsgBox(QStringLiteral("内存不足。"), ui::vbOKOnly | ui::vbExclamation);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly | ui::vbExclamation);
  }
}

}  // namespace frame
