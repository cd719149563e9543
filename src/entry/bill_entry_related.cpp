// Related bills: a bill of a related template opened in a second bill entry window, with the
// values of the elements its scheme pairs handed over in an in-memory record set (rsnewdata),
// and the new window's filling of its elements from that record set.
#include <QFile>
#include <QFileInfo>

#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "entry/bill_record.h"
#include "platform/automation/byte_array.h"
#include "platform/automation/object.h"
#include "platform/data/connection.h"
#include "platform/data/held_files.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "template/model/element_kinds.h"

namespace entry {

using automation::Variant;

namespace {

// The text that stands in FilePath in place of a real path. Together with Embed = 1 it means the
// picture's bytes are in the template row.
const QString kEmbeddedPicture = QStringLiteral("嵌入图片");

// Null and Empty both become an empty text. The subqueries below give Null when an element ID no
// longer has a row, so such a pair ends up with an empty name.
QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// One row per pair: Name is the target element, and the rest holds either a picture in MImage or a
// text in Value with its ID_Click. Value is a long text because a grid's packed cells can pass 255
// characters.
std::shared_ptr<data::Recordset> NewHandOver() {
  auto records = data::Recordset::Create();
  records->Fields().Append(QStringLiteral("Name"), data::AdoType::VarWChar, 255);
  records->Fields().Append(QStringLiteral("Value"), data::AdoType::LongVarWChar);
  records->Fields().Append(QStringLiteral("ID_Click"), data::AdoType::VarWChar, 255);
  records->Fields().Append(QStringLiteral("MImage"), data::AdoType::LongVarBinary);
  // The fields are appended first, since a record set built in memory takes new fields only while
  // it is closed.
  records->Open();
  return records;
}

}  // namespace

void Frm票据打印_票据打印::GenerateRelatedBill(const QString& target) {
  // Typing still open in an element is committed first, or the old value would be handed over. If
  // the element refuses it, no window opens.
  if (!CommitEdit()) return;
  auto handOver = NewHandOver();
  const QString source = TemplateName();
  const auto pairs = cmdQuery().Execute(
      QStringLiteral("SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=原票据控件ID) AS 原票据控件,"
                     "(SELECT M控件类型 FROM 模板明细表 WHERE 模板明细ID=原票据控件ID) AS 原控件类型,"
                     "(SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=关联目的控件ID) AS 关联目的控件,"
                     "(SELECT 关联表名 FROM 模板明细表 WHERE 模板明细ID=关联目的控件ID) AS 关联目的表名 "
                     "FROM 关联方案 WHERE 原票据=%1 AND 关联票据=%2")
          .arg(data::SqlText(source), data::SqlText(target)));
  for (; !pairs->Eof(); pairs->MoveNext()) {
    data::FieldCollection& pair = pairs->Fields();
    handOver->AddNew();
    handOver->Fields().Item(QStringLiteral("Name")).SetValue(pair.Item(QStringLiteral("关联目的控件")).Value());
    const QString sourceName = TextOf(pair.Item(QStringLiteral("原票据控件")).Value());
    automation::Object* element = ElementControl(sourceName);
    // The row was already added under its target name, so it stays in the record set without a
    // value.
    if (!element) continue;
    if (TextOf(pair.Item(QStringLiteral("原控件类型")).Value()) == template_model::k图片) {
      const QString path = TextOf(element->Get(QStringLiteral("FilePath")));
      if (path.isEmpty()) continue;
      if (element->Get(QStringLiteral("Embed")).toLong() == 1 && path == kEmbeddedPicture) {
        if (const template_model::ElementRow* row = RowOf(sourceName))
          handOver->Fields().Item(QStringLiteral("MImage")).SetValue(row->Value(QStringLiteral("MImage")));
        continue;
      }
      // Any other path is a file on disk, read now so that the new bill carries the bytes and not
      // the path.
      const auto bytes = data::ReadUnheldFile(path);
      if (!bytes) {
        ui::MsgBox(QStringLiteral("\"%1\"图片路径出错，请检查！").arg(sourceName), ui::vbExclamation);
        return;  // no half-filled bill opens
      }
      handOver->Fields().Item(QStringLiteral("MImage")).SetValue(automation::BytesToVariant(*bytes));
      continue;
    }
    // A row ID means something only within its own table. From a drop-down on "客户" to a target on
    // "客户", ID 12 goes along; to a target on "供应商" it is left empty and only the text is handed
    // over.
    const bool sameTable = TextOf(pair.Item(QStringLiteral("原控件类型")).Value()) == template_model::k下拉框 &&
                           TextOf(element->Get(QStringLiteral("TableName"))) == TextOf(pair.Item(QStringLiteral("关联目的表名")).Value());
    handOver->Fields().Item(QStringLiteral("ID_Click"))
        .SetValue(Variant(sameTable ? TextOf(element->Get(QStringLiteral("ID_Click"))) : QString()));
    // A grid hands over its packed cells.
    const QString value = element->TypeName() == QStringLiteral("SGrid") ? GridContent(*element)
                                                                          : TextOf(element->Get(QStringLiteral("Value")));
    handOver->Fields().Item(QStringLiteral("Value")).SetValue(Variant(value));
  }
  // AddNew leaves the last row current, so the reader is put back at the start. An empty record
  // set has no first row to move to.
  if (handOver->RecordCount() > 0) handOver->MoveFirst();
  // Opens even when the scheme has no pairs: the record set is empty but not null, so the window
  // still counts as a related bill.
  OpenRelatedBill(QStringLiteral("票据打印 - ") + target, handOver);
}

}  // namespace entry
