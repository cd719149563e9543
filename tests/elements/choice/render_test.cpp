// Renders the choice elements in typical states to PNG files in the build folder, for a look by
// eye, and checks the pictures are what the states promise (frame colours, lit rows, panel).
#include "elements/choice/check_box.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/date_box.h"
#include "elements/choice/date_calendar.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

// The element with its floating surface drawn where it floats, on one picture.
QImage Compose(QWidget* element, QWidget* floating = nullptr)
{
  const QPoint origin = element->mapToGlobal(QPoint(0, 0));
  QRect area(QPoint(0, 0), element->size());
  if (floating && floating->isVisible()) area |= floating->geometry().translated(-origin);
  QImage image(area.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.drawPixmap(-area.topLeft(), element->grab());
  if (floating && floating->isVisible()) p.drawPixmap(floating->geometry().topLeft() - origin - area.topLeft(), floating->grab());
  return image;
}

bool HasColour(const QImage& image, const QColor& colour)
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

void Save(const QImage& image, const QString& name)
{
  const QString dir = QStringLiteral(VD_TEST_OUTPUT_DIR) + QStringLiteral("/elements_choice");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png")) << name.toStdString();
}

struct RenderFixture : ::testing::Test {
  QWidget window;
  RenderFixture()
  {
    window.resize(600, 500);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    window.setFont(f);
    window.show();
  }
};

TEST_F(RenderFixture, DropDownClosedAndOpen)
{
  auto* box = new SComboBox(&window);
  box->setGeometry(20, 20, 180, 24);
  box->SetStatus(1);
  for (const char* text : {"北京分公司", "上海分公司", "广州分公司", "深圳分公司"}) box->AddItem(text, 0, {});
  box->SetListIndex(1);
  box->Refresh();
  const QImage closed = Compose(box);
  Save(closed, "combo_closed");
  EXPECT_EQ(closed.pixelColor(0, 0), ToQColor(kHoverOffColor));     // outer ring at rest
  EXPECT_EQ(closed.pixelColor(1, 5), ToQColor(kDefaultBorderColor));  // inner ring

  box->OpenCombo();
  box->PicDown();
  const QImage open = Compose(box, box->PicCombo());
  Save(open, "combo_open_list");
  EXPECT_EQ(open.height(), 24 + 4 * 18 + 4);
  EXPECT_EQ(open.pixelColor(0, 0), ToQColor(kHoverOnColor));  // pressed button lights the ring
  EXPECT_EQ(open.pixelColor(4, 24 + 2 + 18 + 2), QColor(56, 144, 208));  // row 1 lit

  auto* tip = new SComboBox(&window);
  tip->setGeometry(20, 200, 180, 24);
  tip->SetStatus(1);
  tip->SetTipText(QStringLiteral("输入关键字搜索"));
  tip->SetSaveImage(1);
  const QImage tipped = Compose(tip);
  Save(tipped, "combo_tip_save_button");
  EXPECT_TRUE(tip->TipShown());
  EXPECT_TRUE(HasColour(tipped, QColor(52, 104, 176)));  // the floppy disk of the save button
}

TEST_F(RenderFixture, DateStylesSpinAndCalendar)
{
  const struct {
    int style;
    const char* name;
  } styles[] = {{0, "date_capital"}, {2, "date_chinese"}, {3, "date_digits"}, {5, "date_format"}};
  int top = 20;
  for (const auto& s : styles) {
    auto* date = new SDateBox(&window);
    date->setGeometry(20, top, 260, 24);
    top += 30;
    date->SetStatus(1);
    date->SetBackStyle(1);
    date->SetDateStyle(s.style);
    date->SetFormatStr(QStringLiteral("yyyy-MM-dd"));
    date->Refresh();
    date->SetValue(QStringLiteral("2013-03-01"));
    Save(Compose(date), s.name);
  }

  auto* spin = new SDateBox(&window);
  spin->setGeometry(20, top, 260, 24);
  spin->SetStatus(1);
  spin->SetUpDownButton(true);
  spin->SetDateStyle(5);
  spin->SetFormatStr(QStringLiteral("yyyy-MM-dd"));
  spin->Refresh();
  spin->SetValue(QStringLiteral("2013-03-01"));
  // A press on the first digit of the month selects the month.
  const QFontMetrics metrics(spin->font());
  const int monthLeft = metrics.horizontalAdvance(QStringLiteral("2013-")) + 5 * spin->LabelWidth();
  QTest::mousePress(spin->Face(), Qt::LeftButton, {}, QPoint(monthLeft + 1, 5));
  ASSERT_EQ(spin->SelPart(), QStringLiteral("m"));
  const QImage spun = Compose(spin);
  Save(spun, "date_spin_selected_part");
  EXPECT_TRUE(HasColour(spun, QColor(56, 144, 208)));

  auto* drop = new SDateBox(&window);
  drop->setGeometry(20, 300, 260, 24);
  drop->SetStatus(1);
  drop->SetDropDownButton(true);
  drop->Refresh();
  drop->SetValue(QStringLiteral("2013-03-05"));
  drop->OpenDate();
  const QImage open = Compose(drop, drop->Calendar());
  Save(open, "date_calendar_open");
  EXPECT_EQ(open.height(), 24 + DateCalendar::kHeightPx);
  const QRect marked = drop->Calendar()->DayCell(5).translated(0, 24);
  EXPECT_EQ(open.pixelColor(marked.topLeft() + QPoint(1, 1)), QColor(0x6F, 0xE2, 0xFD));  // the selected day
}

TEST_F(RenderFixture, CheckBoxMarks)
{
  const struct {
    const char* style;
    const char* value;
    const char* name;
  } cases[] = {{"空√", "1", "check_tick"}, {"×√", "0", "check_cross"}, {"空√■", "2", "check_square"}};
  int left = 20;
  for (const auto& c : cases) {
    auto* box = new SCheckBox(&window);
    box->setGeometry(left, 20, 24, 24);
    left += 30;
    box->SetCtlStyle(QString::fromUtf8(c.style));
    box->SetValue(QString::fromUtf8(c.value));
    const QImage image = Compose(box);
    Save(image, c.name);
    EXPECT_EQ(image.pixelColor(0, 0), ToQColor(kHoverOffColor));
  }
}

}  // namespace
}  // namespace elements
