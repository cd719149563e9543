// The template properties dialog: a new blank template from the library's opener down to the
// designer's canvas, the checks of Save in order, numbers, embedding and its size question,
// export of the embedded picture, the closing question, and the pictures offices scan.

#include "designer/dialogs/template_properties_dialog.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "designer/sample_account.h"

#include "designer/window/designer_window.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_values.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "support/scanned_forms.h"
#include "support/typed_text.h"
#include "template/model/template_row.h"

namespace designer {
namespace {

using automation::Variant;
using test_support::ScannedForm;


class TemplatePropertiesTest : public ::testing::Test {
protected:
  void SetUp() override {
    account_ = designer_test::OpenSampleAccount(dir_);
  }
  void TearDown() override {
    if (CurrentDesigner()) delete CurrentDesigner();
    frame::MDIFrm::Destroy();
  }

  std::unique_ptr<Frm票据打印_模板属性> Open(const QString& caption) {
    auto dialog = std::make_unique<Frm票据打印_模板属性>();
    dialog->Folder = QStringLiteral("常用票据");
    dialog->setWindowTitle(caption);
    dialog->show();
    return dialog;
  }
  // A JPEG picture of 40 × 20 pixels made `size` bytes long by bytes after its end, which readers
  // pass over.
  QString File(const QString& name, qint64 size) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = dir_.filePath(name);
    image.save(path, "JPG");
    QFile file(path);
    file.open(QIODevice::Append);
    file.write(QByteArray(size - file.size(), '\0'));
    return path;
  }
  QString Bitmap(const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir_.filePath(name);
    image.save(path, "BMP");
    return path;
  }
  Variant Stored(const QString& sql) { return account_->Execute(sql)->Fields().Item(0).Value(); }
  // The sample cheque's picture columns as stored, its picture by digest.
  QString StoredRow() {
    const auto rs = account_->Execute(QStringLiteral("SELECT 像素宽, 像素高, 文件路径, 嵌入, 空白背景, 背景图片 FROM 票据模板表 "
                                                     "WHERE 票据模板名称='银行支票'"));
    QStringList values;
    for (int i = 0; i < 5; ++i) values << rs->Fields().Item(i).Value().toString();
    const QByteArray picture = rs->Fields().Item(5).Bytes().value_or(QByteArray());
    return values.join(QLatin1Char('|')) + QLatin1Char('|') +
           QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex());
  }
  QStringList Columns(const QString& table) { return designer_test::ColumnNames(*account_, table); }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  ui::ScriptedReplies replies_;
};

TEST_F(TemplatePropertiesTest, ANewBlankA4FromTheLibraryGetsItsRowTablesAndAnA4CanvasInTheDesigner) {
  RegisterTemplateProperties();
  RegisterDesigner();
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->RadioButton1[1]->click();
    dialog->WidthEdit->setText(QStringLiteral("210"));
    dialog->HeightEdit->setText(QStringLiteral("297"));
    dialog->BtnOK->click();
  });
  // The main window's 新建票据 asks for the name, runs the dialog and opens the designer.
  library::MainFrm main(frame::MDIFrm::Instance());
  main.show();
  replies_.PushText(QStringLiteral("空白A4"));
  main.RunTaskCommand(QStringLiteral("新建票据"));
  EXPECT_EQ(replies_.Requests()[0].prompt, QStringLiteral("票据名称："));
  EXPECT_EQ(Stored("SELECT 票据种类 FROM 票据模板表 WHERE 票据模板名称='空白A4'").toString(), QStringLiteral("常用票据"));
  EXPECT_TRUE(Stored("SELECT 空白背景 FROM 票据模板表 WHERE 票据模板名称='空白A4'").toBool());
  EXPECT_EQ(Stored("SELECT 页宽 FROM 票据模板表 WHERE 票据模板名称='空白A4'").toDouble(), 210);
  EXPECT_EQ(Stored("SELECT 缩放背景 FROM 票据模板表 WHERE 票据模板名称='空白A4'").toDouble(), 100);
  EXPECT_EQ(Stored("SELECT 背景颜色 FROM 票据模板表 WHERE 票据模板名称='空白A4'").toLong(), 16777215);
  EXPECT_EQ(Columns(QStringLiteral("票据查询_空白A4")), QStringList{"ID"});
  EXPECT_EQ(Columns(QStringLiteral("批量套打_空白A4")), QStringList{"ID"});
  Frm票据打印_票据设计* designer = CurrentDesigner();
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->windowTitle(), QStringLiteral("票据设计 - 空白A4"));
  EXPECT_EQ(designer->BackPic->size(), QSize(840, 1188));
  EXPECT_EQ(designer->CtlCount(), 0);
}

struct SaveCase {
  const char* what;
  bool blank;
  bool picture;
  const char* width;
  const char* height;
  const char* zoom;
  const char16_t* warning;  // nullptr: saved
};
class SaveChecks : public TemplatePropertiesTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecks, ComeInOrderAndWriteNothingWhenOneFails) {
  const SaveCase& c = GetParam();
  auto dialog = Open(QStringLiteral("新建票据 - 检查"));
  if (c.blank) dialog->RadioButton1[1]->click();
  if (c.picture) dialog->FilePathEdit->setText(Bitmap(QStringLiteral("p.bmp"), QSize(40, 20)));
  dialog->WidthEdit->setText(QString::fromUtf8(c.width));
  dialog->HeightEdit->setText(QString::fromUtf8(c.height));
  dialog->RatioEdit->setText(QString::fromUtf8(c.zoom));
  if (c.warning) replies_.Push(ui::vbOK);
  EXPECT_EQ(dialog->Save(), c.warning == nullptr) << c.what;
  if (c.warning) {
    EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf16(c.warning)) << c.what;
    EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
  }
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='检查'").toLong(), c.warning ? 0 : 1) << c.what;
  EXPECT_EQ(Columns(QStringLiteral("票据查询_检查")).isEmpty(), c.warning != nullptr) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, SaveChecks, ::testing::Values(
    SaveCase{"embedded without a picture comes first", false, false, "0", "0", "100", u"背景图片不能为空！"},
    SaveCase{"then the page width", false, true, "0", "0", "100", u"页宽不能小于等于零！"},
    SaveCase{"then the page height", false, true, "10", "0", "100", u"页高不能小于等于零！"},
    SaveCase{"a blank page needs a width too", true, false, "0", "297", "100", u"页宽不能小于等于零！"},
    SaveCase{"and a zoom above 0", true, false, "210", "297", "0", u"缩放不能小于等于零！"},
    SaveCase{"a picture with its size is saved", false, true, "60", "30", "100", nullptr},
    SaveCase{"a blank A4 is saved", true, false, "210", "297", "100", nullptr}));

// A scan states its resolution: chosen for a new template, it gives the bill its size on paper in
// 页宽 and 页高, which OK stores; a size the clerk typed stays, a picture of a screen's resolution
// gives none, and a second scan replaces the size the first gave.
TEST_F(TemplatePropertiesTest, AScanGivesANewTemplateItsSizeOnPaper) {
  const auto scan = [&](const QString& name, QSize pixels, int dotsPerMetre, const char* format) {
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(page.save(path, format));
    return path;
  };
  const QString a4Jpeg = scan(QStringLiteral("A4-300.jpg"), QSize(2480, 3508), 11811, "JPG");
  const QString a4Bmp = scan(QStringLiteral("A4-300.bmp"), QSize(2480, 3508), 11811, "BMP");
  const QString a5Bmp = scan(QStringLiteral("A5-300.bmp"), QSize(2480, 1748), 11811, "BMP");
  const QString screen = scan(QStringLiteral("屏幕.bmp"), QSize(960, 320), 3780, "BMP");
  const struct {
    const char* what;
    const char* typedWidth;  // typed into 页宽 before the picture; nullptr: nothing typed
    bool embedded;           // else the picture is used by its path (a BMP scan is too large to embed)
    std::vector<QString> pictures;
    const char* width;
    const char* height;
  } cases[] = {
      {"an A4 scan at 300 dpi as JPEG", nullptr, true, {a4Jpeg}, "210", "297"},
      {"and as BMP", nullptr, false, {a4Bmp}, "210", "297"},
      {"a second scan replaces the size the first gave", nullptr, false, {a4Jpeg, a5Bmp}, "210", "148"},
      {"a width typed first stays, and the height with it", "200", true, {a4Jpeg}, "200", "0"},
      {"a picture of a screen's resolution gives no size", nullptr, true, {screen}, "0", "0"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QStringLiteral("扫描%1").arg(++n);
    auto dialog = Open(QStringLiteral("新建票据 - ") + name);
    if (c.typedWidth) dialog->WidthEdit->setText(QString::fromUtf8(c.typedWidth));
    if (!c.embedded) dialog->CheckBox1->click();
    for (const QString& picture : c.pictures) dialog->FilePathEdit->setText(picture);
    EXPECT_EQ(dialog->WidthEdit->text(), QString::fromUtf8(c.width));
    EXPECT_EQ(dialog->HeightEdit->text(), QString::fromUtf8(c.height));
    if (QString::fromUtf8(c.height) == QStringLiteral("0")) continue;
    ASSERT_TRUE(dialog->Save());
    EXPECT_EQ(Stored(QStringLiteral("SELECT 页宽 FROM 票据模板表 WHERE 票据模板名称='%1'").arg(name)).toDouble(),
              QString::fromUtf8(c.width).toDouble());
    EXPECT_EQ(Stored(QStringLiteral("SELECT 页高 FROM 票据模板表 WHERE 票据模板名称='%1'").arg(name)).toDouble(),
              QString::fromUtf8(c.height).toDouble());
  }
  EXPECT_TRUE(replies_.Requests().isEmpty());
}

// A scan that states its resolution shows at its printed size on the screen: 缩放 takes the zoom
// that makes its pixels the screen's (a 96 dpi screen here), unless the clerk typed one.
TEST_F(TemplatePropertiesTest, AScanStatingItsResolutionShowsAtItsPrintedSize) {
  ASSERT_EQ(Open(QStringLiteral("新建票据 - 屏幕"))->logicalDpiY(), 96) << "the zooms below are a 96 dpi screen's";
  const auto scan = [&](const QString& name, int dpi, const char* format) {
    QImage page(QSize(int(100 / 25.4 * dpi), int(50 / 25.4 * dpi)), QImage::Format_RGB32);  // 100 × 50 mm
    page.fill(Qt::white);
    page.setDotsPerMeterX(dpi ? int(std::lround(dpi / 0.0254)) : 0);
    page.setDotsPerMeterY(dpi ? int(std::lround(dpi / 0.0254)) : 0);
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(page.save(path, format));
    return path;
  };
  const QString at300 = scan(QStringLiteral("300.jpg"), 300, "JPG");
  const QString at600 = scan(QStringLiteral("600.png"), 600, "PNG");
  const QString at200 = scan(QStringLiteral("200.bmp"), 200, "BMP");
  const QString screen = scan(QStringLiteral("96.png"), 96, "PNG");
  const struct {
    const char* what;
    const char* typedZoom;  // typed into 缩放 first; nullptr: nothing typed
    std::vector<QString> pictures;
    const char* zoom;
  } cases[] = {
      {"300 dpi: a third of its pixels", nullptr, {at300}, "32"},
      {"600 dpi", nullptr, {at600}, "16"},
      {"200 dpi", nullptr, {at200}, "48"},
      {"a second scan replaces the zoom the first gave", nullptr, {at300, at600}, "16"},
      {"a zoom typed first stays", "75", {at300}, "75"},
      {"a screen's resolution states no size on paper", nullptr, {screen}, "100"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = Open(QStringLiteral("新建票据 - 缩放%1").arg(++n));
    if (c.typedZoom) dialog->RatioEdit->setText(QString::fromUtf8(c.typedZoom));
    for (const QString& picture : c.pictures) dialog->FilePathEdit->setText(picture);
    EXPECT_EQ(dialog->RatioEdit->text(), QString::fromUtf8(c.zoom));
  }
  // 模板属性 of a stored template: a new scan gives its zoom in place of the stored one.
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  ASSERT_EQ(dialog->RatioEdit->text(), QStringLiteral("100"));
  dialog->FilePathEdit->setText(at300);
  EXPECT_EQ(dialog->RatioEdit->text(), QStringLiteral("32"));
  EXPECT_TRUE(replies_.Requests().isEmpty());
}

TEST_F(TemplatePropertiesTest, ANonNumberWhileTypingSaysNothingAndTheColumnKeepsItsValue) {
  auto dialog = Open(QStringLiteral("新建票据 - 数字"));
  dialog->WidthEdit->setText(QStringLiteral("120"));
  dialog->WidthEdit->clear();
  EXPECT_TRUE(replies_.Requests().isEmpty()) << "typing is judged on 确定";
  EXPECT_EQ(dialog->Row()(QStringLiteral("页宽")).Value().toDouble(), 120);
  // The spin buttons step within their range through the same text.
  dialog->WidthEdit->setText(QStringLiteral("999"));
  dialog->WidUpDown->Up->click();
  EXPECT_EQ(dialog->WidthEdit->text(), QStringLiteral("999"));
  dialog->UpDown1->Down->click();
  EXPECT_EQ(dialog->RatioEdit->text(), QStringLiteral("95"));
  EXPECT_EQ(dialog->Row()(QStringLiteral("缩放背景")).Value().toDouble(), 95);
  // They read the box as every box reads a number: "1,00" is no number, "1,000" a thousand.
  dialog->RatioEdit->setText(QStringLiteral("1,50"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog->UpDown1->Up->click();
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("“缩放”"))) << replies.LastRequest().prompt.toStdString();
  }
  EXPECT_EQ(dialog->RatioEdit->text(), QStringLiteral("1,50")) << "the typing stays";
  dialog->HeightEdit->setText(QStringLiteral("1,000"));
  dialog->HigUpDown->Down->click();
  EXPECT_EQ(dialog->HeightEdit->text(), QStringLiteral("998")) << "a thousand, held to the box's 999, less one";
}

// 确定 judges what the boxes show, whatever the typing left in the row: the number as shown is
// stored, or one message names the box, the dialog stays open and the row keeps its value.
struct OkCase {
  const char* what;
  const char16_t* box;  // 页宽, 页高 or 缩放
  const char* shown;    // the box's text, pasted over what it held
  const char16_t* refusal;  // nullptr: stored
  double stored;        // the column afterwards
};
class OkJudgesTheBoxes : public TemplatePropertiesTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkJudgesTheBoxes, StoresWhatTheBoxShowsOrNamesIt) {
  const OkCase& c = GetParam();
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  const QString box = QString::fromUtf16(c.box);
  QLineEdit* edit = box == QStringLiteral("页宽") ? dialog->WidthEdit : box == QStringLiteral("页高") ? dialog->HeightEdit
                                                                                                   : dialog->RatioEdit;
  const QString column = box == QStringLiteral("缩放") ? QStringLiteral("缩放背景") : box;
  const QString shown = QString::fromUtf8(c.shown);
  // Typed key by key: nothing is said before 确定, whatever the text on the way ("1," of "1,200").
  test_support::TypeOver(edit, shown);
  EXPECT_TRUE(replies_.Requests().isEmpty()) << c.what << ": nothing said while typing";
  if (c.refusal) replies_.Push(ui::vbOK);
  dialog->BtnOK->click();
  EXPECT_EQ(edit->text(), shown) << c.what << ": the box keeps what was typed";
  if (c.refusal) {
    ASSERT_EQ(replies_.Requests().size(), 1) << c.what << ": one message at 确定";
    EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf16(c.refusal)) << c.what;
    EXPECT_TRUE(dialog->isVisible()) << c.what << ": the dialog stays open";
  } else {
    EXPECT_TRUE(replies_.Requests().isEmpty()) << c.what;
    EXPECT_FALSE(dialog->isVisible()) << c.what;
  }
  const QString stored = QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称='银行支票'").arg(column);
  EXPECT_EQ(Stored(stored).toDouble(), c.stored) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, OkJudgesTheBoxes, ::testing::Values(
    OkCase{"a width with a fraction is stored as shown", u"页宽", "210.5", nullptr, 210.5},
    OkCase{"a width with a thousands comma is the number it groups", u"页宽", "1,200", nullptr, 1200},
    OkCase{"a decimal comma is no number: never a page 1 mm wide", u"页宽", "1,5",
           u"“页宽”须填数字（如 1234.56），“1,5”不是数字。", 240},
    OkCase{"an exponent is no number as the boxes read them", u"页宽", "1e3",
           u"“页宽”须填数字（如 1234.56），“1e3”不是数字。", 240},
    OkCase{"seventeen digits are too large for a page, and the box says what it takes", u"页高",
           "12345678901234567", u"“页高”须在 1 到 10000 之间。", 80},
    OkCase{"a page a ten-thousandth of a millimetre high cannot print", u"页高", "0.0001",
           u"“页高”须在 1 到 10000 之间。", 80},
    OkCase{"the least page side prints", u"页高", "1", nullptr, 1},
    OkCase{"an emptied height keeps nothing silently", u"页高", "", u"“页高”须填数字，不能空着。", 80},
    OkCase{"a page of no width is refused in its own words", u"页宽", "-3", u"页宽不能小于等于零！", 240},
    OkCase{"the zoom is a whole percentage", u"缩放", "150.5", u"“缩放”须为整数。", 100},
    OkCase{"a zoom past 1000 % is too large", u"缩放", "5000", u"“缩放”不能大于 1000。", 100},
    OkCase{"a whole zoom is stored", u"缩放", "75", nullptr, 75}));

// Enter typed in a box confirms the dialog: it does not press the first button of the focus
// chain, the picture's "..." that would open a file dialog.
TEST_F(TemplatePropertiesTest, EnterInTheWidthBoxPressesOkNotTheBrowseButton) {
  auto dialog = Open(QStringLiteral("新建票据 - 回车"));
  dialog->RadioButton1[1]->click();
  dialog->HeightEdit->setText(QStringLiteral("50"));
  dialog->WidthEdit->setFocus();
  dialog->WidthEdit->setText(QStringLiteral("80"));
  QTest::keyClick(dialog->WidthEdit, Qt::Key_Return);
  EXPECT_TRUE(replies_.Requests().isEmpty()) << "no file dialog, no warning";
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Stored(QStringLiteral("SELECT 页宽 FROM 票据模板表 WHERE 票据模板名称='回车'")).toDouble(), 80);
}

TEST_F(TemplatePropertiesTest, APictureOverOneMegabyteAsksBeforeItIsEmbedded) {
  auto dialog = Open(QStringLiteral("新建票据 - 大图"));
  dialog->FilePathEdit->setText(File(QStringLiteral("小.jpg"), 1049599));
  EXPECT_TRUE(replies_.Requests().isEmpty()) << "1024 whole kilobytes: no question";
  EXPECT_EQ(data::VariantToBytes(dialog->Row()(QStringLiteral("背景图片")).Value()).size(), 1049599);
  dialog->RadioButton1[1]->click();  // blank mode: the embedded bytes go
  dialog->RadioButton1[0]->click();
  dialog->Row()(QStringLiteral("背景图片")) = Variant::Null();
  replies_.Push(ui::vbNo);
  dialog->FilePathEdit->setText(File(QStringLiteral("大.jpg"), 1049600));
  ASSERT_EQ(replies_.Requests().size(), 1);
  EXPECT_EQ(replies_.LastRequest().prompt,
            QStringLiteral("图片容量为1026KB,大于1024KB建议不使用嵌入数据库模式,以便提高图片加载速度,是否继续嵌入数据库？"));
  EXPECT_TRUE(dialog->Row()(QStringLiteral("背景图片")).Value().isNull()) << "No keeps it empty";
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(dialog->Save());
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("背景图片不能为空！"));
}

// 模板属性 of the sample cheque (960 × 320 pixels, its picture embedded): a picture refused for its
// size or declined at the advice against embedding, or taken and then dropped by 取消, changes
// nothing stored: the pixel size, path, bytes and 嵌入 change together or not at all, and the
// form still lies under its boxes in bill entry.
struct KeptRowCase {
  const char* what;
  enum Picture { Refused, PastAMegabyte, Small } picture;
  bool tickEmbedAfterTyping;  // the path typed with 嵌入 unticked, then 嵌入 ticked
  bool cancel;                // 取消 (否 to the closing question when it asks), else 确定
  QStringList prompts;        // every message, in order
};
class KeptRow : public TemplatePropertiesTest, public ::testing::WithParamInterface<KeptRowCase> {};

const QString kRefusal = QStringLiteral("背景图片容量为33985KB，大于模板可以存放的32768KB，不能嵌入数据库。"
                                        "请不勾选\"嵌入\"，以文件路径方式使用这张图片，或换用较小的图片(如JPEG格式)。");
const QString kAdvice = QStringLiteral("图片容量为1407KB,大于1024KB建议不使用嵌入数据库模式,以便提高图片加载速度,是否继续嵌入数据库？");
const QString kClosing = QStringLiteral("是否保存对模板属性的更改？");

TEST_P(KeptRow, ARefusedOrDroppedPictureChangesNothingStored) {
  const KeptRowCase& c = GetParam();
  const QString before = StoredRow();
  ASSERT_TRUE(before.startsWith(QStringLiteral("960|320||True|False|"))) << before.toStdString();
  const QString picture = c.picture == KeptRowCase::Refused ? test_support::ScannedFormFile(test_support::ScannedForm::A4GreyBmp600)
                          : c.picture == KeptRowCase::PastAMegabyte ? Bitmap(QStringLiteral("大.bmp"), QSize(800, 600))
                                                                    : Bitmap(QStringLiteral("小.bmp"), QSize(300, 100));
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  for (const QString& prompt : c.prompts) replies_.Push(prompt == kAdvice || prompt == kClosing ? ui::vbNo : ui::vbOK);
  if (c.tickEmbedAfterTyping) {
    dialog->CheckBox1->click();
    dialog->FilePathEdit->setText(picture);
    dialog->CheckBox1->click();
    EXPECT_FALSE(dialog->CheckBox1->isChecked()) << c.what << ": 嵌入 goes back as it was";
  } else {
    dialog->FilePathEdit->setText(picture);
  }
  // A picture refused or declined leaves the box showing the picture the template keeps: the sample
  // cheque's is embedded, without a path; one typed with 嵌入 unticked was taken by its path.
  const bool taken = c.picture == KeptRowCase::Small || c.tickEmbedAfterTyping;
  EXPECT_EQ(dialog->FilePathEdit->text(), taken ? picture : QString()) << c.what;
  (c.cancel ? dialog->BtnCancel : dialog->BtnOK)->click();
  QStringList prompts;
  for (const ui::DialogRequest& request : replies_.Requests()) prompts << request.prompt;
  EXPECT_EQ(prompts, c.prompts) << c.what;
  EXPECT_EQ(StoredRow().toStdString(), before.toStdString()) << c.what;
  EXPECT_FALSE(dialog->isVisible()) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, KeptRow, ::testing::Values(
    KeptRowCase{"a scan past what a template keeps, then 确定", KeptRowCase::Refused, false, false, {kRefusal}},
    KeptRowCase{"a picture past 1 MB, 否 to the advice, then 确定", KeptRowCase::PastAMegabyte, false, false, {kAdvice}},
    KeptRowCase{"a scan past what a template keeps, then 取消", KeptRowCase::Refused, false, true, {kRefusal}},
    KeptRowCase{"a picture past 1 MB, 否 to the advice, then 取消", KeptRowCase::PastAMegabyte, false, true, {kAdvice}},
    KeptRowCase{"a picture taken, then 取消 and 否 to the closing question", KeptRowCase::Small, false, true, {kClosing}},
    KeptRowCase{"嵌入 ticked for a picture typed by its path, 否 to the advice", KeptRowCase::PastAMegabyte, true, true,
                {kAdvice, kClosing}}));

// 浏览 offers every picture format the program reads (the list an element's picture offers): an
// office's scanner saves PNG as often as BMP or JPEG. A scan of each format chosen there is taken,
// and 确定 stores it with its size.
TEST_F(TemplatePropertiesTest, BrowseOffersAndTakesEveryPictureFormatTheProgramReads) {
  for (const char* format : {"bmp", "jpg", "png", "gif", "ico"}) {
    SCOPED_TRACE(format);
    const QString path = dir_.filePath(QStringLiteral("扫描.%1").arg(QString::fromUtf8(format)));
    // Qt writes no GIF: the smallest whole one, a single white pixel.
    QSize size(128, 96);
    if (QByteArrayView(format) == "gif") {
      QFile gif(path);
      ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
      gif.write(QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b"));
      gif.close();
      size = QSize(1, 1);
    } else {
      QImage scan(size, QImage::Format_RGB32);
      scan.fill(Qt::white);
      ASSERT_TRUE(scan.save(path));
    }
    auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
    ui::ScriptedReplies replies;
    replies.PushFile(path);
    dialog->btnEditBuddy->click();
    ASSERT_EQ(replies.Requests().size(), 1u);
    const QString filter = replies.LastRequest().filter;
    EXPECT_TRUE(filter.contains(QStringLiteral("*.%1").arg(QString::fromUtf8(format)))) << filter.toStdString();
    EXPECT_EQ(dialog->FilePathEdit->text(), path);
    dialog->BtnOK->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored("SELECT 像素宽 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toLong(), size.width());
    EXPECT_EQ(Stored("SELECT 像素高 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toLong(), size.height());
  }
}

// 模板属性 of the sample cheque given files a scanner, a mail or a damaged disk leave behind: a
// file that is no picture, or whose size cannot be read (a PDF, a BMP of height 0, a BMP whose
// header claims 8000 × 8000 in 118 bytes), is refused with its name and the stored row reads back
// as it was; a BMP stored top down (a negative height) is a picture like any other, taken with its
// size and shown the right way up.
struct BackgroundFileCase {
  const char* what;
  const char* file;
  std::function<QByteArray()> bytes;
  const char16_t* refusal;  // %1 the file's path; nullptr: taken
};
class BackgroundFiles : public TemplatePropertiesTest, public ::testing::WithParamInterface<BackgroundFileCase> {};

// A 24-bit BMP, blue above and yellow below, written top down or from the foot.
QByteArray TwoColourBmp(bool topDown, qint32 claimedHeight = 0, int width = 300, int height = 424) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  QByteArray bmp(54 + rowBytes * height, '\0');
  auto* b = reinterpret_cast<uchar*>(bmp.data());
  const auto u32 = [b](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uchar(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  u32(2, quint32(bmp.size()));
  u32(10, 54);
  u32(14, 40);
  u32(18, width);
  u32(22, quint32(claimedHeight != 0 ? claimedHeight : topDown ? -height : height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y) {
    const bool above = y < height / 2;
    uchar* row = b + 54 + qint64(topDown ? y : height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = above ? 200 : 0;       // blue
      row[x * 3 + 1] = above ? 0 : 220;   // green
      row[x * 3 + 2] = above ? 0 : 220;   // red
    }
  }
  return bmp;
}

TEST_P(BackgroundFiles, AreRefusedWithTheirNameOrTakenAndShown) {
  const BackgroundFileCase& c = GetParam();
  const QString before = StoredRow();
  const QString path = dir_.filePath(QString::fromUtf8(c.file));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QByteArray bytes = c.bytes();
  file.write(bytes);
  file.close();
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  if (c.refusal) replies_.Push(ui::vbOK);
  dialog->FilePathEdit->setText(path);
  EXPECT_EQ(dialog->FilePathEdit->text(), c.refusal ? QString() : path) << "a refused path does not stay in the box";
  QStringList prompts;
  for (const ui::DialogRequest& request : replies_.Requests()) prompts << request.prompt;
  EXPECT_EQ(prompts, c.refusal ? QStringList{QString::fromUtf16(c.refusal).arg(path)} : QStringList());
  dialog->BtnOK->click();
  EXPECT_FALSE(dialog->isVisible());
  if (c.refusal) {
    EXPECT_EQ(StoredRow().toStdString(), before.toStdString());
    return;
  }
  EXPECT_EQ(Stored("SELECT 像素宽 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toLong(), 300);
  EXPECT_EQ(Stored("SELECT 像素高 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toLong(), 424);
  EXPECT_EQ(data::VariantToBytes(Stored("SELECT 背景图片 FROM 票据模板表 WHERE 票据模板名称='银行支票'")), bytes);
  // The designer, bill entry and printing read the background through the template's row.
  const QImage shown = template_model::TemplateRow::Read(*account_, QStringLiteral("银行支票")).Background().image;
  ASSERT_EQ(shown.size(), QSize(300, 424));
  EXPECT_EQ(QColor(shown.pixel(150, 10)), QColor(0, 0, 200)) << "blue above";
  EXPECT_EQ(QColor(shown.pixel(150, 414)), QColor(220, 220, 0)) << "yellow below";
}
const char16_t kUnreadable[] = u"图片文件\"%1\"无法读取，或读不出它的大小，不能作为背景图片。";
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundFiles, ::testing::Values(
    BackgroundFileCase{"a PDF of 444 bytes", "扫描件.pdf",
                       [] {
                         QByteArray pdf("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                        "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
                         return pdf.leftJustified(444, ' ');
                       },
                       kUnreadable},
    BackgroundFileCase{"a BMP stored top down", "自上而下.bmp", [] { return TwoColourBmp(true); }, nullptr},
    BackgroundFileCase{"a BMP of 118 bytes whose header claims 8000 × 8000", "说谎.bmp",
                       [] {
                         QByteArray bmp = TwoColourBmp(false).left(118);
                         for (const int at : {18, 22}) {  // width and height: 8000
                           bmp[at] = char(0x40);
                           bmp[at + 1] = char(0x1F);
                         }
                         return bmp;
                       },
                       kUnreadable},
    BackgroundFileCase{"a BMP of height 0", "零高.bmp", [] { return TwoColourBmp(false).replace(22, 4, QByteArray(4, '\0')); },
                       kUnreadable},
    BackgroundFileCase{"a BMP of 40000 × 2 pixels, wider than a picture may be", "太宽.bmp",
                       [] { return TwoColourBmp(false, 0, 40000, 2); },
                       u"图片文件\"%1\"的大小为40000×2像素，超过了图片的最大大小（每边最多32767像素，共最多71303168像素），"
                       u"不能作为背景图片。"}));

TEST_F(TemplatePropertiesTest, UncheckingEmbedKeepsThePathAndCheckingItEmbedsTheFileAgain) {
  auto dialog = Open(QStringLiteral("新建票据 - 嵌入"));
  const QString bmp = Bitmap(QStringLiteral("底图.bmp"), QSize(240, 120));
  dialog->FilePathEdit->setText(bmp);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素宽")).Value().toLong(), 240);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素高")).Value().toLong(), 120);
  QFile file(bmp);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(data::VariantToBytes(dialog->Row()(QStringLiteral("背景图片")).Value()), bytes);
  dialog->CheckBox1->click();
  EXPECT_FALSE(dialog->Row()(QStringLiteral("嵌入")).Value().toBool());
  EXPECT_TRUE(dialog->Row()(QStringLiteral("背景图片")).Value().isNull());
  dialog->CheckBox1->click();
  EXPECT_EQ(data::VariantToBytes(dialog->Row()(QStringLiteral("背景图片")).Value()), bytes);
  dialog->WidthEdit->setText(QStringLiteral("60"));
  dialog->HeightEdit->setText(QStringLiteral("30"));
  ASSERT_TRUE(dialog->Save());
  EXPECT_EQ(Stored("SELECT 文件路径 FROM 票据模板表 WHERE 票据模板名称='嵌入'").toString(), QString()) << "embedded: no path";
}

TEST_F(TemplatePropertiesTest, ExportWritesTheEmbeddedBytesUnchangedAndAWrongCodeSaysNothing) {
  auto dialog = Open(QStringLiteral("新建票据 - 导出"));
  const QString bmp = Bitmap(QStringLiteral("底图.bmp"), QSize(30, 20));
  dialog->FilePathEdit->setText(bmp);
  const QString out = dir_.filePath(QStringLiteral("导出.jpg"));
  replies_.PushText(QStringLiteral("12345678"));
  dialog->ExportPicture();
  EXPECT_EQ(replies_.Requests().size(), 1);
  EXPECT_FALSE(QFile::exists(out));
  replies_.PushText(QStringLiteral("46093862"));
  replies_.PushFile(out);
  replies_.Push(ui::vbOK);
  dialog->ExportPicture();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("导出图片成功！"));
  auto sha = [](const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  };
  EXPECT_EQ(sha(out), sha(bmp)) << "a BMP stays a BMP under a .jpg name";
  // A file that cannot be written is not reported as exported.
  replies_.PushText(QStringLiteral("46093862"));
  replies_.PushFile(dir_.filePath(QStringLiteral("没有这个文件夹/导出.jpg")));
  replies_.Push(ui::vbOK);
  dialog->ExportPicture();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("导出图片失败！"));
}

TEST_F(TemplatePropertiesTest, YesToTheClosingQuestionKeepsTheDialogOpenWhenSaveRefuses) {
  auto dialog = Open(QStringLiteral("新建票据 - 关闭"));
  dialog->WidthEdit->setText(QStringLiteral("10"));
  replies_.Push(ui::vbYes);
  replies_.Push(ui::vbOK);
  dialog->BtnCancel->click();
  EXPECT_EQ(replies_.Requests()[0].prompt, QStringLiteral("是否保存对模板属性的更改？"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("背景图片不能为空！"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Row()(QStringLiteral("页宽")).Value().toDouble(), 10) << "the edits are kept";
  // A blank page of a size: Yes writes the row and the tables and reports a new template.
  dialog->RadioButton1[1]->click();
  dialog->HeightEdit->setText(QStringLiteral("10"));
  replies_.Push(ui::vbYes);
  dialog->BtnCancel->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(dialog->ResultDlg);
  EXPECT_EQ(Columns(QStringLiteral("批量套打_关闭")), QStringList{"ID"});
}

TEST_F(TemplatePropertiesTest, ClosingANewTemplateWithoutChangesWritesAndAsksNothing) {
  auto dialog = Open(QStringLiteral("新建票据 - 未改"));
  dialog->BtnCancel->click();
  EXPECT_TRUE(replies_.Requests().isEmpty());
  EXPECT_FALSE(dialog->ResultDlg);
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='未改'").toLong(), 0);
}

TEST_F(TemplatePropertiesTest, TheSampleChequeOpensWithItsSizeAndEmbeddedPictureAndCreatesNoTables) {
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  EXPECT_EQ(dialog->WidthEdit->text(), QStringLiteral("240"));
  EXPECT_EQ(dialog->HeightEdit->text(), QStringLiteral("80"));
  EXPECT_EQ(dialog->RatioEdit->text(), QStringLiteral("100"));
  EXPECT_TRUE(dialog->RadioButton1[0]->isChecked());
  EXPECT_TRUE(dialog->CheckBox1->isChecked());
  EXPECT_FALSE(dialog->BtnAddIcon->isEnabled());
  EXPECT_FALSE(dialog->Changed());
  dialog->RatioEdit->setText(QStringLiteral("150"));
  dialog->BtnOK->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->ResultDlg);
  EXPECT_EQ(Stored("SELECT 缩放背景 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toDouble(), 150);
}

// A picture kept as a file is measured again on opening: a file replaced by a picture of another
// size gives the row its new pixel size, written at the next save.
TEST_F(TemplatePropertiesTest, AFilePictureReplacedByAnotherSizeIsMeasuredAgainOnOpening) {
  const QString bmp = Bitmap(QStringLiteral("换过.bmp"), QSize(300, 100));
  account_->Execute(QStringLiteral("UPDATE 票据模板表 SET 嵌入=False, 背景图片=NULL, 文件路径='%1' WHERE 票据模板名称='银行支票'").arg(bmp));
  auto dialog = Open(QStringLiteral("模板属性 - 银行支票"));
  EXPECT_FALSE(dialog->CheckBox1->isChecked());
  EXPECT_EQ(dialog->FilePathEdit->text(), bmp);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素宽")).Value().toLong(), 300);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素高")).Value().toLong(), 100);
  ASSERT_TRUE(dialog->Save());
  EXPECT_EQ(Stored("SELECT 像素宽 FROM 票据模板表 WHERE 票据模板名称='银行支票'").toLong(), 300);
  EXPECT_TRUE(Stored("SELECT 背景图片 FROM 票据模板表 WHERE 票据模板名称='银行支票'").isNull()) << "not embedded";
}

// A blank template's page colour, stored blue-green-red as the designer paints it, and its
// library icon: added from a file, removed, added again and saved.
TEST_F(TemplatePropertiesTest, ABlankTemplatesColourAndIconReachTheRowAndTheDesigner) {
  auto dialog = Open(QStringLiteral("新建票据 - 图标"));
  dialog->RadioButton1[1]->click();
  dialog->WidthEdit->setText(QStringLiteral("100"));
  dialog->HeightEdit->setText(QStringLiteral("50"));
  replies_.PushColor(QColor(0x12, 0x34, 0x56));
  dialog->clrHexBackColor->click();
  EXPECT_EQ(dialog->Row()(QStringLiteral("背景颜色")).Value().toLong(), 0x563412);
  const QString icon = Bitmap(QStringLiteral("图标.bmp"), QSize(32, 32));
  replies_.PushFile(icon);
  dialog->BtnAddIcon->click();
  QFile file(icon);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(data::VariantToBytes(dialog->Row()(QStringLiteral("模板图标")).Value()), file.readAll());
  dialog->BtnDelIcon->click();
  EXPECT_TRUE(dialog->Row()(QStringLiteral("模板图标")).Value().isNull());
  replies_.PushFile(icon);
  dialog->BtnAddIcon->click();
  ASSERT_TRUE(dialog->Save());
  EXPECT_EQ(data::VariantToBytes(Stored("SELECT 模板图标 FROM 票据模板表 WHERE 票据模板名称='图标'")).size(), file.size());
  Frm票据打印_票据设计* designer = OpenDesigner(QStringLiteral("票据设计 - 图标"));
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->BackPic->pageColor, QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(designer->BackPic->size(), QSize(400, 200));
}

TEST_F(TemplatePropertiesTest, ANewTemplateWhoseTablesCannotBeMadeLeavesNoRowBehind) {
  account_->Execute(QStringLiteral("CREATE TABLE [批量套打_残表] (ID COUNTER)"));
  auto dialog = Open(QStringLiteral("新建票据 - 残表"));
  dialog->RadioButton1[1]->click();
  dialog->WidthEdit->setText(QStringLiteral("210"));
  dialog->HeightEdit->setText(QStringLiteral("297"));
  replies_.Push(ui::vbOK);
  EXPECT_FALSE(dialog->Save());
  EXPECT_TRUE(replies_.LastRequest().prompt.startsWith(QStringLiteral("保存失败："))) << replies_.LastRequest().prompt.toStdString();
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='残表'").toLong(), 0);
  EXPECT_TRUE(Columns(QStringLiteral("票据查询_残表")).isEmpty()) << "the stored-bill table made first is rolled back";
  EXPECT_FALSE(dialog->ResultDlg);
  EXPECT_TRUE(dialog->Changed()) << "the edits are kept for another try";
}

TEST_F(TemplatePropertiesTest, TheDesignersCommandEditsTheOpenTemplateAndReloadsItsCanvas) {
  frame::MDIFrm::Instance().show();
  Frm票据打印_票据设计* designer = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  ASSERT_EQ(designer->BackPic->size(), QSize(960, 320));
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("模板属性 - 银行支票"));
    dialog->RatioEdit->setText(QStringLiteral("50"));
    dialog->BtnOK->click();
  });
  designer->ShowTemplateProperties();
  EXPECT_EQ(designer->BackPic->size(), QSize(480, 160));
}

// 模板属性 with the pictures offices scan their forms into, as the background (嵌入 ticked) and as
// the library icon: a picture within the bound a template keeps is stored byte for byte (after
// the question past 1 MB), one past it is refused with its size and the bound before anything is
// read or written, and the dialog stays open and usable either way.
class ScannedPictures : public TemplatePropertiesTest, public ::testing::WithParamInterface<ScannedForm> {
 protected:
  QString Form() const { return test_support::ScannedFormFile(GetParam()); }
  QByteArray StoredBytes(const QString& column, const QString& name) {
    const auto rs = account_->Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称='%2'").arg(column, name));
    return rs->Eof() ? QByteArray() : rs->Fields().Item(0).Bytes().value_or(QByteArray());
  }
};

TEST_P(ScannedPictures, AsTheBackgroundAreEmbeddedOrRefusedByTheirSize) {
  const QString form = Form();
  const char* what = test_support::ShapeOf(GetParam()).what;
  auto dialog = Open(QStringLiteral("新建票据 - 扫描"));
  dialog->WidthEdit->setText(QStringLiteral("210"));
  dialog->HeightEdit->setText(QStringLiteral("297"));
  const qint64 size = form.isEmpty() ? 0 : QFileInfo(form).size();
  const bool refused = size > 32 * 1024 * 1024;
  if (size > 1024 * 1024 && !refused) replies_.Push(ui::vbYes);  // 是 to the advice against embedding
  if (refused) replies_.Push(ui::vbOK);
  dialog->FilePathEdit->setText(form);
  ASSERT_TRUE(dialog->isVisible()) << what;
  if (refused) {
    ASSERT_EQ(replies_.Requests().size(), 1) << what << ": one message, no question";
    EXPECT_EQ(replies_.LastRequest().prompt,
              QStringLiteral("背景图片容量为33985KB，大于模板可以存放的32768KB，不能嵌入数据库。"
                             "请不勾选\"嵌入\"，以文件路径方式使用这张图片，或换用较小的图片(如JPEG格式)。"))
        << what;
    EXPECT_EQ(replies_.LastRequest().icon, ui::vbExclamation);
    EXPECT_TRUE(dialog->Row()(QStringLiteral("背景图片")).Value().isNull()) << what << ": nothing read";
    EXPECT_EQ(dialog->FilePathEdit->text(), QString()) << what << ": the refused picture is not shown as taken";
    // The picture can still serve by its path: 嵌入 unticked, it is chosen again.
    dialog->CheckBox1->click();
    dialog->FilePathEdit->setText(form);
    ASSERT_TRUE(dialog->Save()) << what;
    EXPECT_EQ(StoredBytes(QStringLiteral("背景图片"), QStringLiteral("扫描")), QByteArray()) << what;
    EXPECT_EQ(account_->Execute(QStringLiteral("SELECT 文件路径 FROM 票据模板表 WHERE 票据模板名称='扫描'"))
                  ->Fields().Item(0).Value().toString(), form) << what;
    return;
  }
  EXPECT_EQ(replies_.Requests().size(), size > 1024 * 1024 ? 1 : 0) << what;
  if (form.isEmpty()) {
    replies_.Push(ui::vbOK);
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("背景图片不能为空！"));
    return;
  }
  ASSERT_TRUE(dialog->Save()) << what << ": " << (replies_.Requests().isEmpty() ? std::string() : replies_.LastRequest().prompt.toStdString());
  EXPECT_EQ(StoredBytes(QStringLiteral("背景图片"), QStringLiteral("扫描")), test_support::FileBytes(form)) << what << ": stored byte for byte";
  const QSize pixels(test_support::ShapeOf(GetParam()).width, test_support::ShapeOf(GetParam()).height);
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素宽")).Value().toLong(), pixels.width()) << what;
  EXPECT_EQ(dialog->Row()(QStringLiteral("像素高")).Value().toLong(), pixels.height()) << what;
}

TEST_P(ScannedPictures, AsTheIconAreStoredOrRefusedByTheirSize) {
  const QString form = Form();
  if (form.isEmpty()) GTEST_SKIP() << "an icon is a file";
  const char* what = test_support::ShapeOf(GetParam()).what;
  auto dialog = Open(QStringLiteral("新建票据 - 图标"));
  dialog->RadioButton1[1]->click();
  dialog->WidthEdit->setText(QStringLiteral("210"));
  dialog->HeightEdit->setText(QStringLiteral("297"));
  const qint64 size = QFileInfo(form).size();
  const bool refused = size > 32 * 1024 * 1024;
  replies_.PushFile(form);
  if (refused) replies_.Push(ui::vbOK);
  dialog->BtnAddIcon->click();
  ASSERT_TRUE(dialog->isVisible()) << what;
  ASSERT_TRUE(dialog->Save()) << what;
  if (refused) {
    EXPECT_EQ(replies_.LastRequest().prompt,
              QStringLiteral("模板图标容量为33985KB，大于模板可以存放的32768KB，不能作为图标。请换用较小的图片。"))
        << what;
    EXPECT_EQ(StoredBytes(QStringLiteral("模板图标"), QStringLiteral("图标")), QByteArray()) << what;
  } else {
    EXPECT_EQ(replies_.Requests().size(), 1) << what << ": the file dialog only";
    EXPECT_EQ(StoredBytes(QStringLiteral("模板图标"), QStringLiteral("图标")), test_support::FileBytes(form)) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ScannedPictures, ::testing::ValuesIn(test_support::AllScannedForms()));

}  // namespace
}  // namespace designer
