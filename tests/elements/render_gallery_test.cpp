// Renders each element kind of this folder in a few typical states over a patterned backdrop and
// writes the pictures to the build folder (test-output/elements/) for a person to look at.

#include "elements/character_box.h"
#include "elements/label.h"
#include "elements/money_box.h"
#include "elements/text_box.h"

#include <QDir>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace elements {
namespace {

// A bill background stand-in: pale stripes, so that transparent back styles show it.
class Backdrop : public QWidget {
 public:
  Backdrop() { resize(320, 70); }
  static QColor StripeColor(int y) { return (y / 6) % 2 ? QColor(236, 241, 245) : QColor(252, 246, 230); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int y = 0; y < height(); ++y) p.fillRect(0, y, width(), 1, StripeColor(y));
  }
};

QString OutputDir() {
  const QString dir = QStringLiteral(VD_TEST_OUTPUT_DIR "/elements");
  QDir().mkpath(dir);
  return dir;
}

// Builds one element on a backdrop, renders it and saves the picture under `name`.
template <class Kind>
QImage Render(const QString& name, QRect geometry, const std::function<void(Kind&)>& setUp) {
  Backdrop backdrop;
  auto* element = new Kind(&backdrop);
  element->setGeometry(geometry);
  element->SetFont(QFont(QStringLiteral("宋体"), 10));
  setUp(*element);
  backdrop.show();
  const QImage image = backdrop.grab().toImage();
  EXPECT_TRUE(image.save(OutputDir() + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
  return image;
}

QColor Ole(OleColor c) { return ToQColor(c); }

TEST(RenderGallery, TextBoxes) {
  const QRect g(10, 10, 300, 40);
  Render<STextBox>("text_box_design", g, [](STextBox& e) { e.SetValue("设计状态"); e.Refresh(); });
  const QImage filled = Render<STextBox>("text_box_chinese_amount", g, [](STextBox& e) {
    e.SetStatus(1);
    e.SetFormatType(1);
    e.SetProFix("人民币");
    e.SetValue("1234.05");
    e.Refresh();
  });
  EXPECT_EQ(filled.pixelColor(10 + 1, 10 + 1), Ole(kDefaultBorderColor));  // the border, one pixel in
  EXPECT_EQ(filled.pixelColor(10, 10), Ole(kHoverOffColor));               // the resting hover frame
  Render<STextBox>("text_box_english_shrunk", g, [](STextBox& e) {
    e.SetStatus(1);
    e.SetFormatType(9);
    e.SetTextStyle(1);
    e.SetProFix("US DOLLARS");
    e.SetValue("5000000123.45");
    e.Refresh();
  });
  Render<STextBox>("text_box_tip_and_save_button", g, [](STextBox& e) {
    e.SetStatus(1);
    e.SetTipText("请输入单位名称");
    e.SetSaveImage(1);
    e.Refresh();
  });
  const QImage disabled = Render<STextBox>("text_box_disabled", g, [](STextBox& e) {
    e.SetStatus(1);
    e.SetEnabled(false);
    e.SetValue("不可编辑");
    e.Refresh();
  });
  EXPECT_EQ(disabled.pixelColor(10 + 1, 10 + 1), QColor(201, 199, 186));
}

TEST(RenderGallery, MoneyElements) {
  const QRect g(10, 5, 11 * 24 + 4, 50);
  const QImage image = Render<SMoney>("money_amount", g, [](SMoney& e) {
    e.SetStatus(1);
    e.SetValue("1234.56");
    e.Refresh();
  });
  // Lines after the 元 box (red) and after the 亿 box (green), in the panel two pixels inside.
  SMoney probe;
  probe.setGeometry(g);
  probe.Refresh();
  const int cell = probe.CellWidth();
  const int panelX = g.x() + 2;
  EXPECT_EQ(image.pixelColor(panelX + 9 * cell / 15, g.y() + 30), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(panelX + 1 * cell / 15, g.y() + 30), QColor(0, 255, 0));
  // Back style 2: the bill shows through the caption row; the digit row is filled with BackColor.
  const int panelY = g.y() + 2;
  EXPECT_EQ(image.pixelColor(panelX + 2, panelY + 3), Backdrop::StripeColor(panelY + 3));
  EXPECT_EQ(image.pixelColor(panelX + 2, panelY + 15 + 5), QColor(Qt::white));
  Render<SMoney>("money_negative", g, [](SMoney& e) {
    e.SetStatus(1);
    e.SetValue("-88.08");
    e.Refresh();
  });
  Render<SMoney>("money_limit_mark", g, [](SMoney& e) {
    e.SetStatus(1);
    e.SetQuota(4);
    e.Refresh();
  });
  Render<SMoney>("money_disabled_zero_style", g, [](SMoney& e) {
    e.SetStatus(1);
    e.SetZeroStyle(true);
    e.SetEnabled(false);
    e.SetValue("0");
    e.Refresh();
  });
  Render<SMoney>("money_max_above_min", g, [](SMoney& e) {
    e.SetStatus(1);
    e.Setmax(10);
    e.Setmin(9);
    e.Refresh();
  });
}

TEST(RenderGallery, CharacterBoxes) {
  const QRect g(10, 10, 284, 40);
  Render<SSpace>("character_box_money_seal", g, [](SSpace& e) { e.SetValue("123.45"); e.Refresh(); });
  Render<SSpace>("character_box_money_no_seal_zero_mark", g, [](SSpace& e) {
    e.SetSeal(false);
    e.SetProFix("零");
    e.SetValue("8.5");
    e.Refresh();
  });
  Render<SSpace>("character_box_id_cells", QRect(10, 10, 300, 30), [](SSpace& e) {
    e.SetCtlStyle(1);
    e.SetNumberCount(18);
    e.SetValue("11010519491231002X");
    e.Refresh();
  });
  Render<SSpace>("character_box_postcode", QRect(10, 10, 200, 30), [](SSpace& e) {
    e.SetCtlStyle(2);
    e.SetLabelWidth(4);
    e.SetValue("100080");
    e.Refresh();
  });
  const QImage opaque = Render<SSpace>("character_box_code_opaque", QRect(10, 10, 200, 30), [](SSpace& e) {
    e.SetCtlStyle(3);
    e.SetNumberCount(4);
    e.SetLabelWidth(6);
    e.SetBackStyle(1);
    e.SetValue("AB12");
    e.Refresh();
  });
  EXPECT_EQ(opaque.pixelColor(10 + 1 + 3, 10 + 1 + 3), QColor(Qt::white));
}

TEST(RenderGallery, Labels) {
  const QRect g(10, 10, 300, 50);
  const QImage transparent = Render<SLabel>("label_transparent_wrapped", g, [](SLabel& e) {
    e.SetBorderStyle(0);
    e.SetValue("标签文字自动换行：票据套打系统把内容打印在预印的票据上。");
  });
  EXPECT_EQ(transparent.pixelColor(10 + 2, 10 + 2), Backdrop::StripeColor(10 + 2));  // the bill shows through
  Render<SLabel>("label_opaque_chinese_amount", g, [](SLabel& e) {
    e.SetBackStyle(1);
    e.SetFormatType(3);
    e.SetProFix("<无>");
    e.SetAlignHorizontal(2);
    e.SetValue("1201000");
  });
  Render<SLabel>("label_spread_characters", g, [](SLabel& e) {
    e.SetTextStyle(4);
    e.SetChrSpace(8);
    e.SetLineSpace(3);
    e.SetValue("分散对齐的文字");
  });
  Render<SLabel>("label_shrunk_to_one_line", g, [](SLabel& e) {
    e.SetTextStyle(1);
    e.SetValue("一行放不下的很长很长很长很长很长很长很长很长很长的文字");
  });
  Render<SLabel>("label_rotated_90", QRect(10, 5, 60, 60), [](SLabel& e) {
    e.SetTextAngle(90);
    e.SetAlignVertical(1);
    e.SetValue("竖排");
  });
}

}  // namespace
}  // namespace elements
