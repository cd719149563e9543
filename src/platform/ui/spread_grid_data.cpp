// SpreadGrid's data: binding a sheet to a recordset, and workbook files.

#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_texts.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_state.h"
#include "platform/ui/workbook.h"

namespace ui {

std::shared_ptr<data::Recordset> SpreadGrid::DataSource() const {
  return binding_ ? binding_->recordset : nullptr;
}

void SpreadGrid::SetDataSource(std::shared_ptr<data::Recordset> recordset, std::vector<int> fields) {
  if (!recordset) {
    binding_.reset();
    return;
  }
  binding_ = std::make_unique<Binding>();
  binding_->recordset = std::move(recordset);
  binding_->sheet = current_;
  binding_->fields = std::move(fields);
  Rebind();
}

int SpreadGrid::BoundField(int col) const {
  if (!binding_ || col < 1) return -1;
  if (binding_->fields.empty()) return col <= binding_->recordset->Fields().Count() ? col - 1 : -1;
  return size_t(col) <= binding_->fields.size() ? binding_->fields[size_t(col - 1)] : -1;
}

automation::Variant SpreadGrid::RowBookmark(int row) const {
  if (!binding_ || row < 1 || size_t(row) >= binding_->bookmarks->size()) return automation::Variant();
  return (*binding_->bookmarks)[size_t(row)];
}

void SpreadGrid::DeleteBoundRow(int row) {
  if (!binding_ || row < 1 || size_t(row) >= binding_->bookmarks->size()) return;
  data::Recordset& rs = *binding_->recordset;
  rs.SetBookmark((*binding_->bookmarks)[size_t(row)]);
  rs.Delete();
  binding_->bookmarks->erase(binding_->bookmarks->begin() + row);
  State(binding_->sheet).model.Cells().RemoveRow(row);
}

void SpreadGrid::Rebind() {
  if (!binding_) return;
  data::Recordset& rs = *binding_->recordset;
  SheetState& state = State(binding_->sheet);
  std::vector<int> fields = binding_->fields;
  if (fields.empty())
    for (int f = 0; f < rs.Fields().Count(); ++f) fields.push_back(f);
  const int cols = int(fields.size()) + 1;
  std::vector<QString> header(static_cast<size_t>(cols));
  for (int c = 1; c < cols; ++c)
    if (fields[size_t(c - 1)] >= 0) header[size_t(c)] = rs.Fields().Item(fields[size_t(c - 1)]).Name();
  // The rows' bookmarks only: the texts are read from the records when they are shown.
  auto bookmarks = std::make_shared<std::vector<automation::Variant>>(1, automation::Variant());
  bookmarks->reserve(size_t(rs.RecordCount()) + 1);
  // The walk goes back to the record the recordset was on, which its windows read as the current
  // one. (A clone would not do: it walks past the recordset's filter.)
  if (rs.RecordCount() > 0) {
    const automation::Variant at = rs.Eof() || rs.Bof() ? automation::Variant() : rs.Bookmark();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) bookmarks->push_back(rs.Bookmark());
    if (!at.isEmpty()) rs.SetBookmark(at);
  }
  binding_->bookmarks = bookmarks;
  std::shared_ptr<data::Recordset> reader = rs.Clone();
  auto source = [reader, bookmarks, fields](int row, int col) -> QString {
    if (col < 1 || size_t(col) > fields.size() || size_t(row) >= bookmarks->size() || fields[size_t(col - 1)] < 0) return {};
    // A record deleted since the grid was bound (覆盖导入 deletes them all before it adds) shows
    // nothing until the grid is bound again: a paint in between must never raise.
    try {
      reader->SetBookmark((*bookmarks)[size_t(row)]);
      return RecordCellText(reader->Fields().Item(fields[size_t(col - 1)]).Value());
    } catch (const std::exception&) {
      return {};
    }
  };
  state.model.Cells().ResetSource(int(bookmarks->size()), cols, std::move(header), std::move(source));
  if (binding_->sheet == shown_) ApplyLayout();
}

void SpreadGrid::OnEdited(int col, int row) {
  auto* model = qobject_cast<SheetModel*>(sender());
  const bool bound = binding_ && model == &State(binding_->sheet).model;
  if (bound && !binding_->writing && !WriteBack(col, row)) return;
  if (model == &State(shown_).model) emit Change(col, row);
}

bool SpreadGrid::WriteBack(int col, int row) {
  Binding& binding = *binding_;
  if (row < 1 || size_t(row) >= binding.bookmarks->size()) return true;
  const QScopedValueRollback writing(binding.writing, true);
  SheetModel& model = State(binding.sheet).model;
  data::Recordset& rs = *binding.recordset;
  const QString text = model.Text(col, row);
  const int field = BoundField(col);
  if (field < 0) return true;
  const automation::Variant bookmark = (*binding.bookmarks)[size_t(row)];
  std::optional<QString> refusal;
  try {
    if (cellWriter_) {
      refusal = cellWriter_(col, row, text);
    } else {
      rs.SetBookmark(bookmark);
      rs.Fields().Item(field).SetValue(text.isEmpty() ? automation::Variant::Null() : automation::Variant(text));
      rs.Update();
    }
  } catch (const std::exception& e) {
    try {
      if (rs.EditMode() != data::adEditNone) rs.CancelUpdate();
    } catch (const std::exception&) {
    }
    refusal = QStringLiteral("输入的数据不能保存：%1").arg(QString::fromUtf8(e.what()));
  }
  // The cell shows what the field holds: the value stored, or the one it kept.
  try {
    rs.SetBookmark(bookmark);
    model.SetText(col, row, RecordCellText(rs.Fields().Item(field).Value()));
  } catch (const std::exception&) {
  }
  if (!refusal) return true;
  if (writeRefusal_) *writeRefusal_ = *refusal;
  else MsgBox(*refusal, vbExclamation);
  return false;
}

bool SpreadGrid::IsExcelFile(const QString& path) {
  const WorkbookFormat format = RecogniseWorkbook(path);
  return format == WorkbookFormat::Xls || format == WorkbookFormat::Xlsx;
}

int SpreadGrid::ImportExcelBook(const QString& path, int maxSheets) {
  Workbook book = ReadWorkbook(path);
  if (book.sheets.empty())
    throw WorkbookError(QStringLiteral("文件“%1”中没有工作表。").arg(QFileInfo(path).fileName()));
  const int total = int(book.sheets.size());
  book.sheets.resize(size_t(std::clamp(maxSheets, 1, total)));
  binding_.reset();
  SetSheetCount(int(book.sheets.size()));
  for (size_t s = 0; s < book.sheets.size(); ++s) {
    const WorkbookSheet& sheet = book.sheets[s];
    SheetState& state = State(int(s));
    // The sheet's cells themselves (shared, not copied), one row and one column down for the headers.
    SparseTexts texts = sheet.Cells();
    texts.Shift(1, 1);
    state.model.Cells().ResetTexts(sheet.RowCount() + 1, sheet.ColCount() + 1, std::move(texts));
    state.model.name = sheet.name;
    state.ClearLayout();
  }
  current_ = 0;
  shown_ = 0;
  UpdateTabs();
  ShowSheet();
  return total;
}

void SpreadGrid::ClearBook() {
  binding_.reset();
  SetActiveSheet(1);
  SetSheetCount(1);
  SheetState& state = State(0);
  state.model.Cells().ResetTexts(1, 1, SparseTexts());
  state.model.name = QStringLiteral("Sheet1");
  state.ClearLayout();
  current_ = 0;
  UpdateTabs();
  ShowSheet();
#ifdef __GLIBC__
  // glibc keeps freed heap pages for the process; a workbook's many small blocks would stay
  // resident until the next load reused them.
  malloc_trim(0);
#endif
}

void SpreadGrid::ExportExcelBook(const QString& path) const {
  Workbook book;
  for (const auto& state : sheets_) {
    WorkbookSheet sheet;
    sheet.name = state->model.name;
    state->model.Cells().ForEachText([&sheet](int r, int c, const QString& text) {
      if (r >= 1 && c >= 1) sheet.SetText(r - 1, c - 1, text);
    });
    book.sheets.push_back(std::move(sheet));
  }
  WriteWorkbook(path, book);
}

}  // namespace ui
