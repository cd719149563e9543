// Scripting.FileSystemObject as scripts use it: names of paths, text files, files and folders.

#include "platform/automation/error.h"
#include "platform/script/script_control.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  script::ScriptControl sc;

  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    sc.AddCode(u"Set fso = CreateObject(\"Scripting.FileSystemObject\")\nroot = \""_qs + dir.path() + u"\""_qs);
  }
  QString eval(const QString& expression) { return sc.Eval(expression).toString(); }
};

TEST_F(FileSystemTest, PathNames)
{
  EXPECT_EQ(eval(u"fso.GetFileName(\"/a/b/票据.T16\")"_qs), u"票据.T16"_qs);
  EXPECT_EQ(eval(u"fso.GetBaseName(\"/a/b/票据.T16\")"_qs), u"票据"_qs);
  EXPECT_EQ(eval(u"fso.GetExtensionName(\"/a/b/票据.T16\")"_qs), u"T16"_qs);
  EXPECT_EQ(eval(u"fso.GetParentFolderName(\"/a/b/c.txt\")"_qs), u"/a/b"_qs);
  EXPECT_EQ(eval(u"fso.BuildPath(\"/a/b\", \"c.txt\")"_qs), u"/a/b/c.txt"_qs);
}

TEST_F(FileSystemTest, WritesAndReadsTextFilesLineByLine)
{
  sc.AddCode(u"Set t = fso.CreateTextFile(root & \"/out.txt\")\n"
             u"t.WriteLine \"第一行\"\nt.Write \"第二\"\nt.WriteLine \"行\"\nt.Close\n"
             u"Set t = fso.OpenTextFile(root & \"/out.txt\", 1)\n"
             u"Do Until t.AtEndOfStream\n lines = lines & \"[\" & t.ReadLine & \"]\"\nLoop\nt.Close"_qs);
  EXPECT_EQ(eval(u"lines"_qs), u"[第一行][第二行]"_qs);
  // Without Unicode the text is in the Chinese ANSI code page.
  QFile f(dir.path() + u"/out.txt"_qs);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toHex(), QByteArray("b5dad2bbd0d00d0ab5dab6fed0d00d0a"));
}

TEST_F(FileSystemTest, AppendsAndWritesUnicode)
{
  sc.AddCode(u"Set t = fso.OpenTextFile(root & \"/u.txt\", 2, True, -1)\nt.Write \"甲\"\nt.Close\n"
             u"Set t = fso.OpenTextFile(root & \"/u.txt\", 8, False, -1)\nt.Write \"乙\"\nt.Close\n"
             u"all = fso.OpenTextFile(root & \"/u.txt\").ReadAll"_qs);
  EXPECT_EQ(eval(u"all"_qs), u"甲乙"_qs);
}

TEST_F(FileSystemTest, FilesAndFolders)
{
  sc.AddCode(u"fso.CreateFolder root & \"/sub\"\n"
             u"fso.CreateTextFile(root & \"/sub/a.txt\").Close\n"
             u"fso.CopyFile root & \"/sub/a.txt\", root & \"/sub/b.txt\"\n"
             u"Set folder = fso.GetFolder(root & \"/sub\")\n"
             u"For Each f In folder.Files\n names = names & f.Name & \";\"\nNext\n"
             u"count = folder.Files.Count\n"
             u"fso.DeleteFile root & \"/sub/a.txt\"\n"
             u"exists = fso.FileExists(root & \"/sub/a.txt\") & fso.FileExists(root & \"/sub/b.txt\") & fso.FolderExists(root & \"/sub\")"_qs);
  EXPECT_EQ(eval(u"names"_qs), u"a.txt;b.txt;"_qs);
  EXPECT_EQ(eval(u"count"_qs), u"2"_qs);
  EXPECT_EQ(eval(u"exists"_qs), u"FalseTrueTrue"_qs);
}

TEST_F(FileSystemTest, MissingFilesRaiseFileNotFound)
{
  EXPECT_THROW(sc.AddCode(u"Set t = fso.OpenTextFile(root & \"/none.txt\")"_qs), automation::VbError);
  EXPECT_EQ(sc.Error().Number, 53);
  EXPECT_THROW(sc.AddCode(u"Set t = fso.CreateTextFile(root & \"/x.txt\")\nt.Close\nSet t = fso.OpenTextFile(root & \"/x.txt\")\ns = t.ReadLine"_qs),
               automation::VbError);
  EXPECT_EQ(sc.Error().Number, 62);
  EXPECT_EQ(sc.Error().Line, 4);
}

}  // namespace
