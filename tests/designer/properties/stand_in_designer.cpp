/*
 * Plays the part of the designer for the sheet tests, with a real account file, recordset and
 * element controls behind it. AddElement puts a row in the recordset and a matching entry in a
 * list of names, locks and sizes; Pick then moves to a row and builds its control. The recordset's
 * current row is shared state: Pick sets it, and CreateElementControl and Row read it. Other calls
 * only record what the sheet asked for, so that a test can compare it afterwards.
 */
#include "stand_in_designer.h"

#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "frame/account_schema.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "template/controls/element_builder.h"
#include "template/model/new_element.h"

namespace designer::properties::testing {

namespace {

// The selected control with one member that fails whenever it is set or called.
class FailingControl : public automation::Object {
public:
  FailingControl(automation::Object& control, QString member) : control_(control), member_(std::move(member)) {}
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override {
    // Reading the member still works; only setting or calling it raises error 380. Names are
    // compared without regard to case.
    if (kind != automation::InvokeKind::PropertyGet && member.compare(member_, Qt::CaseInsensitive) == 0)
      automation::RaiseError(380, QStringLiteral("属性值无效"));
    return control_.Invoke(member, kind, args);
  }

private:
  // The control is only referred to and not owned, so this wrapper must be dropped whenever the
  // control is deleted.
  automation::Object& control_;
  QString member_;
};

}  // namespace

// The static locals run once per process: the first call registers the element classes and creates
// the account file, and later calls return the same path. The folder is declared before the path
// because the lambda puts the file in it.
QString AccountSetPath() {
  static QTemporaryDir dir;
  static const QString path = [] {
    elements::RegisterTextElementClasses();
    elements::RegisterChoiceElementClasses();
    elements::RegisterPictureElementClasses();
    elements::RegisterGridElementClass();
    const QString file = dir.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(file);
    return file;
  }();
  return path;
}

StandInDesigner::StandInDesigner() {
  account_ = data::OpenConnection(
      data::ComposeConnectionString(AccountSetPath(), QString::fromLatin1(data::kAccountSetPassword)));
  rows_ = data::Recordset::Create();
  // WHERE 1=0 gives the table's columns without any rows. With batch locking, added rows stay in
  // the recordset until a batch update, which this class does not make, so the shared account file
  // is not filled by AddElement.
  rows_->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 1=0"), account_, data::adOpenStatic,
              data::adLockBatchOptimistic);
  canvas.resize(800, 600);
}

StandInDesigner::~StandInDesigner() { delete controlWidget_; }

QString StandInDesigner::AddElement(const QString& kind, QPoint down, QPoint cur,
                                    const QList<std::pair<QString, automation::Variant>>& columns) {
  template_model::ElementRow row = template_model::NewElementRow(
      QStringLiteral("测试票据"), template_model::NextElementName(kind, names_), kind, down, cur, {});
  // The caller's values are set after the defaults and so win over them. The name is read only
  // afterwards, so a name given by the caller counts too.
  for (const auto& [column, value] : columns) row.Set(column, value);
  const QString name = row.Name();
  QStringList names;
  std::vector<automation::Variant> values;
  for (int i = 0; i < row.Columns().size(); ++i) {
    // Columns the table does not have are skipped, and names and values grow together so that they
    // stay paired for AddNew.
    if (rows_->Fields().IndexOf(row.Columns()[i]) < 0) continue;
    names << row.Columns()[i];
    values.push_back(row.Values()[size_t(i)]);
  }
  rows_->AddNew(names, values);
  names_ << name;
  Entry entry;
  entry.name = name + QStringLiteral("_Name");
  // A row without a lock value counts as unlocked, and missing sizes count as 0.
  entry.locked = row.NumberOr(QStringLiteral("M加锁"), 0) != 0;
  entry.left = int(row.NumberOr(QStringLiteral("M左边距"), 0));
  entry.top = int(row.NumberOr(QStringLiteral("M顶边距"), 0));
  entry.width = int(row.NumberOr(QStringLiteral("M宽度"), 0));
  entry.height = int(row.NumberOr(QStringLiteral("M高度"), 0));
  entries.push_back(entry);
  return name;
}

// The index counts from 1, and 0 or less selects nothing. The old control is deleted and its
// pointers are cleared before the early return, so no stale control stays behind.
void StandInDesigner::Pick(int index) {
  index_ = index;
  delete controlWidget_;
  controlWidget_ = nullptr;
  control_ = nullptr;
  failing_.reset();
  if (index <= 0) return;
  rows_->MoveFirst();
  // Move is relative to the first row: index 3 steps two rows on.
  rows_->Move(index - 1);
  CreateElementControl();
}

// Builds from the recordset's current row, so that must be positioned first. An existing widget is
// not deleted here; Pick and RemoveControl do that.
void StandInDesigner::CreateElementControl() {
  failing_.reset();
  template_controls::BuildOptions options;
  options.container = &canvas;
  const auto built = template_controls::CreateElementControl(template_model::ElementRow::FromRecordset(*rows_), options);
  controlWidget_ = built.widget;
  control_ = built.object;
}

// Does nothing without a control. The wrapper lasts until the control is next picked, built or
// removed.
void StandInDesigner::FailOn(const QString& member) {
  if (control_) failing_ = std::make_shared<FailingControl>(*control_, member);
}

// Removes the control only when the name is that of the current one; the index, row and entry
// stay, which leaves a selected row with no control.
void StandInDesigner::RemoveControl(const QString& controlName) {
  if (controlWidget_ && controlWidget_->objectName() == controlName) {
    failing_.reset();
    delete controlWidget_;
    controlWidget_ = nullptr;
    control_ = nullptr;
  }
}

// Only the index changes: the recordset and the control stay where they were. An unknown name
// gives -1.
void StandInDesigner::ShowNameWithoutSheet(const QString& text) {
  index_ = int(names_.indexOf(text));
}

bool StandInDesigner::RenameEntry(const QString& controlName, const QString& newControlName) {
  for (Entry& e : entries)
    if (e.name == controlName) return e.name = newControlName, true;
  return false;
}

bool StandInDesigner::SetEntryLocked(const QString& controlName, bool locked) {
  for (Entry& e : entries)
    if (e.name == controlName) return e.locked = locked, true;
  return false;
}

// Only the first entry of that name is changed, and only in the one side given; false means that
// no entry has the name.
bool StandInDesigner::SetEntryGeometry(const QString& controlName, Side side, int pixels) {
  for (Entry& e : entries) {
    if (e.name != controlName) continue;
    (side == Side::Left ? e.left : side == Side::Top ? e.top : side == Side::Width ? e.width : e.height) = pixels;
    return true;
  }
  return false;
}

QString StandInDesigner::ConStr() const {
  return data::ComposeConnectionString(AccountSetPath(), QString::fromLatin1(data::kAccountSetPassword));
}

std::optional<QString> StandInDesigner::EditCode(const QString& templateName, const QString& caption,
                                                 const QString& script) {
  // The call is recorded before the hook runs, so it counts even when no codeEditor is set and the
  // result is empty.
  codeEditorCalls << templateName + QLatin1Char('|') + caption + QLatin1Char('|') + script;
  return codeEditor ? codeEditor(templateName, caption, script) : std::nullopt;
}

// Reads the current row and not the picked index, so moving the recordset changes what this
// returns.
automation::Variant StandInDesigner::Row(const QString& column) { return (*rows_)(column).Value(); }

// Each call overwrites the last, and the two flags are written as 1 or 0.
void StandInDesigner::FrameElement(bool locked, int left, int top, int width, int height, bool line) {
  frame = QStringLiteral("%1,%2,%3,%4,%5,%6").arg(locked).arg(left).arg(top).arg(width).arg(height).arg(line);
}

}  // namespace designer::properties::testing
