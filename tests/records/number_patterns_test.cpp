// A number pattern is read one way on every road of the list: a 数字 box of each pattern an office
// gives its figures, and the places an accountant reads in the pattern are the places the list
// shows, the workbook of 导出 holds and 票据汇总 adds (each bill's figure as the list shows it). A
// unit after the figure (元) and a section for negatives in brackets add no places; a percentage
// of whole percents shows the value to its hundredths; no pattern shows the figure as stored.
#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTimer>

#include "platform/data/sql_quote.h"
#include "platform/ui/flex_grid.h"
#include "receipt_fixture.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"

namespace records_test {
namespace {

using automation::Variant;

struct PatternCase {
  const char* what;
  const char* pattern;
  const char* stored[2];  // the two bills' figures as stored
  const char* shown[2];   // as the list shows them
  const char* exported[2];  // the workbook's numbers
  const char* sum;          // 票据汇总's 合计
};

const PatternCase kPatterns[] = {
    {"two places", "0.00", {"1234.5678", "0.005"}, {"1234.57", "0.01"}, {"1234.57", "0.01"}, "1234.58"},
    {"two places in thousands", "#,##0.00", {"1234.5678", "0.005"}, {"1,234.57", "0.01"}, {"1234.57", "0.01"}, "1,234.58"},
    {"two places and a unit", "0.00元", {"1234.5678", "0.005"}, {"1234.57", "0.01"}, {"1234.57", "0.01"}, "1234.58"},
    {"negatives in brackets", "#,##0.00;(#,##0.00)", {"1234.5678", "0.005"}, {"1,234.57", "0.01"}, {"1234.57", "0.01"}, "1,234.58"},
    {"three places", "0.000", {"1234.5678", "0.0005"}, {"1234.568", "0.001"}, {"1234.568", "0.001"}, "1234.569"},
    {"whole percents", "0%", {"0.1234", "0.005"}, {"0.12", "0.01"}, {"0.12", "0.01"}, "0.13"},
    {"no pattern", "", {"1234.5678", "0.005"}, {"1234.5678", "0.005"}, {"1234.5678", "0.005"}, "1234.5728"},
};

const QString kTemplate = QStringLiteral("格式");

QString NameOf(size_t i) { return QStringLiteral("数%1").arg(i + 1); }

class NumberPatternsTest : public ReceiptTest {
 protected:
  void SetUp() override {
    ReceiptTest::SetUp();
    std::vector<PlacedElement> boxes;
    for (size_t i = 0; i < std::size(kPatterns); ++i)
      boxes.push_back({NameOf(i), QStringLiteral("编辑框"), QRect(40, 20 + 40 * int(i), 300, 30),
                       {{QStringLiteral("MT1"), Variant(int16_t(12))}, {QStringLiteral("MT2"), Variant(QString::fromUtf8(kPatterns[i].pattern))}}});
    AddPrintedTemplate(Db(), kTemplate, {}, boxes);
    for (int bill = 0; bill < 2; ++bill) {
      QStringList names, values;
      for (size_t i = 0; i < std::size(kPatterns); ++i) {
        names << data::SqlName(NameOf(i));
        values << QString::fromUtf8(kPatterns[i].stored[bill]);
      }
      Db().Execute(QStringLiteral("INSERT INTO [票据查询_格式] (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    }
  }
};

TEST_F(NumberPatternsTest, TheListShowsExportsAndSumsThePlacesAnAccountantReadsInThePattern) {
  records::Frm票据打印_票据查询* list = OpenWindow(QStringLiteral("票据查询 - ") + kTemplate);
  ASSERT_EQ(list->GridRows(), 2);
  const QJsonArray cells = ExportedAndReadBack(list, QStringLiteral("格式.xls"))[QStringLiteral("xlrd")].toArray();
  ASSERT_EQ(cells.size(), 3);
  const QJsonArray header = cells[0].toArray();
  // 票据汇总 of every box's 合计, no grouping.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<records::Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r)
      if (dialog->MSHFlexGrid1->TextMatrix(r, 1).startsWith(QStringLiteral("数")))
        dialog->MSHFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("合计"));
    dialog->BtnOK->click();
  });
  records::Frm票据打印_票据查询* summary = records::RunSummaryCommand(*list);
  ASSERT_NE(summary, nullptr);
  for (size_t i = 0; i < std::size(kPatterns); ++i) {
    const PatternCase& c = kPatterns[i];
    SCOPED_TRACE(QStringLiteral("%1 “%2”").arg(QString::fromUtf8(c.what), QString::fromUtf8(c.pattern)).toStdString());
    const QStringList shown = ColumnTexts(list, NameOf(i));
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8(c.shown[0]), QString::fromUtf8(c.shown[1])})) << "the list";
    QStringList exported;
    for (qsizetype col = 0; col < header.size(); ++col) {
      if (header[col].toArray()[1].toString() != NameOf(i)) continue;
      for (int row = 1; row <= 2; ++row) {
        const QJsonArray cell = cells[row].toArray()[col].toArray();
        exported << (cell[0].toString() == QStringLiteral("number") ? QString::number(cell[1].toDouble(), 'g', 15)
                                                                     : QStringLiteral("text ") + cell[1].toString());
      }
    }
    EXPECT_EQ(exported, (QStringList{QString::fromUtf8(c.exported[0]), QString::fromUtf8(c.exported[1])})) << "the export";
    EXPECT_EQ(ColumnTexts(summary, NameOf(i) + QStringLiteral("_合计")).value(0), QString::fromUtf8(c.sum)) << "the sum";
  }
}

}  // namespace
}  // namespace records_test
