/*
 * Composes stored bills into preview pages, one page for each chosen row. Constructing a
 * ContinuousRun loads the template's page, code and formula, then its element rows, and builds one
 * set of controls that every page reuses. ComposeRows steps through the offsets ChooseRunRows
 * gave: it moves to the record, copies its fields into the controls, runs the formula over them
 * and hands the run to the composer as its host. Since the controls carry over from page to page,
 * each fill must overwrite what the last row left. Scripts work on the same object under the name
 * "My".
 */
#include "entry/continuous_run.h"

#include <cmath>
#include <variant>

#include "entry/bill_formula.h"
#include "entry/controls_collection.h"
#include "entry/script_procedures.h"
#include "platform/automation/box_number_words.h"
#include "platform/automation/conversions.h"
#include "platform/automation/member_table.h"
#include "platform/automation/typed_numbers.h"
#include "platform/automation/variant.h"
#include "platform/data/ado_objects.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/custom_paper.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/script/script_control.h"
#include "platform/ui/message_box.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/frm_preview.h"
#include "printing/print_geometry.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"
#include "template/model/template_row.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

// A row number is a whole number typed in digits, from the first row on ("1,5", "1e3" and "2.5"
// are no row), read as the grids read a number: its value, or the one message that refuses it,
// in the window's own words when the text is no number at all.
std::variant<int32_t, QString> RowNumber(const QString& text, const QString& box) {
  const automation::BoxNumber row = automation::ReadBoxNumber(text, automation::WholeNumbers(1, INT32_MAX), box);
  if (row) return int32_t(row.toWhole());
  return automation::NoNumberTyped(text) ? box + QStringLiteral("须为数字！") : row.refusal;
}

// Null and Empty both become "", so an unset column reads as blank text and clears an element that
// still holds the previous row's value.
QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

const automation::Members<ContinuousRun>& RunMembers() {
  static const auto table =
      automation::Members<ContinuousRun>()
          .property("CancelCode", [](ContinuousRun& r) { return Variant(r.CancelCode); },
                    [](ContinuousRun& r, const Variant& v) { r.CancelCode = v.toBool(); })
          .method("MyCode", 2, 2, [](ContinuousRun& r, std::span<Variant> a) { return Variant(r.MyCode(a[0].toString(), a[1].toString())); })
          .method("NumberPrt", 1, 1, [](ContinuousRun&, std::span<Variant> a) { return Variant(int32_t(print::NumberPrt(a[0].toString()))); })
          .property("PrtPageNO", [](ContinuousRun& r) { return Variant(int32_t(r.PrtPageNO())); })
          .method("AddCtl", 0, 0, [](ContinuousRun& r, std::span<Variant>) { r.AddCtl(); return Variant(); })
          .objectProperty("Controls", [](ContinuousRun& r) {
            // The canvas is passed as owner because it is a member of the run: once it is
            // destroyed the collection refuses every use, so the captured reference is not
            // followed after the run has ended.
            return Variant(std::make_shared<ControlsCollection>(&r.Canvas(), [&r] { return r.Controls(); }));
          });
  return table;
}

}  // namespace

// Both texts must pass before the range is looked at, and only then are the offsets gathered. With
// 5 records, a typed range of 3 to 9 gives the offsets 2, 3 and 4.
RunRows ChooseRunRows(RunRange range, const QString& firstText, const QString& lastText, int32_t recordCount,
                      const std::vector<RowBlock>& blocks) {
  RunRows result;
  const std::variant<int32_t, QString> firstRow = RowNumber(firstText, QStringLiteral("起始行"));
  if (const QString* refusal = std::get_if<QString>(&firstRow)) return {{}, *refusal};
  const std::variant<int32_t, QString> lastRow = RowNumber(lastText, QStringLiteral("终止行"));
  if (const QString* refusal = std::get_if<QString>(&lastRow)) return {{}, *refusal};
  const int32_t first = std::get<int32_t>(firstRow), last = std::get<int32_t>(lastRow);
  // Equal rows pass: 3 to 3 prints the single record at offset 2.
  if (first > last) return {{}, QStringLiteral("起始行须小于终止行！")};
  // The bounds are 64-bit so that stepping past the last row cannot overflow, even when that row
  // is INT32_MAX.
  auto add = [&](int64_t from, int64_t to) {  // rows from 1, clipped to the records
    for (int64_t row = std::max<int64_t>(from, 1); row <= std::min<int64_t>(to, recordCount); ++row)
      result.offsets.push_back(int32_t(row - 1));
  };
  switch (range) {
    case RunRange::All: add(1, recordCount); break;
    case RunRange::Part: add(first, last); break;
    case RunRange::Selected:
      // A block may have been given from bottom to top, so its ends are put in order first. Blocks
      // are not merged: 2 to 3 followed by 3 to 4 gives the offsets 1, 2, 2, 3, and the shared row
      // gets two pages.
      for (const RowBlock& block : blocks) add(std::min(block.first, block.last), std::max(block.first, block.last));
      break;
  }
  // Reached with no records, with no blocks selected, or with a range wholly past the end, such as
  // 6 to 9 of 5 records.
  if (result.offsets.empty()) result.error = QStringLiteral("所选范围内没有可打印的行！");
  return result;
}

automation::BoxNumber FineAdjustment(const QString& text) {
  // Millimetres either way, as far as the up-down steps, and exact in the double column.
  static const automation::NumberRange range{QStringLiteral("-999"), QStringLiteral("999"), -1, 15};
  return automation::ReadBoxNumber(text, range, QStringLiteral("微调"), QStringLiteral("微调须为数字！"));
}

ContinuousRun::ContinuousRun(data::Connection& account, const QString& templateName)
    : account_(account), templateName_(templateName), canvas_(nullptr), engine_(std::make_unique<script::ScriptControl>()) {
  // The run's scripts reach the open account set only, not the others that share its password.
  data::SetScriptAccountSet(account_.path());
  // The order matters: the template is loaded and rows_ is read before AddCtl, which builds from
  // rows_. "My" is registered unowned because the run itself owns the engine.
  LoadBackground();
  rows_ = template_model::ReadElementRows(account_, templateName, template_model::ElementOrder::ByTab);
  engine_->AddObject(QStringLiteral("My"), automation::Unowned(this));
  template_controls::RegisterElementClasses();
  AddCtl();
}

void ContinuousRun::AddCtl() {
  // Only the elements without a control yet: a script that calls it again adds no twins.
  std::vector<ElementRow> missing;
  for (const ElementRow& row : rows_)
    if (!canvas_.findChild<QWidget*>(template_model::ControlName(row.Name()))) missing.push_back(row);
  // Returning here also keeps buildMessage_ from the earlier build, which a repeated call with
  // nothing to add would otherwise replace.
  if (missing.empty()) return;
  template_controls::BuildOptions options;
  options.state = template_controls::BuildState::PrintRun;
  options.container = &canvas_;
  buildMessage_ = template_controls::BuildAll(missing, options).Message();
}

// Takes direct children of the canvas only, and of those just the widgets that are also script
// objects. QWidget and automation::Object are unrelated bases, hence the dynamic_cast across them.
std::vector<QWidget*> ContinuousRun::Controls() {
  std::vector<QWidget*> controls;
  for (QObject* child : canvas_.children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && dynamic_cast<automation::Object*>(widget)) controls.push_back(widget);
  return controls;
}

void ContinuousRun::LoadBackground() {
  // The whole row is kept open in rsTemplate_: the page, the code and the formula are read from it
  // here, and ScriptsAllowed hands it to the trust check later.
  rsTemplate_ = account_.Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(templateName_));
  const template_model::TemplateRow row = template_model::TemplateRow::Read(account_, templateName_);
  templateMessage_ = row.InvalidMessage();
  // The page is read as the single bill's print reads it, so both refuse the same values.
  const printing::TemplatePage page = printing::ReadTemplatePage(*rsTemplate_, templateName_);
  pageWidth_ = page.width;
  pageHeight_ = page.height;
  right_ = page.right;
  down_ = page.down;
  pageFault_ = page.fault;
  templateCode_ = TextOf(rsTemplate_->Fields().Item(QStringLiteral("模板代码")).Value());
  formula_ = TextOf(rsTemplate_->Fields().Item(QStringLiteral("模板公式")).Value());
  // A background that cannot be read is added on a line of its own below the column faults, and
  // loading goes on.
  if (const QString unreadable = canvas_.Load(row); !unreadable.isEmpty())
    templateMessage_ += (templateMessage_.isEmpty() ? QString() : QStringLiteral("\n")) + unreadable;
}

ContinuousRun::~ContinuousRun() = default;

automation::Object* ContinuousRun::ElementControl(const QString& element) {
  // The QPointer turns null when its widget is destroyed, so the raw object pointer beside it is
  // used only while the widget lives. Outside ComposeRows the hash is empty and the canvas is
  // searched by name.
  if (const auto known = runControls_.constFind(element); known != runControls_.cend() && known->widget) return known->object;
  return dynamic_cast<automation::Object*>(canvas_.findChild<QWidget*>(template_model::ControlName(element)));
}

void ContinuousRun::StoreChoices(const QString& printer, double fineAdjustment) {
  // Both values go into one arg call, which replaces the markers in a single pass: a printer name
  // that itself contains "%2" stays as it is.
  account_.Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称=%1 WHERE 票据模板名称=%2")
                       .arg(data::SqlText(printer), data::SqlText(templateName_)));
  // The adjustment is filed under the printer's name, not the template's, so templates that use
  // the same printer share it. QString::number writes a decimal point whatever the locale, as the
  // SQL text needs.
  account_.Execute(QStringLiteral("UPDATE 打印方案表 SET 连续纸误差=%1 WHERE 打印机名称=%2")
                       .arg(QString::number(fineAdjustment, 'g', 15), data::SqlText(printer)));
}

bool ContinuousRun::PreparePrinter(const QString& printer) {
  // A page size or shift that is no sound number stops the run before any paper is set.
  if (!pageFault_.isEmpty()) {
    ui::MsgBox(printing::GeometryRefusal(pageFault_), ui::vbExclamation);
    return false;
  }
  // The size is passed as whole thousandths of the page's unit: 241.3 becomes 241300. Rounding
  // keeps a product that falls just below a whole number from losing one.
  const int cx = int(automation::RoundHalfEven(pageWidth_ * 1000));
  const int cy = int(automation::RoundHalfEven(pageHeight_ * 1000));
  for (const print::PrinterInfo& info : print::Printers()) {
    // An empty name matches no printer, so a template without a stored printer ends at the warning
    // below.
    if (printer.isEmpty() || info.DeviceName != printer) continue;
    // The paper is set on the current printer: the found one becomes current first.
    if (!print::Printer::Select(info.DeviceName)) continue;
    const int result = print::SetCustomPaper(templateName_, cx, cy);
    // Only results 1 and 2 count as paper set. After another result the search goes on, and it
    // ends in the warning if no further printer matches.
    if (result == 1 || result == 2) return true;
  }
  ui::MsgBox(QStringLiteral("系统上所有可用打印机检测不到当前设置的打印机！"), ui::vbExclamation);
  return false;
}

// Clears what the previous run left in the preview and in the run's own flags, then looks up
// controls and columns once before the page loop.
bool ContinuousRun::ComposeRows(data::Recordset& rows, const QStringList& headers, const std::vector<int32_t>& offsets) {
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  preview.SetCaption(printing::kContinuousCaption + templateName_);
  preview.PageWidth = pageWidth_;
  preview.PageHeight = pageHeight_;
  preview.LeftMargin = right_;
  preview.TopMargin = down_;
  preview.ClearDim();
  preview.PageCount = long(offsets.size());
  // Raised only after a page is composed, so PrtPageNO gives 0 while the first page is drawn.
  pageNo_ = 0;
  formulaReported_ = false;
  CancelCode = false;
  // A plain text search picks the composer's routine once for the whole run. MyCode makes its own
  // check that a procedure is declared.
  const bool hook = templateCode_.contains(QStringLiteral("BeforePrint"));
  printing::BillPageComposer composer(*this);
  // Every page fills and composes every element: the controls and the columns' elements are
  // found once for the run, not once an element a page.
  struct Forget {
    // Cleared by a destructor so that the early return and an exception also empty the hash;
    // otherwise later calls would find entries from a finished run.
    QHash<QString, RunControl>& controls;
    ~Forget() { controls.clear(); }
  } forget{runControls_};
  for (const ElementRow& row : rows_) {
    const QString name = row.Name();
    if (runControls_.contains(name)) continue;
    QWidget* widget = canvas_.findChild<QWidget*>(template_model::ControlName(name));
    runControls_.insert(name, {widget, dynamic_cast<automation::Object*>(widget)});
  }
  const std::vector<FieldBinding> bindings = BindFields(rows, headers);
  for (const int32_t offset : offsets) {
    if (offset < 0 || offset >= rows.RecordCount()) break;  // never beyond the records
    // Move counts from the current record, so each row starts again from the first: offset 4 lands
    // on the fifth record wherever the last page left the cursor.
    rows.MoveFirst();
    if (offset > 0) rows.Move(offset);
    // The fill comes before the formula, which works on the elements and would otherwise see the
    // previous row's values.
    FillBound(rows, bindings);
    if (!RunFormula()) return false;
    if (hook) composer.DrawPrtPage1();
    else composer.DrawPrtPage();
    ++pageNo_;  // a cancelled page stays empty and keeps its number
  }
  return true;
}

// Binds afresh for the one current record; ComposeRows binds once and calls FillBound for each
// page instead.
void ContinuousRun::FillRowValues(data::Recordset& rows, const QStringList& headers) { FillBound(rows, BindFields(rows, headers)); }

std::vector<ContinuousRun::FieldBinding> ContinuousRun::BindFields(data::Recordset& rows, const QStringList& headers) const {
  std::vector<FieldBinding> bindings;
  data::FieldCollection& fields = rows.Fields();
  for (const QString& header : headers) {
    // A header without a field is skipped here, and a field without an element below. The element
    // is matched by the field's own name, compared exactly, and the first one of that name wins.
    const int index = fields.IndexOf(header);
    if (index < 0) continue;
    const QString field = fields.Item(index).Name();
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const ElementRow& r) { return r.Name() == field; });
    if (row != rows_.end()) bindings.push_back({index, field, row->Kind()});
  }
  return bindings;
}

void ContinuousRun::FillBound(data::Recordset& rows, const std::vector<FieldBinding>& bindings) {
  data::FieldCollection& fields = rows.Fields();
  for (const FieldBinding& binding : bindings) {
    automation::Object* element = ElementControl(binding.element);
    if (!element) continue;
    const Variant value = fields.Item(binding.field).Value();
    const QString& kind = binding.kind;
    if (kind == template_model::k图片) {
      // Without the clearing, a row with no picture would print the one from the row before.
      if (value.isNull()) {
        element->Call(QStringLiteral("Cls"));
        continue;
      }
      // The picture comes from the row being printed, whichever table the window shows.
      if (element->Get(QStringLiteral("Embed")).toLong() == 0) element->Let(QStringLiteral("FilePath"), Variant(value.toString()));
      else element->Let(QStringLiteral("ImageStream"), value);
      element->Call(QStringLiteral("Refresh"));
    } else if (kind == template_model::k表格) {
      element->Let(QStringLiteral("GridValue"), Variant(TextOf(value)));
      element->Call(QStringLiteral("Refresh"));
    } else {
      element->Let(QStringLiteral("Value"), Variant(TextOf(value)));
    }
  }
}

// The one gate for both kinds of script: RunFormula and MyCode each pass it before they touch the
// engine.
bool ContinuousRun::ScriptsAllowed() { return trust_.Allowed(rsTemplate_.get(), account_); }

bool ContinuousRun::RunFormula() {
  // An absent formula or refused scripts count as success: the page is still composed, with the
  // values as filled from the record.
  if (formula_.isEmpty() || !ScriptsAllowed()) return true;
  try {
    RunTemplateFormula(*engine_, formula_, rows_, [this](const QString& name) { return ElementControl(name); },
                       &fenKept_.Of(formula_, rows_));
  } catch (const std::exception&) {
    // Later failures in the same run are passed over in silence and their pages are still
    // composed.
    if (formulaReported_) return true;
    formulaReported_ = true;
    const QString message = ScriptFailureText(QStringLiteral("模板公式"), engine_->Error());
    // One report a run: a formula that fails on one row usually fails on every row.
    return ui::MsgBox(message + QStringLiteral("\n\n是否停止本次连续套打？"), ui::vbYesNo | ui::vbExclamation) != ui::vbYes;
  }
  return true;
}

Variant ContinuousRun::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) {
  return RunMembers().invoke(*this, member, kind, args);
}

bool ContinuousRun::MyCode(const QString& code, const QString& procedure) {
  // Reset on every call so that a cancel set by an earlier script does not carry over to this one.
  CancelCode = false;
  // The trust check stands last, so it is reached only when there is a declared procedure to run.
  if (code.isEmpty() || !DeclaresProcedure(code, procedure) || !ScriptsAllowed()) return false;
  try {
    engine_->AddCode(code);
    engine_->Run(procedure);
  } catch (const std::exception&) {
    ui::MsgBox(ScriptFailureText(code + QStringLiteral("代码"), engine_->Error()), ui::vbExclamation);
    // A script that fails gives the same answer as one that set CancelCode.
    return true;
  }
  return CancelCode;
}

}  // namespace entry
