// Saving the bill as a row of its stored-bill table (Save), the required-element check
// (CheckDate), and the last values that elements keep when the window closes (Form_Unload).
#include <QCloseEvent>

#include "dialogs/choice_box.h"
#include "elements/label.h"
#include "entry/bill_entry_window.h"
#include "entry/bill_formula.h"
#include "entry/bill_record.h"
#include "entry/formula_amounts.h"
#include "entry/given_back_numbers.h"
#include "entry/print_claims.h"
#include "entry/shown_bill.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "template/model/element_kinds.h"
#include "template/model/stored_bill_numbers.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

enum class SaveMode { New, Cover };

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

bool TestedForRequired(const QString& kind) { return kind == template_model::k编辑框 || kind == template_model::k下拉框; }

// The choice box's answer: "New", "Cover", or anything else for closing it.
QString AskSaveKind(QWidget* parent) {
  dialogs::Frm公共_消息框 box(parent);
  box.BtnNew->setText(QStringLiteral("新增"));
  box.BtnCover->setText(QStringLiteral("覆盖"));
  if (auto* label = dynamic_cast<automation::Object*>(box.SLabel1))
    label->Let(QStringLiteral("Value"), Variant(QStringLiteral("选择票据数据保存类型？")));
  box.exec();
  return box.DialogResult;
}

const QString kCoveredGone = QStringLiteral("要覆盖的票据已不存在，没有保存。屏幕上的票据现在是一张新票据，可以再保存。");

}  // namespace

bool Frm票据打印_票据打印::CheckDate() {
  for (const ElementRow& row : rows_) {
    if (!TestedForRequired(row.Kind())) continue;
    automation::Object* control = ElementControl(row.Name());
    if (!control) continue;
    if (TextOf(control->Get(QStringLiteral("Text"))).isEmpty() && control->Get(QStringLiteral("Required")).toBool()) {
      ui::MsgBox(QStringLiteral("[%1]已设置了必填,请输入数据！").arg(row.Name()), ui::vbExclamation);
      return true;
    }
  }
  return false;
}

Frm票据打印_票据打印::NumberClaim Frm票据打印_票据打印::ClaimFreeNumbers(
    data::Recordset& bill, data::Connection& account, const std::optional<QHash<QString, QString>>& ownNumbers) {
  NumberClaim claim;
  for (const ElementRow& row : rows_) {
    if (row.Kind() != template_model::k编辑框 || bill.Fields().IndexOf(row.Name()) < 0) continue;
    automation::Object* box = ElementControl(row.Name());
    if (!box || box->Get(QStringLiteral("FormatType")).toLong() != 10) continue;
    data::Field field = bill.Fields().Item(row.Name());
    const QString number = TextOf(field.Value());
    if (number.isEmpty()) continue;
    // Asterisks stand where the number after one without room for another would be.
    if (number.contains(QLatin1Char('*'))) {
      claim.refusal = QStringLiteral("编号“%1”不是可用的编号：前一个编号之后已没有下一个编号。请在[%2]中输入新的编号，这张票据没有保存。")
                          .arg(number, row.Name());
      return claim;
    }
    if (!ownNumbers) continue;
    const NumberFor next =
        NumberFreeFor(account, TemplateName(), row.Name(), number, GivenBackNumbers(account, TemplateName(), row.Name()));
    if (!next.taken) continue;
    if (next.number.isEmpty()) {
      claim.refusal = QStringLiteral("编号“%1”已被另一张票据使用，已存编号“%2”之后没有下一个编号。请在[%3]中输入新的编号，这张票据没有保存。")
                          .arg(number, next.stuck, row.Name());
      return claim;
    }
    field.SetValue(Variant(next.number));
    // The number of the stored bill this one was made from, and a number the window chose itself,
    // move on without a word, as on 新开票: the clerk did not pick them. A number typed is said.
    const bool typed = ownNumbers->value(row.Name()) != number && chosenNumbers_.value(row.Name()) != number;
    ShowChosenNumber(row.Name(), next.number);
    if (typed) claim.renumbered << QStringLiteral("编号“%1”已被另一张票据使用，这张票据改用编号“%2”保存。").arg(number, next.number);
  }
  return claim;
}

// The bill was typed into the elements the window loaded: a template whose elements changed
// since (re-imported, or saved in a designer) would take it into columns of other elements.
bool Frm票据打印_票据打印::DefinitionHolds(data::Connection& account) {
  if (template_model::ReadElementDefinition(account, TemplateName()) == definition_) return true;
  ui::MsgBox(QStringLiteral("模板\"%1\"在此窗口打开后已被重新导入或修改，这张票据没有保存。"
                            "您填写的内容仍在窗口中，请对照记下后关闭此窗口，重新打开模板再填写保存。")
                 .arg(TemplateName()),
             ui::vbExclamation);
  return false;
}

// What is stored is what the formula makes of the bill as it now stands, as the screen shows it
// after the save: the formula runs again here, since a procedure of the template's code (BeforeSave)
// or a window just opened may have left its figures unworked. An amount a script set past the fen
// into a box or a 表格's cell is first kept to the fen as the formula keeps what it assigns. False
// when the run failed (it has said so).
bool Frm票据打印_票据打印::FormulaRunForSaving() {
  const QString formula = TemplateText(QStringLiteral("模板公式"));
  KeepAmountsToTheFen(rows_, AmountNames(formula, rows_), [this](const QString& name) { return ElementControl(name); });
  if (formula.isEmpty()) return true;
  RunFormula();
  return formulaFailure_.isEmpty();
}

bool Frm票据打印_票据打印::Save() {
  if (!CommitEdit()) return false;
  if (!DefinitionHolds(cmdQuery())) return false;
  if (!FormulaHolds(QStringLiteral("保存"))) return false;
  const QString code = TemplateCode();
  const QString storedTable = data::SqlName(QStringLiteral("票据查询_") + TemplateName());
  SaveMode mode = SaveMode::New;
  StoredBillWindow* stored = StoredBills();
  // 覆盖 writes the stored bill shown, in its own table, and no other; over a stored bill it needs
  // the right to change stored bills, as the list does.
  const auto mayCover = [&] { return shown_.Table() != storedTable || !CheckLimit(QStringLiteral("票据查询_修改")); };
  // A new bill takes the Before and After procedures of the list's new bill (新增) when the window
  // steps through a list, else those of a plain save.
  switch (WayToSave(shown_, SqlForm, BatchPrt, BillFingerprint(), ShownNumbers())) {
    case SaveWay::Unchanged:
      if (ShownBillGone(QStringLiteral("保存"))) return false;
      ui::MsgBox(QStringLiteral("这张票据已经保存，没有改动，没有再保存一次。"), ui::vbInformation);
      return false;
    case SaveWay::Cover:
      if (!mayCover()) return false;
      mode = SaveMode::Cover;
      break;
    case SaveWay::AddOrCover: {
      const QString answer = AskSaveKind(this);
      if (answer == QStringLiteral("New")) {
        if (MyCode(code, BatchPrt ? QStringLiteral("BeforeNew") : QStringLiteral("BeforeSave"))) return false;
      } else if (answer == QStringLiteral("Cover")) {
        if (!mayCover() || MyCode(code, QStringLiteral("BeforeCover"))) return false;
        mode = SaveMode::Cover;
      } else {
        return false;  // 退出 or the close box
      }
      break;
    }
    case SaveWay::Add:
      if (MyCode(code, BatchPrt ? QStringLiteral("BeforeNew") : QStringLiteral("BeforeSave"))) return false;
      break;
  }
  if (mode == SaveMode::New && !AskStartingNumbers()) return false;
  if (!FormulaRunForSaving()) return false;
  // A bill written over keeps its own number where the box shows the one moved on for the next bill.
  if (mode == SaveMode::Cover)
    for (const QString& element : NumberedElements()) {
      automation::Object* box = ElementControl(element);
      const QString shown = TextOf(box->Get(QStringLiteral("Value")));
      if (const QString own = shown_.NumberToCover(element, shown); own != shown) box->Let(QStringLiteral("Value"), Variant(own));
    }
  // The list is read again after the save: what it holds unsaved is settled first (saved or
  // dropped on the user's word), before anything is written; 取消 there writes nothing here.
  StoredBillWindow* list = stored && (mode == SaveMode::Cover || BatchPrt) ? stored : nullptr;
  if (list && !list->MayReload()) return false;

  const QString table =
      mode == SaveMode::Cover ? shown_.Table() : data::SqlName(BillTable(BatchPrt ? stored : nullptr, TemplateName()));
  long newId = 0;
  QStringList renumbered;
  // A typed bill is never lost: a failure says what failed, writes nothing and keeps the bill.
  try {
    const QString where =
        mode == SaveMode::Cover ? QStringLiteral(" WHERE ID=%1").arg(shown_.Id()) : QStringLiteral(" WHERE 1=0");
    auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
    auto bill = data::Recordset::Create();
    bill->Open(QStringLiteral("SELECT * FROM ") + table + where, connection, data::adOpenStatic, data::adLockBatchOptimistic);
    if (mode == SaveMode::New) {
      bill->AddNew();
    } else if (bill->Eof()) {
      // Deleted meanwhile: the typing is kept as a new bill, which the next 保存 adds.
      shown_ = ShownBill();
      ui::MsgBox(kCoveredGone, ui::vbExclamation);
      return false;
    }
    for (const ElementRow& row : rows_) {
      if (!HasStoredColumn(row)) continue;
      automation::Object* control = ElementControl(row.Name());
      if (!control) continue;
      if (TestedForRequired(row.Kind()) && TextOf(control->Get(QStringLiteral("Text"))).isEmpty() &&
          control->Get(QStringLiteral("Required")).toBool()) {
        ui::MsgBox(QStringLiteral("[%1]已设置了必填,请输入数据！").arg(row.Name()), ui::vbExclamation);
        bill->CancelBatch();
        return false;
      }
      if (bill->Fields().IndexOf(row.Name()) < 0) {
        ui::MsgBox(QStringLiteral("保存票据失败：票据表中没有列“%1”。").arg(row.Name()), ui::vbExclamation);
        bill->CancelBatch();
        return false;
      }
      data::Field field = bill->Fields().Item(row.Name());
      if (const std::optional<Variant> value = StoredValue(row, *control, field.Type())) field.SetValue(*value);
    }
    // Another copy of the program may have stored the same number since it was shown: the
    // stored numbers are read again while this save holds the write lock.
    connection->BeginTrans();
    if (!DefinitionHolds(*connection)) {  // changed while a question was open
      connection->RollbackTrans();
      bill->CancelBatch();
      connection->Close();
      return false;
    }
    NumberClaim claim = ClaimFreeNumbers(*bill, *connection, mode == SaveMode::New ? shown_.StoredNumbers() : std::optional<QHash<QString, QString>>());
    if (claim.refusal.isEmpty() && mode == SaveMode::Cover && table == storedTable) {
      // An overwritten bill keeps its number or takes a free one; a number another bill holds is refused.
      template_model::NumberedBill written{shown_.Id(), {}, {}, false};
      for (const QString& column : template_model::NumberedColumns(*connection, TemplateName()))
        if (bill->Fields().IndexOf(column) >= 0) written.numbers.insert(column, TextOf(bill->Fields().Item(column).Value()));
      claim.refusal = template_model::NumberClash(*connection, TemplateName(), {written}).value_or(QString());
    }
    if (!claim.refusal.isEmpty()) {
      connection->RollbackTrans();
      bill->CancelBatch();
      connection->Close();
      ui::MsgBox(claim.refusal, ui::vbExclamation);
      return false;
    }
    renumbered = claim.renumbered;
    // A number given back and now stored again is given back no more, in the same write.
    QHash<QString, QString> numbers;
    for (const QString& element : NumberedElements())
      if (bill->Fields().IndexOf(element) >= 0) numbers.insert(element, TextOf(bill->Fields().Item(element).Value()));
    TakeBack(*connection, TemplateName(), numbers);
    bill->UpdateBatch();
    // Stored for a page: marked so in the same write (the bill just added is the greatest ID while
    // this save holds the write lock).
    if (claimingPage_ && mode == SaveMode::New)
      MarkClaimed(*connection, TemplateName(), table,
                  int64_t(connection->Execute(QStringLiteral("SELECT MAX(ID) FROM ") + table)->Fields().Item(0).Value().toDouble()));
    connection->CommitTrans();
    newId = bill->Fields().Item(QStringLiteral("ID")).Value().toLong();
    connection->Close();
  } catch (const std::exception& error) {
    ui::MsgBox(QStringLiteral("保存票据失败：%1").arg(QString::fromStdString(error.what())), ui::vbExclamation);
    return false;
  }
  if (!renumbered.isEmpty()) ui::MsgBox(renumbered.join(QLatin1Char('\n')), ui::vbInformation);

  shown_ = StoredAsShown(table, newId, mode == SaveMode::New);  // the bill on screen is the row just written
  if (list) {
    list->AddTable();
    // The list shows the bill written as its current row, found by its ID: the rows need not be
    // listed in the order they were added.
    if (!PointListAt(*list, shown_) && mode == SaveMode::New) {
      if (auto records = list->Records(); records && records->RecordCount() > 0) {
        records->MoveLast();
        list->SetMyRow(int32_t(records->AbsolutePosition()));
      }
    }
  }
  if (mode == SaveMode::New && BatchPrt) {
    UpdateNavButtons();
    MyCode(code, QStringLiteral("AfterNew"));
  } else if (mode == SaveMode::New) {
    MyCode(code, QStringLiteral("AfterSave"));
  } else {
    MyCode(code, QStringLiteral("AfterCover"));
  }
  return true;
}

QStringList Frm票据打印_票据打印::BillFingerprint() {
  QStringList values;
  for (const ElementRow& row : rows_) {
    if (!HasStoredColumn(row)) continue;
    automation::Object* control = ElementControl(row.Name());
    values << (control ? StoredFingerprint(row, *control) : QString());
  }
  return values;
}

bool Frm票据打印_票据打印::StoredUnchanged() { return shown_.Unchanged(BillFingerprint()); }

bool Frm票据打印_票据打印::HoldsUnsavedTyping() {
  if (unloaded_ || !elementsBuilt_) return false;
  // Typing an element refused is held there and stored nowhere.
  if (!CommitEdit()) return true;
  return shown_.HoldsUnsavedTyping(BillFingerprint());
}

QStringList Frm票据打印_票据打印::NumberedElements() {
  QStringList names;
  for (const ElementRow& row : rows_) {
    if (row.Kind() != template_model::k编辑框) continue;
    automation::Object* box = ElementControl(row.Name());
    if (box && box->Get(QStringLiteral("FormatType")).toLong() == 10) names << row.Name();
  }
  return names;
}

QHash<QString, QString> Frm票据打印_票据打印::ShownNumbers() {
  QHash<QString, QString> numbers;
  for (const QString& name : NumberedElements()) numbers.insert(name, TextOf(ElementControl(name)->Get(QStringLiteral("Value"))));
  return numbers;
}

ShownBill Frm票据打印_票据打印::StoredAsShown(const QString& table, int64_t id, bool added) {
  return ShownBill::Stored(table, id, ShownNumbers(), BillFingerprint(), added);
}

bool Frm票据打印_票据打印::AskOverUnsavedTyping() {
  if (!HoldsUnsavedTyping()) return true;
  // A refusal has been said: what would lose or store the bill stops, the typing stays.
  if (HoldsRefusedTyping()) return false;
  const QStringList fingerprint = BillFingerprint();
  // Typing that 保存 would add (a new bill, the next bill typed over the one just stored) is a new
  // bill; typing that 保存 may write over a stored bill is its correction.
  const QString question = WayToSave(shown_, SqlForm, BatchPrt, fingerprint, ShownNumbers()) == SaveWay::Add
                               ? QStringLiteral("这张新票据还没有保存，是否保存？")
                               : QStringLiteral("这张票据的改动还没有保存，是否保存？");
  switch (ui::MsgBox(question, ui::vbQuestion + ui::vbYesNoCancel)) {
    case ui::vbYes:
      // Storing it is 保存, under the right that guards 保存 on every road.
      if (CommandRefused(QStringLiteral("保存")) || CheckDate() || !Save()) return false;
      break;
    case ui::vbNo:
      break;
    default:
      return false;
  }
  return true;
}

bool Frm票据打印_票据打印::SettleUnsavedBill() {
  if (unsavedSettled_) return true;
  if (!AskOverUnsavedTyping()) return false;
  unsavedSettled_ = true;
  return true;
}

void Frm票据打印_票据打印::closeEvent(QCloseEvent* event) {
  if (!SettleUnsavedBill()) {
    event->ignore();
    return;
  }
  Form_Unload();
  QWidget::closeEvent(event);
}

void Frm票据打印_票据打印::Form_Unload() {
  if (unloaded_ || !elementsBuilt_) return;
  unloaded_ = true;
  CommitEdit();
  const QString name = TemplateName();
  try {
    data::Connection& account = cmdQuery();
    account.BeginTrans();
    for (const ElementRow& row : rows_) {
      const QString kind = row.Kind();
      if (kind != template_model::k编辑框 && kind != template_model::k下拉框 && kind != template_model::k检查框) continue;
      if (row.NumberOr(QStringLiteral("MT13"), 0) != 1) continue;
      automation::Object* control = ElementControl(row.Name());
      if (!control) continue;
      account.Execute(QStringLiteral("UPDATE 模板明细表 SET MT14=%1 WHERE 票据模板名称=%2 AND 模板明细ID=%3")
                          .arg(data::SqlText(TextOf(control->Get(QStringLiteral("Value")))), data::SqlText(name),
                               QStringLiteral("%1").arg(row.NumberOr(QStringLiteral("模板明细ID"), 0))));
    }
    account.CommitTrans();
  } catch (const std::exception& error) {
    if (connection_ && connection_->inTransaction()) connection_->RollbackTrans();
    ui::MsgBox(QStringLiteral("保存最后输入值失败：%1").arg(QString::fromStdString(error.what())), ui::vbExclamation);
  }
  CreatNew = false;
}

}  // namespace entry
