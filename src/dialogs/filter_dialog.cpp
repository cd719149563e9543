/*
 * Runs the filter form, in which each row has a connective, column, relation and value box, and
 * leaves the finished condition in SqlResult. Combo1 to Combo4 are indexed by row and must stay
 * equally long, so rows are added and removed across all four. The boxes report to OnEvent, which
 * unlocks the next box when one holds a usable choice; an enabled value box is what makes Confirm
 * take a row. The list of Combo2[0] is the column list for the whole dialog and is not filled
 * here, so the opener has to supply it. The window title names both the table and the owner of the
 * schemes.
 */
#include "dialogs/filter_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

#include "dialogs/filter_scheme_store.h"
#include "dialogs/twips_layout.h"
#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

namespace dialogs {

namespace {

// A box is 375 high, which leaves 5 twips between rows.
constexpr int kRowPitch = 380;       // twips from one condition row to the next
constexpr int kFixedRows = 6;
// Five pitches and one box: 5 * 380 + 375 = 2275, the height of Resizer1 as well, so six rows fit
// without scrolling.
constexpr int kRowsHeight = 2275;    // the scrollable height with the six fixed rows

QPixmap ClearIcon() {
  QPixmap icon(16, 16);
  icon.fill(QColor(220, 0, 0));
  QPainter painter(&icon);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawLine(4, 4, 11, 11);
  painter.drawLine(11, 4, 4, 11);
  return icon;
}

constexpr elements::OleColor kUsableFace = 0xFFFFFF;
constexpr elements::OleColor kUnusableFace = 0xF0F0F0;  // the grey face of a disabled control

// A box that cannot be used yet looks it: grey, its text dimmed and its button inert.
void SetBoxEnabled(elements::SComboBox* box, bool enabled) {
  if (!enabled) {
    box->SetBackColor(kUnusableFace);
    box->Refresh();
  }
  box->SetEnabled(enabled);
  if (enabled) box->SetBackColor(kUsableFace);
  box->Refresh();
}

}  // namespace

Frm公共_过滤::Frm公共_过滤(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("订单筛选"));
  SetClientTwips(this, 7815, 4500);

  Label1 = new QLabel(QStringLiteral("过滤方案："), this);
  PlaceTwips(Label1, 360, 360, 900, 180);
  SComboBox1 = new elements::SComboBox(this);
  SComboBox1->SetStatus(1);
  SComboBox1->SetListIndex(-1);
  SComboBox1->Advise(this);
  PlaceTwips(SComboBox1, 1350, 240, 4215, 375);
  BtnSave = new QPushButton(QStringLiteral("保存方案"), this);
  PlaceTwips(BtnSave, 5655, 240, 855, 375);
  BtnDel = new QPushButton(QStringLiteral("删除方案"), this);
  PlaceTwips(BtnDel, 6600, 240, 855, 375);

  GroupBox1 = new QGroupBox(QStringLiteral("过滤条件"), this);
  PlaceTwips(GroupBox1, 120, 720, 7575, 3015);
  const std::pair<const char16_t*, std::array<int, 2>> labels[] = {
      {u"内容：", {960, 2100}}, {u"比较关系：", {3240, 1020}}, {u"比较值：", {4500, 2760}}};
  for (const auto& [text, place] : labels) PlaceTwips(new QLabel(QString::fromUtf16(text), GroupBox1), place[0], 240, place[1], 180);
  Resizer1 = new QScrollArea(GroupBox1);
  Resizer1->setFrameShape(QFrame::NoFrame);
  Resizer1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PlaceTwips(Resizer1, 30, 600, 7500, 2275);
  // setWidget() below hands this widget to the scroll area, which then owns it. The area does not
  // resize it, so the scroll range changes only when the code here sets a new height.
  rows_ = new QWidget;
  PlaceTwips(rows_, 0, 0, 7480, kRowsHeight);
  Resizer1->setWidget(rows_);
  Image1 = new QLabel(rows_);
  Image1->setPixmap(ClearIcon());
  // A QLabel has no clicked signal, so the press is caught in eventFilter().
  Image1->installEventFilter(this);

  BtnAllClear = new QPushButton(QStringLiteral("清除条件"), this);
  PlaceTwips(BtnAllClear, 3555, 4020, 1185, 360);
  BtnOK = new QPushButton(QStringLiteral("确  定"), this);
  PlaceTwips(BtnOK, 4905, 4020, 1185, 360);
  BtnCancel = new QPushButton(QStringLiteral("取  消"), this);
  PlaceTwips(BtnCancel, 6255, 4020, 1185, 360);

  // The boxes are made row by row because Qt's tab order follows creation. Tab and Return thus go
  // along a row; making all of Combo1 first would send them down the column.
  for (int i = 0; i < kFixedRows; ++i) {
    NewBox(Combo1, 240, 615);
    NewBox(Combo2, 946, 2055);
    NewBox(Combo3, 3092, 1215);
    NewBox(Combo4, 4400, 2805);
  }
  SetCurrentRow(0);

  connect(BtnAllClear, &QPushButton::clicked, this, [this] { ClearAllConditions(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { SaveScheme(); });
  connect(BtnDel, &QPushButton::clicked, this, [this] { DeleteScheme(); });

  db_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  db_->CursorLocation = data::adUseClient;
  frame::SetFormIcon(this);
}

Frm公共_过滤::~Frm公共_过滤() {
  SComboBox1->Unadvise(this);
  // The boxes are children and outlive this class's members, so they must stop reporting before
  // those are gone.
  for (auto* array : {&Combo1, &Combo2, &Combo3, &Combo4})
    for (elements::SComboBox* box : *array) box->Unadvise(this);
  db_->Close();
}

elements::SComboBox* Frm公共_过滤::NewBox(std::vector<elements::SComboBox*>& array, int left, int width) {
  auto* box = new elements::SComboBox(rows_);
  box->SetStatus(1);
  box->SetListIndex(-1);
  // The size before push_back() is the new row's index: the first box lies at 0, the seventh at 6
  // * 380 = 2280.
  PlaceTwips(box, left, kRowPitch * int(array.size()), width, 375);
  // A child added while its parent is already visible stays hidden until it is shown.
  box->show();
  box->Advise(this);
  array.push_back(box);
  return box;
}

void Frm公共_过滤::SetCurrentRow(int row) {
  current_ = row;
  // The offset centres the icon on the row: (375 - 240) / 2 is 67 in whole twips. The boxes start
  // at 240, just to its right.
  PlaceTwips(Image1, 0, kRowPitch * row + 67, 240, 240);
  Image1->raise();
}

void Frm公共_过滤::AddConditionRow() {
  for (auto* array : {&Combo1, &Combo2, &Combo3, &Combo4}) {
    const elements::SComboBox* above = array->back();
    // Pixels are turned back into twips at 15 each. The column box's 946 is pixel 63 and comes
    // back as 945, which is pixel 63 again, so added rows stay in line.
    elements::SComboBox* box = NewBox(*array, above->x() * 15, above->width() * 15);
    box->SetValue(QString());
    box->Clear();
    SetBoxEnabled(box, false);
  }
  // Seven rows need 2275 + 380 = 2655 twips; without the growth the new row would be cut off.
  PlaceTwips(rows_, 0, 0, 7480, kRowsHeight + kRowPitch * (RowCount() - kFixedRows));
}

// Later rows are not moved up, so this suits the last row only; ClearAllConditions works from the
// end for that reason.
void Frm公共_过滤::RemoveConditionRow(int row) {
  for (auto* array : {&Combo1, &Combo2, &Combo3, &Combo4}) {
    elements::SComboBox* box = (*array)[size_t(row)];
    // The sink is taken off first, so that no event from a box being destroyed reaches OnEvent.
    box->Unadvise(this);
    array->erase(array->begin() + row);
    delete box;
  }
  PlaceTwips(rows_, 0, 0, 7480, kRowsHeight + kRowPitch * (RowCount() - kFixedRows));
}

void Frm公共_过滤::ClearAllConditions() {
  for (int row = RowCount() - 1; row >= kFixedRows; --row) RemoveConditionRow(row);
  // The fixed rows lose their values but keep their lists. Columns() reads the list of Combo2[0],
  // so it must not be cleared here.
  for (int row = 0; row < kFixedRows; ++row)
    for (auto* array : {&Combo1, &Combo2, &Combo3, &Combo4}) {
      (*array)[size_t(row)]->SetValue(QString());
      SetBoxEnabled((*array)[size_t(row)], false);
    }
  // Row 0 has no connective to wait for; its column box is where every filter starts.
  SetBoxEnabled(Combo2[0], true);
  PlaceTwips(rows_, 0, 0, 7480, kRowsHeight);
  // The current row may have been one of those removed, and ClearCurrentRow would then index past
  // the vectors.
  if (current_ >= RowCount()) SetCurrentRow(0);
}

void Frm公共_过滤::ClearCurrentRow() {
  const int r = current_;
  Combo1[size_t(r)]->SetValue(QString());
  (r == 0 ? Combo2[0] : Combo1[size_t(r)])->setFocus();
  Combo2[size_t(r)]->SetValue(QString());
  // Row 0's column box stays usable, as after clearing everything.
  if (r > 0) SetBoxEnabled(Combo2[size_t(r)], false);
  for (auto* array : {&Combo3, &Combo4}) {
    (*array)[size_t(r)]->SetValue(QString());
    SetBoxEnabled((*array)[size_t(r)], false);
  }
  // The next row's connective is locked until this row's value box gets the focus again. What that
  // row holds is kept.
  if (r + 1 < RowCount()) SetBoxEnabled(Combo1[size_t(r + 1)], false);
}

void Frm公共_过滤::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window,
  // and must not wipe the conditions entered.
  if (!event->spontaneous()) Activate();
}

void Frm公共_过滤::Activate() {
  // Values may have changed in the database since the last showing, so they are read afresh.
  valueLists_.clear();
  SqlResult.clear();
  DialogResult = false;
  SetCurrentRow(0);
  SComboBox1->Clear();
  // Names are listed by LoadCaption but saved, loaded and deleted by the window title, so both
  // must hold the same text.
  for (const QString& name : FilterSchemeNames(*db_, frame::MDIFrm::Instance().LoadCaption)) SComboBox1->AddItem(name, 0, {});
  ClearAllConditions();
}

FilterColumns Frm公共_过滤::Columns() const {
  FilterColumns columns;
  // Each list item carries its column's ADO type as its ID, which BuildFilterCondition uses to
  // tell numbers and dates from text.
  for (int i = 0; i < Combo2[0]->ListCount(); ++i) columns.append({Combo2[0]->List(int16_t(i)), Combo2[0]->ListID(int16_t(i))});
  return columns;
}

bool Frm公共_过滤::ChoiceMade(FilterBox box, size_t row) const {
  const elements::SComboBox* held = (box == FilterBox::Connective ? Combo1 : box == FilterBox::Column ? Combo2 : Combo3)[row];
  return FilterChoiceMade(box, held->Text(), Columns());
}

QString Frm公共_过滤::ValueTable() const {
  // The title "票据查询 - 支票" gives the table 票据查询_支票. windowTitle() returns a copy, so the title
  // itself stays as it is.
  return windowTitle().replace(QStringLiteral(" - "), QStringLiteral("_"));
}

void Frm公共_过滤::FillValueList(int row) {
  elements::SComboBox* box = Combo4[size_t(row)];
  box->Clear();
  // Each column's values are read once while the dialog is shown.
  const QString column = Combo2[size_t(row)]->Text();
  auto found = valueLists_.constFind(column);
  // An empty result is kept too, so a column without values is not queried again on each opening.
  if (found == valueLists_.cend()) found = valueLists_.insert(column, FilterValueList(*db_, ValueTable(), column));
  for (const QString& value : *found) box->AddItem(value, 0, {});
}

void Frm公共_过滤::OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) {
  // The boxes hold one line: a Return that no open list took goes on to the next box, as Tab does.
  if (event == QStringLiteral("KeyPress") && !args.empty() && args[0].toLong() == 13) {
    // The argument is passed by reference; writing 0 back marks the key as used up.
    args[0].deref() = automation::Variant(int16_t(0));
    focusNextChild();
    return;
  }
  // The cast gives the box's Object part, the same kind of pointer as &source, so the comparison
  // is by identity. Returning for every event keeps the scheme box out of the row search below.
  if (&source == static_cast<automation::Object*>(SComboBox1)) {
    if (event == QStringLiteral("SelectedIndexChanged")) LoadScheme();
    return;
  }
  // A box does not know its row, so the row is found by comparing the source with the boxes of
  // each one.
  for (int i = 0; i < RowCount(); ++i) {
    const size_t r = size_t(i);
    // A box that holds what its row goes on from, picked or typed, makes the next box usable at
    // once (not only when its list is opened again); typed into something else, it makes it
    // unusable again. Row 0 has no connective before its column box, which stays usable.
    if (event == QStringLiteral("SelectedIndexChanged") || event == QStringLiteral("TextChanged")) {
      const struct {
        std::vector<elements::SComboBox*>* box;
        std::vector<elements::SComboBox*>* next;
        FilterBox kind;
      } chain[] = {{&Combo1, &Combo2, FilterBox::Connective}, {&Combo2, &Combo3, FilterBox::Column},
                   {&Combo3, &Combo4, FilterBox::Relation}};
      for (const auto& link : chain)
        if (&source == static_cast<automation::Object*>((*link.box)[r]) && (i > 0 || link.kind != FilterBox::Connective)) {
          SetBoxEnabled((*link.next)[r], ChoiceMade(link.kind, r));
          return;
        }
    }
    if (&source == static_cast<automation::Object*>(Combo1[r]) && event == QStringLiteral("DropDownOpen")) {
      SetCurrentRow(i);
      Combo1[r]->Clear();
      Combo1[r]->AddItem(QStringLiteral("且"), 0, {});
      Combo1[r]->AddItem(QStringLiteral("或"), 0, {});
      SetBoxEnabled(Combo2[r], ChoiceMade(FilterBox::Connective, r));
      // Index 5 is the sixth row: opening its connective list adds a seventh, so there is a blank
      // row to go on with.
      if (i >= kFixedRows - 1) AddConditionRow();
      return;
    }
    if (&source == static_cast<automation::Object*>(Combo2[r]) && event == QStringLiteral("DropDownOpen")) {
      SetBoxEnabled(Combo3[r], ChoiceMade(FilterBox::Column, r));
      // Row 0 is left alone because its list is the source of Columns(); clearing it would lose
      // the columns for every row.
      if (i > 0) {
        Combo2[r]->Clear();
        for (const auto& [name, type] : Columns()) Combo2[r]->AddItem(name, type, {});
      }
      return;
    }
    if (&source == static_cast<automation::Object*>(Combo3[r]) && event == QStringLiteral("DropDownOpen")) {
      SetBoxEnabled(Combo4[r], ChoiceMade(FilterBox::Relation, r));
      Combo3[r]->Clear();
      for (const char16_t* relation : {u"=", u">", u"<", u">=", u"<=", u"<>", u"包含"})
        Combo3[r]->AddItem(QString::fromUtf16(relation), 0, {});
      return;
    }
    if (&source == static_cast<automation::Object*>(Combo4[r])) {
      if (event == QStringLiteral("DropDownOpen")) FillValueList(i);
      if (event == QStringLiteral("CtlGotFocus")) {
        SetCurrentRow(i);
        // Reaching the value box is what unlocks the next row, so rows are filled from the top
        // down.
        if (i + 1 < RowCount()) SetBoxEnabled(Combo1[r + 1], true);
      }
      return;
    }
  }
}

QList<FilterRow> Frm公共_过滤::RowValues() const {
  QList<FilterRow> rows;
  for (size_t r = 0; r < Combo1.size(); ++r)
    rows.append({Combo1[r]->Value(), Combo2[r]->Value(), Combo3[r]->Value(), Combo4[r]->Value()});
  return rows;
}

void Frm公共_过滤::Confirm() {
  QList<FilterRow> rows;
  QList<int> numbers;  // a refusal names the row as the dialog shows it
  for (size_t r = 0; r < Combo1.size(); ++r) {
    // The value box is enabled once the relation is accepted, so unfinished rows are left out.
    // With rows 1 and 3 taken, numbers is {1, 3}, and a fault in the second is reported as row 3.
    if (!Combo4[r]->Enabled()) continue;
    rows.append({Combo1[r]->Text(), Combo2[r]->Text(), Combo3[r]->Text(), Combo4[r]->Text()});
    numbers.append(int(r) + 1);
  }
  const FilterCondition result = BuildFilterCondition(rows, Columns(), numbers);
  if (!result.error.isEmpty()) {
    ui::MsgBox(result.error, ui::vbExclamation);
    // The dialog stays open with all entries, so the named row can be corrected.
    return;
  }
  SqlResult = result.condition;
  DialogResult = true;
  accept();
}

void Frm公共_过滤::SaveScheme() {
  // Takes every row, enabled or not, unlike Confirm.
  const QList<FilterRow> rows = RowValues();
  const bool valued = std::any_of(rows.begin(), rows.end(), [](const FilterRow& row) { return !row.value.isEmpty(); });
  if (Combo2[0]->Value().isEmpty() || !valued) {
    ui::MsgBox(QStringLiteral("过滤条件为空，不能保存。"), ui::vbExclamation);
    return;
  }
  const QString name = ui::InputBox(QStringLiteral("将方案保存为："), QStringLiteral("保存方案"));
  if (name.isEmpty()) return;
  const int16_t existing = SComboBox1->FindItem(0, name, true);
  if (existing >= 0) {
    const QString question = QStringLiteral("方案\"%1\"已存在，是否覆盖？").arg(name);
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbInformation) != ui::vbYes) return;
  }
  try {
    SaveFilterScheme(*db_, windowTitle(), name, rows);
  } catch (const data::DataError& error) {
    ui::MsgBox(QStringLiteral("保存方案失败：") + error.description(), ui::vbExclamation);
    return;
  }
  // The list changes only after the save succeeded. Removing the old entry first keeps an
  // overwritten name from appearing twice.
  if (existing >= 0) SComboBox1->RemoveItem(existing);
  SComboBox1->AddItem(name, 0, {});
  SComboBox1->SetValue(name);
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

void Frm公共_过滤::LoadScheme() {
  Resizer1->hide();
  // Brings the form back to exactly six rows, the starting point that the growth below counts on.
  ClearAllConditions();
  const QList<FilterRow> scheme = LoadFilterScheme(*db_, windowTitle(), SComboBox1->Value());
  for (int i = 0; i < scheme.size(); ++i) {
    const size_t r = size_t(i);
    const FilterRow& row = scheme[i];
    const std::pair<elements::SComboBox*, QString> boxes[] = {
        {Combo1[r], row.connective}, {Combo2[r], row.column}, {Combo3[r], row.relation}, {Combo4[r], row.value}};
    for (const auto& [box, value] : boxes) {
      box->SetValue(value);
      // Enabling comes after the value, from left to right. Should setting a value raise a text
      // change that locks the next box, that box is enabled again in its own turn.
      SetBoxEnabled(box, true);
    }
    // From index 5 on, a row is added before the next one is filled; otherwise r would run past
    // the vectors. A scheme of eight rows ends with nine on the form, the last one blank.
    if (i + 1 > kFixedRows - 1) AddConditionRow();
  }
  Resizer1->show();
}

void Frm公共_过滤::DeleteScheme() {
  const QString name = SComboBox1->Value();
  if (name.isEmpty()) return;
  if (ui::MsgBox(QStringLiteral("确定删除方案\"%1\"吗？").arg(name), ui::vbYesNo | ui::vbInformation) != ui::vbYes) return;
  DeleteFilterScheme(*db_, windowTitle(), name);
  // The item of the name deleted goes, whether it was picked or typed.
  const int16_t item = SComboBox1->FindItem(0, name, true);
  // A typed name that is not in the list has no item to remove.
  if (item >= 0) SComboBox1->RemoveItem(item);
  SComboBox1->SetValue(QString());
  SComboBox1->SetListIndex(-1);
  ClearAllConditions();
}

void Frm公共_过滤::reject() {
  // Cancel, Escape and the close box all end here, so the opener sees False unless Confirm
  // accepted.
  DialogResult = false;
  QDialog::reject();
}

bool Frm公共_过滤::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
    // The icon sits beside the current row, so a press on it clears that row.
    ClearCurrentRow();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dialogs
