// The sheet of every kind, built from a new element's row, against its table in golden/: every
// item with its category, place, caption, shown value, read-only and hidden state.

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "sheet_test_support.h"
#include "template/model/element_kinds.h"

namespace designer::properties::testing {
namespace {

struct Kind {
  const char16_t* kind;
  const char* file;
};

class SheetGoldenTest : public SheetTest, public ::testing::WithParamInterface<Kind> {};

QString GoldenPath(const char* file) {
  return QStringLiteral(VD_SOURCE_DIR "/tests/designer/properties/golden/%1.txt").arg(QString::fromLatin1(file));
}

TEST_P(SheetGoldenTest, TheNewElementsSheetIsItsTable) {
  grid.resize(320, 1240);  // every row in sight for the picture
  Show(QString::fromUtf16(GetParam().kind));
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  grid.grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/property_sheet_%1.png").arg(QString::fromLatin1(GetParam().file)));
  const QStringList dump = DumpSheet(grid);
  const QString path = GoldenPath(GetParam().file);
  if (qEnvironmentVariableIsSet("VD_WRITE_GOLDEN")) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write((dump.join('\n') + '\n').toUtf8());
  }
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  const QStringList expected = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(dump.size(), expected.size());
  for (qsizetype i = 0; i < std::min(dump.size(), expected.size()); ++i)
    EXPECT_EQ(dump[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SheetGoldenTest,
                         ::testing::Values(Kind{u"直线", "line"}, Kind{u"矩形", "rectangle"}, Kind{u"按钮", "button"},
                                           Kind{u"编辑框", "text_box"}, Kind{u"标签", "label"}, Kind{u"日期", "date"},
                                           Kind{u"下拉框", "drop_down"}, Kind{u"金额明细", "money"},
                                           Kind{u"间隔框", "character_box"}, Kind{u"检查框", "check_box"},
                                           Kind{u"图片", "picture"}, Kind{u"二维码", "code"}, Kind{u"表格", "grid"}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace designer::properties::testing
