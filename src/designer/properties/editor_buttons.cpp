// The item buttons of the sheet (check boxes, link lists, the code editor) and the removal of
// a button picture with the Delete key.

#include <QRegularExpression>

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "frame/guarded_call.h"
#include "platform/automation/object.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "template/model/element_kinds.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using namespace template_model;

namespace {

// The button count matters as much as the flags: OnItemButtonClick takes Button(1) of an item that
// passes.
bool IsCheckBox(const PropertyItem* item) { return item->Flags() == ui::kFlagsNoEdit && item->ButtonCount() > 0; }

}  // namespace

// Rebuilds the choices from the first column of the query. kNone gets value 1 and the rows are
// numbered on from the list's size, so the first row gets 2. An empty query leaves kNone alone and
// opens no connection.
void FillLinkList(PropertyItem* item, const QString& conStr, const QString& sql) {
  item->ClearChoices();
  item->AddChoice(kNone, 1);
  if (sql.isEmpty()) return;
  const auto rows = data::OpenConnection(conStr)->Execute(sql);
  for (; !rows->Eof(); rows->MoveNext())
    item->AddChoice(TextOf(rows->Fields().Item(0).Value()), int(item->Choices().size()) + 1);
}

// Value 1 is the entry FillLinkList gives kNone, so the list must be reset before the value is
// set.
void ResetLinkList(PropertyItem* item) {
  FillLinkList(item, QString(), QString());
  item->SetValue(1);
}

// The table name goes through SqlText to become part of the statement, and the ID column is left
// out of the choices.
QString LinkColumnsQuery(const QString& table) {
  return QStringLiteral("SELECT 列名 FROM 资料总表 WHERE 表名=%1 AND 列名<>'ID'").arg(data::SqlText(table));
}

// Ticks a check box through Apply, or handles the other buttons by the item's caption under
// Guarded. List buttons only refill the choices, while the picture and code buttons commit a new
// value through the grid. List index 0 is the entry for no element, so nothing happens there.
void PropertyEditor::OnItemButtonClick(PropertyItem* item, int buttonId) {
  if (!item || designer_.NameListIndex() <= 0) return;
  if (IsCheckBox(item) && buttonId == item->Button(1).Id) {
    // The state is captured before the icon flips; taken later, it would already hold the new
    // tick.
    const SheetState before(sheet_.Grid());  // a failed edit unticks the box again
    ui::PropertyItemButton& box = item->Button(1);
    box.IconIndex = box.IconIndex != 0 ? 0 : 1;
    item->SetValue(QString());  // repaints the picture
    Apply(item, before);
    return;
  }
  frame::Guarded([&] {
    // The row must be current before the branches below read its columns.
    PositionRecordset();
    const QString caption = BareCaption(item->Caption());
    const QString conStr = designer_.ConStr();
    if (caption == QStringLiteral("关联表名") || caption == QStringLiteral("列关联表名")) {
      FillLinkList(item, conStr, QStringLiteral("SELECT DISTINCT 表名 FROM 资料总表"));
    } else if (caption == QStringLiteral("列关联列名")) {
      // This table comes from the sheet's own item, while the element's links below are read from
      // the row.
      const QString table = ChoiceText(At(place::k列关联表名));
      FillLinkList(item, conStr, table == kNone ? QString() : LinkColumnsQuery(table));
    } else if (caption == QStringLiteral("关联列名")) {
      const QString table = TextOf(Column(QStringLiteral("关联表名")));
      FillLinkList(item, conStr, table == kNone ? QString() : LinkColumnsQuery(table));
    } else if (caption == QStringLiteral("根目录")) {
      const QString table = TextOf(Column(QStringLiteral("关联表名")));
      // Root choices need both a linked table and a linked column; with either one unset the list
      // holds kNone alone.
      const bool linked = table != kNone && TextOf(Column(QStringLiteral("关联列名"))) != kNone;
      FillLinkList(item, conStr, linked ? LinkColumnsQuery(table) : QString());
    } else if (caption == QStringLiteral("图片路径")) {
      // A cancelled dialog changes nothing; what storing the picture raises is reported.
      if (const auto path = ui::OpenPictureFile({.initDir = system_layer::ProgramFolder()}))
        sheet_.Grid().Commit(item, *path);
    } else if (IsCodeCaption(caption)) {
      if (designer_.CommandRefused(QStringLiteral("模板代码"))) return;  // no editor for a script he may not store
      // The caption's prefix "票据设计 - " is 7 characters long, so mid(7) leaves the template name.
      const QString templateName = designer_.Caption().mid(7);
      const QString title = At(place::k名称)->Value().toString() + QStringLiteral(" - ") + caption;
      if (const auto script = designer_.EditCode(templateName, title, item->Value().toString()))
        sheet_.Grid().Commit(item, *script);
    }
  });
}

// Acts on key code 46, Delete, and only after the user confirms. The captions are compared with
// their leading spaces, unlike the bare captions used for the buttons. The picture is cleared in
// the control, the row and the item, in that order.
void PropertyEditor::RemoveButtonImage(int keyCode) {
  PropertyItem* item = sheet_.Grid().SelectedItem();
  if (keyCode != 46 || !item || designer_.NameListIndex() <= 0) return;
  if (item->Caption() != QStringLiteral("  按钮图像") && item->Caption() != QStringLiteral("  列按钮图像")) return;
  if (ui::MsgBox(QStringLiteral("确定删除按钮图像吗?"), ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) return;
  frame::Guarded([&] {
    PositionRecordset();
    const QString kind = Kind();
    automation::Object* control = Control();
    if (kind == k表格) {
      // The grid has one picture for all its columns: every column goes back to the arrow.
      SetPictureMember(QStringLiteral("DropDownPic"), QImage());
      if (control) {
        // Matches key 26 only where it follows a column number at the start of an entry, and takes
        // its value up to the next bar. "1;26:5|2;3:4|3;26:7" becomes "1;26:0|2;3:4|3;26:0", with
        // the other entries untouched.
        static const QRegularExpression picture(QStringLiteral("(^|\\|)(\\d+);26:[^|]*"));
        const QString colStyle = TextOf(control->Get(QStringLiteral("ColStyle"))).replace(picture, QStringLiteral("\\1\\2;26:0"));
        control->Let(QStringLiteral("ColStyle"), colStyle);
        // The row gets the same text as the control, so both hold the same column styles.
        Store(QStringLiteral("Mmemo"), colStyle);
        control->Call(QStringLiteral("Refresh"));
      }
      Store(QStringLiteral("MImage"), Variant::Null());
      item->SetValue(QImage());
      designer_.SetModified();
      // The grid case ends here, without the ShowProperties call the other kinds make.
      return;
    }
    if (kind == k按钮) SetPictureMember(QStringLiteral("Picture"), QImage());
    else if (kind == k下拉框) SetPictureMember(QStringLiteral("DropDownPic"), QImage());
    Store(QStringLiteral("MImage"), Variant::Null());
    item->SetValue(QImage());
    designer_.SetModified();
    sheet_.ShowProperties();
  });
}

}  // namespace designer::properties
