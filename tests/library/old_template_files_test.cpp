// Importing the older template files: .T13, .T11 and .TIS files made here in our own database
// format with the layouts of those versions, and the conversions of their rows.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "library/template_conversion.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "library_fixture.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_values.h"

namespace {

using library_test::AccountSet;

// A template file of an older version: its two tables with the columns the version has, and
// a 票据查询 with ID and one text column.
class OldFile {
 public:
  // The column lists are pasted into CREATE TABLE as they stand, so they must be full declarations
  // such as "页宽 TEXT(255)". 票据查询 gets no rows here, which the .T13 test relies on when it expects
  // an empty result after the import.
  OldFile(const QString& path, const QString& templateColumns, const QString& elementColumns) : path_(path) {
    data::CreateDatabase(path, QString());
    db_ = data::OpenConnection(data::ComposeConnectionString(path, QString()));
    db_->Execute(QStringLiteral("CREATE TABLE 票据模板表 (%1)").arg(templateColumns));
    db_->Execute(QStringLiteral("CREATE TABLE 模板明细表 (%1)").arg(elementColumns));
    db_->Execute(QStringLiteral("CREATE TABLE 票据查询 (ID COUNTER, 收款人 TEXT(255), 金额 DOUBLE)"));
  }
  data::Connection& Db() { return *db_; }
  // The tests call this once their rows are in, before the path goes to the importer or is read
  // back as raw bytes.
  void Close() { db_->Close(); }

 private:
  QString path_;
  // Held as a shared pointer because the .TIS test takes a second share through shared_from_this
  // to open a recordset on the same connection.
  std::shared_ptr<data::Connection> db_;
};

// Gives the same type to a comma-separated list of names: "页宽,页高" becomes "页宽 TEXT(255),页高
// TEXT(255)". Names are neither trimmed nor quoted, so the list must have no spaces after its
// commas.
QString Columns(const QString& names, const QString& type = QStringLiteral("TEXT(255)")) {
  QStringList declared;
  for (const QString& name : names.split(QLatin1Char(','))) declared << name + QLatin1Char(' ') + type;
  return declared.join(QLatin1Char(','));
}

// The imported element row of `element` as column → text.
QString Element(AccountSet& account, const QString& element, const QString& column) {
  // The column name goes in bare, while the element name is quoted by SqlText. The filter ignores
  // the template, so an element name must be unique within the account for the answer to be clear.
  return account.Scalar(QStringLiteral("SELECT %1 FROM 模板明细表 WHERE 控件名称=%2").arg(column, data::SqlText(element)));
}

// A fresh QImage has undefined pixels, hence the fill before encoding. The buffer has to be open
// for writing before save can put the PNG into bytes.
QByteArray PngOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The importer's yes-or-no callback, answering yes to any text it is given.
bool Overwrite(const QString&) { return true; }

TEST(OldTemplateFiles, T13UpgradesLinkedElementsAndLeavesTheFileAlone) {
  AccountSet account(false);
  const QString path = account.File(QStringLiteral("旧.T13"));
  {
    // Taking the columns from the library's own read lists keeps the made-up file in step with
    // what the importer reads for this version.
    const QStringList templateColumns = library::TemplateColumnsRead(library::TemplateFileVersion::T13);
    const QStringList elementColumns = library::ElementColumnsRead(library::TemplateFileVersion::T13);
    OldFile file(path, Columns(templateColumns.join(QLatin1Char(','))), Columns(elementColumns.join(QLatin1Char(','))));
    file.Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 页宽, 纸张大小) VALUES ('旧票', '200', 'B5')"));
    // Element name, kind and linked column, where "<无>" stands for no link. The linked edit box
    // must end with MT10 = 2 and the linked drop-down with MT11 = 2, while the unlinked edit box
    // and the label, though linked, keep their 0.
    const char* rows[][3] = {{"编辑框1", "编辑框", "客户.名称"}, {"编辑框2", "编辑框", "<无>"}, {"下拉框1", "下拉框", "客户.类别"},
                             {"标签1", "标签", "客户.名称"}};
    // The values are placed between quotes without escaping, so the rows above must not contain an
    // apostrophe.
    for (const auto& row : rows)
      file.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, 关联列名, MT10, MT11) VALUES "
                                       "('旧票', '%1', '%2', '%3', '0', '0')")
                            .arg(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])));
    file.Close();
  }
  // The bytes are taken after the test's own connection is closed and before the import, so a
  // later difference can come only from the import.
  QFile before(path);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray original = before.readAll();
  before.close();

  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
  ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 模板版本 FROM 票据模板表 WHERE 票据模板名称='旧票'")), QStringLiteral("15"));
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 模板种类 FROM 票据模板表")), QString());
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 纸张大小 FROM 票据模板表")), QStringLiteral("B5"));
  EXPECT_EQ(Element(account, QStringLiteral("编辑框1"), QStringLiteral("MT10")), QStringLiteral("2"));
  EXPECT_EQ(Element(account, QStringLiteral("编辑框2"), QStringLiteral("MT10")), QStringLiteral("0"));
  EXPECT_EQ(Element(account, QStringLiteral("下拉框1"), QStringLiteral("MT11")), QStringLiteral("2"));
  EXPECT_EQ(Element(account, QStringLiteral("标签1"), QStringLiteral("MT10")), QStringLiteral("0"));
  EXPECT_EQ(Element(account, QStringLiteral("标签1"), QStringLiteral("MT17")), QString());
  // A comparison with '' does not match NULL, so a count of 4 shows that the four elements got an
  // empty text rather than no value.
  EXPECT_EQ(account.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE Mmemo=''")), 4);
  // The account must answer for these columns under a name built from the template's own, with no
  // rows, just as 票据查询 in the file has none.
  EXPECT_TRUE(account.Db().Execute(QStringLiteral("SELECT 收款人, 金额 FROM [批量套打_旧票]"))->Eof());
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), original);  // the user's file is never written
}

TEST(OldTemplateFiles, T11ElementsAreConvertedByKind) {
  AccountSet account(false);
  const QString path = account.File(QStringLiteral("旧.T11"));
  {
    OldFile file(path, Columns(library::TemplateColumnsRead(library::TemplateFileVersion::T11).join(QLatin1Char(','))),
                 Columns(library::ElementColumnsRead(library::TemplateFileVersion::T11).join(QLatin1Char(','))));
    // Paper size, feed position and background scale are not given here, so the values expected
    // for them below are the ones the import fills in.
    file.Db().Execute(QStringLiteral("INSERT INTO 票据模板表 (票据模板名称, 嵌入, 空白背景, 像素宽) VALUES ('T11票', '-1', '0', '800')"));
    struct Row {
      const char* name;
      const char* kind;
      const char* mt[9];
    };
    // The edit boxes differ in MT1 because the conversion depends on it: 6 becomes 12, 7 becomes
    // 10, and with 0 the format in MT2 is dropped. Other kinds move values between columns: the
    // date's "old2" goes from MT2 to MT3, the QR code's "q1" from MT1 to MT3, the picture's "p5"
    // from MT5 to MT6.
    const Row rows[] = {
        {"编辑框6", "编辑框", {"6", "#,##0", "a", "b", "c", "1", "e", "f", "g"}},
        {"编辑框7", "编辑框", {"7", "x", "", "", "", "0", "", "", ""}},
        {"编辑框0", "编辑框", {"0", "丢掉", "", "", "", "1", "", "", ""}},
        {"日期1", "日期", {"3", "old2", "yyyy年MM月dd日/年月日：", "m4", "m5", "m6", "m7", "m8", "m9"}},
        {"检查框1", "检查框", {"√空", "组", "1", "", "", "", "", "", ""}},
        {"二维码1", "二维码", {"q1", "q2", "q3", "", "", "", "", "", ""}},
        {"图片1", "图片", {"p1", "p2", "p3", "p4", "p5", "", "", "", ""}},
        {"表格1", "表格", {"2", "3", "", "", "", "", "", "", ""}},
    };
    for (const Row& r : rows) {
      QStringList values;
      // SqlText adds the quotes, so %3 stands bare in the statement and a value with a comma
      // inside, such as "#,##0", still counts as one. The nine values fill MT1 to MT9 in order.
      for (const char* v : r.mt) values << data::SqlText(QString::fromUtf8(v));
      file.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M字体, p字体, M预置数据, M加锁, "
                                       "MT1, MT2, MT3, MT4, MT5, MT6, MT7, MT8, MT9, 列宽, 排序) VALUES ('T11票', '%1', '%2', "
                                       "'Name=宋体,Size=9,Color=255', 'Name=黑体,Size=12', '预置', '1', %3, '80', '3')")
                            .arg(QString::fromUtf8(r.name), QString::fromUtf8(r.kind), values.join(QLatin1Char(','))));
    }
    file.Close();
  }
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
  ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 纸张大小 & '|' & 进纸位置 & '|' & 模板版本 & '|' & 缩放背景 & '|' & 像素宽 FROM 票据模板表")),
            QStringLiteral("A4 - 210 mm X 297 mm|靠左|15|100|800"));
  struct Expect {
    const char* element;
    const char* column;
    const char* value;
  };
  // In the date's MT4, "/" becomes "斜杠(/)", "年月日" becomes "日期字符" and "：" becomes "冒号(：)", but
  // "yyyy年MM月dd日" stays because its three characters are not adjacent. The font text gives up its
  // Color part to M字体颜色; p字体 has none, so its colour is 0.
  const Expect expected[] = {
      {"编辑框6", "MT1", "12"},        {"编辑框6", "MT2", "#,##0"},      {"编辑框6", "MT10", "2"},
      {"编辑框6", "M显示边框", "1"},   {"编辑框6", "MT9", ""},           {"编辑框7", "MT1", "10"},
      {"编辑框7", "M显示边框", "0"},   {"编辑框0", "MT2", ""},           {"日期1", "MT2", "＿年＿月＿日"},
      {"日期1", "MT3", "old2"},        {"日期1", "MT4", "yyyy年MM月dd日斜杠(/)日期字符冒号(：)"},
      {"日期1", "MT11", "2"},          {"日期1", "M背景样式", "2"},      {"检查框1", "MT1", "空√"},
      {"二维码1", "MT3", "q1"},        {"二维码1", "MT6", "0"},          {"图片1", "MT4", "100"},
      {"图片1", "MT6", "p5"},          {"编辑框6", "M字体", "Name=宋体,Size=9"},
      {"编辑框6", "M字体颜色", "255"}, {"编辑框6", "p字体", "Name=黑体,Size=12"},
      {"编辑框6", "P字体颜色", "0"},   {"编辑框6", "M加锁", "1"},        {"编辑框6", "M边框颜色", "14001492"},
      {"编辑框6", "ZOrder", "-1"},     {"编辑框6", "新开票重置", "1"},   {"编辑框6", "列宽", "80"},
      {"表格1", "MT1", ""},            {"表格1", "M显示边框", "1"},
  };
  for (const Expect& e : expected)
    EXPECT_EQ(Element(account, QString::fromUtf8(e.element), QString::fromUtf8(e.column)), QString::fromUtf8(e.value))
        << e.element << "." << e.column;
}

TEST(OldTemplateFiles, TisTakesThePictureSizeAndKindSettings) {
  AccountSet account(false);
  const QString path = account.File(QStringLiteral("旧.TIS"));
  {
    // The picture column is declared separately because Columns would make it text. There are no
    // pixel size columns in this table, so the size has to come from the picture itself.
    OldFile file(path, Columns(QStringLiteral("票据模板名称,页宽,页高,模板公式,冻结列,行高")) + QStringLiteral(",背景图片 LONGBINARY"),
                 Columns(library::ElementColumnsRead(library::TemplateFileVersion::TIS).join(QLatin1Char(','))));
    auto rows = data::Recordset::Create();
    // A recordset is used instead of an INSERT text because the picture is binary. The optimistic
    // lock makes it writable, which AddNew needs.
    rows->Open(QStringLiteral("SELECT * FROM 票据模板表"), file.Db().shared_from_this(), data::adOpenKeyset, data::adLockOptimistic);
    // Names and values are paired by position, so the two lists must keep the same order.
    rows->AddNew({QStringLiteral("票据模板名称"), QStringLiteral("背景图片"), QStringLiteral("页宽")},
                 {automation::Variant(QStringLiteral("TIS票")), data::BytesToVariant(PngOf(321, 123)), automation::Variant(QStringLiteral("180"))});
    rows->Update();
    const char* elements[][4] = {{"金额1", "金额明细", "0.00", "-1"}, {"二维码1", "二维码", "abc", "0"},
                                 {"标签1", "标签", "文字", "-1"},     {"线1", "直线", "", "0"}};
    // An empty third entry is written as NULL, not as ''. That is the case of 线1, whose M预置数据 must
    // come out as "1".
    for (const auto& e : elements)
      file.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M预置数据, p是否打印, 默认分组, "
                                       "查询表列宽, 查询表位置) VALUES ('TIS票', '%1', '%2', %3, '%4', '-1', '66', '7')")
                            .arg(QString::fromUtf8(e[0]), QString::fromUtf8(e[1]),
                                 *e[2] ? data::SqlText(QString::fromUtf8(e[2])) : QStringLiteral("NULL"), QString::fromUtf8(e[3])));
    file.Close();
  }
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(account.Db(), QStringLiteral("常用票据"), {path}, Overwrite, library_test::AllRights);
  ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  // 321x123 is the size of the PNG, not the page width of 180. The version expected here is 16,
  // where the other two formats give 15.
  EXPECT_EQ(account.Scalar(QStringLiteral("SELECT 像素宽 & 'x' & 像素高 & '|' & 嵌入 & '|' & 背景颜色 & '|' & 模板版本 FROM 票据模板表")),
            QStringLiteral("321x123|-1|16777215|16"));
  // The preset data is cleared for the amount and the QR code but kept for the label. A -1 flag
  // becomes 1, and 查询表列宽 and 查询表位置 arrive as 列宽 and 排序 with 66 and 7.
  const char* expected[][3] = {
      {"金额1", "M预置数据", ""},        {"金额1", "MT1", "￥"},   {"金额1", "p是否打印", "1"}, {"金额1", "默认分组", "1"},
      {"金额1", "列宽", "66"},           {"金额1", "排序", "7"},   {"二维码1", "M预置数据", ""},
      {"二维码1", "MT6", "2"},           {"标签1", "MT2", "#,##0.00"}, {"标签1", "M预置数据", "文字"},
      {"标签1", "MT13", ""},             {"线1", "M预置数据", "1"}, {"线1", "MT3", "0"},
      {"线1", "M字体", "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"},
  };
  // The element and column are added to the message because the loop shares one line for its
  // checks.
  for (const auto& e : expected)
    EXPECT_EQ(Element(account, QString::fromUtf8(e[0]), QString::fromUtf8(e[1])), QString::fromUtf8(e[2])) << e[0] << "." << e[1];
}

TEST(TemplateConversion, SingleValues) {
  EXPECT_EQ(library::SplitFontText(QStringLiteral("Name=宋体,Size=9,Color=255")),
            qMakePair(QStringLiteral("Name=宋体,Size=9"), QStringLiteral("255")));
  // Without a Color part the font text is unchanged and the colour falls back to "0".
  EXPECT_EQ(library::SplitFontText(QStringLiteral("Name=宋体")), qMakePair(QStringLiteral("Name=宋体"), QStringLiteral("0")));
  EXPECT_EQ(library::ConvertDateFormatNames(QStringLiteral("年月日－时分秒")), QStringLiteral("日期字符连字符(－)时间字符"));
  // The old order puts the checked mark first and the new one puts it last. The final pair is
  // already in the new order and must stay, so the conversion cannot simply swap the two
  // characters.
  const char* marks[][2] = {{"√空", "空√"}, {"√×", "×√"}, {"○空", "空○"}, {"○×", "×○"}, {"空√", "空√"}};
  for (const auto& m : marks) EXPECT_EQ(library::ConvertCheckMarks(QString::fromUtf8(m[0])), QString::fromUtf8(m[1]));
}

}  // namespace
