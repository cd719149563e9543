// Elements linked to a column of a user data table ("[资料表_" + table + "]"): drop-down lists
// filled from the table, a record picked in the data-table window filling its link group, the
// group stored as a new record (by the element's save button, the command "保存资料" and, after
// printing, every group at once), and a related bill filled from the values handed to it.
//
// Names go into SQL bracketed and values quoted (data::SqlName, data::SqlText), so apostrophes
// and blanks work; duplicates are found by a query over exactly the columns written.
#include <algorithm>
#include <array>

#include "elements/grid/grid_services.h"
#include "entry/bill_entry_window.h"
#include "frame/key_stroke.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/automation/conversions.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "template/controls/control_items.h"
#include "template/model/element_kinds.h"

namespace entry {

using automation::Variant;
using template_controls::ControlItem;
using template_model::ElementRow;

namespace {

// Marks a link that was left unset. AutoSaveLinkedGroups spells the same text out inside its SQL,
// so the two have to change together.
const QString kNone = QStringLiteral("<无>");

// Null and Empty both come back as empty text, so callers need only test isEmpty().
QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The prefix goes inside the brackets: 客户 becomes [资料表_客户].
QString DataTable(const QString& table) { return data::SqlName(QStringLiteral("资料表_") + table); }

// Both halves of the link are needed. A table without a column, or a column without a table,
// counts as not linked.
bool Linked(const ElementRow& row) {
  const QString table = row.Text(QStringLiteral("关联表名")), column = row.Text(QStringLiteral("关联列名"));
  return !table.isEmpty() && table != kNone && !column.isEmpty() && column != kNone;
}

// One member of a link group: its element and its column.
struct Member {
  QString element, column, kind;
  double saveMode = 0;  // MT10 of a text box, MT11 of a drop-down
};

}  // namespace

// ---- the data tables ----

bool Frm票据打印_票据打印::Catalogued(const QString& table, const QString& column) {
  // The pair must stand in one catalogue row. COUNT returns a row even when nothing matches, so
  // the field is read without an Eof test.
  const auto count = cmdQuery().Execute(QStringLiteral("SELECT COUNT(ID) AS C FROM [资料总表] WHERE 表名=%1 AND 列名=%2")
                                            .arg(data::SqlText(table), data::SqlText(column)));
  return count->Fields().Item(0).Value().toLong() > 0;
}

// Reads the columns from the table itself, not from the catalogue. The condition 1=0 returns no
// rows but still delivers the field list.
QStringList Frm票据打印_票据打印::DataTableColumns(const QString& table) {
  QStringList columns;
  try {
    const auto rows = cmdQuery().Execute(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(DataTable(table)));
    for (int i = 0; i < rows->Fields().Count(); ++i) columns << rows->Fields().Item(i).Name();
  } catch (const std::exception&) {
    // a table that is not there has no columns
  }
  // After a failed query the list is empty, so callers that test contains() skip each member and
  // no SQL is built on a missing column.
  return columns;
}

// Copies one column of one record into one element. The column goes straight into the SELECT, so
// callers check it first, with Catalogued or DataTableColumns.
void Frm票据打印_票据打印::FillFromRecord(const QString& element, const QString& table, const QString& column, int32_t id) {
  automation::Object* control = ElementControl(element);
  if (!control) return;
  const auto value = cmdQuery().Execute(
      QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(data::SqlName(column), DataTable(table), QString::number(id)));
  // A record deleted meanwhile leaves the element as it is.
  if (value->Eof()) return;
  // A Null column arrives as empty text and therefore clears the element.
  control->Let(QStringLiteral("Value"), Variant(TextOf(value->Fields().Item(0).Value())));
}

// Returns element and column pairs as stored in 模板明细表, not from rows_. Columns are not checked
// here; each caller filters them.
std::vector<std::pair<QString, QString>> Frm票据打印_票据打印::GroupMembers(const QString& table, const QString& group,
                                                                        const QString& except) {
  // The three-argument arg() replaces the markers in one pass, so a name that itself contains %2
  // is not substituted again.
  QString sql = QStringLiteral("SELECT 控件名称,关联列名 FROM 模板明细表 WHERE 票据模板名称=%1 AND 关联表名=%2 AND 分组=%3")
                    .arg(data::SqlText(TemplateName()), data::SqlText(table), data::SqlText(group));
  // The test is isNull(), not isEmpty(): QString() means nobody is left out, while an empty but
  // non-null string would still add the condition.
  if (!except.isNull()) sql += QStringLiteral(" AND 控件名称<>") + data::SqlText(except);
  std::vector<std::pair<QString, QString>> members;
  for (auto rows = cmdQuery().Execute(sql); !rows->Eof(); rows->MoveNext())
    members.emplace_back(TextOf(rows->Fields().Item(0).Value()), TextOf(rows->Fields().Item(1).Value()));
  return members;
}

// ---- element events ----

void Frm票据打印_票据打印::OnDropDownOpen(ControlItem* item) {
  automation::Object* combo = item->Object();
  if (!combo) return;
  // The list is rebuilt at each opening. Any early return below therefore leaves it empty.
  combo->Call(QStringLiteral("Clear"));
  const QString text = TextOf(combo->Get(QStringLiteral("Text")));
  const bool autoFilter = combo->Get(QStringLiteral("AutoFilter")).toBool();
  // With a DataStyle other than 0 the entries come from the element's own ItemData, one per line,
  // and the database is not asked.
  if (combo->Get(QStringLiteral("DataStyle")).toLong() != 0) {
    const QStringList items = TextOf(combo->Get(QStringLiteral("ItemData"))).split(QStringLiteral("\r\n"));
    for (const QString& entry : items) {
      // The typed text may stand anywhere in the entry, and case counts. With 北 typed, 北京 stays
      // and 上海 is skipped; with nothing typed, each entry stays.
      if (autoFilter && !text.isEmpty() && !entry.contains(text, Qt::CaseSensitive)) continue;
      // These entries have no record behind them, so they carry id 0, which OnDropDownClose
      // ignores.
      std::array<Variant, 3> args{Variant(entry), Variant(int32_t(0)), Variant(QString())};
      combo->Call(QStringLiteral("AddItem"), args);
    }
    combo->Call(QStringLiteral("ReSort"));
    return;
  }
  const QString table = TextOf(combo->Get(QStringLiteral("TableName"))), field = TextOf(combo->Get(QStringLiteral("FieldName")));
  // An unset link ends quietly. A name that is set but not in the catalogue gets the warning
  // below.
  if (table == kNone || field == kNone) return;
  if (!Catalogued(table, field)) {
    ui::MsgBox(QStringLiteral("关联数据表名或列名不存在,请检查！"), ui::vbExclamation);
    return;
  }
  // 1 sorts ascending and 2 descending; any other value leaves the order to the database.
  const long sortMode = combo->Get(QStringLiteral("SortMode")).toLong();
  const QString order = sortMode == 1 ? QStringLiteral(" ORDER BY %1 ASC").arg(data::SqlName(field))
                        : sortMode == 2 ? QStringLiteral(" ORDER BY %1 DESC").arg(data::SqlName(field))
                                        : QString();
  // With no text the pattern is '%%', which matches any value except Null.
  const QString like = data::SqlName(field) + QStringLiteral(" Like ") + data::SqlText(QLatin1Char('%') + text + QLatin1Char('%'));
  QString sql;
  const bool tree = combo->Get(QStringLiteral("ViewStyle")).toLong() != 0;
  QString root;
  if (!tree) {
    // A flat list is filtered only when ComboStyle is 0; the tree below looks at AutoFilter alone.
    const bool filtered = autoFilter && combo->Get(QStringLiteral("ComboStyle")).toLong() == 0;
    // The condition and the order are appended after arg() has run, so percent signs in the typed
    // text cannot be taken for markers.
    sql = QStringLiteral("SELECT ID,%1 FROM %2").arg(data::SqlName(field), DataTable(table)) +
          (filtered ? QStringLiteral(" WHERE ") + like : QString()) + order;
  } else {
    // A tree needs a second column that says where each entry hangs. Without it no query is run.
    root = TextOf(combo->Get(QStringLiteral("RootName")));
    if (root.isEmpty() || root == kNone) {
      ui::MsgBox(QStringLiteral("下拉框为树型结构,请设置根目录关联列名！"), ui::vbInformation);
      return;
    }
    // Rows with Null in the root column are left out. That column comes third in the result, where
    // the loop below expects it.
    sql = QStringLiteral("SELECT ID,%1,%2 FROM %3 WHERE %2 IS NOT NULL").arg(data::SqlName(field), data::SqlName(root), DataTable(table)) +
          (autoFilter ? QStringLiteral(" AND ") + like : QString()) + order;
  }
  // Both queries select ID first and the text second, while AddItem takes the text first and the
  // ID second. A change to either SELECT has to keep these positions.
  for (auto rows = cmdQuery().Execute(sql); !rows->Eof(); rows->MoveNext()) {
    std::array<Variant, 3> args{Variant(TextOf(rows->Fields().Item(1).Value())), Variant(int32_t(rows->Fields().Item(0).Value().toLong())),
                                Variant(tree ? TextOf(rows->Fields().Item(2).Value()) : QString())};
    combo->Call(QStringLiteral("AddItem"), args);
  }
}

// Lets the user pick a whole record and spreads it over the link group. A list with DataStyle 1
// has no table to pick from, so the click does nothing.
void Frm票据打印_票据打印::OnDropDownPicClick(ControlItem* item) {
  automation::Object* combo = item->Object();
  if (!combo || combo->Get(QStringLiteral("DataStyle")).toLong() == 1) return;
  const QString table = TextOf(combo->Get(QStringLiteral("TableName"))), field = TextOf(combo->Get(QStringLiteral("FieldName")));
  if (!Catalogued(table, field)) {
    ui::MsgBox(QStringLiteral("关联数据表名或列名不存在,请检查！"), ui::vbExclamation);
    return;
  }
  // The picker asks the right to open the data tables (资料表) itself, on every road to it.
  combo->Let(QStringLiteral("ID_Click"), Variant(QString()));
  // ID_Click has been emptied by now, so a pick that returns no positive id leaves no earlier
  // record remembered.
  if (!elements::GridServices::HasRecordPicker()) {
    ui::MsgBox(QStringLiteral("资料表暂不可用。"), ui::vbExclamation);
  } else if (const int32_t id = elements::GridServices::PickRecord(table); id > 0) {
    combo->Let(QStringLiteral("ID_Click"), Variant(QString::number(id)));
    // QString() keeps the clicked drop-down in the group, because it has to receive its own column
    // too. OnDropDownClose leaves it out.
    for (const auto& [element, column] : GroupMembers(table, TextOf(combo->Get(QStringLiteral("Group"))), QString()))
      if (Catalogued(table, column)) FillFromRecord(element, table, column, id);
  }
  // The script runs last so that it sees the filled elements. It also runs when no record was
  // picked.
  if (item->Ctrl()) RunElementScript(item->Ctrl(), QStringLiteral("DropDownPicClick"));
}

// Fills the rest of the group from the record behind the chosen entry. Id 0 stands for an entry
// without a record, and then the script does not run either.
void Frm票据打印_票据打印::OnDropDownClose(ControlItem* item, int32_t id) {
  automation::Object* combo = item->Object();
  if (!combo || id == 0 || !item->Ctrl()) return;
  const QString table = TextOf(combo->Get(QStringLiteral("TableName")));
  // This name is passed as the exception, so the drop-down that was just closed is not written
  // again.
  const QString name = template_model::ElementNameOfControl(item->Ctrl()->objectName());
  for (const auto& [element, column] : GroupMembers(table, TextOf(combo->Get(QStringLiteral("Group"))), name)) {
    if (!Catalogued(table, column)) continue;
    FillFromRecord(element, table, column, id);
    const ElementRow* row = RowOf(element);
    automation::Object* other = ElementControl(element);
    // Other drop-downs in the group remember the same record id, but only if they hold a value
    // after the filling.
    if (row && other && row->Kind() == template_model::k下拉框 && !TextOf(other->Get(QStringLiteral("Value"))).isEmpty())
      other->Let(QStringLiteral("ID_Click"), Variant(QString::number(id)));
  }
  RunElementScript(item->Ctrl(), QStringLiteral("DropDownClose"));
}

void Frm票据打印_票据打印::OnSaveClick(ControlItem* item) {
  if (!item->Ctrl()) return;
  const LinkSave result = SaveLinkGroup(template_model::ElementNameOfControl(item->Ctrl()->objectName()));
  // A refusal ends the click here. NotLinked goes on, so the element's script still runs although
  // no record was stored.
  if (result == LinkSave::Saved || result == LinkSave::NotLinked) {
    ReopenDatabaseObjects();
    RunElementScript(item->Ctrl(), QStringLiteral("SaveClick"));
  }
}

void Frm票据打印_票据打印::SaveLinkedData() {
  frame::SendKeyStroke(9, false);
  frame::SendKeyStroke(9, false);
  // Stores the group of the element named by curCtlName_. The result is dropped, so unlike
  // OnSaveClick this neither reopens the database objects nor runs a script.
  SaveLinkGroup(curCtlName_);
}

// ---- storing a group ----

Frm票据打印_票据打印::LinkSave Frm票据打印_票据打印::SaveLinkGroup(const QString& elementName) {
  // The result is null for a name that is not on the template. Such a name still passes the checks
  // below and is refused only after them.
  const ElementRow* clicked = RowOf(elementName);
  const QString table = clicked && Linked(*clicked) ? clicked->Text(QStringLiteral("关联表名")) : QString();
  // The empty-table test comes first, so the catalogue is queried only for an element that is
  // really linked.
  const bool stores = !table.isEmpty() &&
                      !cmdQuery().Execute(QStringLiteral("SELECT * FROM 资料总表 WHERE 表名=") + data::SqlText(table))->Eof();
  // The group goes into the data table as a new row: the right that adds rows there guards it,
  // before anything is said of what the boxes hold.
  if (stores && CommandRefused(QStringLiteral("保存资料"))) return LinkSave::Refused;
  bool anyValue = false;
  // Looks at the linked elements of the whole template, not just this group. The group's own
  // values are tested further down.
  for (const ElementRow& row : rows_) {
    automation::Object* control = Linked(row) ? ElementControl(row.Name()) : nullptr;
    if (control && !TextOf(control->Get(QStringLiteral("Value"))).isEmpty()) anyValue = true;
  }
  if (!anyValue) {
    ui::MsgBox(QStringLiteral("所有关联资料表的控件数值为空，不能保存空数据！"), ui::vbExclamation);
    return LinkSave::Refused;
  }
  if (!clicked) return LinkSave::Refused;
  if (!Linked(*clicked) || !stores) return LinkSave::NotLinked;
  const QStringList existing = DataTableColumns(table);
  std::vector<std::pair<QString, QString>> values;  // column, value
  for (const auto& [element, column] : GroupMembers(table, clicked->Text(QStringLiteral("分组")), QString())) {
    // A column the data table does not have would make the duplicate query and the append fail, so
    // the member is skipped.
    if (column == kNone || !existing.contains(column)) continue;
    automation::Object* control = ElementControl(element);
    // A member without a control still takes part, with empty text, so its column stays in the
    // duplicate test.
    values.emplace_back(column, control ? TextOf(control->Get(QStringLiteral("Value"))) : QString());
  }
  if (values.empty()) return LinkSave::Refused;
  // A group with nothing in it is no record: refused as when every linked element is empty.
  if (std::all_of(values.begin(), values.end(), [](const auto& value) { return value.second.isEmpty(); })) {
    ui::MsgBox(QStringLiteral("所有关联资料表的控件数值为空，不能保存空数据！"), ui::vbExclamation);
    return LinkSave::Refused;
  }
  // The test must come before AppendRecord, or the new row would be found as its own duplicate.
  if (HasRecord(table, values)) {
    ui::MsgBox(QStringLiteral("【资料表_%1】已存在该记录,不能重复保存！").arg(table), ui::vbExclamation);
    return LinkSave::Refused;
  }
  std::erase_if(values, [this](const auto& value) {
    return cmdQuery().Execute(QStringLiteral("SELECT * FROM 资料总表 WHERE 列名=") + data::SqlText(value.first))->Eof();
  });
  AppendRecord(table, values);
  ui::MsgBox(QStringLiteral("保存资料成功！"), ui::vbInformation);
  return LinkSave::Saved;
}

// Values 名称=A and 电话=empty give Nz([名称],'')='A' AND Nz([电话],'')=''. The list must not be empty,
// since WHERE would then have no condition; both callers make sure of that.
bool Frm票据打印_票据打印::HasRecord(const QString& table, const std::vector<std::pair<QString, QString>>& values) {
  QStringList conditions;
  // An empty value and a Null column are the same record.
  for (const auto& [column, value] : values)
    conditions << QStringLiteral("Nz(%1,'')=%2").arg(data::SqlName(column), data::SqlText(value));
  const auto rows = cmdQuery().Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(DataTable(table), conditions.join(QStringLiteral(" AND "))));
  return rows->Fields().Item(0).Value().toLong() > 0;
}

// Adds one row over a connection of its own. Columns not named in values are not set here.
void Frm票据打印_票据打印::AppendRecord(const QString& table, const std::vector<std::pair<QString, QString>>& values) {
  auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  auto records = data::Recordset::Create();
  // The recordset opens without rows and serves only to take the new one. Under batch locking the
  // row stays local until UpdateBatch.
  records->Open(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(DataTable(table)), connection, data::adOpenStatic,
                data::adLockBatchOptimistic);
  records->AddNew();
  // Empty text is written as empty text, not as Null, which is why HasRecord has to treat the two
  // alike.
  for (const auto& [column, value] : values) records->Fields().Item(column).SetValue(Variant(value));
  // This sends the row to the database, so it has to come before the connection is closed.
  records->UpdateBatch();
  connection->Close();
}

void Frm票据打印_票据打印::AutoSaveLinkedGroups() {
  // The groups go into their data tables as new rows: without the right to add rows there, they
  // stay out (silently: this runs after every print).
  if (!frame::CommandHeld(cmdQuery(), frame::kBillEntryCommands, QStringLiteral("保存资料"))) return;
  // If no linked element holds a value, the catalogue and the groups are not queried at all.
  bool anyValue = false;
  for (const ElementRow& row : rows_) {
    automation::Object* control = Linked(row) ? ElementControl(row.Name()) : nullptr;
    if (control && !TextOf(control->Get(QStringLiteral("Value"))).isEmpty()) anyValue = true;
  }
  if (!anyValue) return;
  // DISTINCT gives one pass per pair of table and group, however many elements share it. Rows
  // whose table name is Null fail the comparison and drop out; an empty name is caught in the
  // loop.
  const auto pairs = cmdQuery().Execute(
      QStringLiteral("SELECT DISTINCT 关联表名,分组 FROM 模板明细表 WHERE 票据模板名称=%1 AND 关联表名<>'<无>'").arg(data::SqlText(TemplateName())));
  for (; !pairs->Eof(); pairs->MoveNext()) {
    const QString table = TextOf(pairs->Fields().Item(0).Value()), group = TextOf(pairs->Fields().Item(1).Value());
    if (table.isEmpty() || cmdQuery().Execute(QStringLiteral("SELECT * FROM 资料总表 WHERE 表名=") + data::SqlText(table))->Eof()) continue;
    const QStringList existing = DataTableColumns(table);
    std::vector<std::pair<QString, QString>> written;
    bool passValue = false;
    for (const auto& [element, column] : GroupMembers(table, group, QString())) {
      if (column == kNone || !existing.contains(column)) continue;
      automation::Object* control = ElementControl(element);
      const ElementRow* row = RowOf(element);
      // Unlike SaveLinkGroup, a member without a control is left out instead of being stored as
      // empty.
      if (!control || !row) continue;
      QString value = TextOf(control->Get(QStringLiteral("Value")));
      // A number 0 that shows nothing is stored as nothing (a money box shows blank boxes).
      const Variant asVariant(value);
      // With Value 0.00 and a blank Text, the element is emptied and counts as having no value. If
      // Text shows 0.00, the zero is kept and stored.
      if (automation::IsNumeric(asVariant) && automation::CDbl(asVariant).toDouble() == 0 &&
          TextOf(control->Get(QStringLiteral("Text"))).trimmed().isEmpty()) {
        control->Let(QStringLiteral("Value"), Variant(QString()));
        value.clear();
      }
      passValue = passValue || !value.isEmpty();
      const QString kind = row->Kind();
      // Text boxes and drop-downs are written only when they save automatically (2).
      const bool notAutomatic = (kind == template_model::k下拉框 && row->NumberOr(QStringLiteral("MT11"), 0) != 2) ||
                                (kind == template_model::k编辑框 && row->NumberOr(QStringLiteral("MT10"), 0) != 2);
      const bool catalogued = !cmdQuery().Execute(QStringLiteral("SELECT * FROM 资料总表 WHERE 列名=") + data::SqlText(column))->Eof();
      // A text box with MT10=2 is written and a drop-down with MT11=0 is not, even if both hold
      // text. Other kinds of element need only a catalogued column.
      if (!notAutomatic && catalogued) written.emplace_back(column, value);
    }
    // The duplicate test covers exactly the columns written.
    const bool anyWritten = std::any_of(written.begin(), written.end(), [](const auto& v) { return !v.second.isEmpty(); });
    // A group with nothing to write, or already stored, is passed over without a message and the
    // next one follows. The anyWritten test also keeps an empty list away from HasRecord.
    if (!passValue || !anyWritten || HasRecord(table, written)) continue;
    AppendRecord(table, written);
  }
}

// ---- a related bill ----

void Frm票据打印_票据打印::FillLinkedElements() {
  // Runs only for a new bill that was handed a recordset, and only the first time.
  if (!CreatNew || !rsnewdata || linkedFilled_) return;
  linkedFilled_ = true;  // the values are handed over once
  ReleaseElementFocus();
  // The state is tested first, so the count is not asked of a recordset that is not open.
  if (rsnewdata->State() != data::adStateOpen || rsnewdata->RecordCount() == 0) return;
  for (rsnewdata->MoveFirst(); !rsnewdata->Eof(); rsnewdata->MoveNext()) {
    data::FieldCollection& record = rsnewdata->Fields();
    const QString name = TextOf(record.Item(QStringLiteral("Name")).Value());
    const ElementRow* row = RowOf(name);
    // A name that is not on this template, or has no control, is skipped and the next record is
    // taken.
    automation::Object* element = row ? ElementControl(name) : nullptr;
    if (!element) continue;
    const QString value = TextOf(record.Item(QStringLiteral("Value")).Value());
    const QString idClick = TextOf(record.Item(QStringLiteral("ID_Click")).Value());
    // An id other than -1 says that the value came from a data table record, so the whole group
    // can be filled from it.
    if (!idClick.isEmpty() && idClick != QStringLiteral("-1")) {
      const QString table = TextOf(element->Get(QStringLiteral("TableName")));
      const QString field = TextOf(element->Get(QStringLiteral("FieldName")));
      bool found = false;
      try {
        // The record must still hold the same value under that id. If id 7 now has another text in
        // the column, the link no longer counts. An id that is not a number becomes 0.
        found = !cmdQuery()
                     .Execute(QStringLiteral("SELECT * FROM %1 WHERE %2=%3 AND ID=%4")
                                  .arg(DataTable(table), data::SqlName(field), data::SqlText(value),
                                       QString::number(idClick.toLong())))
                     ->Eof();
      } catch (const std::exception&) {
        found = false;  // the table or column has gone: the value alone is taken
      }
      if (!found) {
        element->Let(QStringLiteral("Value"), Variant(value));
        continue;
      }
      const QStringList existing = DataTableColumns(table);
      // The group includes the element itself, so its own value also comes from the record here.
      for (const auto& [member, column] : GroupMembers(table, TextOf(element->Get(QStringLiteral("Group"))), QString()))
        if (existing.contains(column)) FillFromRecord(member, table, column, int32_t(idClick.toLong()));
    } else if (row->Kind() == template_model::k图片) {
      const Variant picture = record.Item(QStringLiteral("MImage")).Value();
      // Without a picture in the record, the element keeps the one it has.
      if (picture.isNull()) continue;
      element->Let(QStringLiteral("ImageStream"), picture);
      element->Call(QStringLiteral("Refresh"));
    } else if (row->Kind() == template_model::k表格) {
      // A table element takes its content through GridValue instead of Value, and is then redrawn.
      element->Let(QStringLiteral("GridValue"), Variant(value));
      element->Call(QStringLiteral("Refresh"));
    } else {
      element->Let(QStringLiteral("Value"), Variant(value));
    }
  }
  // The recordset is finished with once the loop ends; linkedFilled_ keeps later calls from
  // touching it again.
  rsnewdata->Close();
}

// Drops the held connection first, then reads the template's detail rows and its main row afresh.
// OnSaveClick calls this before its script runs.
void Frm票据打印_票据打印::ReopenDatabaseObjects() {
  if (connection_) connection_->Close();
  connection_.reset();
  rsDetail_ = cmdQuery().Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY TAB").arg(data::SqlText(TemplateName())));
  // The template row is read over a newly opened connection, not through cmdQuery() like the
  // detail rows.
  auto own = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  rsTemplate_ = own->Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(TemplateName()));
}

}  // namespace entry
