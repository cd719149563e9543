#include "platform/automation/box_number_words.h"

#include "platform/automation/typed_numbers.h"

namespace automation {

bool NoNumberTyped(const QString& typed) {
  const std::optional<QString> plain = TypedNumberCellText(typed);
  return !plain || plain->isEmpty();
}

}  // namespace automation
