#pragma once
// The sample cheque numbered by a 票号 box (bills 0001 Gamma Co and 0002 Alpha Co stored), and the
// same printing on a stand-in printer that writes each job as a PDF, for the tests of bill numbers on
// every road that stores or prints a bill.

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include "entry/bill_entry_window.h"
#include "frame/frame_test_support.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace records_test {

class BillNumbersTest : public RoadTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    NumberTheCheque();
    Number(AddCheque(QStringLiteral("Gamma Co"), 300, QStringLiteral("2026-03-01")), QStringLiteral("0001"));
    Number(AddCheque(QStringLiteral("Alpha Co"), 1234.5, QStringLiteral("2026-03-02")), QStringLiteral("0002"));
  }
  void Number(long id, const QString& number) {
    Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 票号='%1' WHERE ID=%2").arg(number).arg(id));
  }
  // Every stored cheque as "ID number", by ID.
  QStringList Numbers() {
    QStringList numbers;
    for (auto rs = Db().Execute(QStringLiteral("SELECT ID, 票号 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      numbers << rs->Fields().Item(0).Value().toString() + QLatin1Char(' ') + rs->Fields().Item(1).Value().toString();
    return numbers;
  }
  QStringList SharedNumbers() {
    QStringList shared;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 票号 FROM [票据查询_银行支票] WHERE 票号 IS NOT NULL GROUP BY 票号 HAVING COUNT(*)>1"));
         !rs->Eof(); rs->MoveNext())
      shared << rs->Fields().Item(0).Value().toString();
    return shared;
  }
  static automation::Object* NumberBox(entry::Frm票据打印_票据打印* entry) {
    return dynamic_cast<automation::Object*>(entry->Control(QStringLiteral("票号_Name")));
  }
  // 保存 in the list; the messages it showed.
  QStringList SaveList(records::Frm票据打印_票据查询* window) {
    return Messages([window] { window->CommandBars_Execute(QStringLiteral("保存")); });
  }
  void TypeNumber(records::Frm票据打印_票据查询* window, int row, const QString& number) {
    TypeInto(window, Column(window, QStringLiteral("票号")), row, number);
  }
};

// The cheque prints on a stand-in printer that writes each job as a PDF; the numbering settings as a
// road gives them.
class PrintedNumbersTest : public BillNumbersTest {
 public:
  void SetUp() override {
    BillNumbersTest::SetUp();
    QDir(dir_.path()).mkdir(QStringLiteral("jobs"));
    print::SetFormStoreFile(QDir(dir_.path()).filePath(QStringLiteral("forms.ini")));
    print::InstallStandInPrinters({QStringLiteral("票据机")}, QDir(dir_.path()).filePath(QStringLiteral("jobs")));
    printing::FrmPreview::Instance().Reset();
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='银行支票'"));
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  }
  void TearDown() override {
    printing::FrmPreview::Instance().Reset();
    print::InstallStandInPrinters({}, QString());
    BillNumbersTest::TearDown();
  }
  void Settings(bool numberAfterSave, bool resetNumber, bool saveAfterPrinting = true) {
    Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=%1, 打印后自动保存票据=%2")
                     .arg(numberAfterSave ? "True" : "False", saveAfterPrinting ? "True" : "False"));
    Db().Execute(QStringLiteral("UPDATE 模板明细表 SET 新开票重置='%1' WHERE 票据模板名称='银行支票' AND 控件名称='票号'")
                     .arg(resetNumber ? 1 : 0));
  }
  // Every stored cheque as "ID payee number", by ID.
  QStringList Cheques() { return Rows(QStringLiteral("SELECT ID, 收款人, 票号 FROM [票据查询_银行支票] ORDER BY ID")); }
  // The bill numbers on paper: every word of four digits from 0 (not a year) of every page printed,
  // in the order printed.
  static QStringList NumbersOnPaper() {
    QStringList numbers;
    static const QRegularExpression number(QStringLiteral("^0\\d{3}$"));
    for (const QString& pdf : print::StandInFiles())
      for (const printing_test::Word& word : printing_test::PdfWords(pdf))
        if (number.match(word.text).hasMatch()) numbers << word.text;
    return numbers;
  }
  static QString PayeeShown(entry::Frm票据打印_票据打印* entry) {
    return entry->ElementControl(QStringLiteral("收款人"))->Get(QStringLiteral("Value")).toString();
  }
  static QString NumberShown(entry::Frm票据打印_票据打印* entry) { return NumberBox(entry)->Get(QStringLiteral("Value")).toString(); }
  static void Type(entry::Frm票据打印_票据打印* entry, const QString& element, const QString& value) {
    entry->ElementControl(element)->Let(QStringLiteral("Value"), automation::Variant(value));
  }
  // 打印 as the clerk gives it; the messages it showed.
  static QStringList Print(entry::Frm票据打印_票据打印* entry) {
    return Messages([entry] { entry->Execute(QStringLiteral("打印")); }, 0);
  }
  // 预览, the preview closed, its page written where the stand-in printer writes its next job.
  static void Preview(entry::Frm票据打印_票据打印* entry) {
    frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
    entry->Execute(QStringLiteral("预览"));
    printing::FrmPreview::Instance().RenderToPdf(print::NextStandInFile(QStringLiteral("票据机")));
  }
};

}  // namespace records_test
