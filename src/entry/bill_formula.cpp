#include "entry/bill_formula.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <limits>

#include "elements/boxes_left_empty.h"
#include "elements/digit_positions.h"
#include "elements/grid/model/col_style.h"
#include "entry/formula_amounts.h"
#include "platform/automation/error.h"
#include "platform/automation/money_rounding.h"
#include "platform/automation/object.h"
#include "platform/automation/typed_numbers.h"
#include "platform/script/script_control.h"
#include "template/model/element_kinds.h"
#include "template/model/money_elements.h"

namespace entry {

using automation::Variant;
using template_model::ElementRow;

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kEncodedBreak = QStringLiteral("&vbCrLf&");

enum class Form { None, Text, Number, Grid };

// How an element takes part in the formula, by its kind and MT1.
Form FormOf(const ElementRow& row, bool* encoded) {
  using namespace template_model;
  const QString kind = row.Kind();
  const double mt1 = row.NumberOr(QStringLiteral("MT1"), 0);
  *encoded = true;
  if (kind == k标签) return mt1 == 0 || mt1 == 13 ? Form::Text : Form::Number;
  if (kind == k编辑框) return mt1 == 0 || mt1 == 10 || mt1 == 13 ? Form::Text : Form::Number;
  if (kind == k下拉框 || kind == k日期 || kind == k检查框 || kind == k二维码) return Form::Text;
  if (kind == k金额明细) return Form::Number;
  if (kind == k间隔框) {
    *encoded = false;  // the characters go in as they stand
    return mt1 != 0 ? Form::Text : Form::Number;
  }
  if (kind == k表格) return Form::Grid;
  return Form::None;
}

QString TextOf(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// A value of the formula as the element's text. A number written as an amount (`fen`) is kept to
// the fen, rounded on its decimal value; a text the formula wrote stays as it is.
QString ElementText(const Variant& value, bool fen) {
  if (fen && value.isNumeric())
    if (const std::optional<QString> amount = FenText(value)) return *amount;
  return TextOf(value).replace(kEncodedBreak, kLineBreak);
}

// What a variable holds after the run, as the element's text; nullopt when the formula left
// no variable of that name.
std::optional<QString> ReadBack(script::ScriptControl& engine, const QString& name, bool fen) {
  const std::optional<Variant> value = engine.Variable(name);
  if (!value) return std::nullopt;
  return ElementText(*value, fen);
}

// Whether an element's boxes were left empty for an amount they cannot show (read as nothing).
bool LeftEmpty(automation::Object& element) {
  const auto* boxes = dynamic_cast<const elements::LeftEmptyBoxes*>(&element);
  return boxes && !boxes->LeftEmptyFor().isEmpty();
}

void SetGridCells(script::ScriptControl& engine, const QString& name, automation::Object& grid) {
  const long rows = grid.Get(QStringLiteral("Rows")).toLong();
  const elements::ColStyleReader colStyle(TextOf(grid.Get(QStringLiteral("ColStyle"))));
  // What ColStyle says of a column, read once per column rather than per cell.
  struct StyledColumn {
    QString cellClass;  // key 2
    bool number;        // key 15 other than "0" (the column defaults carry "0")
  };
  std::vector<StyledColumn> styled;
  const auto styledAt = [&](long c) -> const StyledColumn& {
    while (styled.size() <= size_t(c)) {
      const int at = int(styled.size());
      const std::optional<QString> number = colStyle.Value(at, QStringLiteral("15"));
      styled.push_back({colStyle.Text(at, QStringLiteral("2")), number && *number != QStringLiteral("0")});
    }
    return styled[size_t(c)];
  };
  for (long r = 1; r <= rows; ++r) {
    const long cols = grid.Get(QStringLiteral("Cols")).toLong();
    for (long c = 1; c <= cols; ++c) {
      std::array<Variant, 1> column{Variant(int32_t(c))};
      // A grid not laid out yet knows its columns' classes only from ColStyle (key 2).
      QString cellClass = TextOf(grid.Get(QStringLiteral("CellClass"), column));
      if (cellClass.isEmpty()) cellClass = styledAt(c).cellClass;
      std::array<Variant, 2> at{Variant(int32_t(r)), Variant(int32_t(c))};
      const QString value = TextOf(grid.Get(QStringLiteral("CellValue"), at));
      Variant scriptValue;
      if (cellClass == template_model::k编辑框) {
        scriptValue = styledAt(c).number ? NumberFormValue(value) : Variant(EncodedText(value));
      } else if (cellClass == template_model::k下拉框) {
        scriptValue = Variant(EncodedText(value));
      } else if (cellClass == template_model::k金额明细) {
        scriptValue = NumberFormValue(value);
      } else {
        continue;  // other columns take no part
      }
      engine.SetVariable(CellName(name, int(r), int(c)), scriptValue);
    }
  }
}

void ReadGridCells(script::ScriptControl& engine, const QString& name, automation::Object& grid, const QSet<QString>& fen) {
  const long rows = grid.Get(QStringLiteral("Rows")).toLong();
  for (long r = 1; r <= rows; ++r) {
    const long cols = grid.Get(QStringLiteral("Cols")).toLong();
    for (long c = 1; c <= cols; ++c) {
      const QString cell = CellName(name, int(r), int(c));
      std::optional<QString> text = ReadBack(engine, cell, fen.contains(cell));
      std::array<Variant, 2> at{Variant(int32_t(r)), Variant(int32_t(c))};
      const QString before = TextOf(grid.Get(QStringLiteral("CellValue"), at));
      if (!text || *text == before) continue;
      // "0" is never written into a cell: an empty money cell stays empty. A cell that held an
      // amount the formula now makes 0 (its line's inputs cleared) is emptied, not left standing.
      if (*text == QStringLiteral("0")) {
        const Variant held = NumberFormValue(before);
        if (before.isEmpty() || (held.isNumeric() && held.toDouble() == 0)) continue;
        text = QString();
      }
      std::array<Variant, 3> write{at[0], at[1], Variant(*text)};
      grid.Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, write);
    }
  }
  grid.Call(QStringLiteral("Refresh"));
}

// A number assigned as an amount, kept to the fen (rounded half up on its decimal value); any
// other value as it is.
Variant KeptToTheFen(const Variant& value) {
  if (!value.isNumeric()) return value;
  const std::optional<QString> fen = FenText(value);
  return fen ? Variant(fen->toDouble()) : value;
}

// What a script left in an amount's text past the fen, kept to the fen; nothing for a text that is no
// number or holds no more than two places.
std::optional<QString> KeptToTheFenText(const QString& text) {
  const std::optional<QString> number = automation::TypedNumberCellText(text);
  if (!number || number->isEmpty()) return std::nullopt;
  const std::optional<automation::Decimal> exact = automation::DecimalOfNumber(Variant(*number));
  const std::optional<QString> fen = FenText(Variant(*number));
  if (!exact || !fen || exact->toString() == *fen) return std::nullopt;
  return fen;
}

automation::Object& Required(const ControlLookup& control, const QString& name) {
  automation::Object* object = control(name);
  if (!object) throw automation::VbError(424, QStringLiteral("缺少对象: '%1'").arg(name));
  return *object;
}

}  // namespace

std::optional<QString> FenText(const Variant& value) {
  if (value.rawType() == automation::vbBoolean) return std::nullopt;
  return automation::RoundedHalfUpText(value, kFenPlaces);
}

void KeepAmountsToTheFen(const std::vector<ElementRow>& rows, const QSet<QString>& amounts, const ControlLookup& lookup) {
  for (const ElementRow& row : rows) {
    automation::Object* control = lookup(row.Name());
    if (!control) continue;
    if (row.Kind() == template_model::k表格) {
      const long lines = control->Get(QStringLiteral("Rows")).toLong();
      const long columns = control->Get(QStringLiteral("Cols")).toLong();
      bool kept = false;
      for (long r = 1; r <= lines; ++r)
        for (long c = 1; c <= columns; ++c) {
          if (!TypedAsMoney(amounts, row.Name(), int(r), int(c))) continue;
          std::array<Variant, 2> at{Variant(int32_t(r)), Variant(int32_t(c))};
          if (const std::optional<QString> fen = KeptToTheFenText(TextOf(control->Get(QStringLiteral("CellValue"), at)))) {
            std::array<Variant, 3> write{at[0], at[1], Variant(*fen)};
            control->Invoke(QStringLiteral("CellValue"), automation::InvokeKind::PropertyLet, write);
            kept = true;
          }
        }
      if (kept) control->Call(QStringLiteral("Refresh"));
      continue;
    }
    if (!TypedAsMoney(amounts, row.Name(), 0, 0)) continue;
    if (const std::optional<QString> fen = KeptToTheFenText(TextOf(control->Get(QStringLiteral("Value")))))
      control->Let(QStringLiteral("Value"), Variant(*fen));
  }
}

Variant NumberFormValue(const QString& text) {
  if (text.isEmpty()) return Variant(int16_t(0));
  static const QRegularExpression literal(
      QStringLiteral(R"(^[ \t]*([-+]?)[ \t]*((?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)[ \t]*$)"));
  const QRegularExpressionMatch m = literal.match(text);
  if (!m.hasMatch()) return Variant(text);  // not a number: the text itself, never code
  const QString digits = m.captured(2);
  const bool negative = m.captured(1) == QStringLiteral("-");
  bool whole = false;
  const qlonglong integer = digits.toLongLong(&whole);
  if (whole) {
    const qlonglong value = negative ? -integer : integer;
    if (integer <= std::numeric_limits<int16_t>::max()) return Variant(int16_t(value));
    if (integer <= std::numeric_limits<int32_t>::max()) return Variant(int32_t(value));
  }
  bool ok = false;
  const double number = digits.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return Variant(text);
  return Variant(negative ? -number : number);
}

QString EncodedText(const QString& text) {
  QString encoded = text;
  return encoded.replace(kLineBreak, kEncodedBreak);
}

QString EmptyTextBoxReadsZero(const QString& formula, const QString& name) {
  const QString target = QLatin1Char('[') + name + QLatin1Char(']');
  QString result;
  qsizetype from = 0;
  for (qsizetype at = formula.indexOf(target); at >= 0; at = formula.indexOf(target, from)) {
    result += formula.mid(from, at - from);
    const qsizetype after = at + target.size();
    qsizetype next = after;
    while (next < formula.size() && (formula[next] == u' ' || formula[next] == u'\t')) ++next;
    const bool assigned = next < formula.size() && formula[next] == u'=';
    // A statement starts at a line's beginning, after ":" or after Then/Else.
    qsizetype before = at - 1;
    while (before >= 0 && (formula[before] == u' ' || formula[before] == u'\t')) --before;
    const QString head = formula.left(before + 1);
    const bool statementStart = before < 0 || formula[before] == u'\n' || formula[before] == u'\r' ||
                                formula[before] == u':' || head.endsWith(QStringLiteral("Then"), Qt::CaseInsensitive) ||
                                head.endsWith(QStringLiteral("Else"), Qt::CaseInsensitive);
    const bool keep = assigned && (next == after || statementStart);
    result += keep ? target : QStringLiteral("0");
    from = after;
  }
  return result + formula.mid(from);
}

void RunTemplateFormula(script::ScriptControl& engine, const QString& formula, const std::vector<ElementRow>& rows,
                        const ControlLookup& control, const QSet<QString>* keptToTheFen) {
  if (formula.isEmpty()) return;
  // The taking-part elements, in row order, for both passes.
  struct Part {
    const ElementRow* row;
    Form form;
    bool encoded;
    automation::Object* element;
  };
  std::vector<Part> parts;
  for (const ElementRow& row : rows) {
    bool encoded = true;
    const Form form = FormOf(row, &encoded);
    if (form != Form::None) parts.push_back({&row, form, encoded, &Required(control, row.Name())});
  }
  // What the formula writes as money is kept to the fen (found in the formula as the template
  // wrote it, before empty text boxes are made to read 0).
  const QSet<QString> fen = keptToTheFen ? *keptToTheFen : AmountsKeptToTheFen(formula, rows);
  QString code = formula;
  for (const Part& part : parts) {
    const QString name = part.row->Name();
    if (part.form == Form::Grid) {
      SetGridCells(engine, name, *part.element);
      continue;
    }
    const QString value = TextOf(part.element->Get(QStringLiteral("Value")));
    if (part.form == Form::Number) {
      engine.SetVariable(name, value.isEmpty() && LeftEmpty(*part.element) ? Variant() : NumberFormValue(value));
    } else {
      engine.SetVariable(name, Variant(part.encoded ? EncodedText(value) : value));
      if (value.isEmpty() && part.row->Kind() == template_model::k编辑框) code = EmptyTextBoxReadsZero(code, name);
    }
  }
  // The formula's statements run at module level: what they build is held by module variables,
  // not let go as a procedure's locals are. A formula that is stopped leaves the variables as they
  // were before it (the elements' values set above), so that what it built goes back to the system.
  // An amount is kept to the fen as it is assigned: a total the formula adds up after its lines
  // reads the lines as they will stand. An amount given boxes that cannot show it whole (12.34 in
  // boxes down to 角) leaves them empty, so the statements after it read nothing (no words for a
  // figure the paper does not show); the boxes are given the amount itself as the run ends, and
  // say once that they were left empty.
  QSet<QString> fenKeys;  // names in lower case, as an assignment gives them
  for (const QString& name : fen) fenKeys.insert(name.toLower());
  QHash<QString, template_model::DigitBoxes> boxes;
  for (const Part& part : parts)
    if (part.form == Form::Number)
      if (const std::optional<template_model::DigitBoxes> digits = template_model::DigitBoxesOf(*part.row))
        boxes.insert(part.row->Name().toLower(), *digits);
  QHash<QString, QString> leftEmpty;  // by name in lower case: the amount its boxes were given
  const auto keep = [&](const QString& name, const Variant& value) {
    const bool toTheFen = fenKeys.contains(name);
    const Variant kept = toTheFen ? KeptToTheFen(value) : value;
    const auto digits = boxes.constFind(name);
    if (digits == boxes.constEnd()) return kept;
    const QString amount = ElementText(kept, toTheFen);
    if (elements::FitOfValue(amount, digits->max, digits->min) == elements::AmountFit::Fits) {
      leftEmpty.remove(name);
      return kept;
    }
    leftEmpty.insert(name, amount);
    return Variant();
  };
  const script::ScriptControl::SavedVariables before = engine.SaveVariables();
  struct Keeping {
    script::ScriptControl& engine;
    ~Keeping() { engine.KeepAssigned({}, {}); }
  } keeping{engine};
  engine.KeepAssigned(fen + QSet<QString>(boxes.keyBegin(), boxes.keyEnd()), keep);
  try {
    engine.AddCode(code);
  } catch (const automation::VbError& e) {
    if (e.number == script::ScriptControl::kStoppedError) engine.RestoreVariables(before);
    throw;
  }
  for (const Part& part : parts) {
    const QString name = part.row->Name();
    if (part.form == Form::Grid) {
      ReadGridCells(engine, name, *part.element, fen);
      continue;
    }
    const auto refused = leftEmpty.constFind(name.toLower());
    const std::optional<QString> text = refused != leftEmpty.constEnd() ? *refused : ReadBack(engine, name, fen.contains(name));
    if (text && *text != TextOf(part.element->Get(QStringLiteral("Value"))))
      part.element->Let(QStringLiteral("Value"), Variant(*text));
  }
}

}  // namespace entry
