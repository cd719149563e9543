#include "elements/label.h"

#include "platform/ui/message_box.h"

#include <cmath>

namespace elements {

using automation::Variant;

SLabel::SLabel(QWidget* parent) : Element(parent) {
  format_.FormatStr.clear();
  baseFontSize_ = int(std::nearbyint(font().pointSizeF()));
}

QStringList SLabel::DeclaredEvents() const { return {"MouseDown", "MouseMove", "MouseUp"}; }

QStringList SLabel::PropertyKeys() const {
  return {"BackColor",  "BackStyle",   "BorderColor", "BorderStyle", "Font",         "ForeColor",  "Value",
          "Text",       "ProFix",      "FormatStr",   "RunCode",     "AlignHorizontal", "AlignVertical", "Locked",
          "FormatType", "TextStyle",   "ZeroStyle",   "ChrSpace",    "TextAngle",    "LineSpace",  "PrtLeft",
          "PrtTop",     "PrtWidth",    "PrtHeight",   "PrtChrSpace", "PrtFont",      "PrtFontColor"};
}

bool SLabel::HasCommonMember(const QString& name) const {
  static const QStringList absent = {"Status", "Enabled", "hwnd", "ReadOnly", "Required"};
  return !absent.contains(name, Qt::CaseInsensitive);
}

const automation::MemberTableBase* SLabel::KindMembers() const {
  using T = SLabel;
  static const auto table =
      automation::Members<SLabel>()
          .property("FormatType", [](T& e) { return Variant(e.FormatType()); }, [](T& e, const Variant& v) { e.SetFormatType(v.toLong()); })
          .property("FormatStr", [](T& e) { return Variant(e.FormatStr()); }, [](T& e, const Variant& v) { e.SetFormatStr(v.toString()); })
          .property("ProFix", [](T& e) { return Variant(e.ProFix()); }, [](T& e, const Variant& v) { e.SetProFix(v.toString()); })
          .property("ZeroStyle", [](T& e) { return Variant(e.ZeroStyle()); }, [](T& e, const Variant& v) { e.SetZeroStyle(v.toBool()); })
          .property("TextStyle", [](T& e) { return Variant(e.TextStyle()); }, [](T& e, const Variant& v) { e.SetTextStyle(v.toLong()); })
          .property("AlignHorizontal", [](T& e) { return Variant(e.AlignHorizontal()); }, [](T& e, const Variant& v) { e.SetAlignHorizontal(v.toLong()); })
          .property("AlignVertical", [](T& e) { return Variant(e.AlignVertical()); }, [](T& e, const Variant& v) { e.SetAlignVertical(v.toLong()); })
          .property("ChrSpace", [](T& e) { return Variant(e.ChrSpace()); }, [](T& e, const Variant& v) { e.SetChrSpace(v.toInt16()); })
          .property("LineSpace", [](T& e) { return Variant(e.LineSpace()); }, [](T& e, const Variant& v) { e.SetLineSpace(v.toInt16()); })
          .property("TextAngle", [](T& e) { return Variant(e.TextAngle()); }, [](T& e, const Variant& v) { e.SetTextAngle(v.toInt16()); })
          .property("BackStyle", [](T& e) { return Variant(e.BackStyle()); }, [](T& e, const Variant& v) { e.SetBackStyle(v.toLong()); })
          .property("hdc", [](T& e) { return Variant(e.hdc()); })
          .method("NumToHundred", 1, 1, [](T&, std::span<Variant> a) { return Variant(NumToHundred(a[0].toDouble())); });
  return &table;
}

// ---- members ----

void SLabel::SetValue(const QString& value) {
  Element::SetValue(value);
  FormatValue();
}

void SLabel::SetFont(const QFont& font) {
  Element::SetFont(font);
  // Whole points, halves to even: 10.5 draws at 10, 11.5 at 12.
  baseFontSize_ = int(std::nearbyint(Shown(font).pointSizeF()));
}

void SLabel::Refresh() { FormatValue(); }

void SLabel::SetFormatType(int32_t code) { StoreProperty(format_.FormatType, code, "FormatType"); }

void SLabel::SetFormatStr(const QString& pattern) { StoreProperty(format_.FormatStr, pattern, "FormatStr"); }

void SLabel::SetProFix(const QString& prefix) { StoreProperty(format_.ProFix, prefix, "ProFix"); }

void SLabel::SetZeroStyle(bool zeroStyle) { StoreProperty(format_.ZeroStyle, zeroStyle, "ZeroStyle"); }

void SLabel::SetTextStyle(int32_t style) { StoreProperty(textStyle_, style, "TextStyle"); }

void SLabel::SetAlignHorizontal(int32_t align) { StoreProperty(alignHorizontal_, align, "AlignHorizontal"); }

void SLabel::SetAlignVertical(int32_t align) { StoreProperty(alignVertical_, align, "AlignVertical"); }

void SLabel::SetChrSpace(int16_t pixels) { StoreProperty(chrSpace_, pixels, "ChrSpace"); }

void SLabel::SetLineSpace(int16_t pixels) { StoreProperty(lineSpace_, pixels, "LineSpace"); }

void SLabel::SetTextAngle(int16_t degrees) { StoreProperty(textAngle_, degrees, "TextAngle"); }

void SLabel::SetBackStyle(int32_t style) {
  backStyle_ = int16_t(style);
  PropertyChanged("BackStyle");
}

// ---- formatting ----

void SLabel::FormatValue() {
  const FormatResult r = elements::FormatValue(Value(), format_, ZeroRule::LiteralZeroText);
  switch (r.outcome) {
    case FormatResult::Shown:
      Element::SetText(r.text);
      break;
    case FormatResult::Unchanged:
      break;
    case FormatResult::Rejected:
      ui::MsgBox(r.message, r.icon);
      // A Chinese amount that cannot be written keeps the old drawing; the others draw the old text.
      if (r.message == QStringLiteral("只能转化百亿以下的金额！") || r.message.startsWith(QStringLiteral("必须输入正确数字格式")))
        return;
      break;
  }
  Render();
}

// ---- persistence ----

bool SLabel::ReadOwnProperty(const PropertyBag& bag, const QString& key) {
  const auto read = [&](const Variant& def) { return bag.ReadProperty(key, def); };
  if (key == u"Font") {
    ReadCommonProperty(bag, key);
    baseFontSize_ = int(std::nearbyint(font().pointSizeF()));
  }
  else if (key == u"BackStyle") backStyle_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"ProFix") format_.ProFix = read(Variant(QString())).toString();
  else if (key == u"FormatStr") format_.FormatStr = read(Variant(QString())).toString();
  else if (key == u"AlignHorizontal") alignHorizontal_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"AlignVertical") alignVertical_ = read(Variant(int32_t(2))).toLong();
  else if (key == u"FormatType") format_.FormatType = read(Variant(int32_t(0))).toLong();
  else if (key == u"TextStyle") textStyle_ = read(Variant(int32_t(0))).toLong();
  else if (key == u"ZeroStyle") format_.ZeroStyle = read(Variant(true)).toBool();
  else if (key == u"ChrSpace") chrSpace_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"TextAngle") textAngle_ = read(Variant(int16_t(0))).toInt16();
  else if (key == u"LineSpace") lineSpace_ = read(Variant(int16_t(0))).toInt16();
  else return false;
  return true;
}

bool SLabel::WriteOwnProperty(PropertyBag& bag, const QString& key) const {
  const auto write = [&](const Variant& v, const Variant& def) { bag.WriteProperty(key, v, def); };
  if (key == u"BackStyle") write(Variant(int16_t(backStyle_)), Variant(int16_t(0)));
  else if (key == u"ProFix") write(Variant(format_.ProFix), Variant(QString()));
  else if (key == u"FormatStr") write(Variant(format_.FormatStr), Variant(QString()));
  else if (key == u"AlignHorizontal") write(Variant(alignHorizontal_), Variant(int32_t(0)));
  else if (key == u"AlignVertical") write(Variant(alignVertical_), Variant(int32_t(2)));
  else if (key == u"FormatType") write(Variant(format_.FormatType), Variant(int32_t(0)));
  else if (key == u"TextStyle") write(Variant(textStyle_), Variant(int32_t(0)));
  else if (key == u"ZeroStyle") write(Variant(format_.ZeroStyle), Variant(true));
  else if (key == u"ChrSpace") write(Variant(chrSpace_), Variant(int16_t(0)));
  else if (key == u"TextAngle") write(Variant(textAngle_), Variant(int16_t(0)));
  else if (key == u"LineSpace") write(Variant(lineSpace_), Variant(int16_t(0)));
  else return false;
  return true;
}

}  // namespace elements
