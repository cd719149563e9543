// The nudge through the "位置" items, the wheel, and the designer's rights check.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/operations/designer_rights.h"
#include "designer/operations/nudge.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/ui/scripted_replies.h"

namespace designer {
namespace {

// The four items of a "位置" category; a value is kept within its range as the sheet keeps it.
class FakeItems : public PositionItems {
public:
  explicit FakeItems(std::vector<double> v) : values(std::move(v)) {}
  double Value(int item) const override { return values[size_t(item)]; }
  // The clamped value is what gets stored, so a caller that needs the real position has to read it
  // back. The bound must not be below 0, as std::clamp requires its limits in order.
  void SetValue(int item, double value) override { values[size_t(item)] = std::clamp(value, 0.0, bounds[size_t(item)]); }
  // Lowering a bound leaves the stored value as it is; only a later SetValue is clamped to it.
  void SetUpperBound(int item, double bound) override {
    bounds[size_t(item)] = bound;
    boundsSet.push_back(item);
  }
  std::vector<double> values;
  // The bounds start far above the test values, so nothing is cut off at the top until a bound is
  // set.
  std::vector<double> bounds{1e9, 1e9, 1e9, 1e9};
  std::vector<int> boundsSet;
};

const QSize kPage(960, 600);

// Items 0 to 3 are left, top, width and height. Moving the top from 10 to 11 leaves less room
// below it, so the height's limit has to follow; the bounds of the other items are not touched.
TEST(Nudge, DownMovesTheTopAndRewritesTheHeightBound) {
  FakeItems items({50, 10, 100, 30});
  const auto out = NudgeElement(&items, false, NudgeDirection::Down, kPage);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].column, QStringLiteral("M顶边距"));
  EXPECT_EQ(out[0].value, 11);
  EXPECT_EQ(items.bounds[3], 589) << "600 − 11";
  EXPECT_EQ(items.values[3], 30) << "the height itself stays";
  EXPECT_EQ(items.boundsSet, std::vector<int>{3});
}

// The step asks for -1 and the item keeps 0. Both the reported value and the width's bound, 960 -
// 0, must come from that 0; using the requested -1 would give 961.
TEST(Nudge, TheValueReadBackFromTheItemIsTheOneCarried) {
  FakeItems items({0, 10, 100, 30});
  const auto out = NudgeElement(&items, false, NudgeDirection::Left, kPage);
  EXPECT_EQ(out[0].value, 0) << "the sheet kept the item at its lower end";
  EXPECT_EQ(items.bounds[2], 960);
}

// Width and height hold the line's second end, so one step to the right changes items 0 and 2
// together and leaves no size to limit.
TEST(Nudge, ALineMovesBothEndsAndNoBound) {
  FakeItems items({10, 20, 110, 20});
  const auto out = NudgeElement(&items, true, NudgeDirection::Right, kPage);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].column, QStringLiteral("M左边距"));
  EXPECT_EQ(out[0].value, 11);
  EXPECT_EQ(out[1].column, QStringLiteral("M宽度"));
  EXPECT_EQ(out[1].value, 111);
  EXPECT_EQ(items.values[1], 20);
  EXPECT_TRUE(items.boundsSet.empty());
  // This call continues from the items as the first nudge left them. Index 1 is the second end's
  // y, which goes from 20 to 19 along with the first.
  EXPECT_EQ(NudgeElement(&items, true, NudgeDirection::Up, kPage)[1].value, 19);
}

TEST(Nudge, WithoutAPositionCategoryNothingHappens) {
  EXPECT_TRUE(NudgeElement(nullptr, false, NudgeDirection::Up, kPage).empty());
}

struct WheelCase {
  int position, amount, expected;
};
class Wheel : public ::testing::TestWithParam<WheelCase> {};
TEST_P(Wheel, TakesTheAmountOffWithinTheRange) {
  EXPECT_EQ(WheelScrolled(GetParam().position, GetParam().amount, 0, 1000), GetParam().expected);
}
// A positive amount lowers the position: 500 - 120 = 380. Results outside the range stop at its
// ends, so 60 - 120 gives 0 and 950 + 120 gives 1000.
INSTANTIATE_TEST_SUITE_P(Cases, Wheel, ::testing::Values(WheelCase{500, 120, 380}, WheelCase{500, -120, 620},
                                                         WheelCase{60, 120, 0}, WheelCase{950, -120, 1000}));

// Each test gets its own account set in a temporary directory, so rights granted in one test
// cannot reach another.
class DesignerRights : public ::testing::Test {
protected:
  void SetUp() override {
    const QString path = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path);
    account_ = data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    // The row names no rights columns, so the new user starts with the table's defaults; the tool
    // test relies on those being refusals.
    account_->Execute(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('设计员','')"));
  }
  // Changes one rights column for the test user only. True is written as -1 and false as 0.
  void Grant(const QString& column, bool on) {
    account_->Execute(QStringLiteral("UPDATE 系统登录表 SET [%1]=%2 WHERE 用户名称='设计员'").arg(column).arg(on ? -1 : 0));
  }
  // Members are destroyed in reverse order, so this fixture lets go of its connection before the
  // directory holding the database file is removed.
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  ui::ScriptedReplies replies_;
};

TEST_F(DesignerRights, AGrantedRightIsSilentAndTheQrToolReadsTheBarcodeColumnButNamesItself) {
  Grant(QStringLiteral("票据设计_模板属性"), true);
  EXPECT_FALSE(DesignerRightDenied(*account_, QStringLiteral("设计员"), QStringLiteral("模板属性")));
  EXPECT_TRUE(replies_.Requests().isEmpty());
  Grant(QStringLiteral("票据设计_条形码"), false);
  // The reply has to be queued before the call, because the refusal shows a message box that takes
  // its answer from this script.
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(DesignerRightDenied(*account_, QStringLiteral("设计员"), QStringLiteral("二维码")));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"设计员\"没有\"二维码\"权限！"));
  EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
  Grant(QStringLiteral("票据设计_条形码"), true);
  EXPECT_FALSE(DesignerRightDenied(*account_, QStringLiteral("设计员"), QStringLiteral("二维码")));
}

// Both rights are checked even after the first is refused, so two replies must be waiting. The
// order is fixed too: the tool's own right first, then 新增.
TEST_F(DesignerRights, AToolAsksBothRightsAlwaysAndTwoRefusalsWarnTwice) {
  replies_.Push(ui::vbOK);
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(ToolAllowed(*account_, QStringLiteral("设计员"), QStringLiteral("表格")));
  ASSERT_EQ(replies_.Requests().size(), 2);
  EXPECT_EQ(replies_.Requests()[0].prompt, QStringLiteral("用户\"设计员\"没有\"表格\"权限！"));
  EXPECT_EQ(replies_.Requests()[1].prompt, QStringLiteral("用户\"设计员\"没有\"新增\"权限！"));
  Grant(QStringLiteral("票据设计_表格"), true);
  Grant(QStringLiteral("票据设计_新增"), true);
  EXPECT_TRUE(ToolAllowed(*account_, QStringLiteral("设计员"), QStringLiteral("表格")));
  EXPECT_TRUE(ToolAllowed(*account_, QStringLiteral("系统管理员"), QStringLiteral("表格"))) << "granted in a new account set";
}

// A name without a row in the login table counts as having no rights, and the user sees the same
// prompt as for a right that is switched off.
TEST_F(DesignerRights, AnUnknownUserIsRefusedWithTheStandardWarning) {
  replies_.Push(ui::vbOK);
  EXPECT_TRUE(DesignerRightDenied(*account_, QStringLiteral("无此人"), QStringLiteral("删除")));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("用户\"无此人\"没有\"删除\"权限！"));
}

}  // namespace
}  // namespace designer
