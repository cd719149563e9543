#pragma once
// Where the date element's face puts its parts, labels and dotted dividers, and which characters of
// the format style belong to the selected date part. Pixels throughout.

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace elements {

enum class DatePart { None, Year, Month, Day };

// The part that segment k (1-based) shows for a `DateType`.
DatePart PartOfSegment(const QString& dateType, int k);

// The label after segment k: what the face draws and what replaces the comma in `Text`
// (`replaces` false: the comma stays and is dropped at the end).
struct SegmentLabel {
  QString drawn;
  QString written;
  bool replaces = true;
};
SegmentLabel LabelOfSegment(const QString& labelStyle, const QString& dateType, int k);

struct FaceCell {
  int left = 0;
  int right = 0;
  QString text;
};

struct SegmentFaceInput {
  QString ctlSplit;
  int labelWidth = 20;
  QString dateType;
  QString labelStyle;
  bool showLabel = true;
  // Texts of the year, month and day; nullopt when Value holds no date.
  std::optional<std::array<QString, 3>> partTexts;
};

struct SegmentFace {
  std::vector<FaceCell> fields;       // one per segment; text empty when the segment shows no part
  std::vector<FaceCell> labels;       // drawn only with ShowLabel
  std::vector<int> dividerColumns;    // each a dotted column on rows 0, 2, 4 ...
  QString text;                       // the element's Text
  bool badWidth = false;              // a CtlSplit piece was no number: the run stopped there
};

SegmentFace LayoutSegments(const SegmentFaceInput& input);

// Format style: whether character i of the formatted value belongs to the selected part `selPart`
// ("yyyy", "m", "d", "h", "n", "s"), for a value of month `month` and day `day`.
bool InSelectedPart(int i, const QString& selPart, const QString& formatStr, int month, int day);

// The date part a character of the format pattern stands for, as a stepping unit, or "" for none.
QString PartOfPatternChar(QChar c);

// The character hit at x by a walk over cells of `widths` separated by `gap`: the first cell with
// left <= x <= left + width; -1 for none.
int HitCharacter(const QList<int>& widths, int gap, int x);

}  // namespace elements
