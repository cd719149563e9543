/*
 * Fills the fake host with element rows and controls, so that a test can compose a page without
 * real windows. The row and the control of one element are stored apart and meet only by name.
 */
#include "composer_doubles.h"

namespace composer_test {

using automation::Variant;

template_model::ElementRow& FakeHost::AddRow(const QString& kind, const QString& name, double left, double top,
                                             double width, double height, const QHash<QString, Variant>& settings) {
  template_model::ElementRow row;
  row.Set(QStringLiteral("M控件类型"), Variant::String(kind));
  row.Set(QStringLiteral("控件名称"), Variant::String(name));
  row.Set(QStringLiteral("p是否打印"), Variant::String(QStringLiteral("1")));
  row.Set(QStringLiteral("p左边距"), Variant::Double(left));
  row.Set(QStringLiteral("p顶边距"), Variant::Double(top));
  row.Set(QStringLiteral("p宽度"), Variant::Double(width));
  row.Set(QStringLiteral("p高度"), Variant::Double(height));
  row.Set(QStringLiteral("P字体颜色"), Variant::Long(0));
  // The settings come last, so they replace a default of the same name, such as the font colour.
  for (auto it = settings.begin(); it != settings.end(); ++it) row.Set(it.key(), it.value());
  rows.push_back(row);
  // The reference points into the vector, so the next AddRow may leave it dangling.
  return rows.back();
}

FakeControl& FakeHost::Control(const QString& name) {
  // A repeated call returns the same control. No PrtLeft, PrtTop, PrtWidth or PrtHeight is set
  // here, so a test of the live rectangle has to add them.
  auto& control = controls[name];
  if (!control) {
    control = std::make_shared<FakeControl>();
    control->members[QStringLiteral("PrtFont")] =
        Variant::String(QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"));
    control->members[QStringLiteral("Text")] = Variant::String(QString());
    control->members[QStringLiteral("Value")] = Variant::String(QString());
  }
  return *control;
}

}  // namespace composer_test
