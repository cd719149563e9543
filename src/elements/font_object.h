#pragma once
// The font object handed to an element's Font member (name, size, bold, italic, underline,
// strikethrough, charset), reachable by name like any automation object.

#include "platform/automation/object.h"

#include <QFont>
#include <optional>

namespace elements {

class StdFont : public automation::Object {
 public:
  explicit StdFont(const QFont& font = QFont());
  static automation::ObjectRef Create(const QFont& font);

  QString TypeName() const override { return QStringLiteral("StdFont"); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;

  const QFont& font() const { return font_; }
  void setFont(const QFont& font) { font_ = font; }
  int16_t Charset = 134;  // GB2312

 private:
  QFont font_;
};

// The QFont behind a Variant holding a font object; nullopt when it holds none.
std::optional<QFont> FontOf(const automation::Variant& value);

}  // namespace elements
