// Segment layout, labels and Text of the date element's face, and the format style's selection.
#include "elements/choice/date_face_layout.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

const std::array<QString, 3> k20130301 = {"2013", "03", "01"};

SegmentFaceInput DefaultFace()
{
  SegmentFaceInput in;
  in.ctlSplit = QStringLiteral("60,60,60");
  in.labelWidth = 20;
  in.dateType = QStringLiteral("＿年＿月＿日");
  in.labelStyle = QStringLiteral("年月日");
  in.showLabel = true;
  in.partTexts = k20130301;
  return in;
}

TEST(DateFaceLayout, DefaultFaceCellsDividersAndText)
{
  const SegmentFace face = LayoutSegments(DefaultFace());
  ASSERT_EQ(face.fields.size(), 3u);
  ASSERT_EQ(face.labels.size(), 3u);
  const struct {
    int left, right;
    const char* text;
  } fields[] = {{-1, 59, "2013"}, {79, 139, "03"}, {159, 219, "01"}},
    labels[] = {{59, 79, "年"}, {139, 159, "月"}, {219, 239, "日"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(face.fields[i].left, fields[i].left);
    EXPECT_EQ(face.fields[i].right, fields[i].right);
    EXPECT_EQ(face.fields[i].text, QString::fromUtf8(fields[i].text));
    EXPECT_EQ(face.labels[i].left, labels[i].left);
    EXPECT_EQ(face.labels[i].right, labels[i].right);
    EXPECT_EQ(face.labels[i].text, QString::fromUtf8(labels[i].text));
  }
  EXPECT_EQ(face.dividerColumns, (std::vector<int>{59, 78, 139, 158, 219}));
  EXPECT_EQ(face.text, QStringLiteral("2013年03月01日"));
  EXPECT_FALSE(face.badWidth);
}

TEST(DateFaceLayout, TextByLabelStyleAndDateType)
{
  const struct {
    const char* dateType;
    const char* labelStyle;
    bool showLabel;
    const char* expected;
  } cases[] = {
      {"＿年＿月＿日", "年月日", false, "2013,03,01"},
      {"＿年＿月＿日", "连字符(－)", true, "2013-03-01"},
      {"＿年＿月＿日", "斜杠(/)", true, "2013/03/01"},
      {"＿年＿月＿日", "冒号(：)", true, "2013:03:01"},
      {"＿日＿月＿年", "日期字符", true, "01日03月2013年"},
      {"＿年＿月＿日", "时间字符", true, "2013时03分01秒"},
      {"＿年＿月", "年月日", true, "2013年03月"},
      {"＿月＿年", "日期字符", true, "03月2013年"},
      {"＿年", "年月日", true, "2013年"},
      {"＿年＿月＿日", "年", true, "2013年0301"},  // labels shorter than the parts join them bare
      {"年月日", "年月日", true, ""},               // unknown DateType: no parts
  };
  for (const auto& c : cases) {
    SegmentFaceInput in = DefaultFace();
    in.dateType = QString::fromUtf8(c.dateType);
    in.labelStyle = QString::fromUtf8(c.labelStyle);
    in.showLabel = c.showLabel;
    if (in.dateType.size() == 4) in.ctlSplit = QStringLiteral("60,60");
    if (in.dateType.size() == 2) in.ctlSplit = QStringLiteral("60");
    EXPECT_EQ(LayoutSegments(in).text, QString::fromUtf8(c.expected)) << c.dateType << " " << c.labelStyle;
  }
}

TEST(DateFaceLayout, SeparatorLabelIsDrawnAfterTheLastPartToo)
{
  SegmentFaceInput in = DefaultFace();
  in.labelStyle = QStringLiteral("连字符(－)");
  const SegmentFace face = LayoutSegments(in);
  ASSERT_EQ(face.labels.size(), 3u);
  for (const FaceCell& label : face.labels) EXPECT_EQ(label.text, QStringLiteral("－"));
  in.showLabel = false;
  EXPECT_TRUE(LayoutSegments(in).labels.empty());
}

TEST(DateFaceLayout, TwoPartTypeHasDividersOnlyBetweenItsParts)
{
  SegmentFaceInput in = DefaultFace();
  in.dateType = QStringLiteral("＿年＿月");
  in.ctlSplit = QStringLiteral("90,90");
  EXPECT_EQ(LayoutSegments(in).dividerColumns, (std::vector<int>{89, 108, 199}));
}

TEST(DateFaceLayout, NoDateShowsLabelsAndDividersOnly)
{
  SegmentFaceInput in = DefaultFace();
  in.partTexts.reset();
  const SegmentFace face = LayoutSegments(in);
  EXPECT_TRUE(face.text.isEmpty());
  EXPECT_EQ(face.labels.size(), 3u);
  for (const FaceCell& field : face.fields) EXPECT_TRUE(field.text.isEmpty());
  EXPECT_EQ(face.dividerColumns.size(), 5u);
}

TEST(DateFaceLayout, ZeroWidthFieldStillWritesTextAndAddsNoLabelGap)
{
  SegmentFaceInput in = DefaultFace();
  in.ctlSplit = QStringLiteral("60,0,60");
  const SegmentFace face = LayoutSegments(in);
  EXPECT_EQ(face.text, QStringLiteral("2013年03月01日"));
  EXPECT_EQ(face.fields[1].left, 79);
  EXPECT_EQ(face.fields[1].right, 79);
  EXPECT_EQ(face.fields[2].left, 79);  // starts where the empty field's label cell starts
  EXPECT_EQ(face.fields[2].right, 139);
}

TEST(DateFaceLayout, BadWidthStopsTheRunKeepingWhatWasBuilt)
{
  SegmentFaceInput in = DefaultFace();
  for (const char* split : {"60,x,60", "60,,60"}) {
    in.ctlSplit = QString::fromUtf8(split);
    const SegmentFace face = LayoutSegments(in);
    EXPECT_TRUE(face.badWidth) << split;
    EXPECT_EQ(face.fields.size(), 1u);
    EXPECT_EQ(face.text, QStringLiteral("2013年"));
  }
  in.ctlSplit.clear();
  const SegmentFace empty = LayoutSegments(in);
  EXPECT_FALSE(empty.badWidth);
  EXPECT_TRUE(empty.fields.empty());
  EXPECT_TRUE(empty.text.isEmpty());
}

TEST(DateFaceLayout, SelectedPartOfTheFormatStyle)
{
  auto selected = [](const char* selPart, const char* format, int month, int day, int length) {
    QList<int> marked;
    for (int i = 0; i < length; ++i)
      if (InSelectedPart(i, QString::fromUtf8(selPart), QString::fromUtf8(format), month, day)) marked << i;
    return marked;
  };
  EXPECT_EQ(selected("m", "yyyy-MM-dd", 3, 1, 10), (QList<int>{5, 6}));
  EXPECT_EQ(selected("d", "yyyy-MM-dd", 3, 1, 10), (QList<int>{8, 9}));
  EXPECT_EQ(selected("yyyy", "MM/dd/yyyy", 3, 1, 10), (QList<int>{0, 1, 2, 3}));
  EXPECT_EQ(selected("yyyy", "yy-M-d", 3, 1, 6), (QList<int>{0, 1}));
  EXPECT_EQ(selected("m", "yyyy-M-d", 3, 1, 8), (QList<int>{5}));
  EXPECT_EQ(selected("m", "yyyy-M-d", 11, 1, 9), (QList<int>{5, 6}));
  EXPECT_EQ(selected("h", "yyyy-MM-dd hh:mm:ss", 3, 1, 19), (QList<int>{11, 12}));
  EXPECT_EQ(selected("n", "yyyy-MM-dd hh:mm:ss", 3, 1, 19), (QList<int>{14, 15}));
  EXPECT_EQ(selected("s", "yyyy-MM-dd hh:mm:ss", 3, 1, 19), (QList<int>{17, 18}));
  EXPECT_EQ(selected("h", "yyyy-MM-dd", 3, 1, 10), QList<int>{});
  EXPECT_EQ(selected("", "yyyy-MM-dd", 3, 1, 10), QList<int>{});
}

TEST(DateFaceLayout, PatternCharactersPickParts)
{
  const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
  EXPECT_EQ(PartOfPatternChar(format[1]), QStringLiteral("yyyy"));
  EXPECT_EQ(PartOfPatternChar(format[5]), QStringLiteral("m"));
  EXPECT_EQ(PartOfPatternChar(format[9]), QStringLiteral("d"));
  EXPECT_EQ(PartOfPatternChar(format[11]), QStringLiteral("h"));
  EXPECT_EQ(PartOfPatternChar(format[15]), QStringLiteral("n"));
  EXPECT_EQ(PartOfPatternChar(format[18]), QStringLiteral("s"));
  EXPECT_EQ(PartOfPatternChar(QChar(u'年')), QString());
}

TEST(DateFaceLayout, HitTestWalksCellsAndTheLeftCellWinsAtAnEdge)
{
  const QList<int> widths = {8, 8, 8};
  EXPECT_EQ(HitCharacter(widths, 0, 0), 0);
  EXPECT_EQ(HitCharacter(widths, 0, 8), 0);
  EXPECT_EQ(HitCharacter(widths, 0, 9), 1);
  EXPECT_EQ(HitCharacter(widths, 0, 24), 2);
  EXPECT_EQ(HitCharacter(widths, 0, 25), -1);
  EXPECT_EQ(HitCharacter(widths, 4, 10), -1);  // in the gap after the first character
  EXPECT_EQ(HitCharacter(widths, 4, 12), 1);
  EXPECT_EQ(HitCharacter({}, 0, 0), -1);
}

}  // namespace
}  // namespace elements
