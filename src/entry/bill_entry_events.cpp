// The bill entry window's handlers of its elements' events: the element under the mouse in the
// status bar, the current element and the "保存资料" commands, check-box groups, push-button
// scripts, a picture loaded or cleared by a double click, and the element scripts "Change",
// "GotFocus" and "LostFocus".
#include "dialogs/choice_box.h"
#include "elements/label.h"
#include "entry/bill_entry_window.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "template/controls/control_items.h"
#include "template/model/element_kinds.h"

namespace entry {

using template_controls::ControlItem;
using template_controls::ControlItems;

namespace {

// Kind 0 stands for the element and 1 for its push button. Any other kind gives null, which
// OnMouseMove takes as nothing to name.
QWidget* ControlOf(ControlItem* item, int16_t kind) { return kind == 0 ? item->Ctrl() : kind == 1 ? item->CtlButton() : nullptr; }

QString ElementName(const QWidget* control) { return template_model::ElementNameOfControl(control->objectName()); }

// A link names both a data table and a column; "<无>" names none.
bool IsLinked(const template_model::ElementRow& row) {
  // Both halves must be filled and neither may be "<无>": table "客户" with column "<无>" counts as
  // not linked.
  const QString table = row.Text(QStringLiteral("关联表名")), column = row.Text(QStringLiteral("关联列名"));
  const QString none = QStringLiteral("<无>");
  return !table.isEmpty() && table != none && !column.isEmpty() && column != none;
}

}  // namespace

// Call this once per window: a second call would connect every signal again and run each handler
// twice per event. The window is the context of each connection, so they end when it is destroyed.
void Frm票据打印_票据打印::ConnectElementEvents() {
  ControlItems* items = ctrlItems_;
  connect(items, &ControlItems::MouseMove, this,
          [this](ControlItem* item, int16_t, int16_t, float, float, int16_t kind) { OnMouseMove(item, kind); });
  connect(items, &ControlItems::CtlGotFocus, this, &Frm票据打印_票据打印::OnGotFocus);
  connect(items, &ControlItems::CtlLostFocus, this, &Frm票据打印_票据打印::OnLostFocus);
  connect(items, &ControlItems::Change, this, &Frm票据打印_票据打印::OnChange);
  connect(items, &ControlItems::CtlClick, this, &Frm票据打印_票据打印::OnClick);
  // Choosing another entry only works the formula again; no element script runs for it here.
  connect(items, &ControlItems::SelChange, this, [this](ControlItem*) { RunFormula(); });
  connect(items, &ControlItems::DblClick, this, &Frm票据打印_票据打印::OnDblClick);
  connect(items, &ControlItems::DropDownOpen, this, &Frm票据打印_票据打印::OnDropDownOpen);
  connect(items, &ControlItems::DropDownPicClick, this, &Frm票据打印_票据打印::OnDropDownPicClick);
  connect(items, &ControlItems::DropDownClose, this, &Frm票据打印_票据打印::OnDropDownClose);
  connect(items, &ControlItems::SaveClick, this, &Frm票据打印_票据打印::OnSaveClick);
}

void Frm票据打印_票据打印::OnMouseMove(ControlItem* item, int16_t kind) {
  const QWidget* control = ControlOf(item, kind);
  if (control) frame::MDIFrm::Instance().SetPaneText(frame::kStatusPane, ElementName(control));
}

// Works only for a picture element that has both a widget and a script object. Closing the choice
// box with any other answer, or cancelling the file dialog, leaves the picture as it was.
void Frm票据打印_票据打印::OnDblClick(ControlItem* item) {
  if (!item->Ctrl() || !item->Object()) return;
  const template_model::ElementRow* row = RowOf(ElementName(item->Ctrl()));
  if (!row || row->Kind() != template_model::k图片) return;  // other kinds do nothing
  automation::Object* picture = item->Object();
  dialogs::Frm公共_消息框 box(this);
  box.BtnNew->setText(QStringLiteral("加载图片"));
  box.BtnCover->setText(QStringLiteral("清除图片"));
  if (auto* label = dynamic_cast<automation::Object*>(box.SLabel1))
    label->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("选择更新\"%1\"中的图片！").arg(row->Name())));
  box.exec();
  if (box.DialogResult == QStringLiteral("New")) {
    const auto path = ui::OpenPictureFile({.title = QStringLiteral("加载图片")});
    if (!path) return;
    picture->Let(QStringLiteral("FilePath"), automation::Variant(*path));
    picture->Call(QStringLiteral("Refresh"));
  } else if (box.DialogResult == QStringLiteral("Cover")) {
    picture->Let(QStringLiteral("FilePath"), automation::Variant(QString()));
    picture->Call(QStringLiteral("Cls"));
  }
}

void Frm票据打印_票据打印::OnGotFocus(ControlItem* item) {
  if (!item->Ctrl()) return;
  // Set before the check for rows, so the current element is known even while no rows are loaded.
  curCtlName_ = ElementName(item->Ctrl());
  if (rows_.empty()) return;
  const template_model::ElementRow* row = RowOf(curCtlName_);
  const bool linked = row && IsLinked(*row);
  // The menu command and the toolbar button are reached by position and switched together. A
  // command inserted ahead of either one shifts the number here.
  commandBars_->ActiveMenuBar()->Control(1)->CommandBarPopup()->Control(8)->SetEnabled(linked);
  tbSystem_->Control(12)->SetEnabled(linked);
  // An element whose GotFocus script failed is not run again while it is the one remembered.
  // Otherwise a warning that takes the focus and gives it back could start the same failing script
  // over and over.
  if (item->Ctrl() == failedGotFocus_) return;
  // A failure is seen by the counter moving during the run: 2 before and 3 after marks this
  // control. Only one control is remembered, so a later failure elsewhere replaces it.
  const int failures = scriptFailures_;
  RunElementScript(item->Ctrl(), QStringLiteral("GotFocus"));
  if (scriptFailures_ != failures) failedGotFocus_ = item->Ctrl();
}

void Frm票据打印_票据打印::OnLostFocus(ControlItem* item) {
  // The formula runs before the script, so LostFocus reads figures already worked from the value
  // just entered. It also runs when the item has no element.
  RunFormula();
  if (item->Ctrl()) RunElementScript(item->Ctrl(), QStringLiteral("LostFocus"));
}

void Frm票据打印_票据打印::OnChange(ControlItem* item, int16_t kind) {
  if (kind == 0 && item->Ctrl()) RunElementScript(item->Ctrl(), QStringLiteral("Change"));
}

// A push button runs its own script and goes no further. For an element, only a check box has work
// here, and its own value is left alone.
void Frm票据打印_票据打印::OnClick(ControlItem* item, int16_t kind) {
  if (kind == 1 && item->CtlButton()) {
    RunButtonScript(ElementName(item->CtlButton()));
    return;
  }
  if (kind != 0 || !item->Ctrl() || !item->Object()) return;
  const template_model::ElementRow* clicked = RowOf(ElementName(item->Ctrl()));
  if (!clicked || clicked->Kind() != template_model::k检查框) return;
  // The other boxes of the clicked box's group go blank; a Null group matches no box.
  const QString group = item->Object()->Get(QStringLiteral("GroupString")).toString();
  // The three texts go in with one arg call, so a "%2" inside a template or element name is not
  // taken for a placeholder.
  const auto others = cmdQuery().Execute(
      QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称=%1 AND 控件名称<>%2 AND M控件类型='检查框' AND MT2=%3")
          .arg(data::SqlText(TemplateName()), data::SqlText(clicked->Name()), data::SqlText(group)));
  for (; !others->Eof(); others->MoveNext()) {
    // With 甲, 乙 and 丙 in one group, a click on 甲 sets 乙 and 丙 to 0. A row whose control is not in
    // the window gives a null cast and is skipped.
    QWidget* box = Control(template_model::ControlName(others->Fields().Item(0).Value().toString()));
    if (auto* object = dynamic_cast<automation::Object*>(box)) object->Let(QStringLiteral("Value"), automation::Variant(0));
  }
}

void Frm票据打印_票据打印::RunElementScript(QWidget* control, const QString& procedure) {
  auto* object = dynamic_cast<automation::Object*>(control);
  // The code comes from the element's own RunCode, and the procedure name picks the part to run.
  // What MyCode returns is dropped, so an element script cannot stop the event, unlike the Before
  // procedures in Save.
  if (object) MyCode(object->Get(QStringLiteral("RunCode")).toString(), procedure);
}

}  // namespace entry
