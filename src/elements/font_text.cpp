#include "elements/font_text.h"

#include "platform/automation/conversions.h"

#include <cmath>
#include <optional>

namespace elements {

namespace {

// The value of `key`: from the end of its first occurrence to the start of `end`.
std::optional<QString> ValueOf(const QString& text, const QString& key, const QString& end) {
  const qsizetype start = text.indexOf(key);
  if (start < 0) return std::nullopt;
  const qsizetype from = start + key.size();
  const qsizetype stop = end.isEmpty() ? -1 : text.indexOf(end, from);
  return stop < 0 ? text.mid(from) : text.mid(from, stop - from);
}

bool ReadBool(const std::optional<QString>& v, bool fallback) {
  if (!v) return fallback;
  if (v->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (v->compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  const auto n = automation::ParseNumber(*v);
  return n ? *n != 0 : fallback;
}

double ReadNumber(const std::optional<QString>& v, double fallback) {
  if (!v) return fallback;
  const auto n = automation::ParseNumber(*v);
  return n ? *n : fallback;
}

QString BoolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString NumberText(double v) { return automation::NumberToString(std::round(v * 10000) / 10000); }

}  // namespace

FontText ParseFontString(const QString& text) {
  FontText f;
  const bool printForm = text.contains(QLatin1String(",ColSpace"));
  f.Bold = ReadBool(ValueOf(text, "Bold=", ",Underline="), f.Bold);
  f.Underline = ReadBool(ValueOf(text, "Underline=", ",Strikethrough="), f.Underline);
  f.Strikethrough = ReadBool(ValueOf(text, "Strikethrough=", ",Italic="), f.Strikethrough);
  f.Italic = ReadBool(ValueOf(text, "Italic=", ",Name="), f.Italic);
  if (auto name = ValueOf(text, "Name=", ",Size")) f.Name = *name;
  // The size runs to ",Height" in the ten-pair form and to the end otherwise.
  f.Size = ReadNumber(ValueOf(text, "Size=", printForm ? ",Height" : ""), f.Size);
  if (printForm) {
    f.HasPrintValues = true;
    f.Height = ReadNumber(ValueOf(text, "Height=", ",Width"), 0);
    f.Width = ReadNumber(ValueOf(text, "Width=", ",RowSpace"), 0);
    f.RowSpace = ReadNumber(ValueOf(text, "RowSpace=", ",ColSpace"), 0);
    f.ColSpace = ReadNumber(ValueOf(text, "ColSpace=", ""), 0);
  }
  return f;
}

QString MakeFontString(const FontText& f) {
  QString s = QStringLiteral("Bold=") + BoolText(f.Bold) + QStringLiteral(",Underline=") + BoolText(f.Underline) +
              QStringLiteral(",Strikethrough=") + BoolText(f.Strikethrough) + QStringLiteral(",Italic=") +
              BoolText(f.Italic) + QStringLiteral(",Name=") + f.Name + QStringLiteral(",Size=") + NumberText(f.Size);
  if (f.HasPrintValues)
    s += QStringLiteral(",Height=") + NumberText(f.Height) + QStringLiteral(",Width=") + NumberText(f.Width) +
         QStringLiteral(",RowSpace=") + NumberText(f.RowSpace) + QStringLiteral(",ColSpace=") + NumberText(f.ColSpace);
  return s;
}

QFont ToQFont(const FontText& f) {
  QFont font(f.Name);
  if (f.Size > 0) font.setPointSizeF(f.Size);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStrikeOut(f.Strikethrough);
  return font;
}

FontText FromQFont(const QFont& font) {
  FontText f;
  f.Name = font.family();
  f.Size = font.pointSizeF();
  f.Bold = font.bold();
  f.Italic = font.italic();
  f.Underline = font.underline();
  f.Strikethrough = font.strikeOut();
  return f;
}

}  // namespace elements
