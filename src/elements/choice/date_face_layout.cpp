#include "elements/choice/date_face_layout.h"

#include <QStringList>
#include <cmath>

namespace elements {
namespace {

const QChar kPartMark(0xFF3F);  // ＿

QString WithoutMarks(const QString& dateType)
{
  QString labels = dateType;
  return labels.remove(kPartMark);
}

bool IsKnownDateType(const QString& dateType)
{
  static const QStringList known = {
      QStringLiteral("＿年＿月＿日"), QStringLiteral("＿日＿月＿年"), QStringLiteral("＿年＿日＿月"),
      QStringLiteral("＿年＿月"),     QStringLiteral("＿月＿日"),     QStringLiteral("＿月＿年"),
      QStringLiteral("＿日＿月"),     QStringLiteral("＿年")};
  return known.contains(dateType);
}

std::optional<int> PieceWidth(const QString& piece)
{
  bool ok = false;
  const double w = piece.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(w)) return std::nullopt;
  return int(std::nearbyint(w));
}

// 1-based position of the first occurrence, 0 when absent.
int Position(const QString& formatStr, const QString& token) { return int(formatStr.indexOf(token)) + 1; }

bool InTwoLetterField(int i, int p) { return p > 0 && p - 2 < i && i < p + 1; }

// "MM"/"M" or "dd"/"d": the one-letter form covers as many characters as the number has digits.
bool InNumberField(int i, const QString& formatStr, const QString& twoLetters, int number)
{
  const int p2 = Position(formatStr, twoLetters);
  if (p2 > 0) return InTwoLetterField(i, p2);
  const int p1 = Position(formatStr, twoLetters.left(1));
  const int digits = number >= 10 ? 2 : 1;
  return p1 > 0 && p1 - 2 < i && i < p1 + digits - 1;
}

}  // namespace

DatePart PartOfSegment(const QString& dateType, int k)
{
  if (!IsKnownDateType(dateType)) return DatePart::None;
  const QString labels = WithoutMarks(dateType);
  if (k < 1 || k > labels.size()) return DatePart::None;
  switch (labels[k - 1].unicode()) {
    case u'年': return DatePart::Year;
    case u'月': return DatePart::Month;
    default: return DatePart::Day;
  }
}

SegmentLabel LabelOfSegment(const QString& labelStyle, const QString& dateType, int k)
{
  auto separator = [k](const QString& drawn, const QString& written) {
    return k == 3 ? SegmentLabel{drawn, QString(), false} : SegmentLabel{drawn, written, true};
  };
  if (labelStyle == QStringLiteral("日期字符")) {
    const QString c = WithoutMarks(dateType).mid(k - 1, 1);
    return {c, c, true};
  }
  if (labelStyle == QStringLiteral("时间字符")) {
    const QString c = QStringLiteral("时分秒").mid(k - 1, 1);
    return {c, c, true};
  }
  if (labelStyle == QStringLiteral("连字符(－)")) return separator(QStringLiteral("－"), QStringLiteral("-"));
  if (labelStyle == QStringLiteral("斜杠(/)")) return separator(QStringLiteral("/"), QStringLiteral("/"));
  if (labelStyle == QStringLiteral("冒号(：)")) return separator(QStringLiteral("："), QStringLiteral(":"));
  const QString c = labelStyle.mid(k - 1, 1);
  return {c, c, true};
}

SegmentFace LayoutSegments(const SegmentFaceInput& in)
{
  SegmentFace face;
  if (in.ctlSplit.isEmpty()) return face;
  const int labelCount = int(WithoutMarks(in.dateType).size());
  int x = 0;
  int k = 1;
  for (const QString& piece : in.ctlSplit.split(QLatin1Char(','))) {
    const std::optional<int> width = PieceWidth(piece);
    if (!width) {
      face.badWidth = true;
      break;
    }
    const int w = *width;
    x += w;
    FaceCell field{x - w - 1, x - 1, QString()};
    const DatePart part = PartOfSegment(in.dateType, k);
    bool appended = false;
    if (in.partTexts && part != DatePart::None) {
      field.text = (*in.partTexts)[size_t(part) - 1];
      face.text += field.text + QLatin1Char(',');
      appended = true;
    }
    face.fields.push_back(field);
    if (in.showLabel) {
      const SegmentLabel label = LabelOfSegment(in.labelStyle, in.dateType, k);
      face.labels.push_back({x - 1, x + in.labelWidth - 1, label.drawn});
      // Only a segment that wrote its part owns the comma at the end of Text.
      if (appended && label.replaces) face.text = face.text.left(face.text.size() - 1) + label.written;
    }
    face.dividerColumns.push_back(x - 1);
    if (k < labelCount) face.dividerColumns.push_back(x + in.labelWidth - 2);
    if (w > 0) x += in.labelWidth;
    ++k;
  }
  if (!face.badWidth && face.text.endsWith(QLatin1Char(','))) face.text.chop(1);
  return face;
}

bool InSelectedPart(int i, const QString& selPart, const QString& formatStr, int month, int day)
{
  if (selPart == QStringLiteral("yyyy")) {
    if (formatStr.contains(QStringLiteral("yyyy"))) return i < 4;
    return formatStr.contains(QStringLiteral("yy")) && i < 2;
  }
  if (selPart == QStringLiteral("m")) return InNumberField(i, formatStr, QStringLiteral("MM"), month);
  if (selPart == QStringLiteral("d")) return InNumberField(i, formatStr, QStringLiteral("dd"), day);
  if (selPart == QStringLiteral("h")) return InTwoLetterField(i, Position(formatStr, QStringLiteral("hh")));
  if (selPart == QStringLiteral("n")) return InTwoLetterField(i, Position(formatStr, QStringLiteral("mm")));
  if (selPart == QStringLiteral("s")) return InTwoLetterField(i, Position(formatStr, QStringLiteral("ss")));
  return false;
}

QString PartOfPatternChar(QChar c)
{
  switch (c.unicode()) {
    case u'y': return QStringLiteral("yyyy");
    case u'M': return QStringLiteral("m");
    case u'd': return QStringLiteral("d");
    case u'h': return QStringLiteral("h");
    case u'm': return QStringLiteral("n");
    case u's': return QStringLiteral("s");
    default: return {};
  }
}

int HitCharacter(const QList<int>& widths, int gap, int x)
{
  int left = 0;
  for (int i = 0; i < widths.size(); ++i) {
    if (left <= x && x <= left + widths[i]) return i;
    left += widths[i] + gap;
  }
  return -1;
}

}  // namespace elements
