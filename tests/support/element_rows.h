#pragma once
// An element row made in a test: its name, its kind and the settings a test gives it, each column a
// text as the designer stores it.

#include <initializer_list>
#include <utility>

#include "template/model/element_row.h"

namespace test_support {

inline template_model::ElementRow ElementOf(const QString& name, const QString& kind,
                                            std::initializer_list<std::pair<const char*, QString>> settings = {}) {
  template_model::ElementRow row;
  row.Set(QStringLiteral("控件名称"), automation::Variant(name));
  row.Set(QStringLiteral("M控件类型"), automation::Variant(kind));
  for (const auto& [column, value] : settings) row.Set(QString::fromUtf8(column), automation::Variant(value));
  return row;
}

}  // namespace test_support
