/*
 * Compares the cash counted by hand with the cash book's balance on a chosen day. LoadBookBalance
 * takes the account and day from the boxes, has BookBalance work out the four figures and writes
 * them to grid row 2. The count is typed into column 4 of row 1, the one cell open to editing, and
 * CountChanged puts its difference from the book's closing balance into row 3. The sums are done
 * in Money, and the grid holds their texts.
 */
#include "cashier/cash_count.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include "cashier/report_filter.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "platform/automation/typed_dates.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "platform/ui/spread_grid.h"

namespace cashier {

namespace {

// Red sits in the lowest byte and blue in the highest: 220 * 65536 + 245 * 256 + 245 = 14480885.
const int64_t kLightYellow = 14480885;  // RGB(245, 245, 220)
const int64_t kWhite = 0xFFFFFF;

}  // namespace

// Lists the enabled cash accounts as "code - name"; LoadBookBalance cuts the code off again at the
// first " - ", so the two must keep the same separator.
QStringList CashAccountItems(data::Connection& connection) {
  QStringList items;
  const auto rs = connection.Execute(
      QStringLiteral("SELECT (账户代码+' - '+账户名称) AS 账户 FROM 账户管理 WHERE 账户类别='现金' AND 启用='√'"));
  for (; !rs->Eof(); rs->MoveNext()) items << rs->Fields().Item(0).Value().toString();
  rs->Close();
  return items;
}

// Starts from the account's opening balance and adds its lines up to `day`; nullopt when no
// account has this code. With an opening of 100, earlier lines of 50 debit and 20 credit bring
// forward 130; 30 debit and 10 credit on the day then close at 150.
std::optional<DayBalance> BookBalance(data::Connection& connection, const QString& code, const QDate& day) {
  const QString account = data::SqlText(code);
  const auto opening = connection.Execute(QStringLiteral("SELECT 日记账调整后余额,启用日期 FROM 账户管理 WHERE 账户代码=") + account);
  if (opening->Eof()) {
    opening->Close();
    return std::nullopt;
  }
  DayBalance balance;
  // The account holds its opening balance from its start, as the daily reports count it.
  const automation::Variant start = opening->Fields().Item(1).Value();
  // An account without a start date counts as started. Before the start day the opening balance is
  // left out, though lines dated by then still count.
  const bool started = start.isNull() || start.isEmpty() || automation::FromOleDate(start.toDate()).date() <= day;
  if (started) balance.broughtForward = MoneyOf(opening->Fields().Item(0).Value());
  opening->Close();
  // This account's lines alone, added here to the cent: no other account's sums enter the count,
  // and a sum past what a stored number keeps is still exact.
  const auto lines = connection.Execute(QStringLiteral("SELECT 日期,借方金额,贷方金额 FROM 出纳凭证 WHERE 账户代码=%1 AND 日期<=#%2#")
                                            .arg(account, day.toString(QStringLiteral("yyyy-MM-dd"))));
  for (; !lines->Eof(); lines->MoveNext()) {
    const automation::Variant date = lines->Fields().Item(0).Value();
    const Money debit = MoneyOf(lines->Fields().Item(1).Value()), credit = MoneyOf(lines->Fields().Item(2).Value());
    // The query has already dropped later lines, so whatever is not before the day belongs to the
    // day itself.
    if (automation::FromOleDate(date.toDate()).date() < day) {
      balance.broughtForward = SubtractMoney(AddMoney(balance.broughtForward, debit), credit);
    } else {
      balance.debit = AddMoney(balance.debit, debit);
      balance.credit = AddMoney(balance.credit, credit);
    }
  }
  lines->Close();
  balance.closing = SubtractMoney(AddMoney(balance.broughtForward, balance.debit), balance.credit);
  return balance;
}

// The count less the book, so missing cash is negative: 120 counted against 150 gives -30. The
// result is empty when the two agree or when either text is not a readable amount.
QString CountDifference(const QString& count, const QString& closing) {
  const std::optional<Money> c = ReadAmount(count), b = ReadAmount(closing);
  if (!c || !b || *c == *b) return QString();
  return AmountText(SubtractMoney(*c, *b));
}

Frm出纳管理_现金盘点::Frm出纳管理_现金盘点(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("现金盘点"));
  frame::SetFormIcon(this);
  Combo1 = new QComboBox(this);
  Combo1->setAccessibleName(QStringLiteral("Combo1"));
  Combo1->setMinimumContentsLength(18);
  DateTimePicker1 = NewDateBox(this, QStringLiteral("DateTimePicker1"), QDate::currentDate());
  fpSpread1 = new ui::SpreadGrid(this);
  fpSpread1->setAccessibleName(QStringLiteral("fpSpread1"));
  BtnExit = new QPushButton(QStringLiteral("退出"), this);
  BtnExit->setAccessibleName(QStringLiteral("退出"));
  // Enter in the day box reads the day; it never leaves the dialog.
  BtnExit->setAutoDefault(false);

  ui::SpreadGrid& grid = *fpSpread1;
  grid.SetMaxCols(4);
  grid.SetMaxRows(5);
  const QStringList columns = {QStringLiteral("上日余额"), QStringLiteral("本日借方"), QStringLiteral("本日贷方"), QStringLiteral("本日余额")};
  const QStringList rows = {QStringLiteral("现金实盘数"), QStringLiteral("现金日记账"), QStringLiteral("账存差额"), QStringLiteral("现金分类账"),
                            QStringLiteral("账账差额")};
  // The grid's measures are fifteen times the pixels: 1170 / 15 = 78.
  grid.View()->verticalHeader()->setFixedWidth(1170 / 15);  // the header column
  grid.SetRowHeight(0, 510);
  for (int c = 1; c <= 4; ++c) {
    grid.SetText(c, 0, columns[c - 1]);
    grid.SetColWidth(c, 1215);
    grid.SetTypeHAlign(c, -1, 1);
  }
  for (int r = 1; r <= 5; ++r) {
    grid.SetText(0, r, rows[r - 1]);
    grid.SetRowHeight(r, 420);
    // White marks the single cell that takes input, column 4 of row 1; CellClicked must name the
    // same cell.
    for (int c = 1; c <= 4; ++c) grid.SetBackColor(c, r, c == 4 && r == 1 ? kWhite : kLightYellow);
  }
  // The count, the book and the difference are numbers shown with two places and thousands.
  ui::SpreadCellFormat number;
  number.type = ui::SpreadCellType::Number;
  number.decimals = 2;
  number.thousands = true;
  number.range.minimum = QStringLiteral("-999999999999.99");
  number.range.maximum = QStringLiteral("999999999999.99");
  grid.SetCellFormat(4, 1, number);
  for (int r = 2; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) grid.SetCellFormat(c, r, number);
  grid.SetOperationMode(ui::SpreadGrid::OperationModeReadOnly);
  // In pixels: 78 + 324 + 24 = 426 wide and 34 + 140 + 24 = 198 high, which fits the header and
  // the five rows.
  grid.setMinimumSize(1170 / 15 + 4 * 1215 / 15 + 24, 510 / 15 + 5 * 420 / 15 + 24);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("账户："), this));
  top->addWidget(Combo1, 1);
  top->addWidget(new QLabel(QStringLiteral("截止日期："), this));
  top->addWidget(DateTimePicker1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BtnExit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(fpSpread1, 1);
  layout->addLayout(bottom);

  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  Combo1->addItems(CashAccountItems(*connection_));
  if (Combo1->count() > 0) {
    Combo1->setCurrentIndex(0);
    // Called directly because the signals are connected only further down, and QComboBox's
    // activated answers to the user's choice, not to setCurrentIndex.
    LoadBookBalance();
  }
  connect(Combo1, &QComboBox::activated, this, frame::GuardedSlot([this] { LoadBookBalance(); }));
  connect(DateTimePicker1, &QLineEdit::editingFinished, this, frame::GuardedSlot([this] { LoadBookBalance(); }));
  connect(DateTimePicker1, &DateBox::Picked, this, frame::GuardedSlot([this] { LoadBookBalance(); }));
  connect(DateTimePicker1, &DateBox::Stepped, this, frame::GuardedSlot([this] { LoadBookBalance(); }));
  connect(fpSpread1, &ui::SpreadGrid::Click, this, [this](int col, int row) { CellClicked(col, row); });
  // While the cell is being edited, the unfinished text comes from EditText; once the change is
  // made, the cell's own text is read. The difference thus follows the typing.
  connect(fpSpread1, &ui::SpreadGrid::EditChange, this,
          [this](int col, int row) { CountChanged(col, row, fpSpread1->EditText()); });
  connect(fpSpread1, &ui::SpreadGrid::Change, this, [this](int col, int row) { CountChanged(col, row, fpSpread1->Text(col, row)); });
  connect(BtnExit, &QPushButton::clicked, this, [this] { reject(); });
}

Frm出纳管理_现金盘点::~Frm出纳管理_现金盘点() {
  if (connection_ && connection_->State() == data::adStateOpen) connection_->Close();
}

void Frm出纳管理_现金盘点::LoadBookBalance() {
  const QString item = Combo1->currentText();
  if (item.isEmpty()) return;
  const qsizetype separator = item.indexOf(QStringLiteral(" - "));
  // "1001 - 现金" gives the code 1001; an item without the separator is taken whole.
  const QString code = separator < 0 ? item : item.left(separator);
  // The message box below takes the focus from the day box, which can fire editingFinished and
  // come back here; the flag keeps that from raising a second message.
  if (refusing_) return;
  const automation::BoxDate day = automation::ReadBoxDate(DateTimePicker1->text(), QStringLiteral("截止日期"));
  if (!day) {
    // The old figures go, so that no balance of another day stands beside a date that could not be
    // read.
    for (int c = 1; c <= 4; ++c) fpSpread1->SetText(c, 2, QString());
    fpSpread1->SetText(4, 3, QString());
    refusing_ = true;
    ui::MsgBox(day.refusal, ui::vbExclamation);
    refusing_ = false;
    DateTimePicker1->setFocus();
    return;
  }
  const std::optional<DayBalance> balance = BookBalance(*connection_, code, day.day);
  if (!balance) return;
  // In the order of the grid's columns: brought forward, debit, credit, closing.
  const Money values[4] = {balance->broughtForward, balance->debit, balance->credit, balance->closing};
  for (int c = 1; c <= 4; ++c) fpSpread1->SetText(c, 2, AmountText(values[c - 1]));
}

void Frm出纳管理_现金盘点::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once; the day is set to today, and the missing account
  // reported, only the first time.
  if (activated_) return;
  activated_ = true;
  ShowDay(DateTimePicker1, QDate::currentDate());
  if (Combo1->count() == 0) {
    const QString text = NoAccountText(*connection_, QStringLiteral("现金"));
    // Put off until the event loop runs again, so that the show event finishes before the message
    // opens and reject() closes the dialog.
    QTimer::singleShot(0, this, [this, text] {
      ui::MsgBox(text, ui::vbInformation);
      reject();
    });
  }
}

void Frm出纳管理_现金盘点::CellClicked(int col, int row) {
  // The whole grid has one operation mode, so it is switched on each click: editable at the
  // count's cell, read-only anywhere else.
  fpSpread1->SetOperationMode(col == 4 && row == 1 ? ui::SpreadGrid::OperationModeNormal : ui::SpreadGrid::OperationModeReadOnly);
}

void Frm出纳管理_现金盘点::CountChanged(int col, int row, const QString& count) {
  // Only the count's cell matters. The difference written below lies in row 3, so a change
  // reported for it would end here instead of looping.
  if (col != 4 || row != 1) return;
  fpSpread1->SetText(4, 3, CountDifference(count, fpSpread1->Text(4, 2)));
}

void OpenCashCount() {
  Frm出纳管理_现金盘点 dialog(&frame::MDIFrm::Instance());
  dialog.exec();
}

}  // namespace cashier
