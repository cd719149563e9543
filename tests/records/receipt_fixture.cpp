#include "receipt_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "elements/grid/model/column_codes.h"
#include "entry/bill_entry_opener.h"
#include "entry/continuous_run.h"
#include "frame/frame_test_support.h"
#include "library/field_values.h"
#include "library/library_sql.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"

namespace records_test {

using automation::Variant;
using printing::FrmPreview;

namespace {

constexpr int kRowPixels = 24;
// The foot starts 20 px under the grid, whose top is at 60 px, so it moves down by itself when
// kLines changes.
const int kFootTop = 60 + ReceiptTest::kLines * kRowPixels + 20;

// The receipt's elements on the canvas (pixels; on paper a quarter of that in millimetres); with a
// 运费 a 数字 box (格式 empty) beside 合计, which adds it.
std::vector<PlacedElement> ReceiptElements(bool freight = false) {
  QString lines = elements::ColStyleForColumnCount(4, 600);
  for (int c = 2; c <= 4; ++c) lines = elements::SetColStyleKey(lines, c, QStringLiteral("15"), QStringLiteral("1"));
  std::vector<PlacedElement> elements{
      {QStringLiteral("收款人"), QStringLiteral("编辑框"), QRect(40, 20, 400, 30), {}},
      {QStringLiteral("明细"), QStringLiteral("表格"), QRect(40, 60, 600, ReceiptTest::kLines * kRowPixels),
       {{QStringLiteral("MT1"), Variant(int16_t(ReceiptTest::kLines))}, {QStringLiteral("MT2"), Variant(int16_t(4))},
        {QStringLiteral("Mmemo"), Variant(lines)}}},
      // 合计 a 数字 box, its 格式 left empty; 大写 in 中文大写一.
      {QStringLiteral("合计"), QStringLiteral("编辑框"), QRect(40, kFootTop, 300, 30), {{QStringLiteral("MT1"), Variant(int16_t(11))}}},
      {QStringLiteral("大写"), QStringLiteral("编辑框"), QRect(360, kFootTop, 400, 30), {{QStringLiteral("MT1"), Variant(int16_t(1))}}},
  };
  // 运费 goes in last, so the order numbers and places of the other boxes are the same with and
  // without it; PaperLeft relies on this when it looks places up in the plain receipt.
  if (freight)
    elements.push_back({QStringLiteral("运费"), QStringLiteral("编辑框"), QRect(40, kFootTop + 40, 300, 30),
                        {{QStringLiteral("MT1"), Variant(int16_t(11))}}});
  return elements;
}

double PaperLeft(const char16_t* name) {
  // 合计 at 40 px gives 10 mm, 大写 at 360 px gives 90 mm. An unknown name gives -1, left of the
  // paper.
  for (const PlacedElement& p : ReceiptElements())
    if (QString::fromUtf16(name) == p.name) return p.canvas.left() / 4.0;
  return -1;
}

// A figure as decimal text with at least two places ("46.2" 46.20); any other text as it stands.
QString Fen(QString text) {
  text.remove(QLatin1Char(','));
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  bool number = false;
  text.toDouble(&number);
  if (!number || text.isEmpty()) return text;
  if (point < 0) return text + QStringLiteral(".00");
  // Pads without rounding: "1234.5" has one digit after the point and gains one zero, while
  // "46.205" would need -1 zeros, which the max turns into none.
  return text + QString(std::max<qsizetype>(0, 2 - (text.size() - point - 1)), QLatin1Char('0'));
}

// The receipt as one page of the preview's lists shows it: the 明细 items of the 金额 column, and
// the texts at 合计's and 大写's places.
ShownReceipt PageShows(long page) {
  ShownReceipt shown;
  // Counts the grid's items, empty ones included, because the column is told from the position
  // alone: with four columns listed row by row, items 3, 7, 11 and so on belong to column 4.
  // Skipping an empty cell before counting would shift the rows after it.
  int gridItem = 0;
  for (const printing::DrawTextItem& item : FrmPreview::Instance().TextItems()) {
    if (item.PageNum != page) continue;
    if (item.CtlName == QStringLiteral("明细")) {
      // The increment stands in the first operand so that it happens for an empty cell too.
      if (gridItem++ % 4 == 3 && !item.Text.isEmpty()) shown.amounts << Fen(item.Text);
    } else if (std::abs(item.X - PaperLeft(u"合计")) < 0.01) {
      // Boxes are recognised by their left edge, and 收款人 shares 合计's 10 mm. The last item listed
      // at that place is the one kept, so 合计 has to come after the payee.
      shown.total = Fen(item.Text);
    } else if (std::abs(item.X - PaperLeft(u"大写")) < 0.01) {
      shown.words = item.Text;
    }
  }
  return shown;
}

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

}  // namespace

qint64 Cents(const QString& figure) {
  // The sign is taken off first and put back at the end, since "-0.50" has a whole part of zero
  // that could not carry it.
  const bool negative = figure.startsWith(QLatin1Char('-'));
  const QStringList parts = QString(figure).remove(QLatin1Char('-')).split(QLatin1Char('.'));
  // Works on the digits, with no Double in between: "46.2" gives 46 * 100 plus "2" filled up to
  // "20", 4620. Expects no commas and at most two decimals, as a third digit would be added as if
  // it were cents.
  const qint64 cents = parts[0].toLongLong() * 100 + (parts.size() > 1 ? parts[1].leftJustified(2, QLatin1Char('0')).toLongLong() : 0);
  return negative ? -cents : cents;
}

QString OfCents(qint64 cents) {
  const QString sign = cents < 0 ? QStringLiteral("-") : QString();
  // Made positive before the division, so the remainder has no sign of its own: -5 becomes "-", 0
  // and "05", that is "-0.05".
  cents = std::abs(cents);
  return sign + QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// GoogleTest finds this operator when a comparison of two receipts fails and prints the figures
// with it.
std::ostream& operator<<(std::ostream& os, const ShownReceipt& r) {
  return os << "lines [" << r.amounts.join(QLatin1Char(' ')).toStdString() << "] total " << r.total.toStdString()
            << " words " << r.words.toStdString();
}

// Written in the order the values depend on one another: the line amounts (quantity times price,
// column 2 times column 3), then their sum with 运费 if asked for, then 大写 taken from 合计.
QString ReceiptTest::Formula(bool freight) {
  QString formula;
  QStringList amounts;
  for (int r = 1; r <= kLines; ++r) {
    formula += QStringLiteral("[明细.(%1,4)]=[明细.(%1,2)]*[明细.(%1,3)]\n").arg(r);
    amounts << QStringLiteral("[明细.(%1,4)]").arg(r);
  }
  if (freight) amounts << QStringLiteral("[运费]");
  return formula + QStringLiteral("[合计]=") + amounts.join(QLatin1Char('+')) + QStringLiteral("\n[大写]=[合计]");
}

void AddPrintedTemplate(data::Connection& db, const QString& name, const QString& formula,
                        const std::vector<PlacedElement>& elements) {
  db.Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 模板公式, 打印机名称) "
                            "VALUES ('常用票据', %1, -1, 210, 150, %2, '票据机')")
                 .arg(data::SqlText(name), data::SqlText(formula)));
  // The query tables have to exist before the loop below adds a column to them for an element.
  for (const QString& statement : template_model::CreateQueryTableStatements(name)) db.Execute(statement);
  int order = 0;
  for (const PlacedElement& placed : elements) {
    // QRect's bottomRight lies one pixel inside the edge: for 40, 20, 400 × 30 it is (439, 49),
    // and the added point gives the true corner (440, 50).
    template_model::ElementRow row = template_model::NewElementRow(name, placed.name, placed.kind, placed.canvas.topLeft(),
                                                                   placed.canvas.bottomRight() + QPoint(1, 1), {order, order});
    ++order;
    for (const auto& [column, value] : placed.settings) row.Set(column, value);
    row.Set(QStringLiteral("p是否打印"), Variant(QStringLiteral("1")));
    row.Set(QStringLiteral("p左边距"), Variant(placed.canvas.left() / 4.0));
    row.Set(QStringLiteral("p顶边距"), Variant(placed.canvas.top() / 4.0));
    row.Set(QStringLiteral("p宽度"), Variant(placed.canvas.width() / 4.0));
    row.Set(QStringLiteral("p高度"), Variant(placed.canvas.height() / 4.0));
    library::FieldValues values;
    for (size_t c = 0; c < row.Values().size(); ++c) values.Set(row.Columns()[int(c)], row.Values()[c]);
    library::AppendRow(db, QStringLiteral("模板明细表"), values);
    // An element gets its column in both the stored bills' table and the batch table; an empty
    // statement means that it has none to add.
    for (const QString& prefix : {template_model::kRecordPrefix, template_model::kBatchPrefix})
      if (const QString add = template_model::AddQueryColumnStatement(prefix, name, row); !add.isEmpty()) db.Execute(add);
  }
}

void ReceiptTest::SetUp() {
  WindowTest::SetUp();
  // Reads freight_, so a test that wants the 运费 box must set it before this runs. The formula and
  // the elements take the same flag, or the sum would name a box the template lacks.
  AddPrintedTemplate(Db(), kReceipt, Formula(freight_), ReceiptElements(freight_));
  QDir(dir_.path()).mkdir(QStringLiteral("jobs"));
  print::SetFormStoreFile(QDir(dir_.path()).filePath(QStringLiteral("forms.ini")));
  print::InstallStandInPrinters({QStringLiteral("票据机")}, QDir(dir_.path()).filePath(QStringLiteral("jobs")));
  // The preview is one shared instance, so pages left by an earlier test are dropped here.
  FrmPreview::Instance().Reset();
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
}

void ReceiptTest::TearDown() {
  // The printers and the preview outlive the test, so both are put back before the base class
  // takes down its own part.
  FrmPreview::Instance().Reset();
  print::InstallStandInPrinters({}, QString());
  WindowTest::TearDown();
}

entry::Frm票据打印_票据打印* ReceiptTest::Entry() {
  // A window that already shows the receipt is used again with whatever bill it holds. On failure
  // the result is null and the failure is recorded here, so callers simply return.
  if (entry::Frm票据打印_票据打印* shown = entry::SharedBillEntry(); shown && shown->TemplateName() == kReceipt) return shown;
  entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - ") + kReceipt);
  if (!bill) ADD_FAILURE() << "bill entry did not open";
  return bill;
}

void ReceiptTest::TypeReceipt(const QString& payee, const std::vector<ReceiptLine>& lines) {
  entry::Frm票据打印_票据打印* bill = Entry();
  if (!bill) return;
  // Starts a blank bill, since Entry may hand back a window still holding the last one.
  const QStringList shown = Messages([bill] { bill->Execute(QStringLiteral("新开票")); }, 0);
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
  bill->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(payee));
  automation::Object* grid = bill->ElementControl(QStringLiteral("明细"));
  for (size_t r = 0; r < lines.size(); ++r) {
    const QString cells[] = {lines[r].item, lines[r].quantity, lines[r].price};
    for (int c = 0; c < 3; ++c) {
      // Rows and columns count from 1, and the new value follows them as the last argument. Column
      // 4 is not typed: the formula fills it, so quantity 3 and price 15.4 give 46.2 there.
      std::array<Variant, 3> at{Variant(int32_t(r + 1)), Variant(int32_t(c + 1)), Variant(cells[c])};
      grid->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, at);
      bill->RunFormula();  // leaving the cell runs the formula
    }
  }
}

long ReceiptTest::SaveReceipt() {
  entry::Frm票据打印_票据打印* bill = Entry();
  if (!bill) return 0;
  const QStringList shown = Messages([bill] { bill->Execute(QStringLiteral("保存")); });
  EXPECT_EQ(shown, QStringList{QStringLiteral("保存成功！")});
  // The highest ID is that of the bill just saved provided the save added a row; after saving an
  // older bill again it would name a different one.
  return Scalar(QStringLiteral("SELECT MAX(ID) FROM [票据查询_收据]")).toLong();
}

ShownReceipt ReceiptTest::PrintShown() {
  entry::Frm票据打印_票据打印* bill = Entry();
  if (!bill) return {};
  // The printer's jobs pile up over the test, so a print is recognised by the list growing by
  // exactly one, and the newest file is the one read.
  const qsizetype jobs = print::StandInFiles().size();
  const QStringList shown = Messages([bill] { bill->Execute(QStringLiteral("打印")); }, 0);
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
  if (print::StandInFiles().size() != jobs + 1) {
    ADD_FAILURE() << "nothing printed";
    return {};
  }
  const ShownReceipt page = PageShows(0);
  // Each figure and the words stand on the paper as the page's lists hold them.
  QStringList onPaper;
  // Paper words pass through Fen as the page's figures did, so both sides have the same form
  // before they are compared.
  for (const printing_test::Word& word : printing_test::PdfWords(print::StandInFiles().back())) onPaper << Fen(word.text);
  for (const QString& text : page.amounts + QStringList{page.total, page.words})
    EXPECT_TRUE(text.isEmpty() || onPaper.contains(text)) << text.toStdString() << " is not on the paper: "
                                                          << onPaper.join(u' ').toStdString();
  return page;
}

ShownReceipt ReceiptTest::ShownInBillEntry(long id) {
  records::Frm票据打印_票据查询* list = List();
  const int row = RowOf(list, id);
  if (row < 1) return {};
  {
    ui::ScriptedReplies replies;
    // What bill entry shows was stored: it is replaced without a question.
    emit list->fpSpread1()->DblClick(Column(list, QStringLiteral("收款人")), row);
    QApplication::processEvents();  // bill entry comes to the front, as it has before the clerk acts again
  }
  entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry();
  if (!bill) {
    ADD_FAILURE() << "no bill entry window";
    return {};
  }
  // The clerk looks at the bill as it stands once the cursor is in none of its boxes (a box being
  // typed in shows its raw value).
  if (QWidget* focus = QApplication::focusWidget(); focus && bill->isAncestorOf(focus)) {
    focus->clearFocus();
    QApplication::processEvents();
  }
  ShownReceipt shown;
  automation::Object* grid = bill->ElementControl(QStringLiteral("明细"));
  // The grid is refreshed before its cells are read as text, so that they are taken from its
  // present contents.
  grid->Call(QStringLiteral("Refresh"));
  for (int r = 1; r <= kLines; ++r) {
    std::array<Variant, 2> at{Variant(int32_t(r)), Variant(int32_t(4))};
    if (const QString text = TextOf(grid->Get(QStringLiteral("CellText"), at)); !text.isEmpty()) shown.amounts << Fen(text);
  }
  shown.total = Fen(TextOf(bill->ElementControl(QStringLiteral("合计"))->Get(QStringLiteral("Text"))));
  shown.words = TextOf(bill->ElementControl(QStringLiteral("大写"))->Get(QStringLiteral("Text")));
  return shown;
}

// Writes the row straight into the table, so no formula runs and the figures stay as given. The
// total goes unquoted into both 合计 and 大写 and must therefore be a valid SQL value.
long ReceiptTest::StoreOldReceipt(const QString& payee, const QString& packedLines, const QString& total) {
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (收款人, 明细, 合计, 大写) VALUES (%1, %2, %3, %3)")
                   .arg(data::SqlText(payee), data::SqlText(packedLines), total));
  return Scalar(QStringLiteral("SELECT MAX(ID) FROM [票据查询_收据]")).toLong();
}

QStringList ReceiptTest::StoredAmounts(long id) {
  QStringList amounts;
  const QString packed = Stored(id, QStringLiteral("明细"));
  for (int r = 1; r <= kLines; ++r) {
    // The packed grid is a list of "row;column:text" items parted by "|". Key "1;4:" takes "46.2"
    // out of "1;4:46.2", and as it must stand at the start, it does not match "11;4:". Going by
    // row gives the amounts in row order however they were packed.
    const QString key = QStringLiteral("%1;4:").arg(r);
    for (const QString& item : packed.split(QLatin1Char('|')))
      if (item.startsWith(key) && item.size() > key.size()) amounts << Fen(item.mid(key.size()));
  }
  return amounts;
}

QString ReceiptTest::Stored(long id, const QString& column) {
  const auto rs = Db().Execute(QStringLiteral("SELECT %1 FROM [票据查询_收据] WHERE ID=%2").arg(data::SqlName(column)).arg(id));
  // A missing row and a Null read as different marks, so a test can tell either from an empty
  // text.
  if (rs->Eof()) return QStringLiteral("<none>");
  const Variant value = rs->Fields().Item(0).Value();
  if (value.isNull()) return QStringLiteral("<Null>");
  // Fifteen digits drop the binary tail: the Double nearest 46.2 reads "46.2".
  if (value.isNumeric()) return QString::number(value.toDouble(), 'g', 15);  // the decimal text a Double holds
  return value.toString();
}

records::Frm票据打印_票据查询* ReceiptTest::List() { return OpenWindow(QStringLiteral("票据查询 - ") + kReceipt); }

int ReceiptTest::RowOf(records::Frm票据打印_票据查询* list, long id) {
  // ColumnTexts counts from 0 and the grid's rows from 1, hence the added 1; an ID not found gives
  // -1 + 1 = 0, which callers test as row < 1.
  const int row = int(ColumnTexts(list, QStringLiteral("ID")).indexOf(QString::number(id))) + 1;
  if (row < 1) ADD_FAILURE() << "the list shows no receipt " << id;
  return row;
}

ShownReceipt ReceiptTest::ListCells(records::Frm票据打印_票据查询* list, long id) {
  const int row = RowOf(list, id);
  if (row < 1) return {};
  // The amounts stay empty, as the line figures are not read here. 大写 goes through Fen because a
  // stored figure may stand in it; words in Chinese pass unchanged.
  return {{}, Fen(ColumnTexts(list, QStringLiteral("合计"))[row - 1]), Fen(ColumnTexts(list, QStringLiteral("大写"))[row - 1])};
}

ShownReceipt ReceiptTest::ListPrinted(records::Frm票据打印_票据查询* list, long id) {
  const int row = RowOf(list, id);
  if (row < 1) return {};
  // Arranged before the command, because the preview is modal and would hold up the test until
  // closed. Its lists stay in the shared instance and are read afterwards.
  frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
  const QStringList shown = Messages([list] { list->CommandBars_Execute(QStringLiteral("预览")); }, 0);
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
  const FrmPreview& preview = FrmPreview::Instance();
  const auto columnOf = [&](const QString& header) {
    for (size_t c = 0; c < preview.ColHeaderItems().size(); ++c)
      if (preview.ColHeaderItems()[c].Text == header) return long(c);
    ADD_FAILURE() << "the report has no column " << header.toStdString();
    // Written as a long so that both returns agree, as the lambda's deduced type requires. No
    // column has this number, so that figure stays empty.
    return -1L;
  };
  const long lines = columnOf(QStringLiteral("明细")), total = columnOf(QStringLiteral("合计")), words = columnOf(QStringLiteral("大写"));
  ShownReceipt printed;
  for (const printing::DrawCellItem& cell : preview.CellItems()) {
    // The report's rows count from 0 and the list's from 1.
    if (cell.CellRow != row - 1) continue;
    if (cell.CellCol == total) printed.total = Fen(cell.Text);
    if (cell.CellCol == words) printed.words = Fen(cell.Text);
    // The grid is one cell of text with a line per row, its four columns parted by spaces: "Paper
    // 3 15.4 46.2" gives 46.20. A line with an unfilled column, or an item name containing a
    // space, does not split into four and is passed over.
    if (cell.CellCol == lines)
      for (const QString& line : cell.Text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (const QStringList parts = line.split(QLatin1Char(' ')); parts.size() == 4) printed.amounts << Fen(parts.last());
  }
  return printed;
}

ShownReceipt ReceiptTest::Exported(records::Frm票据打印_票据查询* list, long id) {
  const int row = RowOf(list, id);
  if (row < 1) return {};
  const QJsonArray cells = ExportedAndReadBack(list, QStringLiteral("收据%1.xls").arg(id))[QStringLiteral("xlrd")].toArray();
  // Row 0 of the sheet is the header, so list row n is sheet row n and the sheet needs at least n
  // + 1 rows.
  if (cells.size() <= row) {
    ADD_FAILURE() << "the workbook has " << cells.size() << " rows";
    return {};
  }
  const QJsonArray header = cells[0].toArray(), values = cells[row].toArray();
  ShownReceipt exported;
  for (qsizetype c = 0; c < header.size(); ++c) {
    const QString name = header[c].toArray()[1].toString();
    const QJsonArray cell = values[c].toArray();
    // Cells are read back as pairs of type and value. A number is written with 15 digits, as in
    // Stored, so the two can be compared.
    const QString text = cell[0].toString() == QStringLiteral("number") ? QString::number(cell[1].toDouble(), 'g', 15)
                                                                        : cell[1].toString();
    if (name == QStringLiteral("合计")) exported.total = Fen(text);
    if (name == QStringLiteral("大写")) exported.words = Fen(text);
  }
  return exported;
}

std::vector<ShownReceipt> ReceiptTest::ContinuousPages() {
  const auto records = Db().Execute(QStringLiteral("SELECT * FROM [票据查询_收据] ORDER BY ID"));
  QStringList headers;
  for (int i = 0; i < records->Fields().Count(); ++i) headers << records->Fields().Item(i).Name();
  std::vector<int32_t> offsets;
  // Takes the whole table, from offset 0 up, in the order of the query: page 0 is the receipt with
  // the lowest ID.
  for (int32_t i = 0; i < records->RecordCount(); ++i) offsets.push_back(i);
  ui::ScriptedReplies replies;
  entry::ContinuousRun run(Db(), kReceipt);
  EXPECT_TRUE(run.ComposeRows(*records, headers, offsets));
  // The run is expected to ask nothing, so a question it put becomes a failure carrying its text.
  for (const ui::DialogRequest& request : replies.Requests()) ADD_FAILURE() << request.prompt.toStdString();
  std::vector<ShownReceipt> pages;
  for (size_t page = 0; page < offsets.size(); ++page) pages.push_back(PageShows(long(page)));
  return pages;
}

QStringList ReceiptTest::Sums(records::Frm票据打印_票据查询* list) {
  // Queued before the command starts, since that opens a modal dialog and does not return until it
  // closes; the timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<records::Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r) {
      const QString column = dialog->MSHFlexGrid1->TextMatrix(r, 1);
      // Row 0 is the heading. Column 1 names the bill's column and column 3 takes the way to
      // summarise it, so 合计 is here both a column and the word for a sum.
      if (column == QStringLiteral("合计") || column == QStringLiteral("大写"))
        dialog->MSHFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("合计"));
    }
    dialog->BtnOK->click();
  });
  records::Frm票据打印_票据查询* summary = records::RunSummaryCommand(*list);
  if (!summary) {
    ADD_FAILURE() << "no summary";
    return {};
  }
  // The summary names its columns by source and kind, hence 合计_合计. value(0) gives an empty text
  // when there is no row, so the test's comparison fails instead of the program stopping.
  return {Fen(ColumnTexts(summary, QStringLiteral("合计_合计")).value(0)), Fen(ColumnTexts(summary, QStringLiteral("大写_合计")).value(0))};
}

}  // namespace records_test
