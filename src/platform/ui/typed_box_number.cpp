#include "platform/ui/typed_box_number.h"

namespace ui {

TypedBoxNumber ReadTypedBoxNumber(const QString& typed, const NumberRange& range, const QString& box) {
  TypedBoxNumber read;
  const std::optional<QString> plain = TypedNumberCellText(typed);
  if (!plain || plain->isEmpty()) {
    read.noNumber = true;
    read.refusal = plain ? QStringLiteral("“%1”不能为空，请填数字。").arg(box) : *NumberRefusal(typed, range, box);
    return read;
  }
  if (const std::optional<QString> refusal = NumberRefusal(typed, range, box)) {
    read.refusal = *refusal;
    return read;
  }
  read.value = plain->toDouble();
  return read;
}

}  // namespace ui
