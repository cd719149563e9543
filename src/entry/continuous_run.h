#pragma once
// The continuous print run without its window: which rows of the stored-bill window print, the
// template's elements built once in the print-run state, and for each row the filling from the
// row itself, the template formula and one page composed into the preview's display lists.
// Counts, ranges and selections are 32-bit throughout.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "entry/bill_canvas.h"
#include "entry/formula_amounts.h"
#include "entry/template_trust.h"
#include "platform/automation/object.h"
#include "platform/automation/typed_numbers.h"
#include "printing/composer/composer_host.h"
#include "template/model/element_row.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace script {
class ScriptControl;
}

namespace entry {

// The range options of the window: 全部, 部分 and 选定.
enum class RunRange { All, Part, Selected };

// A selection block of the stored-bill grid: its first and last row, counted from 1.
struct RowBlock {
  int32_t first = 0;
  int32_t last = 0;
};

// The rows a run prints as record offsets from the first record, in print order, or the
// message that refuses the run. The range texts are checked whatever range is chosen. 全部 takes
// every record as the window holds them now; 部分 the typed range clipped to the records;
// 选定 every row of every block, block by block.
struct RunRows {
  std::vector<int32_t> offsets;
  QString error;  // empty when the run may go on
};
RunRows ChooseRunRows(RunRange range, const QString& firstText, const QString& lastText, int32_t recordCount,
                      const std::vector<RowBlock>& blocks);

// The fine adjustment typed in its box (微调), read as every box reads a number: millimetres, or
// the one message that refuses it (nothing stored).
automation::BoxNumber FineAdjustment(const QString& text);

// Scripts reach the run as "My": CancelCode, MyCode, NumberPrt, AddCtl and, as in bill entry,
// Controls (the element controls by name or position).
class ContinuousRun : public printing::ComposerHost, public automation::Object {
 public:
  // Reads the template's row (LoadBackground) and its element rows (TAB order) and builds their
  // controls on the canvas.
  ContinuousRun(data::Connection& account, const QString& templateName);
  ~ContinuousRun() override;

  QString TemplateName() const { return templateName_; }
  double PageWidth() const { return pageWidth_; }
  double PageHeight() const { return pageHeight_; }
  script::ScriptControl& Engine() { return *engine_; }
  // Incomplete elements of the build ("" when every element was built whole).
  QString BuildMessage() const { return buildMessage_; }
  // The template row's columns that hold no usable number and a background picture that cannot
  // be read ("" when there are none).
  QString TemplateMessage() const { return templateMessage_; }
  // The template's page size or shift columns that printing refuses ("" when there are none):
  // PreparePrinter then stops the run.
  QString PageFault() const { return pageFault_; }
  // The hidden canvas the elements sit on: sized like the template's and painted with its
  // background, which is never printed.
  BackPicture& Canvas() { return canvas_; }
  // Builds the controls of the elements that have none yet on the canvas.
  void AddCtl();
  // The element controls on the canvas, in the order they were built.
  std::vector<QWidget*> Controls();

  // Stores the printer of the template and its scheme's fine adjustment (text already checked).
  void StoreChoices(const QString& printer, double fineAdjustment);
  // Makes the printer of that name current and gives it paper of the template's size; false
  // (after the warning) when the template's page is refused or no printer of that name takes the
  // paper.
  bool PreparePrinter(const QString& printer);

  // Composes one page per row into the preview (its lists emptied first); the rows' fields are
  // matched to elements by the grid's column headers. False when the user stopped the run at a
  // formula failure; the pages composed so far stay in the lists.
  bool ComposeRows(data::Recordset& rows, const QStringList& headers, const std::vector<int32_t>& offsets);

  // Copies the current record's fields into the elements named like the headers.
  void FillRowValues(data::Recordset& rows, const QStringList& headers);
  // The template formula over the elements; a failure is reported once a run with the offer to
  // stop. False when the user chose to stop.
  bool RunFormula();

  // ComposerHost.
  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows_; }
  void SetDetailRows(std::vector<template_model::ElementRow> rows) override { rows_ = std::move(rows); }
  automation::Object* ElementControl(const QString& element) override;
  QString TemplateCode() const override { return templateCode_; }
  QString Caption() const override { return QStringLiteral("连续套打 - ") + templateName_; }
  long PrtPageNO() const override { return pageNo_; }
  bool MyCode(const QString& code, const QString& procedure) override;
  data::Connection* Account() override { return &account_; }

  bool CancelCode = false;

  automation::Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<automation::Variant> args) override;

 private:
  data::Connection& account_;
  QString templateName_;
  QString templateCode_;
  QString formula_;
  QString templateMessage_;
  QString pageFault_;
  std::shared_ptr<data::Recordset> rsTemplate_;  // the template's whole row, open for the run's life
  double pageWidth_ = 0, pageHeight_ = 0, right_ = 0, down_ = 0;
  std::vector<template_model::ElementRow> rows_;
  FenKeptMemo fenKept_;  // what the formula keeps to the fen over rows_
  BackPicture canvas_;  // never shown: the elements' parent
  std::unique_ptr<script::ScriptControl> engine_;
  QString buildMessage_;
  long pageNo_ = 0;
  bool formulaReported_ = false;
  ScriptTrust trust_;  // a template from elsewhere asks before its scripts first run

  // A grid column matched to its element, once for a whole run.
  struct FieldBinding {
    int field;        // index in the recordset's fields
    QString element;  // 控件名称
    QString kind;     // M控件类型
  };
  // The element controls by element name while ComposeRows runs, each looked up once; empty
  // outside a run. A control gone meanwhile is looked up again.
  struct RunControl {
    QPointer<QWidget> widget;
    automation::Object* object = nullptr;
  };
  QHash<QString, RunControl> runControls_;

  // Opens the template row, reads the page and the offsets from it and paints the canvas.
  void LoadBackground();
  bool ScriptsAllowed();
  std::vector<FieldBinding> BindFields(data::Recordset& rows, const QStringList& headers) const;
  void FillBound(data::Recordset& rows, const std::vector<FieldBinding>& bindings);
};

}  // namespace entry
