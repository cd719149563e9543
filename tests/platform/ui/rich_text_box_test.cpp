// The rich text box's RTF: what it writes is read by unrtf with the Chinese intact and read back
// unchanged by itself; a code-page 936 file of \'xx runs imports exactly; no RTF is refused.

#include "platform/ui/rich_text_box.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/rtf_text.h"
#include "support/process_wait.h"

namespace ui {
namespace {

const QString kScript = QStringLiteral("Sub Form_Activate()\n\tMy.Controls(\"金额_Name\").Value = \"{1}\\2\"\nEnd Sub\n表格1 😀");

TEST(RtfText, OurTextComesBackUnchanged) {
  const auto text = RtfToText(TextToRtf(kScript));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, kScript);
  EXPECT_EQ(RtfToText(TextToRtf(QString())), QString());
}

TEST(RtfText, WritesUnicodeEscapesUnderCodePage936InSongTi) {
  const QByteArray rtf = TextToRtf(QStringLiteral("金额"));  // U+91D1 and U+989D as signed 16-bit numbers
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
  EXPECT_TRUE(rtf.contains("\\u-28207\\'3f\\u-26467\\'3f")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\fs21"));
  EXPECT_TRUE(rtf.contains("\\'cb\\'ce\\'cc\\'e5")) << "宋体";
}

TEST(RtfText, UnrtfReadsWhatWeWriteWithTheChineseIntact) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("代码.rtf"));
  RichTextBox box;
  box.SetText(QStringLiteral("单价 = [编辑框1] * 2\n合计金额"));
  ASSERT_TRUE(box.SaveFile(path));
  // unrtf's text output writes a character beyond ASCII as its code point through the
  // configuration's unisymbol_print; the distributed text.conf gives it none, so ours adds it.
  QFile system(QStringLiteral("/usr/share/unrtf/text.conf"));
  ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << "unrtf (Debian package unrtf) must be installed";
  QFile conf(dir.filePath(QStringLiteral("text.conf")));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write(system.readAll() + "\nunisymbol_print\n\t&#%;\n");
  conf.close();
  QProcess unrtf;
  unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("-P"), dir.path(), QStringLiteral("--text"), path});
  ASSERT_TRUE(test_support::Finished(unrtf, 10000));
  QString out = QString::fromUtf8(unrtf.readAllStandardOutput());
  static const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
  for (auto m = entity.match(out); m.hasMatch(); m = entity.match(out))
    out.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toInt())));
  EXPECT_TRUE(out.contains(QStringLiteral("单价 = [编辑框1] * 2"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("合计金额"))) << out.toStdString();
}

TEST(RtfText, AGbkFileOfHexRunsImportsExactly) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("gbk.rtf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
             "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs21 "
             "[\\'bd\\'f0\\'b6\\'ee] = [\\'b5\\'a5\\'bc\\'db] * 2\\par\r\n"
             "{\\b x}\\tab y\\par\r\n}\r\n");
  file.close();
  RichTextBox box;
  ASSERT_TRUE(box.LoadFile(path));
  EXPECT_EQ(box.Text(), QStringLiteral("[金额] = [单价] * 2\nx\ty"));
}

TEST(RtfText, BytesThatAreNoRtfAreRefusedAndTheTextStays) {
  EXPECT_FALSE(RtfToText("plain text").has_value());
  EXPECT_FALSE(RtfToText("{\\rtf1 {unclosed").has_value());
  EXPECT_FALSE(RtfToText("{\\rtf1\\ansi\\ansicpg99999 \\'b5\\'a5}").has_value()) << "a code page iconv does not know";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.rtf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not rtf");
  file.close();
  RichTextBox box;
  box.SetText(QStringLiteral("原文"));
  EXPECT_FALSE(box.LoadFile(path));
  EXPECT_FALSE(box.LoadFile(dir.filePath(QStringLiteral("没有.rtf"))));
  EXPECT_EQ(box.Text(), QStringLiteral("原文"));
  EXPECT_FALSE(box.SaveFile(dir.filePath(QStringLiteral("没有/x.rtf"))));
}

TEST(RichTextBox, CaretSelectionAndReplacementCountCharacters) {
  RichTextBox box;
  EXPECT_EQ(box.font().family(), QStringLiteral("宋体"));
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 10.5);
  box.SetText(QStringLiteral("金额=单价\n数量"));
  box.SetSelStart(3);
  box.SetSelLength(4);
  EXPECT_EQ(box.SelText(), QStringLiteral("单价\n数"));
  box.SetSelText(QStringLiteral("X"));
  EXPECT_EQ(box.Text(), QStringLiteral("金额=X量"));
  EXPECT_EQ(box.SelStart(), 4);
}

}  // namespace
}  // namespace ui
