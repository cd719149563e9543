#include "platform/automation/box_number_words.h"

namespace automation {

bool NoNumberTyped(const QString& typed) {
  const std::optional<QString> plain = TypedNumberCellText(typed);
  return !plain || plain->isEmpty();
}

BoxNumber ReadBoxNumber(const QString& typed, const NumberRange& range, const QString& box, const QString& noNumber) {
  BoxNumber number = ReadBoxNumber(typed, range, box);
  if (!number && NoNumberTyped(typed)) number.refusal = noNumber;
  return number;
}

}  // namespace automation
