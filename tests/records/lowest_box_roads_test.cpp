// One verdict on every road into a cheque's amount whose boxes end above the fen (its 最低位 set to 角
// or 元 on the designer's sheet): an amount with a digit below the lowest box (12.34 in boxes down to
// 角) is refused where a clerk writes it (keys in the boxes, the list's cell, 替换, 全列替换, 导入,
// 数据转入), naming the row and the column, and nothing is stored; where the formula or a script
// gives it, the boxes are left empty, said once, and the amount stored, its words, the list, the
// reopened bill and the printed page are all empty. An amount the boxes show whole is stored,
// shown and printed as one figure with its words.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "dialogs/import_dialog.h"
#include "elements/money_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/frame_test_support.h"
#include "library/window_openers.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "records/stored_bill_window.h"
#include "support/designed_elements.h"
#include "support/import_wizard.h"
#include "template/model/element_row.h"
#include "template/model/query_columns.h"
#include "template/model/smart_position.h"
#include "template/model/template_row.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using automation::Variant;
using records::Frm票据打印_票据查询;

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }
// Messages one a line, to compare and to read in a failure.
std::string Lines(const QStringList& messages) { return messages.join(QLatin1Char('\n')).toStdString(); }

// Every message box answered with its first button (确定), its prompt kept, but 否 to saving a bill
// before its window closes; no other dialog shows.
class Clerk : public ui::DialogResponder {
 public:
  Clerk() : before_(ui::InstallDialogResponder(this)) {}
  ~Clerk() override { ui::InstallDialogResponder(before_); }
  Clerk(const Clerk&) = delete;
  Clerk& operator=(const Clerk&) = delete;
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
    prompts << request.prompt;
    ui::DialogReply reply;
    reply.button = request.prompt.contains(QStringLiteral("还没有保存，是否保存")) ? ui::vbNo : ui::MsgBoxResults(request.buttons).first();
    return reply;
  }
  // What was said besides the words of a command that did its work.
  QStringList Said() const {
    QStringList said;
    for (const QString& prompt : prompts)
      if (!prompt.endsWith(QStringLiteral("成功！")) && !prompt.contains(QStringLiteral("还没有保存，是否保存"))) said << prompt;
    return said;
  }
  QStringList prompts;

 private:
  ui::DialogResponder* before_;
};

// The roads into the amount.
enum class Road {
  Keys,           // bill entry: the clerk types into the amount's boxes, Tab, 保存
  Cell,           // 票据查询: typed into 乙's 金额 cell, Return, 保存
  Replace,        // 票据查询: 替换 of 乙's amount, matched exactly, 保存
  ReplaceColumn,  // 票据查询: 全列替换 of 金额, 保存
  Import,         // 票据查询: 导入 of a workbook holding 丙 and the amount
  Transfer,       // 批量套打: 数据转入查询表 of 丙's batch row, which holds the amount
  Formula,        // bill entry: 合计 typed; the formula [金额]=[合计], [大写金额]=[金额]; 保存
  ListFormula,    // 票据查询: 乙's 合计 typed, under the same formula, 保存
  TotalsColumn,   // 票据查询: 全列替换 of 合计 (甲's and 乙's), under the same formula, 保存
  Script,         // bill entry: BeforeSave sets the amount; 保存
};

const char* RoadName(Road road) {
  switch (road) {
    case Road::Keys: return "bill entry's boxes";
    case Road::Cell: return "the list's cell";
    case Road::Replace: return "替换";
    case Road::ReplaceColumn: return "全列替换";
    case Road::Import: return "导入";
    case Road::Transfer: return "数据转入";
    case Road::Formula: return "the formula in bill entry";
    case Road::ListFormula: return "the formula in the list";
    case Road::TotalsColumn: return "the formula over a 全列替换";
    case Road::Script: return "BeforeSave";
  }
  return "";
}

// Roads of a clerk who writes the amount (refused when the boxes cannot show it) and roads of the
// template (the boxes left empty), and roads that carry a text as typed or a figure.
bool ByFormula(Road road) { return road == Road::Formula || road == Road::ListFormula || road == Road::TotalsColumn; }
bool Refuses(Road road) { return !ByFormula(road) && road != Road::Script; }
bool TakesText(Road road) { return road == Road::Cell || road == Road::Replace || road == Road::ReplaceColumn || road == Road::Import; }

enum class Verdict { Shown, BelowLowest, TooLarge, NoAmount };

struct AmountCase {
  const char* typed;
  int lowest;           // 10 角, 9 元
  Verdict verdict;
  const char* figure;   // the amount as a stored number reads, stored where shown
  const char* fen;      // the amount to the fen ("##0.00"), as the boxes name it
  const char* listed;   // as the list shows it
  const char* boxes;    // what the boxes show and print, blanks left out
  const char* words;    // what 大写金额 shows and prints
  const char* keys;     // the boxes' own message as the typed keys leave them (%1 the box)
};

void PrintTo(const AmountCase& a, std::ostream* os) { *os << a.typed << " into boxes down to " << (a.lowest == 10 ? "角" : "元"); }
void PrintTo(const std::tuple<Road, AmountCase>& c, std::ostream* os) {
  *os << RoadName(std::get<0>(c)) << ": ";
  PrintTo(std::get<1>(c), os);
}

const AmountCase kAmounts[] = {
    {"12.34", 10, Verdict::BelowLowest, "12.34", "12.34", "12.34", nullptr, nullptr, "“%1”最多保存 1 位小数。"},
    {"12.3", 10, Verdict::Shown, "12.3", "12.30", "12.30", "￥123", "壹拾贰元叁角整", nullptr},
    {"12", 10, Verdict::Shown, "12", "12.00", "12.00", "￥120", "壹拾贰元整", nullptr},
    {"12.30", 10, Verdict::Shown, "12.3", "12.30", "12.30", "￥123", "壹拾贰元叁角整", nullptr},
    {"1,5", 10, Verdict::NoAmount, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"1e3", 10, Verdict::NoAmount, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"1234567890", 10, Verdict::TooLarge, "1234567890", "1234567890.00", "1,234,567,890.00", nullptr, nullptr,
     "“%1”须在 -999999999.9 到 999999999.9 之间。"},
    {"12.34", 9, Verdict::BelowLowest, "12.34", "12.34", "12.34", nullptr, nullptr, "“%1”须为整数。"},
    {"12.3", 9, Verdict::BelowLowest, "12.3", "12.30", "12.30", nullptr, nullptr, "“%1”须为整数。"},
    {"12", 9, Verdict::Shown, "12", "12.00", "12.00", "￥12", "壹拾贰元整", nullptr},
    {"12.30", 9, Verdict::BelowLowest, "12.3", "12.30", "12.30", nullptr, nullptr, "“%1”须为整数。"},
    {"1,5", 9, Verdict::NoAmount, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"1e3", 9, Verdict::NoAmount, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The lowest box as the sheet names it.
QString Lowest(int lowest) { return lowest == 10 ? QStringLiteral("角") : QStringLiteral("元"); }

// What the bill shows of its amount, and what its page prints: the boxes (blanks left out) and the
// words.
struct Figure {
  QString boxes, words;
  bool operator==(const Figure&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Figure& f) {
  return os << "boxes \"" << f.boxes.toStdString() << "\" words \"" << f.words.toStdString() << "\"";
}

// The sample cheque, drawn again with its amount's boxes ending above the fen, and a clerk.
class ChequeBoxesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  }
  void TearDown() override {
    library::Openers().storedBillCommand = nullptr;
    WindowTest::TearDown();
  }

  // The cheque's 金额 drawn again in the designer over the sample's boxes, its 最低位 set on the sheet
  // to `lowest`, and 智能定位 giving it its print place; and, for the formula, a 数字 box 合计 the
  // clerk types that 金额 takes, with its stored-bill columns as the designer's save adds them.
  void DesignCheque(int lowest, bool total) {
    Db().Execute(QStringLiteral("DELETE FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
    AddDesigned(QStringLiteral("金额"), QStringLiteral("金额明细"), {{QStringLiteral("最低位"), lowest}}, QRect(600, 140, 330, 56));
    if (!total) return;
    const template_model::ElementRow row =
        AddDesigned(QStringLiteral("合计"), QStringLiteral("编辑框"), {{QStringLiteral("分类"), 11}}, QRect(600, 230, 200, 28));
    for (const QString& prefix : {template_model::kRecordPrefix, template_model::kBatchPrefix})
      Db().Execute(template_model::AddQueryColumnStatement(prefix, QStringLiteral("银行支票"), row));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[金额]=[合计]' & Chr(13) & Chr(10) & '[大写金额]=[金额]' "
                                "WHERE 票据模板名称='银行支票'"));
  }
  template_model::ElementRow AddDesigned(const QString& name, const QString& kind, const QList<test_support::SheetEdit>& edits,
                                         const QRect& screen) {
    const test_support::DesignedColumns designed = test_support::DesignedElement(
        kind, edits, screen.topLeft(), QPoint(screen.left() + screen.width(), screen.top() + screen.height()));
    template_model::ElementRow row;
    row.Set(QStringLiteral("控件名称"), Variant(name));
    for (const auto& [column, value] : designed) row.Set(column, value);
    template_model::SmartPosition(row, template_model::TemplateRow::Read(Db(), QStringLiteral("银行支票")));
    test_support::DesignedColumns place;
    for (const char* column : {"p左边距", "p顶边距", "p宽度", "p高度", "p字符间隔"})
      place.append({QString::fromUtf8(column), row.Value(QString::fromUtf8(column))});
    test_support::AddDesignedElement(Db(), QStringLiteral("银行支票"), name, designed, place);
    return row;
  }

  int RowOf(Frm票据打印_票据查询* window, const QString& payee) {
    return int(ColumnTexts(window, QStringLiteral("收款人")).indexOf(payee)) + 1;
  }

  // 金额|大写金额 of the payee's stored cheques, one a line ("" for none stored).
  QString Stored(const QString& payee) {
    return Rows(QStringLiteral("SELECT Nz(金额,''), Nz(大写金额,'') FROM [票据查询_银行支票] WHERE 收款人='%1'").arg(payee))
        .join(QLatin1Char('\n'))
        .replace(QLatin1Char(' '), QLatin1Char('|'));
  }

  // The bill entry window on a new cheque to 丙.
  entry::Frm票据打印_票据打印* NewCheque() {
    entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
    if (!bill) return nullptr;
    bill->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("丙")));
    return bill;
  }
  // Clicks into an element's boxes or box and types, then Tab, as the clerk does.
  static void TypeInto(QWidget* target, const QString& keys) {
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(target, keys);
    QTest::keyClick(target, Qt::Key_Tab);
    QApplication::processEvents();
  }

  void Import(Frm票据打印_票据查询* window, const QString& amount) {
    ui::WorkbookSheet sheet;
    const QStringList cells{"收款人", "金额", "丙", amount};
    for (int i = 0; i < cells.size(); ++i) sheet.SetText(i / 2, i % 2, cells[i]);
    const QString book = QDir(dir_.path()).filePath(QStringLiteral("付款.xlsx"));
    ui::WriteWorkbook(book, ui::Workbook{{sheet}});
    frame_test::OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
      test_support::ImportMatchedByName(wizard, book);
      for (int i = 0; i < wizard.ListBox1->count(); ++i) report_ << wizard.ListBox1->item(i)->text();
      wizard.close();
    });
    window->CommandBars_Execute(QStringLiteral("导入"));
  }

  // Takes the road with `typed`; the payee whose cheque it writes, and the list's row it names.
  QString Take(Road road, const QString& typed, int* row) {
    *row = 2;
    switch (road) {
      case Road::Keys:
      case Road::Formula:
      case Road::Script: {
        if (road == Road::Script)
          Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='Sub BeforeSave()' & Chr(13) & Chr(10) & "
                                      "'My.Controls(\"金额_Name\").Value = %1' & Chr(13) & Chr(10) & 'End Sub' "
                                      "WHERE 票据模板名称='银行支票'")
                           .arg(typed));
        entry::Frm票据打印_票据打印* bill = NewCheque();
        if (!bill) {
          ADD_FAILURE() << "no bill entry window";
          return {};
        }
        if (road == Road::Keys)
          TypeInto(dynamic_cast<elements::SMoney*>(bill->ElementControl(QStringLiteral("金额")))->PicSource(), typed);
        else if (road == Road::Formula)
          TypeInto(dynamic_cast<elements::STextBox*>(bill->ElementControl(QStringLiteral("合计")))->Text1(), typed);
        bill->Execute(QStringLiteral("保存"), QString(), QString());
        if (road != Road::Keys) delete bill->parentWidget();  // the bill is shown again from the list
        return QStringLiteral("丙");
      }
      case Road::Transfer: {
        *row = 1;
        Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额,大写金额) VALUES ('丙',%1,'%1')").arg(typed));
        Frm票据打印_票据查询* batch = OpenWindow(QStringLiteral("批量套打 - 银行支票"));
        batch->CommandBars_Execute(QStringLiteral("数据转入查询表"));
        return QStringLiteral("丙");
      }
      default:
        break;
    }
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    switch (road) {
      case Road::Cell:
      case Road::ListFormula: {
        const QString column = road == Road::Cell ? QStringLiteral("金额") : QStringLiteral("合计");
        edit_ = TypeInEditor(window, Column(window, column), RowOf(window, QStringLiteral("乙")), typed);
        if (edit_) QTest::keyClick(edit_, Qt::Key_Return);
        break;
      }
      case Road::Replace:
        ReplaceWith(window, QStringLiteral("1280"), typed);
        break;
      case Road::ReplaceColumn:
        *row = 1;  // every row is written: the first one is named
        ReplaceWith(window, {}, typed, QStringLiteral("金额"));
        break;
      case Road::TotalsColumn:
        ReplaceWith(window, {}, typed, QStringLiteral("合计"));  // the boxes of both cheques say it once
        break;
      case Road::Import:
        Import(window, typed);
        break;
      default:
        break;
    }
    window->CommandBars_Execute(QStringLiteral("保存"));
    return road == Road::Import ? QStringLiteral("丙") : QStringLiteral("乙");
  }

  // The payee's cheque as the list shows it: its 金额 and 大写金额 cells ("" when the list has none).
  QString Listed(const QString& payee) {
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    window->CommandBars_Execute(QStringLiteral("取消"));
    const int row = RowOf(window, payee);
    if (row < 1) return {};
    return ColumnTexts(window, QStringLiteral("金额"))[row - 1] + QLatin1Char('|') + ColumnTexts(window, QStringLiteral("大写金额"))[row - 1];
  }

  // The payee's cheque opened from the list: what the bill shows, and what its page prints (预览);
  // `amount` the amount its boxes hold.
  std::pair<Figure, Figure> ShownAndPrinted(const QString& payee, QString* amount) {
    Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
    emit window->fpSpread1()->DblClick(Column(window, QStringLiteral("收款人")), RowOf(window, payee));
    entry::Frm票据打印_票据打印* bill = entry::SharedBillEntry();
    if (!bill) {
      ADD_FAILURE() << "no bill entry window";
      return {};
    }
    auto* boxes = dynamic_cast<elements::SMoney*>(bill->ElementControl(QStringLiteral("金额")));
    *amount = boxes->Value();
    Figure shown{QString(boxes->Text()).remove(u' '), TextOf(bill->ElementControl(QStringLiteral("大写金额"))->Get(QStringLiteral("Text")))};
    frame_test::OnNextModal<QDialog>([](QDialog& preview) { preview.reject(); });
    bill->Execute(QStringLiteral("预览"), QString(), QString());
    Figure printed;
    for (const printing::DrawTextItem& item : printing::FrmPreview::Instance().TextItems()) {
      if (item.CtlName == QStringLiteral("金额")) printed.boxes += QString(item.Text).remove(u' ');
      if (item.CtlName == QStringLiteral("大写金额")) printed.words += item.Text;
    }
    delete bill->parentWidget();
    return {shown, printed};
  }

  Clerk clerk_;  // answers for the whole test, the windows' closing included
  QPointer<QLineEdit> edit_;
  QStringList report_;  // the import wizard's report
};

class LowestBoxRoadTest : public ChequeBoxesTest, public ::testing::WithParamInterface<std::tuple<Road, AmountCase>> {};

// The one message of the road for the amount; `box` the list's cell it names ("金额第2行").
QString Message(Road road, const AmountCase& c, const QString& box) {
  const QString typed = QString::fromUtf8(c.typed);
  if (c.verdict == Verdict::Shown) return {};
  if (c.verdict == Verdict::NoAmount)
    return QStringLiteral("“%1”是金额，须填写到分的数字（最多两位小数，如 1234.56），“%2”不行。").arg(box, typed);
  if (road == Road::Keys) return QString::fromUtf8(c.keys).arg(QStringLiteral("金额"));
  const bool below = c.verdict == Verdict::BelowLowest;
  if (!Refuses(road))
    return QStringLiteral("“金额”的金额 %1 %2，未被接受：金额框已留空，打印和保存时都是空的。")
        .arg(QString::fromUtf8(c.fen), below ? QStringLiteral("有金额框最低位（%1）以下的位数").arg(Lowest(c.lowest))
                                             : QStringLiteral("的位数超出了金额框的最高位"));
  // A batch row carries a figure, named as the list shows a stored number.
  const QString written = road == Road::Transfer ? QString::fromUtf8(c.figure) : typed;
  if (below) return QStringLiteral("“%1”的最低位是%2，“%3”有%2以下的位数，不行。").arg(box, Lowest(c.lowest), written);
  return QStringLiteral("“%1”的最高位是亿，“%2”超出了最高位，不行。").arg(box, written);
}

TEST_P(LowestBoxRoadTest, RefusedOrLeftEmptyOnceOrStoredShownAndPrintedAsOneFigure) {
  const auto& [road, c] = GetParam();
  const QString typed = QString::fromUtf8(c.typed);
  DesignCheque(c.lowest, ByFormula(road));
  ASSERT_EQ(Scalar(QStringLiteral("SELECT MT4 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='金额'")),
            QString::number(c.lowest));
  for (const auto& [payee, amount] : {std::pair{"甲", 500}, std::pair{"乙", 1280}})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,大写金额) VALUES ('%1',%2,'%2')").arg(QString::fromUtf8(payee)).arg(amount));

  int row = 0;
  const QString payee = Take(road, typed, &row);
  const bool shownWhole = c.verdict == Verdict::Shown;
  const bool refused = !shownWhole && Refuses(road);

  // What is said: the boxes' own refusal of the keys; a clerk's writing refused naming the row and
  // the column (导入: in its report, the sheet's row and column before it); the boxes left empty, once.
  const QString message = Message(road, c, QStringLiteral("金额第%1行").arg(row));
  QStringList said = message.isEmpty() ? QStringList() : QStringList{message};
  if (refused && road == Road::Import) {
    // The report names the sheet's row (the first under the names) and its column.
    ASSERT_GE(report_.size(), 1) << Lines(report_);
    EXPECT_EQ(report_[0].toStdString(), (QStringLiteral("第1行第2列") + Message(road, c, QStringLiteral("金额"))).toStdString());
    said = QStringList{QStringLiteral("没有需要保存的修改！")};
  } else if (refused && (road == Road::Keys || road == Road::Cell)) {
    said << message;  // 保存 meets the typing again, kept in the boxes or the cell's editor
  } else if (refused && road != Road::Transfer) {
    said << QStringLiteral("没有需要保存的修改！");  // nothing was written
  }
  EXPECT_EQ(Lines(clerk_.Said()), Lines(said));
  if (refused && road == Road::Cell) {
    ASSERT_FALSE(edit_.isNull()) << "the editor stays";
    EXPECT_EQ(edit_->text().toStdString(), typed.toStdString()) << "with the typing as the clerk left it";
    QTest::keyClick(edit_, Qt::Key_Escape);
  }

  // What is stored, listed, shown in the reopened bill and printed. A refused amount leaves the
  // cheque as it stood (乙's 1280, or none for 丙); boxes left empty store, show and print nothing.
  struct Outcome {
    QString stored, listed, amount;
    Figure figure;
  };
  const Outcome outcome =
      refused    ? Outcome{QStringLiteral("1280|1280"), QStringLiteral("1,280.00|1,280.00"), QStringLiteral("1280.00"),
                           {c.lowest == 10 ? QStringLiteral("￥12800") : QStringLiteral("￥1280"), QStringLiteral("壹仟贰佰捌拾元整")}}
      : shownWhole ? Outcome{QStringLiteral("%1|%1").arg(QString::fromUtf8(c.figure)), QStringLiteral("%1|%1").arg(QString::fromUtf8(c.listed)),
                             QString::fromUtf8(c.fen), {QString::fromUtf8(c.boxes), QString::fromUtf8(c.words)}}
                   : Outcome{QStringLiteral("|"), QStringLiteral("|"), QString(), {}};
  if (refused && payee == QStringLiteral("丙")) {
    EXPECT_EQ(Stored(payee).toStdString(), "") << "nothing stored";
    return;
  }
  EXPECT_EQ(Stored(payee).toStdString(), outcome.stored.toStdString()) << "stored";
  EXPECT_EQ(Listed(payee).toStdString(), outcome.listed.toStdString()) << "listed";
  clerk_.prompts.clear();
  QString amount;
  const auto [shown, printed] = ShownAndPrinted(payee, &amount);
  // The bill's formula gives its boxes the stored 合计 again as it is shown: they say so once more.
  const bool givenAgain = !shownWhole && ByFormula(road);
  EXPECT_EQ(Lines(clerk_.Said()), givenAgain ? message.toStdString() : "") << "as the bill opens and prints";
  EXPECT_EQ(shown, outcome.figure) << "the reopened bill";
  EXPECT_EQ(printed, outcome.figure) << "the printed page";
  // Boxes left empty hold nothing, or the 0 the formula reads them as; either shows no figure.
  if (!outcome.amount.isEmpty()) {
    EXPECT_EQ(amount.toStdString(), outcome.amount.toStdString());
  }
}

std::vector<std::tuple<Road, AmountCase>> AllRoads() {
  std::vector<std::tuple<Road, AmountCase>> cases;
  for (Road road : {Road::Keys, Road::Cell, Road::Replace, Road::ReplaceColumn, Road::Import, Road::Transfer, Road::Formula,
                    Road::ListFormula, Road::TotalsColumn, Road::Script})
    for (const AmountCase& c : kAmounts)
      // A figure, not a text, reaches the boxes from a batch row, the formula and a script; the
      // boxes take no key of "1,5" or "1e3" but its digits.
      if (c.verdict != Verdict::NoAmount || TakesText(road)) cases.emplace_back(road, c);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, LowestBoxRoadTest, ::testing::ValuesIn(AllRoads()));

// A row written by an earlier version or another program, its amount and words as stored: the list
// shows them as they stand; the bill opened from it shows and prints an amount its boxes cannot show
// as empty boxes without words beside them (no words for a figure not on the paper), said once.
class StoredRowTest : public ChequeBoxesTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(StoredRowTest, TheBillOpenedFromItSaysOnceAndPrintsNoWordsBesideEmptyBoxes) {
  const AmountCase& c = GetParam();
  DesignCheque(c.lowest, false);
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,大写金额) VALUES ('乙',%1,'%1')").arg(QString::fromUtf8(c.figure)));
  EXPECT_EQ(Listed(QStringLiteral("乙")).toStdString(), QStringLiteral("%1|%1").arg(QString::fromUtf8(c.listed)).toStdString());
  QString amount;
  const auto [shown, printed] = ShownAndPrinted(QStringLiteral("乙"), &amount);
  const bool whole = c.verdict == Verdict::Shown;
  EXPECT_EQ(Lines(clerk_.Said()), whole ? "" : Message(Road::Script, c, {}).toStdString()) << "said once";
  const Figure expected = whole ? Figure{QString::fromUtf8(c.boxes), QString::fromUtf8(c.words)} : Figure{};
  EXPECT_EQ(shown, expected) << "the opened bill";
  EXPECT_EQ(printed, expected) << "the printed page";
}

std::vector<AmountCase> Figures() {
  std::vector<AmountCase> figures;
  for (const AmountCase& c : kAmounts)
    if (c.verdict != Verdict::NoAmount) figures.push_back(c);
  return figures;
}

INSTANTIATE_TEST_SUITE_P(Figures, StoredRowTest, ::testing::ValuesIn(Figures()));

// 连续套打 prints each row as it is stored and listed: a stored or batch row holding an amount its
// boxes cannot show (written by an earlier version or another program) would print them empty, so
// the run is refused with one message naming its row and column, and nothing goes to the printer;
// once the row is mended in the list, the rows are handed over.
class ContinuousRowsTest : public ChequeBoxesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContinuousRowsTest, ARowItsBoxesCannotShowStopsTheRunNamingItsRowAndColumn) {
  const QString mode = QString::fromUtf8(GetParam());
  DesignCheque(10, false);
  for (const auto& [payee, amount] : {std::pair{"甲", "500"}, std::pair{"乙", "12.34"}})
    Db().Execute(QStringLiteral("INSERT INTO [%1_银行支票] (收款人,金额,大写金额) VALUES ('%2',%3,'%3')")
                     .arg(mode, QString::fromUtf8(payee), QString::fromUtf8(amount)));
  QStringList handed;
  library::Openers().storedBillCommand = [&](const QString& caption, QWidget*) { handed << caption; };
  Frm票据打印_票据查询* window = OpenWindow(mode + QStringLiteral(" - 银行支票"));
  window->CommandBars_Execute(QStringLiteral("连续套打"));
  EXPECT_EQ(Lines(clerk_.Said()), "“金额第2行”的最低位是角，“12.34”有角以下的位数，不行。");
  EXPECT_TRUE(handed.isEmpty()) << "nothing printed";

  clerk_.prompts.clear();
  edit_ = TypeInEditor(window, Column(window, QStringLiteral("金额")), 2, QStringLiteral("12.3"));
  ASSERT_FALSE(edit_.isNull());
  QTest::keyClick(edit_, Qt::Key_Return);
  window->CommandBars_Execute(QStringLiteral("连续套打"));
  EXPECT_EQ(Lines(clerk_.Said()), "连续套打前需保存已修改的数据,是否保存?") << "保存 (是), then the run";
  EXPECT_EQ(handed, QStringList{QStringLiteral("连续套打")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 & '|' & 大写金额 FROM [%1_银行支票] WHERE 收款人='乙'").arg(mode)).toStdString(), "12.3|12.3");
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinuousRowsTest, ::testing::Values("票据查询", "批量套打"));

}  // namespace
}  // namespace records_test
