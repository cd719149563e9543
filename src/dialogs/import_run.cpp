#include "dialogs/import_run.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/automation/box_number_words.h"
#include "platform/automation/conversions.h"
#include "platform/automation/variant.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/spread_sheet.h"

namespace dialogs {

namespace {

using automation::Variant;

enum class Check { None, Number, Date, Text };

// A mapping row resolved once: the target field, how its values are checked, and the sheet
// columns (from the left) whose header is the row's choice.
struct Column {
  int field = -1;
  Check check = Check::None;
  double low = 0, high = 0;  // whole-number fields: the range they hold
  long size = 0;             // text fields: the most characters
  bool isDouble = false;     // a Double field takes the number the check read, not read again
  QList<int> sheetCols;
};

Column ColumnOf(const data::Field& field) {
  Column column;
  column.field = field.index();
  const auto whole = [&column](double low, double high) {
    column.check = Check::Number;
    column.low = low;
    column.high = high;
  };
  switch (field.Type()) {
    case data::AdoType::SmallInt:
      whole(-32768, 32767);
      break;
    case data::AdoType::Integer:
      whole(-2147483648.0, 2147483647.0);
      break;
    case data::AdoType::UnsignedTinyInt:
      whole(0, 255);
      break;
    case data::AdoType::Double:
      column.isDouble = true;
      [[fallthrough]];
    case data::AdoType::Single:
    case data::AdoType::Currency:
    case data::AdoType::Numeric:
      column.check = Check::Number;
      break;
    case data::AdoType::Date:
      column.check = Check::Date;
      break;
    case data::AdoType::VarWChar:
      column.check = Check::Text;
      column.size = field.DefinedSize();
      break;
    default:
      break;
  }
  return column;
}

// The report line of a cell its field cannot take; "" when it can. `read` receives the number a
// number check read.
QString Problem(const Column& column, const QString& text, int row, int col, std::optional<double>* read) {
  // Formatted only for a cell that fails.
  const auto where = [row, col] { return QStringLiteral("第%1行第%2列").arg(row).arg(col); };
  switch (column.check) {
    case Check::Number: {
      const std::optional<double>& number = *read = automation::ParseNumber(text);
      const bool whole = column.low != column.high;
      if (number && whole && *number >= column.low && *number <= column.high && *number != std::trunc(*number))
        return where() + QStringLiteral("数据类型错误，表格要求类型为整数类型。");  // not cut silently
      if (number && (!whole || (*number >= column.low && *number <= column.high))) return {};
      return where() + QStringLiteral("数据类型错误，表格要求类型为数字类型。");
    }
    case Check::Date:
      if (automation::ParseDate(text)) return {};
      return where() + QStringLiteral("数据类型错误，表格要求类型为日期类型。");
    case Check::Text:
      if (column.size <= 0 || text.size() <= column.size) return {};
      return where() + QStringLiteral("数据过长，表格要求不超过%1个字符。").arg(column.size);
    case Check::None:
      break;
  }
  return {};
}

// Reports the progress each time it crosses another hundredth of the maximum. Counts are 64-bit
// (a range may span every 32-bit row number); what is reported is scaled into int when needed.
class Ticker {
 public:
  Ticker(const ImportProgress& report, int64_t maximum) : report_(report), maximum_(std::max<int64_t>(maximum, 0)) {
    Report();
  }
  void Tick() {
    ++value_;
    const int percent = maximum_ ? int(value_ * 100 / maximum_) : 100;
    if (percent != percent_) {
      percent_ = percent;
      Report();
    }
  }
  void Finish() {
    value_ = maximum_;
    Report();
  }

 private:
  void Report() const {
    if (!report_) return;
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    if (maximum_ <= kMost) return report_(int(value_), int(maximum_));
    report_(int(double(value_) / double(maximum_) * double(kMost)), int(kMost));
  }

  const ImportProgress& report_;
  int64_t maximum_;
  int64_t value_ = 0;
  int percent_ = 0;
};

void SetIfField(data::Recordset& rs, int index, const Variant& value) {
  if (index >= 0) rs.Fields().Item(index).SetValue(value);
}

}  // namespace

QString JournalWindowName(const QString& caption) {
  QString name = caption.left(std::max<qsizetype>(caption.size() - 2, 0));
  name.replace(QStringLiteral("企业期初未达账"), QStringLiteral("银行对账单"));
  name.replace(QStringLiteral("银行期初未达账"), QStringLiteral("银行日记账"));
  return name;
}

ImportOutcome RunImport(const ImportTarget& target, const ImportRequest& request, const ImportProgress& progress) {
  ImportOutcome outcome;
  data::Recordset& rs = *target.recordset;
  const ui::SheetModel& sheet = *request.sheet;
  const bool dataTable = target.ActForm == QStringLiteral("资料表");
  const bool journal = target.ActForm == QStringLiteral("数据录入");

  // Headers are mapped to columns once, not once per cell.
  QHash<QString, QList<int>> columnsByHeader;
  for (int j = 1; j <= sheet.MaxCols(); ++j) columnsByHeader[sheet.Text(j, 0)].append(j);
  std::vector<Column> columns;
  QStringList problems;
  for (const ImportMapping& mapping : request.mappings) {
    if (mapping.choice.isEmpty() || mapping.choice == kNoChoice) continue;
    const int field = rs.Fields().IndexOf(mapping.target);
    if (field < 0) {
      problems << QStringLiteral("表格列名“%1”不是数据的字段，该列不导入。").arg(mapping.target);
      continue;
    }
    Column column = ColumnOf(rs.Fields().Item(field));
    column.sheetCols = columnsByHeader.value(mapping.choice);
    if (!column.sheetCols.isEmpty()) columns.push_back(std::move(column));
  }

  // Data rows count from 1 (row 0 holds the column titles) and end at the sheet's last row: a
  // range reaching further adds no empty records for rows the sheet does not have.
  const int firstRow = std::max(request.firstRow, 1);
  const int lastRow = std::min(request.lastRow, sheet.MaxRows());
  const int64_t rows = lastRow >= firstRow ? int64_t(lastRow) - firstRow + 1 : 0;
  const int64_t deletions = request.overwrite ? int64_t(rs.RecordCount()) : 0;
  Ticker ticker(progress, deletions + 2 * rows);

  // Each row is read once, checked and, when it passes, added. Were the rows checked first and
  // added after, every cell of a large sheet would be looked up twice.
  // The records an overwrite deletes, listed before the first row is added.
  std::optional<std::vector<Variant>> existing;
  const auto listExisting = [&] {
    existing.emplace();
    if (request.overwrite && rs.RecordCount() > 0) {
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) existing->push_back(rs.Bookmark());
    }
  };
  const long before = request.overwrite ? 0 : rs.RecordCount();
  const QString windowName = journal ? JournalWindowName(target.caption) : QString();
  // The journal's own fields, looked up once; -1 where the recordset has no such field.
  const auto journalField = [&](const QString& name) { return journal ? rs.Fields().IndexOf(name) : -1; };
  const int numberField = journalField(QStringLiteral("序号"));
  const int windowField = journalField(QStringLiteral("所属窗体"));
  const int accountField = journalField(QStringLiteral("账户代码"));
  const int methodField = journalField(QStringLiteral("结算方式"));
  const int methodNumberField = journalField(QStringLiteral("结算号"));
  const int userField = journalField(QStringLiteral("制单人"));
  const auto addRow = [&](const std::vector<std::optional<Variant>>& values) {
    rs.AddNew();
    if (rs.Fields().Count() > 1) rs.Fields().Item(1).SetValue(Variant::Null());
    if (journal) {
      SetIfField(rs, numberField, Variant(int32_t(before + outcome.imported + 1)));
      SetIfField(rs, windowField, Variant(windowName));
      SetIfField(rs, accountField, Variant(target.MyAcc));
      SetIfField(rs, methodField, Variant(QString()));
      SetIfField(rs, methodNumberField, Variant(QString()));
      SetIfField(rs, userField, Variant(target.user));
    }
    for (size_t c = 0; c < columns.size(); ++c)
      if (values[c]) rs.Fields().Item(columns[c].field).SetValue(*values[c]);
    // The formula runs before the row is kept: a row it fails on is never added.
    if (target.finishRow) target.finishRow(rs);
    rs.Update();
  };

  // Once the recordset refuses a row, the rows of this run added so far go again and no more are
  // added; the rest of the range is still checked, so the report names every bad cell.
  std::vector<double> added;  // the bookmarks of the rows this run added
  std::optional<QString> failure;
  int passed = 0;
  QStringList lines = problems;
  std::vector<std::optional<Variant>> values(columns.size());
  for (int r = firstRow; r <= lastRow; ++r) {
    ticker.Tick();
    bool failed = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      // The value is the first sheet column holding a text (a data table takes the first
      // column's text even when empty); every text written is checked. The field converts the
      // text to its type, as the check read it: a Double field is given the number read.
      values[c].reset();
      for (int j : columns[c].sheetCols) {
        QString text = sheet.Text(j, r);
        if (text.isEmpty()) {
          if (dataTable && !values[c]) values[c] = Variant(std::move(text));
          continue;
        }
        std::optional<double> number;
        // A mapping row reports its first bad cell only. A column that reads typed text its own way
        // is asked first: its refusal names the column.
        QString problem;
        if (target.cellRefusal) {
          if (const std::optional<QString> refusal = target.cellRefusal(columns[c].field, text))
            problem = QStringLiteral("第%1行第%2列%3").arg(r).arg(j).arg(*refusal);
        }
        if (problem.isEmpty()) problem = Problem(columns[c], text, r, j, &number);
        if (!problem.isEmpty()) {
          problems << problem;
          lines << problem;
          failed = true;
          break;
        }
        if (!values[c]) values[c] = columns[c].isDouble && number ? Variant::Double(*number) : Variant(std::move(text));
      }
    }
    if (failed) {
      ++outcome.skipped;
      continue;
    }
    ++passed;
    if (failure) continue;
    try {
      ticker.Tick();
      if (!existing) listExisting();
      addRow(values);
      added.push_back(rs.Bookmark().toDouble());
      ++outcome.imported;
      lines << QStringLiteral("正在导入第%1行    成功！").arg(r);
    } catch (const std::exception& e) {
      // Everything this run added goes again; nothing has been deleted yet.
      try {
        if (rs.EditMode() != data::adEditNone) rs.CancelUpdate();
        for (const double mark : added) {
          rs.SetBookmark(Variant::Double(mark));
          rs.Delete();
        }
      } catch (const std::exception&) {
      }
      added.clear();
      outcome.imported = 0;
      failure = QString::fromUtf8(e.what());
    }
  }

  const auto finish = [&](const QStringList& report) {
    outcome.report = report;
    outcome.report << QStringLiteral("共导入%1行，跳过%2行。").arg(outcome.imported).arg(outcome.skipped);
    ticker.Finish();
    return outcome;
  };
  if (failure) {
    outcome.skipped += passed;
    problems << QStringLiteral("导入失败：%1。本次导入已全部撤销。").arg(*failure);
    return finish(problems);
  }
  // A run that adds nothing leaves the recordset as it was, overwrite or not.
  if (added.empty()) return finish(lines);

  // Then (overwrite) the records that were there are deleted.
  for (const Variant& mark : *existing) {
    ticker.Tick();
    rs.SetBookmark(mark);
    rs.Delete();
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  outcome.changed = true;
  return finish(lines);
}

automation::BoxNumber ReadImportRow(const QString& typed, const QString& box) {
  // Row 0 holds the column titles.
  return automation::ReadBoxNumber(typed, automation::WholeNumbers(1, INT32_MAX), box,
                                   QStringLiteral("导入的%1必须是整数！").arg(box.isEmpty() ? QStringLiteral("起止行") : box));
}

}  // namespace dialogs
