#include "entry/stored_bill_formula.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

#include "elements/boxes_left_empty.h"
#include "elements/character_box.h"
#include "elements/digit_positions.h"
#include "elements/grid/model/col_style.h"
#include "elements/grid/model/grid_store.h"
#include "elements/grid/model/grid_value.h"
#include "elements/money_box.h"
#include "entry/bill_formula.h"
#include "entry/bill_record.h"
#include "entry/formula_amounts.h"
#include "platform/automation/member_table.h"
#include "template/model/element_kinds.h"
#include "template/model/money_elements.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The preset an element is built with.
QString PresetOf(const ElementRow& row) {
  return row.Text(row.Kind() == template_model::k检查框 ? QStringLiteral("MT3") : QStringLiteral("M预置数据"));
}

// How an element other than a grid holds its Value: as given, or as money boxes or amount boxes
// keep an amount.
enum class Boxes { None, Money, Amount };

// An element other than a grid, holding its Value as bill entry's element of that kind holds it.
// The stored value is held as it is stored; an amount the formula gives boxes that cannot show it
// whole leaves them empty, said once under `said` as the element says it (elements::LeavesBoxesEmpty).
class StoredElement : public automation::Object, public elements::LeftEmptyBoxes {
 public:
  StoredElement(const ElementRow& row, Boxes boxes, const QString& value, QString* said)
      : row_(row), boxes_(boxes), said_(said) {
    SetValue(value);
    if (boxes_ != Boxes::None) digits_ = template_model::DigitBoxesOf(row_);
  }

  QString Value() const { return value_; }
  QString LeftEmptyFor() const override { return leftEmptyFor_; }
  // Money boxes keep an amount through "##0.00" ("0" and nothing as they come; amount boxes keep
  // nothing for them), and a text that is no amount leaves them as they were; the other kinds keep
  // what they are given.
  void SetValue(const QString& value) {
    if (boxes_ == Boxes::None) {
      value_ = value;
      return;
    }
    // The formula gives back what the boxes were given ("1000" for "1000.00"): it keeps what it
    // kept then, without working the amount out again for every bill of a list.
    if (given_ && *given_ == value) return;
    given_ = value;
    if (value.isEmpty() || value == QStringLiteral("0")) {
      if (value != value_) leftEmptyFor_.clear();
      value_ = boxes_ == Boxes::Amount ? QString() : value;
      return;
    }
    const std::optional<elements::Amount> amount = elements::SplitAmount(value);
    if (!amount) return;
    if (digits_) {
      const QString word = boxes_ == Boxes::Money ? elements::SMoney::kBoxesWord : elements::SSpace::kBoxesWord;
      if (elements::LeavesBoxesEmpty(*said_, elements::FitOnBoxes(*amount, digits_->max, digits_->min), amount->value, word,
                                     digits_->min, row_.Name())) {
        value_.clear();
        leftEmptyFor_ = amount->value;
        return;
      }
    }
    value_ = amount->value;
    leftEmptyFor_.clear();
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
  Boxes boxes_;
  QString* said_;  // the amount these boxes were last left empty for, said once for the formula's bills
  std::optional<template_model::DigitBoxes> digits_;  // none while the stored value is taken
  QString value_;
  QString leftEmptyFor_;
  std::optional<QString> given_;  // the text the boxes were last given
};

// What a grid's row gives it: its rows and columns, its ColStyle and each column's preset.
struct GridShape {
  int rows = 0, cols = 0;
  QString colStyle;
  elements::ColStyleReader style;
  std::vector<QString> presets;  // by column, from 1; empty where the column has none

  explicit GridShape(const ElementRow& row)
      : rows(std::clamp(int(row.NumberOr(QStringLiteral("MT1"), 0)), 0, elements::kGridIndexLimit)),
        cols(std::clamp(int(row.NumberOr(QStringLiteral("MT2"), 0)), 0, elements::kGridIndexLimit)),
        colStyle(row.Text(QStringLiteral("Mmemo"))),
        style(colStyle),
        presets(size_t(cols) + 1) {
    // A grid lays out the columns of the three classes, filling each empty cell with the preset of
    // its class's block.
    for (int c = 1; c <= cols; ++c) {
      const QString cellClass = style.Text(c, QStringLiteral("2"));
      if (cellClass != template_model::k编辑框 && cellClass != template_model::k下拉框 && cellClass != template_model::k金额明细)
        continue;
      const QString code = cellClass == template_model::k编辑框   ? QStringLiteral("11")
                           : cellClass == template_model::k金额明细 ? QStringLiteral("31")
                                                                     : QStringLiteral("21");
      presets[size_t(c)] = elements::StorableCellValue(style.Text(c, code));
    }
  }
};

// A grid holding its cells as bill entry's grid holds them once shown: the stored text unpacked,
// and each empty cell of a column with a preset holding the preset.
class StoredGrid : public automation::Object {
 public:
  StoredGrid(const GridShape& shape, const QString& gridValue) : shape_(shape) {
    elements::UnpackIntoStore(store_, shape_.rows, shape_.cols, gridValue);
    for (int c = 1; c <= shape_.cols; ++c) {
      const QString& preset = shape_.presets[size_t(c)];
      if (preset.isEmpty()) continue;
      for (int r = 1; r <= shape_.rows; ++r)
        if (store_.Cell(r, c).CellValue.isEmpty()) store_.CellRef(r, c).CellValue = preset;
    }
  }

  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override {
    using Span = std::span<Variant>;
    static const auto table =
        automation::Members<StoredGrid>()
            .property("Rows", [](StoredGrid& g) { return Variant(int16_t(g.shape_.rows)); })
            .property("Cols", [](StoredGrid& g) { return Variant(int16_t(g.shape_.cols)); })
            .property("ColStyle", [](StoredGrid& g) { return Variant(g.shape_.colStyle); })
            .property("GridValue", [](StoredGrid& g) { return Variant(elements::PackStore(g.store_, g.shape_.rows, g.shape_.cols)); })
            .indexedProperty("CellClass", 1, 1,
                             [](StoredGrid& g, Span i) { return Variant(g.shape_.style.Text(i[0].toLong(), QStringLiteral("2"))); })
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
  const GridShape& shape_;
  elements::GridStore store_;
};

bool TakesPart(const QString& kind) {
  using namespace template_model;
  return IsElementKind(kind) && kind != k直线 && kind != k矩形 && kind != k按钮 && kind != k图片;
}

}  // namespace

struct StoredBillFormula::Part {
  const ElementRow* row;
  QString name;
  QString preset;  // the value of an element without a column
  bool assigned;   // the formula assigns it (a grid: one of its cells)
  Boxes boxes = Boxes::None;
  std::unique_ptr<GridShape> grid;
  // The amount its boxes were last left empty for: said once, however many bills give it.
  mutable QString said = {};
};

StoredBillFormula::StoredBillFormula(const QString& formula, std::vector<ElementRow> rows)
    : formula_(formula), rows_(std::move(rows)), fen_(AmountsKeptToTheFen(formula_, rows_)) {
  QSet<QString> assigned;
  for (const FormulaAssignment& assignment : FormulaAssignments(formula_)) {
    const qsizetype cell = assignment.target.lastIndexOf(QStringLiteral(".("));
    assigned.insert(assignment.target);
    if (cell > 0) assigned.insert(assignment.target.left(cell));  // a grid whose cell it assigns
  }
  // Only the elements the formula names take part: it reads and writes nothing else, and a
  // template of many elements whose formula fills in one amount's words need not build a stand-in
  // for every element of every bill it runs over. Script names are read without regard to case.
  QSet<QString> named;
  for (const ElementRow& row : rows_) {
    const QString kind = row.Kind(), name = row.Name();
    if (!TakesPart(kind) || named.contains(name) || !formula_.contains(name, Qt::CaseInsensitive)) continue;
    named.insert(name);
    Part part{&row, name, PresetOf(row), assigned.contains(name), Boxes::None, nullptr};
    if (kind == template_model::k表格) part.grid = std::make_unique<GridShape>(row);
    else if (const template_model::MoneyShape shape = template_model::MoneyShapeOf(row); shape == template_model::MoneyShape::MoneyBoxes)
      part.boxes = Boxes::Money;
    else if (shape == template_model::MoneyShape::AmountBoxes)
      part.boxes = Boxes::Amount;
    parts_.push_back(std::move(part));
  }
  for (const ElementRow& row : rows_)
    if (named.contains(row.Name())) namedRows_.push_back(row);
}

StoredBillFormula::~StoredBillFormula() = default;

std::vector<StoredBillChange> StoredBillFormula::Run(script::ScriptControl& engine, const StoredField& stored,
                                                     const StoredFieldType& columnType) const {
  if (formula_.isEmpty()) return {};
  struct Shown {
    std::unique_ptr<automation::Object> element;
    bool hasColumn;
    QString before;  // what the stored row takes of it, as shown
  };
  std::vector<Shown> shown;
  shown.reserve(parts_.size());
  QHash<QString, automation::Object*> byName;
  byName.reserve(qsizetype(parts_.size()));
  for (const Part& part : parts_) {
    const std::optional<Variant> value = stored(part.name);
    const QString text = value ? TextOf(*value) : part.preset;
    std::unique_ptr<automation::Object> element;
    if (part.grid) element = std::make_unique<StoredGrid>(*part.grid, text);
    else element = std::make_unique<StoredElement>(*part.row, part.boxes, text, &part.said);
    byName.insert(part.name, element.get());
    QString before = part.assigned && value ? StoredFingerprint(*part.row, *element) : QString();
    shown.push_back({std::move(element), value.has_value(), std::move(before)});
  }
  RunTemplateFormula(engine, formula_, namedRows_, [&](const QString& name) { return byName.value(name); }, &fen_);
  // Only what the formula assigns is taken back: an empty number it merely reads comes back 0 (as
  // in bill entry), but the record keeps it empty, as it was stored.
  std::vector<StoredBillChange> changes;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    if (!part.assigned || !shown[i].hasColumn || StoredFingerprint(*part.row, *shown[i].element) == shown[i].before) continue;
    if (const std::optional<Variant> value = StoredValue(*part.row, *shown[i].element, columnType(part.name)))
      changes.push_back({part.name, *value});
  }
  return changes;
}

}  // namespace entry
