/*
 * Plays the person at a receipt counter and reads back what was stored and printed. CounterClerk
 * is reached in two ways: Answer replies to dialog requests, while a timer runs Look to work the
 * windows that are real widgets; both write to the same list of prompts. ReceiptCounterTest
 * prepares one template with three elements, a printer and a first row, then turns table rows and
 * printed PDFs into simple values to compare.
 */
#include "receipt_counter.h"

#include <QApplication>
#include <QRegularExpression>

#include "dialogs/choice_box.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "support/designed_elements.h"

namespace entry_test {

using automation::Variant;

// The earlier responder is kept for the destructor. The timer is needed because a modal window
// holds up the code that opened it, while timers still fire in its event loop.
CounterClerk::CounterClerk() : before_(ui::InstallDialogResponder(this)) {
  hand_.setInterval(5);
  QObject::connect(&hand_, &QTimer::timeout, [this] { Look(); });
  hand_.start();
}

// Puts back the responder found at construction, so clerks that overlap must end in the reverse
// order of their creation.
CounterClerk::~CounterClerk() { ui::InstallDialogResponder(before_); }

// The prompt is noted before anything is decided, so cancelled requests are listed too. Questions
// containing 是否保存 get No, and other message boxes get OK.
ui::DialogReply CounterClerk::Answer(const ui::DialogRequest& request) {
  prompts << request.prompt;
  ui::DialogReply reply;
  if (request.kind == ui::DialogKind::InputBox) {
    reply.text = QStringLiteral("0001");
    return reply;
  }
  if (request.kind != ui::DialogKind::MessageBox) return ui::DialogReply::Cancel();
  reply.button = request.prompt.contains(QStringLiteral("是否保存")) ? ui::vbNo : ui::vbOK;
  return reply;
}

void CounterClerk::Look() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* box = dynamic_cast<dialogs::Frm公共_消息框*>(window);
    if (!box || !box->isVisible()) continue;
    // The choice box does not pass through Answer, so its question is added by hand to keep the
    // prompts complete and in order.
    prompts << QStringLiteral("选择票据数据保存类型？");
    if (choice == QStringLiteral("New")) box->BtnNew->click();
    else if (choice == QStringLiteral("Cover")) box->BtnCover->click();
    else box->BtnExit->click();
    return;
  }
  // The dialog is rejected whether or not it was printed from; otherwise the call that opened it
  // would not return.
  if (auto* preview = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
    if (printFromPreview) printing::FrmPreview::Instance().Execute(QStringLiteral("打印"));
    preview->reject();
  }
}

namespace {

// Only the two top positions vary. With a height of 8, tops of 10, 30 and 50 keep the printed
// elements apart.
test_support::DesignedColumns Place(double top, int screenTop) {
  return {{QStringLiteral("p左边距"), Variant(10.0)}, {QStringLiteral("p顶边距"), Variant(top)},
          {QStringLiteral("p宽度"), Variant(50.0)},   {QStringLiteral("p高度"), Variant(8.0)},
          {QStringLiteral("M左边距"), Variant(int32_t(40))}, {QStringLiteral("M顶边距"), Variant(int32_t(screenTop))}};
}

}  // namespace

void ReceiptCounterTest::SetUp() {
  StandInPrinterTest::SetUp();
  AddTemplate(QStringLiteral("收据"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 收款人 TEXT(50)"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 数量 TEXT(20)"));
  const auto box = test_support::DesignedElement(QStringLiteral("编辑框"), {});
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("编号"), test_support::DesignedNumberBox(), Place(10, 20));
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("收款人"), box, Place(30, 80));
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("数量"), box, Place(50, 140));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='收据'"));
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  // The values fit the patterns in Papers: four digits for a number, Q and digits for a quantity,
  // anything else for a payee.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人,数量) VALUES ('0021','Seed','Q1')"));
  Settings(true, true);
}

// There is no WHERE, so every row of 账套设置 gets both values.
void ReceiptCounterTest::Settings(bool autoSave, bool autoNumber) {
  Db().Execute(QStringLiteral("UPDATE 账套设置 SET 打印后自动保存票据=%1, 保存后自动编号累加1=%2")
                   .arg(autoSave ? QStringLiteral("True") : QStringLiteral("False"),
                        autoNumber ? QStringLiteral("True") : QStringLiteral("False")));
}

QString ReceiptCounterTest::Number(entry::Frm票据打印_票据打印* window) {
  return ValueOf(window->ElementControl(QStringLiteral("编号")));
}

void ReceiptCounterTest::Type(entry::Frm票据打印_票据打印* window, const QString& element, const QString& value) {
  window->ElementControl(element)->Let(QStringLiteral("Value"), Variant(value));
}

// Rows come in the order they were stored. A null becomes an empty text but keeps its place, so a
// row without a payee reads "0022  Q2" with two spaces.
QStringList ReceiptCounterTest::Rows() {
  QStringList rows;
  for (auto rs = Db().Execute(QStringLiteral("SELECT 编号, 收款人, 数量 FROM [票据查询_收据] ORDER BY ID")); !rs->Eof(); rs->MoveNext()) {
    QStringList row;
    for (int i = 0; i < 3; ++i) {
      const Variant value = rs->Fields().Item(i).Value();
      row << (value.isNull() || value.isEmpty() ? QString() : value.toString());
    }
    rows << row.join(QLatin1Char(' '));
  }
  return rows;
}

// Gives one Paper for each printed file. Words are sorted by their form alone and a later one
// replaces an earlier one, so a payee must be a single word and not four digits.
std::vector<Paper> ReceiptCounterTest::Papers() {
  static const QRegularExpression number(QStringLiteral("^\\d{4}$")), quantity(QStringLiteral("^Q\\d+$"));
  std::vector<Paper> papers;
  for (const QString& pdf : print::StandInFiles()) {
    Paper paper;
    for (const printing_test::Word& word : printing_test::PdfWords(pdf)) {
      if (number.match(word.text).hasMatch()) paper.number = word.text;
      else if (quantity.match(word.text).hasMatch()) paper.quantity = word.text;
      else paper.payee = word.text;
    }
    papers.push_back(paper);
  }
  return papers;
}

}  // namespace entry_test
