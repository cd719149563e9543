// Bill entry's working side: the template formula, saving the stored-bill row, the commands,
// the new-bill reset and stepping through stored bills with the stored-bill window played.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "entry/bill_entry_opener.h"
#include "entry/bill_record.h"
#include "entry/bill_stamp.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/automation/byte_array.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bars.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace entry_test {
namespace {

using automation::Variant;
namespace type = data::AdoType;

// A template "公式" with text boxes of text (MT1 0) and number (MT1 2) kinds and a formula.
class FormulaTest : public EntryTest {
 protected:
  entry::Frm票据打印_票据打印* OpenWith(const QString& formula) {
    AddTemplate(QStringLiteral("公式"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='公式'").arg(Text(formula)));
    AddElement(QStringLiteral("公式"), QStringLiteral("文本"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'0'")}});
    AddElement(QStringLiteral("公式"), QStringLiteral("数"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'2'")}});
    AddElement(QStringLiteral("公式"), QStringLiteral("结果"), QStringLiteral("编辑框"), {{u"MT1", QStringLiteral("'0'")}});
    return Open(QStringLiteral("公式"));
  }
};

TEST_F(EntryTest, NewcomerWalkShowsCapitalsAndSavesTheCheque) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("张三")));
  Element(window, QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("1234.05")));
  window->RunFormula();
  EXPECT_EQ(Element(window, QStringLiteral("大写金额"))->Get(QStringLiteral("Text")).toString(),
            QStringLiteral("壹仟贰佰叁拾肆元零伍分"));
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_entry_walk_filled.png"));

  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("保存成功！"));
  auto rows = Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"));
  ASSERT_EQ(rows->RecordCount(), 1);
  EXPECT_EQ(rows->Fields().Item(QStringLiteral("收款人")).Value().toString(), QStringLiteral("张三"));
  EXPECT_DOUBLE_EQ(rows->Fields().Item(QStringLiteral("金额")).Value().toDouble(), 1234.05);
  EXPECT_DOUBLE_EQ(rows->Fields().Item(QStringLiteral("大写金额")).Value().toDouble(), 1234.05);
  EXPECT_TRUE(rows->Fields().Item(QStringLiteral("出票日期")).Value().toString().startsWith(
      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

  window->Execute(QStringLiteral("新开票"));
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("李四")));
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("保存"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 2);
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST_F(FormulaTest, ValuesGoInByKindAndChangesComeBack) {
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
    if (!window) window = OpenWith(QStringLiteral("x = 0"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式=%1 WHERE 票据模板名称='公式'").arg(Text(QString::fromUtf16(c.formula))));
    // The window reads its template row when it loads; a fresh window per formula.
    QWidget* outer = window->parentWidget() ? window->parentWidget() : window;
    delete outer;
    window = Open(QStringLiteral("公式"));
    Element(window, QStringLiteral("文本"))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.text)));
    Element(window, QStringLiteral("数"))->Let(QStringLiteral("Value"), Variant(QString::fromUtf16(c.number)));
    Element(window, QStringLiteral("结果"))->Let(QStringLiteral("Value"), Variant(QString()));
    ui::ScriptedReplies replies;
    window->RunFormula();
    EXPECT_TRUE(replies.Requests().isEmpty());
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("结果"))), QString::fromUtf16(c.result));
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("文本"))), QString::fromUtf16(c.text));
  }
}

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

TEST(StoredBillRow, ValuesByColumnType) {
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
    EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.why;
    if (!c.expected.isNull()) {
      EXPECT_EQ(v.toString(), c.expected.toString()) << c.why;
    }
  }
  EXPECT_TRUE(entry::ColumnValue(QStringLiteral("2016-03-05"), type::Date).isDate());
}

TEST(StoredBillRow, DatesByStyle) {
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
  file.write("PNGDATA");
  file.close();
  const Variant stored = automation::BytesToVariant(QByteArray("TEMPLATE"));
  EXPECT_FALSE(entry::PictureColumnValue(QStringLiteral("嵌入图片"), 1, Variant::Null()).has_value());
  EXPECT_EQ(automation::BytesFromVariant(*entry::PictureColumnValue(QStringLiteral("嵌入图片"), 1, stored)), QByteArray("TEMPLATE"));
  EXPECT_TRUE(entry::PictureColumnValue(QString(), 1, stored)->isNull());
  EXPECT_EQ(entry::PictureColumnValue(path, 0, stored)->toString(), path);
  EXPECT_EQ(automation::BytesFromVariant(*entry::PictureColumnValue(path, 1, stored)), QByteArray("PNGDATA"));
  EXPECT_THROW(entry::PictureColumnValue(path + QStringLiteral(".无"), 1, stored), data::DataError);
}

TEST_F(EntryTest, SaveThatFailsSaysSoWritesNothingAndKeepsTheBill) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"));  // no column
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  Element(window, QStringLiteral("付款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("王五")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QStringLiteral("保存票据失败："))) << replies.Requests()[0].prompt.toStdString();
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_收据]"))->RecordCount(), 0);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("付款人"))), QStringLiteral("王五"));
}

TEST_F(EntryTest, RequiredEmptyElementRefusesSaveNamingTheFirst) {
  AddTemplate(QStringLiteral("收据"));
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
  AddTemplate(QStringLiteral("收据"));
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=True"));
  AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}, {u"新开票重置", QStringLiteral("'1'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("摘要"), QStringLiteral("编辑框"),
             {{u"M预置数据", QStringLiteral("'货款'")}, {u"新开票重置", QStringLiteral("'1'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("备注"), QStringLiteral("编辑框"), {{u"新开票重置", QStringLiteral("'0'")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("号码"), QStringLiteral("编辑框"),
             {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'1'")}, {u"新开票重置", QStringLiteral("'1'")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  Element(window, QStringLiteral("编号"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("NO099")));
  Element(window, QStringLiteral("摘要"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("手填")));
  Element(window, QStringLiteral("备注"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("保留")));
  Element(window, QStringLiteral("号码"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("NO99")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);  // 号码 has no room for the next number
  window->Execute(QStringLiteral("新开票"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("NO100"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("摘要"))), QStringLiteral("货款"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("备注"))), QStringLiteral("保留"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("号码"))), QStringLiteral("NO99"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("编号累加超过上限"));
}

TEST_F(EntryTest, SteppingShowsStoredBillsAndSetsTheCommands) {
  for (const char* column : {"票据号码", "出票", "报销", "核销", "作废"})
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN %1 TEXT(255)").arg(QString::fromUtf8(column)));
  for (const char16_t* payee : {u"张三", u"李四", u"王五"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (%1, 10)").arg(Text(QString::fromUtf16(payee))));
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票据号码='NO7', 出票='√', 作废='√' WHERE 收款人='王五'"));
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据管理 - 银行支票"), QStringLiteral("银行支票"));

  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  EXPECT_TRUE(window->BatchPrt);
  EXPECT_TRUE(window->SqlForm);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("王五"));
  auto* stamp = window->findChild<entry::BillStamp*>(QStringLiteral("Mbox1"));
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->Number(), QStringLiteral("NO7"));
  EXPECT_EQ(stamp->Status(), QStringLiteral("已出票"));
  stamp->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_stamp.png"));
  EXPECT_EQ(stored->gridMode, 2);
  // At the last row 下一 and 最后 are off, 最前 and 上一 on.
  const auto enabled = [&](int position) { return window->tbSystem()->Control(4 + position)->Enabled(); };
  EXPECT_TRUE(enabled(1) && enabled(2));
  EXPECT_FALSE(enabled(3) || enabled(4));

  window->Execute(QStringLiteral("上一"));
  EXPECT_EQ(stored->MyRow(), 2);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("李四"));
  EXPECT_EQ(stamp->Status(), QStringLiteral("空白票"));
  EXPECT_TRUE(enabled(1) && enabled(2) && enabled(3) && enabled(4));
  window->Execute(QStringLiteral("最前"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("张三"));
  EXPECT_FALSE(enabled(1) || enabled(2));

  // Management mode overwrites the bill shown without asking.
  Element(window, QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("赵六")));
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID"))->Fields().Item(0).Value().toString(),
            QStringLiteral("赵六"));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 3);
  EXPECT_EQ(stored->tables, 1);
  delete stored->parentWidget();
}

TEST_F(EntryTest, PrintingAStoredBillPutsItsValuesInTheirBoxesAndStoresNoRow) {
  QTemporaryDir jobs;
  print::SetFormStoreFile(QDir(jobs.path()).filePath(QStringLiteral("forms.ini")));
  print::ClearCustomForms();
  print::InstallStandInPrinters({QStringLiteral("票据机")}, jobs.path());
  printing::FrmPreview::Instance().Reset();
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='银行支票'"));
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  for (const char16_t* payee : {u"张三", u"李四"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额, 大写金额) VALUES (%1, 1234.05, 1234.05)")
                     .arg(Text(QString::fromUtf16(payee))));
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 银行支票"), QStringLiteral("银行支票"));

  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  EXPECT_TRUE(window->BatchPrt);
  EXPECT_FALSE(window->SqlForm);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("李四"));
  window->Execute(QStringLiteral("上一"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("张三"));
  ui::ScriptedReplies replies;
  window->Execute(QStringLiteral("打印"));
  EXPECT_TRUE(replies.Requests().isEmpty());
  const QStringList pdfs = QDir(jobs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
  ASSERT_EQ(pdfs.size(), 1);
  const std::vector<printing_test::Word> words = printing_test::PdfWords(QDir(jobs.path()).filePath(pdfs[0]));
  const auto inBox = [&](const QString& text, const QString& element) {
    const printing_test::Word* word = printing_test::FindWord(words, text);
    if (!word) return false;
    for (const template_model::ElementRow& row : window->Rows()) {
      if (row.Name() != element) continue;
      // The box on paper: the row's print box moved by the template's shift and the scheme's correction.
      const double left = row.NumberOr(QStringLiteral("p左边距"), 0) + printing::FrmPreview::Instance().LeftMargin;
      const double top = row.NumberOr(QStringLiteral("p顶边距"), 0) + printing::FrmPreview::Instance().TopMargin;
      const double right = left + row.NumberOr(QStringLiteral("p宽度"), 0), bottom = top + row.NumberOr(QStringLiteral("p高度"), 0);
      const double slack = 1;
      return word->xMin >= left - slack && word->xMax <= right + slack && word->yMin >= top - slack && word->yMax <= bottom + slack;
    }
    return false;
  };
  EXPECT_TRUE(inBox(QStringLiteral("张三"), QStringLiteral("收款人")));
  EXPECT_TRUE(inBox(QStringLiteral("壹仟贰佰叁拾肆元零伍分"), QStringLiteral("大写金额")));
  // A stored bill printed again is not stored again.
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 2);
  print::InstallStandInPrinters({}, QString());
  printing::FrmPreview::Instance().Reset();
  delete stored->parentWidget();
}

}  // namespace
}  // namespace entry_test
