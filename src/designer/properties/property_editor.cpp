// The frame of the property editor: the dispatch by caption, the store forms, the final step
// and the early end, the item buttons and the removal of a button picture.

#include "designer/properties/property_editor.h"

#include <QHash>

#include "designer/properties/row_rules.h"
#include "frame/guarded_call.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/smart_position.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;

// "行  " becomes "行", the key under which Branches() lists it; a single blank stays, and a run of
// three leaves one.
QString BareCaption(const QString& caption) { return QString(caption).remove(QStringLiteral("  ")); }

// The caption has to be bare: with pairs of blanks left in, a script item would match neither text
// and Apply would not ask CommandRefused about it.
bool IsCodeCaption(const QString& caption) {
  return caption == QStringLiteral("运行代码") || caption == QStringLiteral("单击代码");
}

Variant RowValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return Variant(int32_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
      return Variant(value.toDouble());
    case QMetaType::QString:
      return Variant(value.toString());
    default:
      // An invalid value becomes Null, whereas an empty text was handled above and stays a text.
      // Types not listed go in as their text.
      return value.isValid() ? Variant(value.toString()) : Variant::Null();
  }
}

Variant PropertyEditor::Column(const QString& name) const { return designer_.ElementRecordset()(name).Value(); }

void PropertyEditor::Store(const QString& column, const Variant& value) {
  designer_.ElementRecordset()(column).SetValue(value);
}

QString PropertyEditor::Kind() const { return TextOf(Column(QStringLiteral("M控件类型"))); }

automation::Object* PropertyEditor::Control() const { return designer_.SelectedControl(); }

void PropertyEditor::Let(const QString& member, const Variant& value) {
  if (automation::Object* control = Control()) control->Let(member, value);
}

void PropertyEditor::Warn(const QString& message) { ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation); }

Variant PropertyEditor::AsIs(const PropertyItem* item) { return RowValue(item->Value()); }

// A check box's state is the picture on its button: 0 or 1, never True/False.
Variant PropertyEditor::CheckState(const PropertyItem* item) {
  const int state = item->ButtonCount() > 0 ? item->Button(1).IconIndex : item->Value().toInt();
  return Variant(int32_t(state != 0 ? 1 : 0));
}

QString PropertyEditor::ChoiceText(const PropertyItem* item) {
  // The value holds the choice's position counted from 1: 2 gives the second text. A typed text
  // that is no number turns into 0 here and is returned as it stands.
  const int entry = item->Value().toInt();
  if (entry >= 1 && entry <= item->Choices().size()) return item->Choices()[entry - 1].text;
  return item->Value().toString();
}

void PropertyEditor::PositionRecordset() {
  data::Recordset& rows = designer_.ElementRecordset();
  if (rows.RecordCount() > 0) rows.MoveFirst();
  // The name list and the rows have to share one order, the list counting from 1: entry 3 is two
  // rows past the first.
  rows.Move(designer_.NameListIndex() - 1);
}

void PropertyEditor::ApplyProperty(PropertyItem* item) {
  if (!item || designer_.NameListIndex() <= 0) return;
  // The grid holds the new value by now, so the snapshot is corrected with the value from before
  // the commit; without that a rollback would show the failed entry again.
  SheetState sheetBefore(sheet_.Grid());
  // An item that was empty goes back to empty: the value before counts whatever it was.
  if (const auto was = sheet_.Grid().ValueBeforeCommit(item)) sheetBefore.SetValueBefore(item, *was);
  Apply(item, sheetBefore);
}

// What the row, the control and the sheet held is noted before the branch runs, as a rollback
// needs all three. The branch, the print adjustment and the refresh follow in that order, and the
// modified flag is set here once they have passed.
void PropertyEditor::Apply(PropertyItem* item, const SheetState& sheetBefore) {
  PositionRecordset();
  data::Recordset& rows = designer_.ElementRecordset();
  std::vector<Variant> rowBefore;
  for (int f = 0; f < rows.Fields().Count(); ++f) rowBefore.push_back(rows.Fields().Item(f).Value());
  // Taken before the branch, which may itself remove the control; a rollback then rebuilds a
  // control just where there was one.
  const bool hadControl = Control() != nullptr;

  // An element's script is template code, typed into its row as through the editor.
  if (IsCodeCaption(BareCaption(item->Caption())) && designer_.CommandRefused(QStringLiteral("模板代码"))) {
    // The grid already shows the typed script, so the refusal has to roll back though no branch
    // has run.
    RollBack(rowBefore, hadControl, sheetBefore);
    return;
  }
  End end = End::Final;
  // Set as the last step inside the guarded call, so it stays false when anything there throws.
  bool done = false;
  frame::Guarded([&] {
    const auto branch = Branches().constFind(BareCaption(item->Caption()));
    // A caption without a branch is no failure: nothing is stored, but the final step still runs.
    if (branch != Branches().constEnd()) end = (this->*branch.value())(item);
    if (end == End::Final) KeepPrintInStep(rowBefore);
    done = true;
  });
  if (!done) {
    RollBack(rowBefore, hadControl, sheetBefore);
    return;
  }
  // An early end skips the print adjustment, the refresh and the modified flag; a branch that
  // returns it has to see to those it needs itself.
  if (end == End::Early) return;
  bool refreshed = false;
  frame::Guarded([&] {
    // A push button is never refreshed.
    if (Kind() != template_model::k按钮)
      if (automation::Object* control = Control()) control->Call(QStringLiteral("Refresh"));
    refreshed = true;
  });
  // A control that cannot draw what the branch stored fails the edit as a branch does.
  if (!refreshed) {
    RollBack(rowBefore, hadControl, sheetBefore);
    return;
  }
  designer_.SetModified();
}

// The cells' pitch is derived again within the print box the element has (the box stays where
// it was set), unless the edit set the pitch itself; the sheet shows the new pitch.
void PropertyEditor::KeepPrintInStep(const std::vector<Variant>& rowBefore) {
  data::Recordset& rows = designer_.ElementRecordset();
  template_model::ElementRow before;
  // The old values are matched to names by field index, so the number and order of the fields must
  // not change during an edit.
  for (int f = 0; f < rows.Fields().Count(); ++f) before.Set(rows.Fields().Item(f).Name(), rowBefore[size_t(f)]);
  template_model::ElementRow now = template_model::ElementRow::FromRecordset(rows);
  const auto same = [&](const QString& column) {
    // The Null state is compared besides the text, so that going from Null to an empty text counts
    // as a change.
    return before.IsNull(column) == now.IsNull(column) && before.Text(column) == now.Text(column);
  };
  const QString spacing = QStringLiteral("P字符间隔");
  // RespaceCells stands last because it writes the new pitch into `now`: it must not run when the
  // cells are unchanged or the pitch was typed. `now` is a copy of the row, so the Store below is
  // what reaches the recordset.
  if (template_model::CellsDiffer(before, now) && same(spacing) && template_model::RespaceCells(now)) {
    Store(spacing, now.Value(spacing));
    PropertyItem* shown = At(place::k打印字符间隔);
    // The place may hold another item on the sheet of a different kind; the caption test keeps the
    // pitch out of it.
    if (shown && BareCaption(shown->Caption()) == QStringLiteral("打印字符间隔")) shown->SetValue(ToShown(now.Value(spacing)));
  }
  // One changed value of the four is enough, and the return keeps PrintPlaceSet from being called
  // more than once for an edit.
  for (const char16_t* column : {u"P左边距", u"P顶边距", u"P宽度", u"P高度"}) {
    if (!same(QString::fromUtf16(column))) {
      designer_.PrintPlaceSet();
      return;
    }
  }
}

// The failure was reported. The row goes back to what it held, the control is built anew from
// it (members a branch set before failing go with the old one) and every item of the sheet
// shows again what it showed; a sheet whose items changed is built anew from the row.
void PropertyEditor::RollBack(const std::vector<Variant>& rowBefore, bool hadControl, const SheetState& sheetBefore) {
  // The row comes first, because the control's name is read from it and the control is rebuilt
  // from it. This call is guarded as well, so a second failure does not escape into the grid's
  // notification.
  frame::Guarded([&] {
    data::Recordset& rows = designer_.ElementRecordset();
    for (int f = 0; f < rows.Fields().Count(); ++f) {
      const Variant now = rows.Fields().Item(f).Value();
      if (now.isNull() != rowBefore[size_t(f)].isNull() || TextOf(now) != TextOf(rowBefore[size_t(f)]))
        rows.Fields().Item(f).SetValue(rowBefore[size_t(f)]);
    }
    if (hadControl) {
      designer_.RemoveControl(template_model::ControlName(TextOf(Column(QStringLiteral("控件名称")))));
      designer_.CreateElementControl();
    }
    if (!sheetBefore.Restore(sheet_.Grid())) sheet_.ShowProperties();
  });
}

const QHash<QString, PropertyEditor::Branch>& PropertyEditor::Branches() {
  // Built once, on first use, and shared by all editors. The keys are bare captions and have to
  // match to the letter: a misspelt one raises no error, its item just stores nothing.
  static const QHash<QString, Branch> branches = [] {
    QHash<QString, Branch> b;
    // These go in first, so that a later insert of the same caption replaces the simple branch;
    // the hash keeps one branch per caption.
    AddSimpleStoreBranches(b);
    b.insert(QStringLiteral("名称"), &PropertyEditor::ValidateName);
    for (const char* caption : {"预置数据", "文本"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::ValidatePreset);
    b.insert(QStringLiteral("类型"), &PropertyEditor::ApplyKindChange);
    b.insert(QStringLiteral("关联表名"), &PropertyEditor::LinkedTable);
    b.insert(QStringLiteral("关联列名"), &PropertyEditor::LinkedColumn);
    b.insert(QStringLiteral("默认分组"), &PropertyEditor::DefaultGroup);
    b.insert(QStringLiteral("根目录"), &PropertyEditor::RootColumn);
    b.insert(QStringLiteral("加锁"), &PropertyEditor::Locked);
    for (const char* caption : {"顶边距", "左边距", "高度", "宽度"})
      b.insert(QString::fromUtf8(caption), &PropertyEditor::Geometry);
    for (const char* caption : {"打印字体", "字符高度", "字符宽度"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::PrintFont);
    b.insert(QStringLiteral("字体"), &PropertyEditor::ScreenFont);
    for (const char* caption : {"垂直对齐", "水平对齐"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::Alignment);
    for (const char* caption : {"字符间距", "字符行距"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::Spacing);
    b.insert(QStringLiteral("文字方向"), &PropertyEditor::TextAngle);
    b.insert(QStringLiteral("线型"), &PropertyEditor::LineStyle);
    b.insert(QStringLiteral("显示结构"), &PropertyEditor::DisplayStructure);
    for (const char* caption : {"最高位", "最低位"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::DigitRange);
    b.insert(QStringLiteral("前缀"), &PropertyEditor::Prefix);
    b.insert(QStringLiteral("标签宽度"), &PropertyEditor::LabelWidth);
    b.insert(QStringLiteral("显示标签"), &PropertyEditor::ShowLabel);
    b.insert(QStringLiteral("行"), &PropertyEditor::GridRows);
    b.insert(QStringLiteral("列"), &PropertyEditor::GridColumns);
    b.insert(QStringLiteral("列属性"), &PropertyEditor::GridColumnShown);
    b.insert(QStringLiteral("列类型"), &PropertyEditor::GridColumnKind);
    b.insert(QStringLiteral("列预置数据"), &PropertyEditor::GridColumnPreset);
    b.insert(QStringLiteral("列关联表名"), &PropertyEditor::GridLinkedTable);
    // Captions with a leading 列 are keys of their own: "宽度" goes to Geometry, "列宽度" to
    // GridColumnSetting.
    for (const char* caption : {"列宽度", "列水平对齐", "列垂直对齐", "列文本控制", "列分类", "列种类", "列格式", "列表项目",
                                "列下拉结构", "列分组", "列货币符号", "列最高位", "列最低位", "列关联列名"})
      b.insert(QString::fromUtf8(caption), &PropertyEditor::GridColumnSetting);
    b.insert(QStringLiteral("分类"), &PropertyEditor::FormatKind);
    b.insert(QStringLiteral("格式"), &PropertyEditor::Format);
    b.insert(QStringLiteral("文本控制"), &PropertyEditor::TextControl);
    b.insert(QStringLiteral("日期格式"), &PropertyEditor::DateFormat);
    b.insert(QStringLiteral("日期类型"), &PropertyEditor::DateType);
    b.insert(QStringLiteral("标签格式"), &PropertyEditor::DateLabels);
    b.insert(QStringLiteral("日期间隔"), &PropertyEditor::DateGaps);
    b.insert(QStringLiteral("日期按钮"), &PropertyEditor::DateButton);
    b.insert(QStringLiteral("预置系统时间"), &PropertyEditor::SystemTime);
    for (const char* caption : {"样式", "显示数据", "版本", "容错", "掩码", "编码"})
      b.insert(QString::fromUtf8(caption), &PropertyEditor::CodeSetting);
    b.insert(QStringLiteral("保存方式"), &PropertyEditor::SaveMode);
    b.insert(QStringLiteral("图片格式"), &PropertyEditor::PictureFormat);
    b.insert(QStringLiteral("参与票据查询"), &PropertyEditor::Queried);
    b.insert(QStringLiteral("图片路径"), &PropertyEditor::PicturePath);
    b.insert(QStringLiteral("连接模式"), &PropertyEditor::LinkMode);
    for (const char* caption : {"按钮图像", "列按钮图像"}) b.insert(QString::fromUtf8(caption), &PropertyEditor::ButtonPicture);
    return b;
  }();
  return branches;
}

// The grid as context ends the connections with the grid, but the editor is held by a bare pointer
// and has to live as long as the grid sends notifications. Connect each grid once: a second call
// would apply every edit twice.
void PropertyEditor::Connect(ui::PropertyGrid& grid) {
  QObject::connect(&grid, &ui::PropertyGrid::ValueChanged, &grid, [this](PropertyItem* item) { ApplyProperty(item); });
  QObject::connect(&grid, &ui::PropertyGrid::ItemButtonClicked, &grid,
                   [this](PropertyItem* item, int id) { OnItemButtonClick(item, id); });
  QObject::connect(&grid, &ui::PropertyGrid::KeyDown, &grid, [this](int key, int) { RemoveButtonImage(key); });
  // Another item picked in the grid: the nudge buttons give way to the sheet.
  QObject::connect(&grid, &ui::PropertyGrid::SelectionChanged, &grid, [this](ui::PropertyItem*) { designer_.HideMovePic(); });
}

}  // namespace designer::properties
