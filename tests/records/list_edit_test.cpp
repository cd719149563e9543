// A change to one cell of the list stores what the same change stores in bill entry: an invoice
// whose 合计 adds its 表格's lines and a 运费 (and whose 大写 reads 合计), with a column of every kind
// beside them; each column changed in 票据查询, 票据管理 and 批量套打, the row saved, and compared
// with the row bill entry stores for the same change over the same bill. A change that the formula
// does not read changes that column alone: the total worked from the 表格 stays.
#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include "dialogs/choice_box.h"
#include "elements/grid/model/column_codes.h"
#include "entry/bill_entry_opener.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "receipt_fixture.h"
#include "records/stored_bill_window.h"

namespace records_test {
namespace {

using automation::Variant;

const QString kInvoice = QStringLiteral("发票");

QString Lines() {
  QString lines = elements::ColStyleForColumnCount(4, 400);
  for (int c = 2; c <= 4; ++c) lines = elements::SetColStyleKey(lines, c, QStringLiteral("15"), QStringLiteral("1"));
  return lines;
}

std::vector<PlacedElement> InvoiceElements() {
  const auto box = [](const char* name, int top, int mt1) {
    return PlacedElement{QString::fromUtf8(name), QStringLiteral("编辑框"), QRect(40, top, 300, 26),
                         {{QStringLiteral("MT1"), Variant(int16_t(mt1))}}};
  };
  std::vector<PlacedElement> elements{
      box("收款人", 10, 0), box("备注", 40, 13), box("单号", 70, 10), box("运费", 100, 11),
      {QStringLiteral("折扣"), QStringLiteral("编辑框"), QRect(40, 130, 300, 26),
       {{QStringLiteral("MT1"), Variant(int16_t(12))}, {QStringLiteral("MT2"), Variant(QStringLiteral("#,##0.00"))}}},
      box("合计", 160, 11), box("大写", 190, 1),
      {QStringLiteral("开票日期"), QStringLiteral("日期"), QRect(400, 10, 200, 26), {}},
      {QStringLiteral("开票时间"), QStringLiteral("日期"), QRect(400, 40, 200, 26), {{QStringLiteral("MT1"), Variant(int16_t(4))}}},
      {QStringLiteral("类别"), QStringLiteral("下拉框"), QRect(400, 70, 200, 26), {}},
      {QStringLiteral("小写"), QStringLiteral("金额明细"), QRect(400, 100, 330, 56), {}},
      {QStringLiteral("格子"), QStringLiteral("间隔框"), QRect(400, 160, 240, 30), {}},
      {QStringLiteral("审核"), QStringLiteral("检查框"), QRect(400, 200, 60, 26), {}},
      {QStringLiteral("条码"), QStringLiteral("二维码"), QRect(480, 200, 120, 60), {{QStringLiteral("MT1"), Variant(int16_t(1))}}},
      {QStringLiteral("标记"), QStringLiteral("标签"), QRect(40, 220, 200, 26), {{QStringLiteral("MT9"), Variant(int16_t(1))}}},
      {QStringLiteral("明细"), QStringLiteral("表格"), QRect(40, 260, 400, 72),
       {{QStringLiteral("MT1"), Variant(int16_t(3))}, {QStringLiteral("MT2"), Variant(int16_t(4))}, {QStringLiteral("Mmemo"), Variant(Lines())}}},
  };
  return elements;
}

QString InvoiceFormula() {
  QString formula;
  for (int r = 1; r <= 3; ++r) formula += QStringLiteral("[明细.(%1,4)]=[明细.(%1,2)]*[明细.(%1,3)]\n").arg(r);
  return formula + QStringLiteral("[合计]=[明细.(1,4)]+[明细.(2,4)]+[明细.(3,4)]+[运费]\n[大写]=[合计]");
}

// The columns of the invoice's stored row that its elements fill.
const QStringList kColumns{"收款人", "备注",  "单号", "运费", "折扣", "合计", "大写", "开票日期", "开票时间",
                           "类别",   "小写",  "格子", "审核", "条码", "标记", "明细"};

struct EditCase {
  const char* what;
  const char* column;
  const char* typed;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

const EditCase kEdits[] = {
    {"a text box (the payee)", "收款人", "Grid Co2"},
    {"a memo", "备注", "改过的备注"},
    {"a serial number", "单号", "NO0002"},
    {"a number the total adds (运费)", "运费", "12.5"},
    {"a number through its pattern", "折扣", "2.25"},
    {"a date", "开票日期", "2026-04-01"},
    {"a time of day", "开票时间", "10:30:00"},
    {"a drop-down", "类别", "办公"},
    {"money boxes", "小写", "99.9"},
    {"amount boxes", "格子", "12.34"},
    {"a check box", "审核", "0"},
    {"a code", "条码", "VD002"},
    {"a stored label", "标记", "乙"},
};

class ListEditTest : public RoadTest, public ::testing::WithParamInterface<EditCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AddPrintedTemplate(Db(), kInvoice, InvoiceFormula(), InvoiceElements());
    for (const char* column : {"票据号码", "出票", "报销", "核销", "作废"})
      Db().Execute(QStringLiteral("ALTER TABLE [票据查询_发票] ADD COLUMN %1 TEXT(255)").arg(QString::fromUtf8(column)));
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
    start_ = EnterStartingInvoice();
  }

  // The invoice as the clerk fills it in bill entry and saves it: two lines making 175.40.
  long EnterStartingInvoice() {
    entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - ") + kInvoice);
    if (!bill) {
      ADD_FAILURE() << "no bill entry";
      return 0;
    }
    const std::pair<const char*, const char*> values[] = {
        {"收款人", "Grid Co"}, {"备注", "备注"},  {"单号", "NO0001"}, {"折扣", "1.5"},   {"开票日期", "2026-03-05"},
        {"开票时间", "09:15:00"}, {"类别", "文具"}, {"小写", "175.4"}, {"格子", "88.8"}, {"审核", "1"},
        {"条码", "VD001"},     {"标记", "甲"}};
    for (const auto& [element, value] : values) {
      bill->ElementControl(QString::fromUtf8(element))->Let(QStringLiteral("Value"), Variant(QString::fromUtf8(value)));
      bill->RunFormula();
    }
    automation::Object* grid = bill->ElementControl(QStringLiteral("明细"));
    const std::pair<std::pair<int, int>, const char*> cells[] = {
        {{1, 1}, "笔"}, {{1, 2}, "2"}, {{1, 3}, "80.2"}, {{2, 1}, "本"}, {{2, 2}, "3"}, {{2, 3}, "5"}};
    for (const auto& [at, value] : cells) {
      std::array<Variant, 3> args{Variant(int32_t(at.first)), Variant(int32_t(at.second)), Variant(QString::fromUtf8(value))};
      grid->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, args);
      bill->RunFormula();
    }
    EXPECT_EQ(Messages([bill] { bill->Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
    return Scalar(QStringLiteral("SELECT MAX(ID) FROM [票据查询_发票]")).toLong();
  }

  // A copy of the starting invoice in `table`; its ID.
  long CopyOfStart(const QString& table) {
    QStringList names;
    for (const QString& column : kColumns) names << data::SqlName(column);
    Db().Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM [票据查询_发票] WHERE ID=%3")
                     .arg(data::SqlName(table), names.join(u','))
                     .arg(start_));
    return Scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(data::SqlName(table))).toLong();
  }

  // The row as text, a column a line: "name=value" (numbers as the decimal text they hold).
  QStringList RowOf(const QString& table, long id) {
    QStringList names;
    for (const QString& column : kColumns) names << data::SqlName(column);
    const auto rs = Db().Execute(QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(names.join(u','), data::SqlName(table)).arg(id));
    QStringList row;
    if (rs->Eof()) return {QStringLiteral("<none>")};
    for (int f = 0; f < rs->Fields().Count(); ++f) {
      const Variant value = rs->Fields().Item(f).Value();
      const QString text = value.isNull()      ? QStringLiteral("<Null>")
                           : value.isNumeric() ? QString::number(value.toDouble(), 'g', 15)
                                               : value.toString();
      row << kColumns[f] + QLatin1Char('=') + text;
    }
    return row;
  }

  // The same change in bill entry: the invoice opened from 票据查询 by a double click, the element
  // given the text, the formula run as leaving the element runs it, 保存 over the bill.
  QStringList ChangedInBillEntry(const EditCase& c) {
    const long id = CopyOfStart(QStringLiteral("票据查询_发票"));
    records::Frm票据打印_票据查询* list = OpenWindow(QStringLiteral("票据查询 - 发票"));
    const int row = int(ColumnTexts(list, QStringLiteral("ID")).indexOf(QString::number(id))) + 1;
    {
      ui::ScriptedReplies replies;
      // bill entry's last bill was stored: it shows this one instead without a question
      emit list->fpSpread1()->DblClick(Column(list, QStringLiteral("收款人")), row);
      QApplication::processEvents();
    }
    entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry();
    if (!bill) {
      ADD_FAILURE() << "no bill entry";
      return {};
    }
    bill->ElementControl(QString::fromUtf8(c.column))->Let(QStringLiteral("Value"), Variant(QString::fromUtf8(c.typed)));
    bill->RunFormula();
    WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });
    EXPECT_EQ(Messages([bill] { bill->Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
    return TakenAway(QStringLiteral("票据查询_发票"), id);
  }

  // The row, read and then deleted: each copy of the invoice is changed once (its bill number
  // stays the starting invoice's alone).
  QStringList TakenAway(const QString& table, long id) {
    const QStringList row = RowOf(table, id);
    Db().Execute(QStringLiteral("DELETE FROM %1 WHERE ID=%2").arg(data::SqlName(table)).arg(id));
    return row;
  }

  // The change typed into the cell of the list of `mode`, then 保存; the stored row.
  QStringList ChangedInList(const QString& mode, const EditCase& c) {
    const QString table = (mode == QStringLiteral("批量套打") ? QStringLiteral("批量套打_") : QStringLiteral("票据查询_")) + kInvoice;
    const long id = CopyOfStart(table);
    records::Frm票据打印_票据查询* list = OpenWindow(mode + QStringLiteral(" - ") + kInvoice);
    const int row = int(ColumnTexts(list, QStringLiteral("ID")).indexOf(QString::number(id))) + 1;
    EXPECT_GT(row, 0);
    const int col = Column(list, QString::fromUtf8(c.column));
    const QStringList shown = Messages([&] {
      QAbstractItemModel* model = list->fpSpread1()->View()->model();
      if (model->flags(model->index(row - 1, col - 1)) & Qt::ItemIsUserCheckable)
        model->setData(model->index(row - 1, col - 1), Qt::Unchecked, Qt::CheckStateRole);  // a click on the box
      else
        TypeInto(list, col, row, QString::fromUtf8(c.typed));
    }, 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(ColumnTexts(list, QStringLiteral("合计"))[row - 1],
              QString::fromUtf8(c.column) == QStringLiteral("运费") ? QStringLiteral("187.90") : QStringLiteral("175.40"))
        << "the total shows what the bill's lines and 运费 make, at once";
    EXPECT_EQ(Messages([list] { list->CommandBars_Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
    return TakenAway(table, id);
  }

  long start_ = 0;
};

TEST_P(ListEditTest, TheListStoresWhatBillEntryStoresForTheSameChange) {
  const EditCase& c = GetParam();
  const QStringList before = RowOf(QStringLiteral("票据查询_发票"), start_);
  ASSERT_TRUE(before.contains(QStringLiteral("合计=175.4")) && before.contains(QStringLiteral("大写=175.4")))
      << before.join(u' ').toStdString();
  const QStringList expected = ChangedInBillEntry(c);
  // What bill entry changed: the column typed, and the total and its words where the formula reads it.
  QStringList changed;
  for (qsizetype i = 0; i < expected.size() && i < before.size(); ++i)
    if (expected[i] != before[i]) changed << expected[i].section(u'=', 0, 0);
  const QStringList derived = QString::fromUtf8(c.column) == QStringLiteral("运费")
                                  ? QStringList{QStringLiteral("运费"), QStringLiteral("合计"), QStringLiteral("大写")}
                                  : QStringList{QString::fromUtf8(c.column)};
  EXPECT_EQ(changed, derived) << expected.join(u' ').toStdString();
  for (const QString& mode : {QStringLiteral("票据查询"), QStringLiteral("票据管理"), QStringLiteral("批量套打")}) {
    SCOPED_TRACE(mode.toStdString());
    EXPECT_EQ(ChangedInList(mode, c), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, ListEditTest, ::testing::ValuesIn(kEdits));

// A batch row added in the list (新增行) and filled cell by cell stores the total its lines make.
TEST_F(ReceiptTest, ABatchRowFilledInTheListStoresTheTotalOfItsLines) {
  // The lines stand in the batch row already (imported, or copied by 数据转入套打表); the payee is
  // typed last, over them.
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_收据] (明细) VALUES ('1;1:笔|1;2:2|1;3:80.2|2;1:本|2;2:0.5|2;3:12.35')"));
  records::Frm票据打印_票据查询* list = OpenWindow(QStringLiteral("批量套打 - 收据"));
  const QStringList shown = Messages([&] { TypeInto(list, Column(list, QStringLiteral("收款人")), 1, QStringLiteral("Grid Co")); }, 0);
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
  EXPECT_EQ(Messages([list] { list->CommandBars_Execute(QStringLiteral("保存")); }), QStringList{QStringLiteral("保存成功！")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 合计 & '|' & 大写 FROM [批量套打_收据]")), QStringLiteral("166.58|166.58"))
      << "160.40 and 6.18 (0.5 × 12.35 to the fen)";
}

}  // namespace
}  // namespace records_test
