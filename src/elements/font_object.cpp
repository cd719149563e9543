#include "elements/font_object.h"

#include "elements/font_text.h"
#include "platform/automation/error.h"
#include "platform/automation/member_table.h"

namespace elements {

using automation::Variant;

StdFont::StdFont(const QFont& font) : font_(font) {}

automation::ObjectRef StdFont::Create(const QFont& font) { return std::make_shared<StdFont>(font); }

Variant StdFont::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  static const auto table = automation::Members<StdFont>()
      .property("Name", [](StdFont& f) { return Variant(f.font_.family()); },
                [](StdFont& f, const Variant& v) { f.font_.setFamily(v.toString()); })
      .property("Size", [](StdFont& f) { return Variant(f.font_.pointSizeF()); },
                [](StdFont& f, const Variant& v) {
                  const double size = v.toDouble();
                  if (!IsAllowedFontSize(size)) automation::RaiseError(automation::err::InvalidCall, kFontSizeMessage);
                  if (size > 0) f.font_.setPointSizeF(size);
                })
      .property("Bold", [](StdFont& f) { return Variant(f.font_.bold()); },
                [](StdFont& f, const Variant& v) { f.font_.setBold(v.toBool()); })
      .property("Italic", [](StdFont& f) { return Variant(f.font_.italic()); },
                [](StdFont& f, const Variant& v) { f.font_.setItalic(v.toBool()); })
      .property("Underline", [](StdFont& f) { return Variant(f.font_.underline()); },
                [](StdFont& f, const Variant& v) { f.font_.setUnderline(v.toBool()); })
      .property("Strikethrough", [](StdFont& f) { return Variant(f.font_.strikeOut()); },
                [](StdFont& f, const Variant& v) { f.font_.setStrikeOut(v.toBool()); })
      .property("Weight", [](StdFont& f) { return Variant(int16_t(f.font_.bold() ? 700 : 400)); },
                [](StdFont& f, const Variant& v) { f.font_.setBold(v.toLong() >= 600); })
      .property("Charset", [](StdFont& f) { return Variant(f.Charset); },
                [](StdFont& f, const Variant& v) { f.Charset = v.toInt16(); })
      .defaultMember("Name");
  return table.invoke(*this, member, kind, args);
}

std::optional<QFont> FontOf(const Variant& value) {
  if (!value.isObject()) return std::nullopt;
  if (const auto* f = dynamic_cast<const StdFont*>(value.rawObject().get())) return f->font();
  return std::nullopt;
}

}  // namespace elements
