// The property editor on symbol codes, pictures and button pictures: members wait for their
// code type, picture files are read into the row and button pictures must be icons.

#include <QDir>
#include <QTemporaryDir>

#include "editor_test_support.h"
#include "elements/grid/model/col_style.h"
#include "elements/picture/picture_object.h"
#include "template/model/element_kinds.h"

namespace designer::properties::testing {
namespace {

// Adds picture files on disk to the editor fixture. The folder belongs to the fixture object,
// which is made anew for each test, so a path linked by an element stays valid until the test ends
// and is removed afterwards.
class PictureEditorTest : public EditorTest {
protected:
  // A picture file of one colour in a folder of the test's own.
  QString PictureFile(const QString& name, const char* format, QColor colour = Qt::blue) {
    const QString path = files.filePath(name);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one. The same holds for opening the file in FileContents.
    EXPECT_TRUE(SavePicture(path, format, colour)) << name.toStdString();
    return path;
  }
  // A column that holds no bytes comes back as an empty array. Where a test has to show that no
  // picture is stored, it therefore asks the row itself with isNull.
  QByteArray Bytes(const char* column) { return automation::BytesFromVariant(designer.Row(QString::fromUtf8(column))).value_or(QByteArray()); }
  // The raw bytes are compared, not the decoded pixels: a picture stored in the row must be the
  // file as it was, without being encoded again.
  QByteArray FileContents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // The user picks the file in the picture item's chooser.
  void ChooseButtonPicture(const char* caption, const QString& path) {
    ui::PropertyItem* item = Item(QString::fromUtf8(caption));
    // The path goes in before the commit, because the committed QImage carries only pixels. The
    // file's extension and its original bytes can be found only through the path.
    item->SetPicturePath(path);
    grid.Commit(item, QImage(path));
  }

  QTemporaryDir files;
};

TEST_F(PictureEditorTest, CodeMembersWaitForTheirCodeType) {
  // The column is written for either code type; the member is set only where the type uses it. 样式
  // 1 reaches "style" with type 1 but leaves it alone with type 0, 版本 is the reverse, and 边距
  // reaches QuietZone with both.
  const struct {
    int codeType;
    const char* caption;
    QVariant value;  // invalid: the check box is pressed
    const char* column;
    const char* member;
    bool memberSet;
  } rows[] = {
      {1, "样式", 1, "MT3", "style", true},      {0, "样式", 1, "MT3", "style", false},
      {0, "显示数据", {}, "MT4", "ShowData", false}, {1, "版本", 5, "MT11", "ver", false},
      {0, "版本", 5, "MT11", "ver", true},       {0, "容错", 3, "MT12", "ECLevel", true},
      {0, "掩码", 4, "MT13", "MaskType", true},  {0, "编码", 1, "MT14", "Code", true},
      {1, "边距", 6, "MT6", "QuietZone", true},  {0, "边距", 6, "MT6", "QuietZone", true},
  };
  for (const auto& row : rows) {
    Show(template_model::k二维码, {{"MT1", int32_t(row.codeType)}});
    // Read after the element is shown and before the edit, so that "not set" means equal to what
    // this very control held, whatever its default is.
    const Variant before = Member(row.member);
    ui::PropertyItem* item = Item(QString::fromUtf8(row.caption));
    item->SetReadOnly(false);  // the sheet fixes the other type's items; the editor must cope all the same
    if (row.value.isValid()) grid.Commit(item, row.value);
    else grid.PressButton(item, 1);
    const QString stored = row.value.isValid() ? row.value.toString() : QString::number(NumberOf(designer.Row(row.column)));
    EXPECT_EQ(Row(row.column), stored) << row.caption << row.codeType;
    if (row.memberSet) EXPECT_EQ(TextOf(Member(row.member)), stored) << row.caption << row.codeType;
    else EXPECT_EQ(TextOf(Member(row.member)), TextOf(before)) << row.caption << row.codeType;
  }
  // The counterpart of the 显示数据 row in the table: with type 1 the same press reaches the member
  // too. MT4 starts at 0, so one press gives 1.
  Show(template_model::k二维码, {{"MT1", int32_t(1)}, {"MT4", int32_t(0)}});
  grid.PressButton(Item("显示数据"), 1);
  EXPECT_EQ(Row("MT4"), "1");
  EXPECT_TRUE(Truth(Member("ShowData")));
}

TEST_F(PictureEditorTest, PictureSettingsReachMemberAndColumn) {
  const struct {
    const char* caption;
    int value;
    const char* column;
    const char* member;
  } rows[] = {
      {"图片位置", 1, "MT3", "ScaleLocal"}, {"缩放比例", 150, "MT4", "ScaleRate"}, {"旋转图片", -90, "MT8", "Rotate"},
      {"平移图片X轴", 12, "MT9", "SetX"},    {"平移图片Y轴", -7, "MT10", "SetY"},
  };
  // One picture takes all five edits in turn, since each has a column and a member of its own. The
  // values include -90 and -7: negative numbers must arrive with their sign.
  Show(template_model::k图片);
  for (const auto& row : rows) {
    Commit(QString::fromUtf8(row.caption), row.value);
    EXPECT_EQ(Row(row.column), QString::number(row.value)) << row.caption;
    EXPECT_EQ(NumberOf(Member(row.member)), row.value) << row.caption;
  }
}

TEST_F(PictureEditorTest, PictureFormatFixesPlaceAndScale) {
  const struct {
    int format;
    bool placeReadOnly;
    bool scaleReadOnly;
  } rows[] = {{1, true, true}, {0, false, false}, {2, false, true}};
  // The sheet is shown once and the formats follow each other on it. Format 1 locks both items, 0
  // has to unlock both again, and 2 then locks the scale alone, so the locks are tested in both
  // directions.
  Show(template_model::k图片);
  for (const auto& row : rows) {
    Commit(QStringLiteral("图片格式"), row.format);
    EXPECT_EQ(Row("MT2"), QString::number(row.format));
    EXPECT_EQ(NumberOf(Member("ScaleMethod")), row.format);
    EXPECT_EQ(Item("图片位置")->ReadOnly(), row.placeReadOnly) << row.format;
    EXPECT_EQ(Item("缩放比例")->ReadOnly(), row.scaleReadOnly) << row.format;
  }
}

TEST_F(PictureEditorTest, QueryingByKind) {
  // MT6 starts at 1, so the first press switches querying off and locks 查询实时显示, and the second
  // opens it again.
  Show(template_model::k图片, {{"MT6", int32_t(1)}});
  grid.PressButton(Item("参与票据查询"), 1);
  EXPECT_EQ(Row("MT6"), "0");
  EXPECT_TRUE(Item("查询实时显示")->ReadOnly());
  grid.PressButton(Item("参与票据查询"), 1);
  EXPECT_EQ(Row("MT6"), "1");
  EXPECT_FALSE(Item("查询实时显示")->ReadOnly());
  grid.PressButton(Item("查询实时显示"), 1);
  EXPECT_EQ(Row("MT7"), "1");
  // The same caption writes another column for a label: MT9 instead of MT6.
  Show(template_model::k标签, {{"MT9", int32_t(0)}});
  grid.PressButton(Item("参与票据查询"), 1);
  EXPECT_EQ(Row("MT9"), "1");
}

TEST_F(PictureEditorTest, SaveModeByKind) {
  // Both elements are linked to a table and a column, because without a linked column the save
  // mode is fixed. The column differs by kind: a text box stores the mode in MT10, which in a
  // drop-down holds the root, so there it goes to MT11.
  Show(template_model::k编辑框, {{"关联表名", "客户"}, {"关联列名", "名称"}});
  Commit(QStringLiteral("保存方式"), 2);
  EXPECT_EQ(Row("MT10"), "2");
  EXPECT_EQ(NumberOf(Member("SaveImage")), 2);
  Show(template_model::k下拉框, {{"关联表名", "客户"}, {"关联列名", "名称"}});
  Commit(QStringLiteral("保存方式"), 1);
  EXPECT_EQ(Row("MT11"), "1");
  EXPECT_EQ(NumberOf(Member("SaveImage")), 1);
}

TEST_F(PictureEditorTest, APicturePathEmbedsLinksOrIsRefused) {
  const QString png = PictureFile(QStringLiteral("图.png"), "PNG");
  // MT5 is the link mode: 1 embeds the file in the row, 0 keeps only its path.
  Show(template_model::k图片, {{"MT5", int32_t(1)}});
  Commit(QStringLiteral("图片路径"), png);
  // An embedded file is spread over three places: its bytes in MImage, the marker 嵌入图片 in MT1 and
  // in the item, and the real path only in the control's FilePath.
  EXPECT_EQ(Bytes("MImage"), FileContents(png));
  EXPECT_EQ(Row("MT1"), "嵌入图片");
  EXPECT_EQ(Item("图片路径")->Value().toString(), "嵌入图片");
  EXPECT_EQ(Member("FilePath").toString(), png);

  {
    // 路径连接 for an embedded picture has no path to link to.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    designer.modified = false;
    Commit(QStringLiteral("连接模式"), 0);
    EXPECT_EQ(replies.LastRequest().prompt, "图片路径错误,请检查！");
    EXPECT_EQ(Item("连接模式")->Value().toInt(), 1);
    EXPECT_EQ(Row("MT5"), "1");
    EXPECT_EQ(Row("MT1"), "嵌入图片");
    EXPECT_FALSE(designer.modified);
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("图片路径"), files.filePath(QStringLiteral("没有.png")));
    EXPECT_EQ(replies.LastRequest().prompt, "图片路径错误,请检查！");
    EXPECT_EQ(Row("MT1"), "嵌入图片");
    EXPECT_EQ(Bytes("MImage"), FileContents(png));
  }
  // An empty path is a removal and not a wrong path: bytes, marker, FilePath and the drawn picture
  // all go.
  Commit(QStringLiteral("图片路径"), QString());
  EXPECT_TRUE(designer.Row("MImage").isNull());
  EXPECT_EQ(Row("MT1"), "");
  EXPECT_EQ(Member("FilePath").toString(), "");
  // A member without any picture and one holding a null image both count as removed.
  EXPECT_TRUE(elements::PictureOf(Member("Picture")).value_or(QImage()).isNull());

  Show(template_model::k图片, {{"MT5", int32_t(0)}});
  Commit(QStringLiteral("图片路径"), png);
  EXPECT_EQ(Row("MT1"), png);
  EXPECT_TRUE(designer.Row("MImage").isNull());
  Commit(QStringLiteral("连接模式"), 1);  // the linked file goes into the row
  EXPECT_EQ(Row("MT5"), "1");
  EXPECT_EQ(Row("MT1"), "嵌入图片");
  EXPECT_EQ(Bytes("MImage"), FileContents(png));
  // After the switch the open sheet still shows the path, although MT1 already holds the marker. A
  // path committed while the mode is 1 shows the marker at once.
  EXPECT_EQ(Item("图片路径")->Value().toString(), png);
}

// A picture past what an element keeps (a page scanned as BMP) is refused before it is read, with
// its size and the bound; the element keeps what it had, and the file can still be linked.
TEST_F(PictureEditorTest, APictureTooLargeToEmbedIsRefusedWithItsSize) {
  const QString page = files.filePath(QStringLiteral("扫描页.bmp"));
  // A 24-bit BMP takes 1748 × 3 = 5244 bytes a line, which needs no padding; 1240 lines make
  // 6,502,560 bytes, and 54 bytes of header give the size noted below.
  QImage scan(1748, 1240, QImage::Format_RGB32);
  scan.fill(Qt::white);
  ASSERT_TRUE(scan.save(page, "BMP"));  // 6,502,614 bytes
  const QString png = PictureFile(QStringLiteral("小图.png"), "PNG");
  // The size is rounded up: 6,502,614 / 1024 is about 6350.2, reported as 6351KB. The bound of
  // 4096KB is 4,194,304 bytes.
  const QString refusal =
      QStringLiteral("图片容量为6351KB，大于模板可以存放的4096KB，不能嵌入。请选择路径连接，或换用较小的图片。");
  Show(template_model::k图片, {{"MT5", int32_t(1)}});
  // A small picture is embedded first, so that there is something the refusal could wrongly
  // replace.
  Commit(QStringLiteral("图片路径"), png);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("图片路径"), page);
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, refusal);
    EXPECT_EQ(Bytes("MImage"), FileContents(png)) << "the element keeps its picture";
    EXPECT_EQ(Row("MT1"), "嵌入图片");
  }
  // Linked by its path it is taken; embedding it then is refused the same way.
  Show(template_model::k图片, {{"MT5", int32_t(0)}});
  // Linking stores the path and no bytes, so the bound does not apply.
  Commit(QStringLiteral("图片路径"), page);
  EXPECT_EQ(Row("MT1"), page);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("连接模式"), 1);
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, refusal);
    // The refused change of mode is taken back in the row and in the item, and no bytes are left
    // behind.
    EXPECT_EQ(Row("MT5"), "0");
    EXPECT_EQ(Item("连接模式")->Value().toInt(), 0);
    EXPECT_TRUE(designer.Row("MImage").isNull());
  }
}

TEST_F(PictureEditorTest, ThePicturePathButtonTakesTheAnsweredFile) {
  const QString png = PictureFile(QStringLiteral("按钮选.png"), "PNG");
  Show(template_model::k图片, {{"MT5", int32_t(0)}});
  {
    ui::ScriptedReplies replies;
    // A cancelled file dialog is no edit: the path stays empty and the template unmodified. The
    // scope ends these replies before the next set is made.
    replies.PushCancel();
    grid.PressButton(Item("图片路径"), 0);
    EXPECT_EQ(Row("MT1"), "");
    EXPECT_FALSE(designer.modified);
  }
  ui::ScriptedReplies replies;
  replies.PushFile(png);
  grid.PressButton(Item("图片路径"), 0);
  EXPECT_EQ(replies.LastRequest().filter, "图像文件(*.bmp;*.ico;*.jpg;*.png;*.gif)|*.bmp;*.ico;*.jpg;*.png;*.gif");
  EXPECT_EQ(Row("MT1"), png);
  EXPECT_EQ(Member("FilePath").toString(), png);
  EXPECT_TRUE(designer.modified);
}

TEST_F(PictureEditorTest, ButtonPicturesAreIcons) {
  const QString bmp = PictureFile(QStringLiteral("图.bmp"), "BMP");
  const QString ico = PictureFile(QStringLiteral("图.ico"), "ICO", Qt::red);
  const QString upper = PictureFile(QStringLiteral("大.ICO"), "ICO", Qt::green);
  // MT9 is 显示结构; at 0 the drop-down keeps its button picture open to editing, at 1 the item would
  // be locked.
  Show(template_model::k下拉框, {{"MT9", "0"}});
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    ChooseButtonPicture("按钮图像", bmp);
    EXPECT_EQ(replies.LastRequest().prompt, "按钮图像只支持ICO格式文件！");
    EXPECT_TRUE(designer.Row("MImage").isNull());
    EXPECT_FALSE(designer.modified);
  }
  ChooseButtonPicture("按钮图像", ico);
  EXPECT_EQ(Bytes("MImage"), FileContents(ico));
  // The colour of an inner pixel shows that the control draws the chosen icon and not merely some
  // picture.
  EXPECT_EQ(elements::PictureOf(Member("DropDownPic")).value_or(QImage()).pixelColor(8, 8), QColor(Qt::red));
  EXPECT_TRUE(designer.modified);
  ChooseButtonPicture("按钮图像", upper);  // an icon whatever the case of its extension
  EXPECT_EQ(Bytes("MImage"), FileContents(upper));

  // A button stores the icon in the same column as a drop-down, but its control takes it as
  // Picture, not DropDownPic.
  Show(template_model::k按钮);
  ChooseButtonPicture("按钮图像", ico);
  EXPECT_EQ(Bytes("MImage"), FileContents(ico));
  EXPECT_FALSE(elements::PictureOf(Member("Picture")).value_or(QImage()).isNull());
}

TEST_F(PictureEditorTest, AColumnButtonPictureMarksTheSelectedColumn) {
  const QString ico = PictureFile(QStringLiteral("列.ico"), "ICO", Qt::red);
  // Entries are separated by "|", each written as column;key:value. "2;26:0" is key 26 of column
  // 2, the mark for a button picture; column 1 is a text box here and has no such key.
  const QString colStyle = QStringLiteral(
      "1;1:60|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
      "2;1:70|2;2:下拉框|2;21:|2;22:0|2;23:2|2;24:0|2;25:0|2;26:0|2;27:|2;28:0|2;29:<无>|2;2A:<无>|2;2B:<无>");
  Show(template_model::k表格, {{"MT2", int32_t(2)}, {"Mmemo", colStyle}}, {0, 0}, {300, 100});
  // Column 2 has to be selected first: the picture item names no column, and the mark goes to the
  // selected one.
  Commit(QStringLiteral("列属性"), 2);
  ChooseButtonPicture("列按钮图像", ico);
  const QString now = Member("ColStyle").toString();
  EXPECT_EQ(elements::ColStyleValue(now, 2, "26"), "1");
  // Comparing the whole string shows that one entry changed and all the others, column 1 included,
  // stayed as they were.
  EXPECT_EQ(now, QString(colStyle).replace("2;26:0", "2;26:1"));
  EXPECT_EQ(Row("Mmemo"), now);
  EXPECT_EQ(Bytes("MImage"), FileContents(ico));
  EXPECT_FALSE(elements::PictureOf(Member("DropDownPic")).value_or(QImage()).isNull());

  // Removing it puts every column back on the arrow and marks the template modified.
  grid.Select(Item("列按钮图像"));
  designer.modified = false;
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  editor.RemoveButtonImage(46);
  EXPECT_EQ(Member("ColStyle").toString(), colStyle);
  EXPECT_EQ(Row("Mmemo"), colStyle);
  EXPECT_TRUE(designer.Row("MImage").isNull());
  EXPECT_TRUE(designer.modified);
}

TEST_F(PictureEditorTest, TheButtonsTextAndPictureLayout) {
  Show(template_model::k按钮);
  Commit(QStringLiteral("文本图标结构"), 1);
  EXPECT_EQ(Row("MT2"), "1");
  EXPECT_EQ(NumberOf(Member("TextImageRelation")), 1);
}

}  // namespace
}  // namespace designer::properties::testing
