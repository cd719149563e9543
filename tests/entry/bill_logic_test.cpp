// Bill entry's working side: the template formula, saving the stored-bill row, the commands,
// the new-bill reset and stepping through stored bills with the stored-bill window played.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "elements/grid/model/column_codes.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_record.h"
#include "entry/bill_stamp.h"
#include "entry/given_back_numbers.h"
#include "entry/shown_bill.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/automation/byte_array.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

using automation::Variant;
namespace type = data::AdoType;

// A template "公式" with text boxes of text (MT1 0) and number (MT1 2) kinds and a formula.
class FormulaTest : public EntryTest {
 protected:
  // Adds the template, its formula and its three text boxes, then opens the window on them. The
  // order matters because the window reads the template row when it loads. Call it once in a test:
  // a second call would add the same template and elements again, so a later formula is put in by
  // updating the row and reopening.
  entry::Frm票据打印_票据打印* OpenWith(const QString& formula) {
    AddTemplate(QStringLiteral("公式"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='公式'").arg(Text(formula)));
    AddElement(QStringLiteral("公式"), QStringLiteral("文本"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'0'")}});
    AddElement(QStringLiteral("公式"), QStringLiteral("数"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'2'")}});
    AddElement(QStringLiteral("公式"), QStringLiteral("结果"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'0'")}});
    return Open(QStringLiteral("公式"));
  }
};

TEST_F(FormulaTest, ValuesGoInByKindAndChangesComeBack) {
  // Each case types the two inputs, runs the formula and reads 结果 back. Quotes and line breaks are
  // there because values go into script code, where either could end a string early. The number
  // box takes 12.5 as a number, giving 25 when doubled, but 1,000 as text with its comma kept.
  const struct {
    const char* why;
    const char16_t* text;
    const char16_t* number;
    const char16_t* formula;
    const char16_t* result;  // 结果 afterwards
  } cases[] = {
      {"a quote in a value", u"说\"好\"", u"", u"[结果]=[文本] & \"!\"", u"说\"好\"!"},
      {"two lines come back as two lines", u"甲\r\n乙", u"", u"[结果]=[文本]", u"甲\r\n乙"},
      {"a number-form value that is no number goes in as text", u"", u"1,000", u"[结果]=[数] & \"\"", u"1,000"},
      {"a number-form value is a number", u"", u"12.5", u"[结果]=[数]*2", u"25"},
      {"an empty text box reads as 0", u"", u"", u"[结果]=[文本]+1", u"1"},
      {"an unassigned element keeps its value", u"留", u"", u"x = 1", u""},
  };
  entry::Frm票据打印_票据打印* window = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The first pass creates the template and its elements with a formula that does nothing. From
    // then on only the formula in the template row changes.
    if (!window) window = OpenWith(QStringLiteral("x = 0"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='公式'").arg(Text(QString::fromUtf16(c.formula))));
    // The window reads its template row when it loads; a fresh window per formula.
    CloseBillEntry();
    window = Open(QStringLiteral("公式"));
    Element(window, QStringLiteral("文本"))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.text)));
    Element(window, QStringLiteral("数"))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.number)));
    // 结果 is emptied before the run so that a result seen afterwards comes from this formula. In
    // the last case nothing is assigned and it has to stay empty.
    Element(window, QStringLiteral("结果"))->Let(QStringLiteral("Value"), Variant(QString()));
    ui::ScriptedReplies replies;
    window->RunFormula();
    EXPECT_TRUE(replies.Requests().isEmpty());
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("结果"))), QString::fromUtf16(c.result));
    // The input box is checked in each case too: reading it in a formula must give its text back
    // unchanged, including quotes and the line break.
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("文本"))), QString::fromUtf16(c.text));
  }
}

// An empty text box reads as 0 in a formula, but the name on the left of an assignment must not be
// replaced by that 0. The second line still reads 0 although the first has just assigned 填, so 结果
// becomes x0 while the box itself ends up with 填.
TEST_F(FormulaTest, AnAssignmentToAnEmptyTextBoxStaysAnAssignment) {
  entry::Frm票据打印_票据打印* window = OpenWith(QStringLiteral("[文本] = \"填\"\n[结果]=\"x\" & [文本]"));
  window->RunFormula();
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("文本"))), QStringLiteral("填"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("结果"))), QStringLiteral("x0"));  // the read is 0
}

TEST_F(FormulaTest, AFailureNamesTheFormulasOwnLine) {
  entry::Frm票据打印_票据打印* window = OpenWith(QStringLiteral("[结果]=1\ny = 1 / 0"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->RunFormula();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QStringLiteral("模板公式第2行语法错误，错误类型为：")))
      << replies.Requests()[0].prompt.toStdString();
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("结果"))), QString());  // nothing read back
}

TEST_F(EntryTest, FormulaOverAGridOfTwelveColumns) {
  // Columns 1 and 10 edit text and numbers, 11 money, 12 a drop-down; key 15 of columns 10 and
  // above is read from their own items.
  QString style = elements::ColStyleForColumnCount(12, 600);
  // Two-digit column numbers are the point of this grid. Column 10 is first made an edit column
  // and then given key 15, so that it calculates as a number; setting the key after the type keeps
  // the type change from deciding it.
  style = elements::SetColStyleKey(elements::ChangeColumnType(style, 10, elements::kEditColumn), 10, QStringLiteral("15"), QStringLiteral("1"));
  style = elements::ChangeColumnType(style, 11, elements::kMoneyColumn);
  style = elements::ChangeColumnType(style, 12, elements::kDropDownColumn);
  AddTemplate(QStringLiteral("明细"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='明细'")
                   .arg(Text(QStringLiteral("[表.(1,12)]=[表.(1,1)] & \"x\"\n[表.(1,10)]=[表.(1,10)]*2\n"
                                            "[表.(2,10)]=[表.(2,10)]+5\n[表.(1,11)]=0\n[合计]=[表.(1,11)]+[表.(2,11)]"))));
  AddElement(QStringLiteral("明细"), QStringLiteral("表"), QStringLiteral("表格"),
             {{u"MT1", QStringLiteral("'2'")}, {u"MT2", QStringLiteral("'12'")}, {u"Mmemo", Text(style)}});
  AddElement(QStringLiteral("明细"), QStringLiteral("合计"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'2'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("明细"));
  automation::Object* grid = Element(window, QStringLiteral("表"));
  ASSERT_NE(grid, nullptr);
  // CellValue is an indexed property that takes the row first and then the column, both counted
  // from 1.
  const auto cell = [&](int row, int column) {
    std::array<Variant, 2> at{Variant(int32_t(row)), Variant(int32_t(column))};
    return grid->Get(QStringLiteral("CellValue"), at).toString();
  };
  // An assignment to an indexed property passes the new value as the last argument, after row and
  // column.
  const auto set = [&](int row, int column, const QString& value) {
    std::array<Variant, 3> at{Variant(int32_t(row)), Variant(int32_t(column)), Variant(value)};
    grid->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, at);
  };
  set(1, 1, QStringLiteral("甲"));
  set(1, 10, QStringLiteral("12"));
  set(1, 11, QStringLiteral("3.50"));
  set(2, 1, QStringLiteral("留"));
  ui::ScriptedReplies replies;
  // Traced by cell: (1,10) is 12 and doubles to 24, the empty (2,10) reads as 0 and becomes 5, and
  // (1,12) joins 甲 and x. The formula sets (1,11) to 0 over the 3.50 typed there.
  window->RunFormula();
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(cell(1, 12), QStringLiteral("甲x"));
  EXPECT_EQ(cell(1, 10), QStringLiteral("24"));  // a number column past the ninth
  EXPECT_EQ(cell(2, 10), QStringLiteral("5"));   // an empty number cell read as 0
  EXPECT_EQ(cell(1, 11), QString());  // an amount the formula makes 0 empties its cell ("0" is never written)
  EXPECT_EQ(cell(2, 11), QString());               // an empty money cell stays empty
  EXPECT_EQ(cell(2, 1), QStringLiteral("留"));     // an unassigned cell keeps its text
  // The total is calculated after the line that made (1,11) 0, so the 3.50 typed earlier no longer
  // counts, and the empty (2,11) adds 0.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("合计"))), QStringLiteral("0"));  // both money cells read as 0
}

TEST_F(EntryTest, AGridCellTheFormulaWroteIsStoredWithTheBill) {
  AddTemplate(QStringLiteral("明细"));
  // A save looks for a column named after the element, so the table of stored bills needs a 表
  // column before the grid can be stored.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_明细] ADD COLUMN 表 MEMO"));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[表.(1,2)]=[表.(1,1)] & \"元\"' WHERE 票据模板名称='明细'"));
  AddElement(QStringLiteral("明细"), QStringLiteral("表"), QStringLiteral("表格"),
             {{u"MT1", QStringLiteral("'1'")}, {u"MT2", QStringLiteral("'2'")}, {u"Mmemo", Text(elements::ColStyleForColumnCount(2, 200))}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("明细"));
  // The first cell is set as if typed and the second is left to the formula, so the stored text
  // shows whether a cell written by the formula is saved like a typed one.
  std::array<Variant, 3> typed{Variant(int32_t(1)), Variant(int32_t(1)), Variant(QStringLiteral("五"))};
  Element(window, QStringLiteral("表"))->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, typed);
  window->RunFormula();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  // A grid is stored as text with one entry per filled cell, row;column:value, joined by a bar.
  // Here 1;1 holds the typed 五 and 1;2 the 五元 made by the formula.
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 表 FROM [票据查询_明细]"))->Fields().Item(0).Value().toString(),
            QStringLiteral("1;1:五|1;2:五元"));
}

// A label has a column in the stored-bill table when MT9 is 1 and a picture when MT6 is 1; 0 or an
// empty setting means no column. Dates, grids and check boxes have one without any such setting,
// while buttons, lines and rectangles have none.
TEST(StoredBillRow, WhichElementsHaveAColumn) {
  const struct {
    const char16_t* kind;
    const char16_t* column;  // a setting that decides, or nullptr
    const char16_t* value;
    bool stored;
  } cases[] = {
      {u"标签", u"MT9", u"1", true},   {u"标签", u"MT9", u"0", false}, {u"图片", u"MT6", u"1", true},
      {u"图片", u"MT6", u"", false},   {u"日期", nullptr, nullptr, true}, {u"表格", nullptr, nullptr, true},
      {u"检查框", nullptr, nullptr, true}, {u"按钮", nullptr, nullptr, false}, {u"直线", nullptr, nullptr, false},
      {u"矩形", nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    template_model::ElementRow row;
    row.Set(QStringLiteral("M控件类型"), Variant(QString::fromUtf16(c.kind)));
    // Kinds that no setting decides get a row without one, which shows that HasStoredColumn goes
    // by the kind alone for them.
    if (c.column) row.Set(QString::fromUtf16(c.column), Variant(QString::fromUtf16(c.value)));
    EXPECT_EQ(entry::HasStoredColumn(row), c.stored) << QString::fromUtf16(c.kind).toStdString() << " " << (c.value ? QString::fromUtf16(c.value).toStdString() : "");
  }
}

TEST(StoredBillRow, ValuesByColumnType) {
  // A value the column cannot hold is stored as Null instead of failing the save: 张三 into DOUBLE,
  // or 明天 into a date column. An empty value into TEXT is different, as it is stored as empty
  // text. The dates flag is false for labels, whose text does not go into a date column even when
  // it reads as a date.
  const struct {
    const char* why;
    const char16_t* value;
    int type;
    bool dates;
    Variant expected;
  } cases[] = {
      {"a number into DOUBLE", u"12.5", type::Double, true, Variant(12.5)},
      {"text into DOUBLE is Null", u"张三", type::Double, true, Variant::Null()},
      {"text into TEXT", u"张三", type::VarWChar, true, Variant(QStringLiteral("张三"))},
      {"text into MEMO", u"甲\r\n乙", type::LongVarWChar, true, Variant(QStringLiteral("甲\r\n乙"))},
      {"an empty value into TEXT is the empty text", u"", type::VarWChar, true, Variant(QString())},
      {"a non-date into a date column is Null", u"明天", type::Date, true, Variant::Null()},
      {"a label never writes a date", u"2016-03-05", type::Date, false, Variant::Null()},
  };
  for (const auto& c : cases) {
    const Variant v = entry::ColumnValue(QString::fromUtf16(c.value), c.type, c.dates);
    // Null is compared first, and the text only where a value is expected, so a Null cannot pass
    // for an empty string.
    EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.why;
    if (!c.expected.isNull()) {
      EXPECT_EQ(v.toString(), c.expected.toString()) << c.why;
    }
  }
  // Called without the flag, ColumnValue does write dates, and the result is a real date value,
  // not the text it was given.
  EXPECT_TRUE(entry::ColumnValue(QStringLiteral("2016-03-05"), type::Date).isDate());
}

TEST(StoredBillRow, DatesByStyle) {
  // Style 3 keeps the date part, style 4 the time part, and style 5 formats by the pattern given.
  // An empty value or one that is not a date gives Null under the styles tried here.
  const struct {
    const char16_t* value;
    long style;
    const char16_t* pattern;
    const char16_t* expected;  // nullptr: Null
  } cases[] = {
      {u"2016-03-05 08:05:09", 3, u"", u"2016-03-05"},
      {u"2016-03-05 08:05:09", 4, u"", u"08:05:09"},
      {u"2016-03-05", 5, u"yyyy年MM月dd日", u"2016年03月05日"},
      {u"", 3, u"", nullptr},
      {u"不是日期", 4, u"", nullptr},
  };
  for (const auto& c : cases) {
    const Variant v = entry::DateColumnValue(QString::fromUtf16(c.value), c.style, QString::fromUtf16(c.pattern));
    if (!c.expected) {
      EXPECT_TRUE(v.isNull()) << c.style;
    } else {
      EXPECT_EQ(v.toString(), QString::fromUtf16(c.expected)) << c.style;
    }
  }
}

TEST(StoredBillRow, PictureRules) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("章.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // These bytes are no real image. The picture rules copy the file as it is without decoding it,
  // so plain text is enough to recognise it afterwards.
  file.write("PNGDATA");
  file.close();
  const Variant stored = automation::BytesToVariant(QByteArray("TEMPLATE"));
  // No result and a Null result are two different answers. The text 嵌入图片 with no stored bytes
  // gives no result at all, and with stored bytes it gives those bytes. An empty path gives Null
  // even when stored bytes are at hand.
  EXPECT_FALSE(entry::PictureColumnValue(QStringLiteral("嵌入图片"), 1, Variant::Null()).has_value());
  EXPECT_EQ(automation::BytesFromVariant(*entry::PictureColumnValue(QStringLiteral("嵌入图片"), 1, stored)), QByteArray("TEMPLATE"));
  EXPECT_TRUE(entry::PictureColumnValue(QString(), 1, stored)->isNull());
  // The second argument decides what a path turns into: with 0 the column receives the path as
  // text, with 1 the bytes of the file. The path with .无 added names no file, so the embedding
  // case throws DataError rather than storing an empty picture.
  EXPECT_EQ(entry::PictureColumnValue(path, 0, stored)->toString(), path);
  EXPECT_EQ(automation::BytesFromVariant(*entry::PictureColumnValue(path, 1, stored)), QByteArray("PNGDATA"));
  EXPECT_THROW(entry::PictureColumnValue(path + QStringLiteral(".无"), 1, stored), data::DataError);
}

TEST_F(EntryTest, SaveThatFailsSaysSoWritesNothingAndKeepsTheBill) {
  QTemporaryDir dir;
  const QString picture = QDir(dir.path()).filePath(QStringLiteral("章.png"));
  // Each case makes the save fail at a different point: the first because the table has no 付款人
  // column, the second because the picture's file is gone when its bytes are needed.
  const struct {
    const char* why;
    const char16_t* element;
    const char16_t* kind;
    std::initializer_list<Column> columns;
    const char16_t* failure;  // the message begins so
  } cases[] = {
      {"a column missing from the table", u"付款人", u"编辑框", {}, u"保存票据失败：票据表中没有列“付款人”。"},
      {"a picture file that cannot be read", u"章", u"图片", {{u"MT6", QStringLiteral("'1'")}}, u"保存票据失败：无法读取图片文件“章.png”"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const QString name = QStringLiteral("收据%1").arg(++n);
    AddTemplate(name);
    // The 章 column is added for both templates, so in the picture case the column exists and the
    // unreadable file is left as the cause of the failure.
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_%1] ADD COLUMN 章 LONGBINARY").arg(name));
    AddElement(name, QStringLiteral("编号"), QStringLiteral("编辑框"));
    AddElement(name, QString::fromUtf16(c.element), QString::fromUtf16(c.kind), c.columns);
    entry::Frm票据打印_票据打印* window = Open(name);
    Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("NO1")));
    if (QString::fromUtf16(c.kind) == QStringLiteral("图片")) {
      // The file has to exist while the path is handed to the element and must be gone by the time
      // of the save. Removing it in between moves the failure into the save, which is what this
      // case is about.
      ASSERT_TRUE(WritePicture(picture));
      Element(window, QStringLiteral("章"))->Let(QStringLiteral("FilePath"), Variant(picture));
      Element(window, QStringLiteral("章"))->Let(QStringLiteral("Embed"), Variant(int16_t(1)));
      ASSERT_TRUE(QFile::remove(picture));  // gone before the save reads it
    } else {
      Element(window, QString::fromUtf16(c.element))->Let(QStringLiteral("Value"), Variant(QStringLiteral("王五")));
    }
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window->Execute(QStringLiteral("保存"));  // no "保存成功！", no numbering
    // A single request means that the failure message was not followed by 保存成功！ or by a message
    // about numbering. The empty table and the unchanged NO1 show that nothing was half done.
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QString::fromUtf16(c.failure))) << replies.Requests()[0].prompt.toStdString();
    EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_%1]").arg(name))->RecordCount(), 0);
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("NO1"));  // the bill stays in the window
  }
}

TEST_F(EntryTest, RequiredEmptyElementRefusesSaveNamingTheFirst) {
  AddTemplate(QStringLiteral("收据"));
  // With M必填 set to 1 and nothing typed, 保存 stops at the check, before a row is written. The
  // message puts the element's name in brackets so that the user can find it.
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"M必填", QStringLiteral("1")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("[编号]已设置了必填,请输入数据！"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_收据]"))->RecordCount(), 0);
}

TEST_F(EntryTest, NewBillResetsOnlyMarkedElementsByKind) {
  // The digit before each reason is the kind of reset being tried. For serial numbers the digits
  // keep their width: NO099 has room to become NO100, but NO99 would need a third digit, so it is
  // kept and a message says so. NO500 is kept because no stored bill holds it.
  const struct {
    const char* why;
    const char16_t* name;
    const char16_t* kind;
    std::initializer_list<Column> columns;
    const char16_t* typed;  // the value before 新开票 (nullptr: left as built)
    const char16_t* after;
  } cases[] = {
      {"1: a serial number a stored bill holds moves on", u"编号", u"编辑框", {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}}, u"NO099", u"NO100"},
      {"1: one without room is kept", u"号码", u"编辑框", {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}}, u"NO99", u"NO99"},
      {"1: a serial number still free is kept", u"票号", u"编辑框", {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}}, u"NO500", u"NO500"},
      {"2: a text box takes its preset", u"摘要", u"编辑框", {{u"M预置数据", QStringLiteral("'货款'")}}, u"手填", u"货款"},
      {"2: a drop-down takes its preset", u"客户", u"下拉框", {{u"M预置数据", QStringLiteral("'甲'")}}, u"乙", u"甲"},
      {"2: a character box without a preset empties", u"格子", u"间隔框", {{u"MT1", QStringLiteral("'1'")}}, u"AB", u""},
      {"3: a date without the clock takes its preset", u"日期", u"日期", {{u"MT8", QStringLiteral("'0'")}, {u"M预置数据", QStringLiteral("'2016-03-05'")}}, u"2020-01-01", u"2016-03-05"},
      {"4: a date with the clock shows the command's time", u"时刻", u"日期", {{u"MT8", QStringLiteral("'1'")}, {u"MT1", QStringLiteral("'5'")}, {u"MT3", QStringLiteral("'yyyy-mm-dd hh:nn:ss'")}}, u"2020-01-01 00:00:00", u"2016-03-05 14:07:09"},
      {"5: a check box takes its default state", u"勾", u"检查框", {{u"MT3", QStringLiteral("'1'")}}, u"0", u"1"},
      {"6: a label is never changed", u"标", u"标签", {{u"M预置数据", QStringLiteral("'原'")}}, u"改", u"改"},
  };
  AddTemplate(QStringLiteral("收据"));
  // The setting that advances numbers is switched on in the database before the window opens; the
  // serial number cases depend on it.
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=True"));
  // The numbers a stored bill holds: NO099 and NO99 (no room for a next one); NO500 is free.
  for (const char* column : {"号码", "票号"})
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN %1 TEXT(50)").arg(QString::fromUtf8(column)));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号, 号码) VALUES ('NO099', 'NO99')"));
  for (const auto& c : cases) {
    std::vector<Column> columns(c.columns);
    // The reset mark is added to every element of the table here. 备注, added after the loop with
    // the mark at 0, is the control that must come through unchanged.
    columns.push_back({u"新开票重置", QStringLiteral("'1'")});
    AddElement(QStringLiteral("收据"), QString::fromUtf16(c.name), QString::fromUtf16(c.kind), columns);
  }
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"), {{u"新开票重置", QStringLiteral("'0'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // The window asks Clock for the current time, so a fixed one makes the expected value exact: the
  // date element that shows the clock ends at 2016-03-05 14:07:09.
  window->Clock = [] { return QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9)); };
  for (const auto& c : cases) Element(window, QString::fromUtf16(c.name))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.typed)));
  Element(window, QStringLiteral("备注"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("保留")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);  // 号码 has no room for the next number
  window->Execute(QStringLiteral("新开票"));
  for (const auto& c : cases) EXPECT_EQ(ValueOf(Element(window, QString::fromUtf16(c.name))), QString::fromUtf16(c.after)) << c.why;
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("备注"))), QStringLiteral("保留"));  // not marked
  // One box for the whole command: of the three serial numbers, just 号码 runs out of room. The
  // other two move on or stay without a word.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("编号累加超过上限"));
}

TEST_F(EntryTest, NumbersAdvanceAfterASaveAndANumberWithoutRoomIsKept) {
  // The digits advance by one within their width, from the last run of digits in the number:
  // 2024-0009 becomes 2024-0010 and the 2024 stays. When the width is used up, as in NO99, the
  // bill is still stored, the number is left as it was, and a second message follows the one about
  // success.
  const struct {
    bool setting;  // 保存后自动编号累加1
    const char16_t* before;
    const char16_t* after;
    bool overflow;  // "编号累加超过上限" after "保存成功！"
  } cases[] = {
      {true, u"NO099", u"NO100", false},
      {true, u"NO99", u"NO99", true},
      {true, u"NO000", u"NO001", false},
      {true, u"2024-0009", u"2024-0010", false},  // of two digit runs the last advances
      {false, u"NO099", u"NO099", false},
  };
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}});
  // One window serves all cases. The setting is changed in the database while the window is open
  // and still takes effect, so the save reads it afresh.
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.before).toStdString());
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));  // a number stored before would be advanced at the save
    Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=%1").arg(c.setting ? u"True" : u"False"));
    Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.before)));
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    if (c.overflow) replies.Push(ui::vbOK);
    window->Execute(QStringLiteral("保存"));
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QString::fromUtf16(c.after));
    // The order of the messages matters as well: success first, then the overflow, because
    // advancing the number comes after the bill has been stored.
    ASSERT_EQ(replies.Requests().size(), c.overflow ? 2 : 1);
    EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("保存成功！"));
    if (c.overflow) {
      EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("编号累加超过上限"));
    }
  }
}

// Two copies of the program show the same next number; the second to save finds it stored (it is
// read again while the save holds the write lock) and takes the next free one, saying so.
TEST_F(EntryTest, ANumberStoredMeanwhileAdvancesAtTheSave) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}});
  // With automatic advancing off, the number left in the window after the save is the one the bill
  // was stored under, so it can be compared directly.
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=False"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // The number is typed first and the two rows are inserted afterwards, which plays the other copy
  // storing its bills while this window is open. NO007 and NO008 are then both taken, so the save
  // has to go on to NO009.
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("NO007")));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('NO007')"));  // the other copy
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('NO008')"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 2);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("编号“NO007”已被另一张票据使用，这张票据改用编号“NO009”保存。"));
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("NO009"));
  // Exactly one NO007 remains, the other copy's, and one NO009 was added.
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据] WHERE 编号='NO007'"))->Fields().Item(0).Value().toLong(), 1);
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据] WHERE 编号='NO009'"))->Fields().Item(0).Value().toLong(), 1);
}

// A typed number already stored is replaced by the first free number after the greatest stored
// one, each replacement checked again; where there is none, the save is refused naming the
// number, and a number of asterisks (shown when the greatest stored one had no next) is never
// stored. The numbers stored afterwards show that no number was taken twice.
TEST_F(EntryTest, ANumberIsNeverTakenTwice) {
  // The replacement follows the greatest stored number, not the typed one: with NO5 and NO8
  // stored, a typed NO5 becomes NO9 although NO6 is free. Text such as note one is left out when
  // the greatest is sought, so 0003 leads to 0004. With 9999 stored there is no next number of
  // four digits, so the save is refused and the table stays as it was.
  const struct {
    const char* why;
    QStringList stored;
    QString typed;
    QStringList shown;   // the messages of the save, in order
    QStringList after;   // the stored numbers afterwards, in order
  } cases[] = {
      {"a stored text that is no number leaves the greatest number to the numbers", {"note one", "0001", "0003"}, "0003",
       {"编号“0003”已被另一张票据使用，这张票据改用编号“0004”保存。", "保存成功！"},
       {"0001", "0003", "0004", "note one"}},
      {"the greatest stored is all nines: there is no next one", {"9999"}, "9999",
       {"编号“9999”已被另一张票据使用，已存编号“9999”之后没有下一个编号。请在[编号]中输入新的编号，这张票据没有保存。"},
       {"9999"}},
      {"a taken number gives way to the number after the greatest stored", {"NO8", "NO5"}, "NO5",
       {"编号“NO5”已被另一张票据使用，这张票据改用编号“NO9”保存。", "保存成功！"}, {"NO5", "NO8", "NO9"}},
      {"asterisks are no number", {"9999"}, "****",
       {"编号“****”不是可用的编号：前一个编号之后已没有下一个编号。请在[编号]中输入新的编号，这张票据没有保存。"},
       {"9999"}},
      {"a free number is stored as typed", {"0001"}, "0002", {"保存成功！"}, {"0001", "0002"}},
  };
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}});
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=False"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));
    for (const QString& number : c.stored)
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES (%1)").arg(data::SqlText(number)));
    Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(c.typed));
    ui::ScriptedReplies replies;
    // As many replies are queued as messages are expected, since each message waits for an answer.
    for (qsizetype i = 0; i < c.shown.size(); ++i) replies.Push(ui::vbOK);
    window->Execute(QStringLiteral("保存"));
    QStringList shown;
    for (const auto& request : replies.Requests()) shown << request.prompt;
    // The whole list of messages is compared, so one too many, one too few or a changed order
    // fails the case.
    EXPECT_EQ(shown, c.shown);
    QStringList after;
    // The table is read back in sorted order, so the expected list does not depend on the order in
    // which rows were added. In that order note one comes after the digits.
    for (auto rows = Db().Execute(QStringLiteral("SELECT 编号 FROM [票据查询_收据] ORDER BY 编号")); !rows->Eof(); rows->MoveNext())
      after << rows->Fields().Item(0).Value().toString();
    EXPECT_EQ(after, c.after);
  }
}

// The number of the next bill: the first after the one just stored that no stored bill holds, or a
// lower number given back (withdrawn before its paper was printed) that none holds; and the number
// a taken number gives way to: a number given back before the one after the greatest stored.
TEST_F(EntryTest, TheNextNumberSkipsStoredOnesAndTakesTheLowestGivenBack) {
  // The two functions differ where there is a gap. After 0003, with 0005 stored, NextFreeNumber
  // takes the free 0004, while NumberFreeFor goes past the greatest and gives 0006. Both prefer a
  // lower number given back, provided no stored bill holds it by now. A number given back above
  // the next free one waits: 0009 does not displace 0003. An empty result stands for no room left.
  const struct {
    const char* why;
    QStringList stored;
    const char* number;   // just stored (next) / shown and taken (free for)
    entry::GivenBack givenBack;
    const char* next;     // NextFreeNumber; "" with the overflow
    const char* freeFor;  // NumberFreeFor
  } cases[] = {
      {"the next number is free", {"0001", "0002"}, "0002", {}, "0003", "0003"},
      {"stored next numbers are passed over", {"0001", "0002", "0003", "0004"}, "0002", {}, "0005", "0005"},
      {"a gap past a stored number is taken", {"0002", "0003", "0005"}, "0003", {}, "0004", "0006"},
      {"a number given back below comes first", {"0002", "0003", "0005", "0006"}, "0006", {"0004"}, "0004", "0004"},
      {"the lowest of those given back", {"0001", "0006"}, "0006", {"0005", "0003"}, "0003", "0003"},
      {"one given back and stored since by another counter is passed over", {"0003", "0004", "0006"}, "0006", {"0004"},
       "0007", "0007"},
      {"one given back above the next free number waits", {"0001", "0002"}, "0002", {"0009"}, "0003", "0003"},
      {"no room for the next: the overflow", {"9998", "9999"}, "9998", {}, "", ""},
  };
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'10'")}});
  // No window is opened here. Both functions work on the table of stored bills and the given-back
  // list passed to them, so clearing and refilling the table is enough to set up a case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));
    for (const QString& number : c.stored)
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES (%1)").arg(data::SqlText(number)));
    const QString number = QString::fromUtf8(c.number);
    EXPECT_EQ(entry::NextFreeNumber(Db(), QStringLiteral("收据"), QStringLiteral("编号"), number, c.givenBack).number,
              QString::fromUtf8(c.next));
    EXPECT_EQ(entry::NumberFreeFor(Db(), QStringLiteral("收据"), QStringLiteral("编号"), number, c.givenBack).number,
              QString::fromUtf8(c.freeFor));
  }
}

// Numbers given back are kept in the set, per template and numbered element and once each, where
// another program's connection reads them, until a bill holds them again. A bill the window begins
// on a number it chose takes the lowest of them that no stored bill holds, when that is lower.
TEST_F(EntryTest, NumbersGivenBackStayInTheSetUntilABillHoldsThem) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'10'")}});
  AddTemplate(QStringLiteral("发票"));
  for (const char* number : {"0001", "0002", "0003", "0006", "0008"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('%1')").arg(QString::fromUtf8(number)));
  // A bill can have more than one numbered element, so numbers are given back as a map from
  // element name to number. An empty number in the map means there is nothing to give back.
  const auto given = [](const char* number) { return QHash<QString, QString>{{QStringLiteral("编号"), QString::fromUtf8(number)}}; };
  entry::GiveBack(Db(), QStringLiteral("收据"), given("0007"));
  entry::GiveBack(Db(), QStringLiteral("收据"), given("0005"));
  entry::GiveBack(Db(), QStringLiteral("收据"), given("0007"));  // once is enough
  entry::GiveBack(Db(), QStringLiteral("收据"), given(""));      // no number, nothing given back
  entry::GiveBack(Db(), QStringLiteral("发票"), given("0004"));
  // The set is read through a second connection, as another running copy would read it. That shows
  // the numbers are kept in the database and not in the memory of the program that gave them back.
  const auto other = data::OpenConnection(ConStr());
  const auto back = [&] {
    entry::GivenBack numbers = entry::GivenBackNumbers(*other, QStringLiteral("收据"), QStringLiteral("编号"));
    // The list is sorted before it is compared, so the test does not depend on the order in which
    // the numbers come back.
    numbers.sort();
    return numbers;
  };
  EXPECT_EQ(back(), (QStringList{"0005", "0007"}));
  EXPECT_TRUE(entry::GivenBackNumbers(*other, QStringLiteral("收据"), QStringLiteral("票号")).isEmpty()) << "another element's";

  // NumberForNewBill gives the lower of the chosen number and the lowest one given back. With 0005
  // and 0007 in the set, 0009 gives way to 0005, but 0004 is lower than both and stays.
  const struct {
    const char* why;
    const char* chosen;
    const char* begins;
  } cases[] = {
      {"the number after the greatest gives way to the lowest given back", "0009", "0005"},
      {"a number given back that is lower still stays", "0004", "0004"},
      {"a number equal to the lowest is that number", "0005", "0005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(entry::NumberForNewBill(*other, QStringLiteral("收据"), QStringLiteral("编号"), QString::fromUtf8(c.chosen), back()),
              QString::fromUtf8(c.begins));
  }
  // Another counter stores 0005 without taking it back: passed over, as a number held.
  other->Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('0005')"));
  // 0005 is still in the set but a stored bill now holds it, so the next lowest, 0007, is taken.
  // The set alone is not enough to decide; the stored bills have to be looked at too.
  EXPECT_EQ(entry::NumberForNewBill(*other, QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("0009"), back()),
            QStringLiteral("0007"));
  // TakeBack removes the number it is given and nothing else. 0005 stays in the set although a
  // bill holds it, because the insert above went past TakeBack, and the 0004 of the other template
  // is not touched.
  entry::TakeBack(Db(), QStringLiteral("收据"), given("0007"));
  EXPECT_EQ(back(), (QStringList{"0005"}));
  EXPECT_EQ(entry::GivenBackNumbers(*other, QStringLiteral("发票"), QStringLiteral("编号")), QStringList{"0004"});
}

// With a number of nines stored by another program the template opens showing asterisks, the
// number after it; saving that is refused, and nothing is stored.
TEST_F(EntryTest, AsterisksShownAfterTheLastNumberAreNotStored) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'0'")}});
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('9999')"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // The window shows one asterisk for each digit of 9999, since no number of the same width can
  // follow it.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("****"));
  // The second attempt shows that the refusal did not change the number on screen or let it
  // through the next time. The one row counted at the end is the 9999 inserted at the start.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    window->Execute(QStringLiteral("保存"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt,
              QStringLiteral("编号“****”不是可用的编号：前一个编号之后已没有下一个编号。请在[编号]中输入新的编号，这张票据没有保存。"));
  }
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据]"))->Fields().Item(0).Value().toLong(), 1);
}

TEST_F(EntryTest, AnOverwriteWhoseRowIsGoneWarnsWritesNothingAndKeepsTheTypingAsANewBill) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
  // The list window has to be open before bill entry, which looks for it when it opens. With it
  // there, bill entry shows the stored bill A and is tied to its row, as the SqlForm assertion
  // confirms.
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据管理 - 收据"), QStringLiteral("收据"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ASSERT_TRUE(window->SqlForm);
  // The row disappears after the window has shown it, so the save finds nothing to overwrite. It
  // must not quietly add the bill instead: the user is told first, and the window drops its tie to
  // the lost row.
  Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据]"));  // deleted meanwhile elsewhere
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("B")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // Save returns whether the bill was stored. It is false here, with B still on screen, and true
  // on the second call, which adds B as a new row.
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("要覆盖的票据已不存在，没有保存。屏幕上的票据现在是一张新票据，可以再保存。"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_收据]"))->RecordCount(), 0);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("B"));
  // The typing kept is a new bill: the next 保存 adds it.
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 编号 FROM [票据查询_收据]"))->Fields().Item(0).Value().toString(), QStringLiteral("B"));
  delete stored->parentWidget();
}

TEST_F(EntryTest, NothingOrOneStoredBillToStepThroughDisablesAllFour) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"));
  // The two passes share one template: the first runs with an empty table and the second with the
  // single row A. In neither is there another bill to go to.
  for (int rows : {0, 1}) {
    SCOPED_TRACE(rows);
    if (rows) Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
    PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 收据"), QStringLiteral("收据"));
    // Bill entry is closed so that Open loads it again next to the list just created. A window
    // left from the first pass would simply come forward, still in the state for an empty table.
    CloseBillEntry();
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    EXPECT_TRUE(window->BatchPrt);
    // Toolbar controls 5 to 8 are 最前, 上一, 下一 and 最后. The command is then run by name as well,
    // because it can be reached without its button and has to do nothing in that case.
    for (int i = 5; i <= 8; ++i) EXPECT_FALSE(window->tbSystem()->Control(i)->Enabled()) << i;
    window->Execute(QStringLiteral("下一"));  // nothing to step to: no change, no failure
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), rows ? QStringLiteral("A") : QString());
    delete stored->parentWidget();
  }
}

// A stored bill shown in bill entry opened beside the list keeps its own date where the template's
// date shows the clock on a new bill (预置系统时间): the date is the bill's, and closing the bill
// as it was shown asks nothing.
TEST_F(EntryTest, AStoredBillShownKeepsItsDateOverTheClock) {
  // This guards the test's starting point: MT8 must be 1 on the sample's date element, meaning
  // that it shows the clock on a new bill. With any other value the date would be kept for a
  // different reason and the test would prove nothing.
  ASSERT_EQ(Db().Execute(QStringLiteral("SELECT MT8 FROM 模板明细表 WHERE 控件名称='出票日期'"))->Fields().Item(0).Value().toLong(), 1);
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额, 出票日期) VALUES ('张三', 10, '2016-03-01')"));
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 银行支票"), QStringLiteral("银行支票"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  // Waiting events are processed before the date is read, so a change of the date that comes with
  // them would be noticed.
  QApplication::processEvents();
  const QString date = ValueOf(Element(window, QStringLiteral("出票日期")));
  // Only the part before the first space is read, which leaves out a clock time. The pattern
  // yyyy-M-d accepts the month and day with or without a leading zero.
  EXPECT_EQ(QDate::fromString(date.section(QLatin1Char(' '), 0, 0), QStringLiteral("yyyy-M-d")), QDate(2016, 3, 1)) << date.toStdString();
  {
    ui::ScriptedReplies replies;
    // No reply is queued because no question is expected. If the clock had replaced the bill's
    // date, the bill would count as changed and 退出 would ask whether to save it.
    window->Execute(QStringLiteral("退出"));
    EXPECT_EQ(replies.Requests().size(), 0);
  }
  delete stored->parentWidget();
}

TEST_F(EntryTest, SteppingShowsStoredBillsAndSetsTheCommands) {
  // The sample's table lacks the columns for the bill number and the status marks. They are added
  // before the list and bill entry open, since the stamp shows what they hold.
  for (const char* column : {"票据号码", "出票", "报销", "核销", "作废"})
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN %1 TEXT(255)").arg(QString::fromUtf8(column)));
  for (const char16_t* payee : {u"张三", u"李四", u"王五"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (%1, 10)").arg(Text(QString::fromUtf16(payee))));
  // Of the three bills just 王五 gets a number and marks. Its 作废 is marked along with 出票, and the
  // stamp is still expected to read 已出票; the bills without marks read 空白票.
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票据号码='NO7', 出票='√', 作废='√' WHERE 收款人='王五'"));
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据管理 - 银行支票"), QStringLiteral("银行支票"));

  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  EXPECT_TRUE(window->BatchPrt);
  EXPECT_TRUE(window->SqlForm);
  // Bill entry opens on the last of the three rows, so 王五 is shown and the steps below go
  // backwards from there.
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("王五"));
  auto* stamp = window->findChild<entry::BillStamp*>(QStringLiteral("Mbox1"));
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->Number(), QStringLiteral("NO7"));
  EXPECT_EQ(stamp->Status(), QStringLiteral("已出票"));
  stamp->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_stamp.png"));
  EXPECT_EQ(stored->gridMode, 2);
  EXPECT_FALSE(window->tbSystem()->Control(9)->Enabled());  // 新开票
  EXPECT_FALSE(window->Bars()->ActiveMenuBar()->Control(1)->CommandBarPopup()->Control(4)->Enabled());  // 页面
  // At the last row 下一 and 最后 are off, 最前 and 上一 on.
  const auto enabled = [&](int position) { return window->tbSystem()->Control(4 + position)->Enabled(); };
  EXPECT_TRUE(enabled(1) && enabled(2));
  EXPECT_FALSE(enabled(3) || enabled(4));

  window->Execute(QStringLiteral("上一"));
  // Stepping moves the list's current row along with the bill shown, from 3 to 2. Both neighbours
  // exist there, so the four commands are enabled together; at row 1 the two backward ones go off.
  EXPECT_EQ(stored->MyRow(), 2);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("李四"));
  EXPECT_EQ(stamp->Status(), QStringLiteral("空白票"));
  stamp->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_stamp_blank.png"));
  EXPECT_TRUE(enabled(1) && enabled(2) && enabled(3) && enabled(4));
  window->Execute(QStringLiteral("最前"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("张三"));
  EXPECT_FALSE(enabled(1) || enabled(2));

  // Management mode overwrites the bill shown without asking.
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("赵六")));
  EXPECT_TRUE(window->Save());
  // Rows sorted by ID come in the order they were inserted, so the first is the one that held 张三.
  // Finding 赵六 there, with the count still at 3, shows that the save overwrote the bill on screen
  // and did not add a fourth.
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID"))->Fields().Item(0).Value().toString(),
            QStringLiteral("赵六"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 3);
  EXPECT_EQ(stored->tables, 1);
  delete stored->parentWidget();
}

}  // namespace
}  // namespace entry_test
