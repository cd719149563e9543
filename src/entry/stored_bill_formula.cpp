#include "entry/stored_bill_formula.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

#include "elements/digit_positions.h"
#include "elements/grid/model/col_style.h"
#include "elements/grid/model/grid_store.h"
#include "elements/grid/model/grid_value.h"
#include "entry/bill_formula.h"
#include "entry/bill_record.h"
#include "entry/formula_amounts.h"
#include "platform/automation/member_table.h"
#include "template/model/element_kinds.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The preset an element is built with.
QString PresetOf(const ElementRow& row) {
  return row.Text(row.Kind() == template_model::k检查框 ? QStringLiteral("MT3") : QStringLiteral("M预置数据"));
}

// An element other than a grid, holding its Value as bill entry's element of that kind holds it.
class StoredElement : public automation::Object {
 public:
  StoredElement(const ElementRow& row, const QString& value) : row_(row) { SetValue(value); }

  QString Value() const { return value_; }
  // Money boxes keep an amount through "##0.00" ("0" and nothing as they come; amount boxes keep
  // nothing for them), and a text that is no amount leaves them as they were; the other kinds keep
  // what they are given.
  void SetValue(const QString& value) {
    using namespace template_model;
    const QString kind = row_.Kind();
    const bool amountBoxes = kind == k间隔框 && row_.NumberOr(QStringLiteral("MT1"), 0) == 0;
    if (kind != k金额明细 && !amountBoxes) {
      value_ = value;
      return;
    }
    if (value.isEmpty() || value == QStringLiteral("0")) {
      value_ = amountBoxes ? QString() : value;
      return;
    }
    if (const std::optional<elements::Amount> amount = elements::SplitAmount(value)) value_ = amount->value;
  }

  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    static const auto table =
        automation::Members<StoredElement>()
            .property("Value", [](StoredElement& e) { return Variant(e.Value()); },
                      [](StoredElement& e, const Variant& v) { e.SetValue(TextOf(v)); })
            .property("DateStyle", [](StoredElement& e) { return Variant(int32_t(e.row_.NumberOr(QStringLiteral("MT1"), 0))); })
            .property("FormatStr", [](StoredElement& e) {
              return Variant(e.row_.Text(e.row_.Kind() == template_model::k日期 ? QStringLiteral("MT3") : QStringLiteral("MT2")));
            });
    return table.invoke(*this, member, kind, args);
  }

 private:
  const ElementRow& row_;
  QString value_;
};

// A grid holding its cells as bill entry's grid holds them once shown: the stored text unpacked,
// and each empty cell of a column with a preset holding the preset.
class StoredGrid : public automation::Object {
 public:
  StoredGrid(const ElementRow& row, const QString& gridValue)
      : rows_(std::clamp(int(row.NumberOr(QStringLiteral("MT1"), 0)), 0, elements::kGridIndexLimit)),
        cols_(std::clamp(int(row.NumberOr(QStringLiteral("MT2"), 0)), 0, elements::kGridIndexLimit)),
        colStyle_(row.Text(QStringLiteral("Mmemo"))),
        style_(colStyle_) {
    elements::UnpackIntoStore(store_, rows_, cols_, gridValue);
    for (int c = 1; c <= cols_; ++c) {
      const QString cellClass = style_.Text(c, QStringLiteral("2"));
      if (cellClass != template_model::k编辑框 && cellClass != template_model::k下拉框 && cellClass != template_model::k金额明细)
        continue;
      const QString code = cellClass == template_model::k编辑框   ? QStringLiteral("11")
                           : cellClass == template_model::k金额明细 ? QStringLiteral("31")
                                                                     : QStringLiteral("21");
      const QString preset = style_.Text(c, code);
      if (preset.isEmpty()) continue;
      for (int r = 1; r <= rows_; ++r)
        if (store_.Cell(r, c).CellValue.isEmpty()) store_.CellRef(r, c).CellValue = elements::StorableCellValue(preset);
    }
  }

  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    using Span = std::span<Variant>;
    static const auto table =
        automation::Members<StoredGrid>()
            .property("Rows", [](StoredGrid& g) { return Variant(int16_t(g.rows_)); })
            .property("Cols", [](StoredGrid& g) { return Variant(int16_t(g.cols_)); })
            .property("ColStyle", [](StoredGrid& g) { return Variant(g.colStyle_); })
            .property("GridValue", [](StoredGrid& g) { return Variant(elements::PackStore(g.store_, g.rows_, g.cols_)); })
            .indexedProperty("CellClass", 1, 1, [](StoredGrid& g, Span i) { return Variant(g.style_.Text(i[0].toLong(), QStringLiteral("2"))); })
            .indexedProperty(
                "CellValue", 2, 2,
                [](StoredGrid& g, Span i) {
                  elements::GridStore::CheckCell(i[0].toLong(), i[1].toLong());
                  return Variant(g.store_.Cell(i[0].toLong(), i[1].toLong()).CellValue);
                },
                [](StoredGrid& g, Span i, const Variant& v) {
                  elements::GridStore::CheckCell(i[0].toLong(), i[1].toLong());
                  g.store_.CellRef(i[0].toLong(), i[1].toLong()).CellValue = elements::StorableCellValue(TextOf(v));
                })
            .method("Refresh", 0, 0, [](StoredGrid&, Span) { return Variant(); });
    return table.invoke(*this, member, kind, args);
  }

 private:
  int rows_, cols_;
  QString colStyle_;
  elements::ColStyleReader style_;
  elements::GridStore store_;
};

bool TakesPart(const QString& kind) {
  using namespace template_model;
  return IsElementKind(kind) && kind != k直线 && kind != k矩形 && kind != k按钮 && kind != k图片;
}

}  // namespace

std::vector<StoredBillChange> RunFormulaOverStoredBill(script::ScriptControl& engine, const QString& formula,
                                                       const std::vector<ElementRow>& rows, const StoredField& stored,
                                                       const StoredFieldType& columnType) {
  if (formula.isEmpty()) return {};
  struct Part {
    const ElementRow* row;
    std::unique_ptr<automation::Object> element;
    bool hasColumn;
    QString before;  // what the stored row takes of it, as shown
  };
  std::vector<Part> parts;
  QHash<QString, automation::Object*> byName;
  for (const ElementRow& row : rows) {
    if (!TakesPart(row.Kind()) || byName.contains(row.Name())) continue;
    const std::optional<Variant> value = stored(row.Name());
    const QString text = value ? TextOf(*value) : PresetOf(row);
    std::unique_ptr<automation::Object> element;
    if (row.Kind() == template_model::k表格) element = std::make_unique<StoredGrid>(row, text);
    else element = std::make_unique<StoredElement>(row, text);
    byName.insert(row.Name(), element.get());
    parts.push_back({&row, std::move(element), value.has_value(), {}});
  }
  for (Part& part : parts) part.before = StoredFingerprint(*part.row, *part.element);
  RunTemplateFormula(engine, formula, rows, [&](const QString& name) { return byName.value(name); });
  // Only what the formula assigns is taken back: an empty number it merely reads comes back 0 (as
  // in bill entry), but the record keeps it empty, as it was stored.
  QSet<QString> assigned;
  for (const FormulaAssignment& assignment : FormulaAssignments(formula)) {
    const qsizetype cell = assignment.target.lastIndexOf(QStringLiteral(".("));
    assigned.insert(assignment.target);
    if (cell > 0) assigned.insert(assignment.target.left(cell));  // a grid whose cell it assigns
  }
  std::vector<StoredBillChange> changes;
  for (Part& part : parts) {
    if (!part.hasColumn || !assigned.contains(part.row->Name()) || StoredFingerprint(*part.row, *part.element) == part.before)
      continue;
    const QString name = part.row->Name();
    if (const std::optional<Variant> value = StoredValue(*part.row, *part.element, columnType(name)))
      changes.push_back({name, *value});
  }
  return changes;
}

}  // namespace entry
