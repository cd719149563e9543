#pragma once
// Recordset: a client-side, static set of rows with ADO's members.
//
// The whole result is held in memory. Edits are written at once (optimistic
// locking) or kept until UpdateBatch (batch-optimistic), which writes them in
// one transaction and marks the rows whose stored values changed since they
// were read as conflicts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"
#include "platform/data/visible_rows.h"

namespace data {

using automation::Variant;
class Connection;
class Recordset;

struct FieldInfo {
  QString name;
  int type = 0;
  long definedSize = 0;
  int attributes = 0;
  int precision = 0;
  int scale = 0;
  QString baseSchema, baseTable, baseColumn;  // empty for expressions
  bool key = false;
  bool counter = false;
};

class Cell;
class ValuePool;

// What a stored row keeps once it has been edited: the values as read and as stored (as cells,
// so that a picture stays bytes), and which fields were changed. Rows never edited keep only
// their current values; a new row keeps nothing more than its cells, which carry the marks of
// the fields given a value (a batch of many new rows takes no record per row).
struct RowEdits {
  RowEdits();
  ~RowEdits();
  std::vector<Cell> original, underlying;
  std::vector<bool> changed;
};

struct RowData {
  RowData() = default;
  RowData(RowData&&) noexcept = default;
  RowData& operator=(RowData&&) noexcept = default;
  ~RowData();

  Cell* cells = nullptr;  // the current values, one per field (held by the store)
  std::unique_ptr<RowEdits> edits;
  long bookmark = 0;
  bool isNew = false;       // added, not yet written
  bool modified = false;    // changed, not yet written
  bool deleted = false;     // deleted (written or pending)
  bool pendingDelete = false;
  bool conflict = false;    // the last UpdateBatch could not write it
  bool affected = false;    // changed since the recordset was opened
  int status() const;

  Variant Value(size_t field) const;
  // The field's bytes as read from the file without making them a Byte() array; nullopt when the
  // value is not such bytes.
  std::optional<QByteArray> ReadBytes(size_t field) const;
  Variant Original(size_t field) const;
  Variant Underlying(size_t field) const;
  // The stored value's cell, for a field no base column backs.
  Cell UnderlyingCell(size_t field, ValuePool& pool) const;
  // Whether the field was changed (a new row: given a value) since the row was read or written.
  bool Changed(size_t field) const;
  // Marks the field as changed, the first time making the edit record of a stored row.
  void MarkChanged(size_t field, size_t count, ValuePool& pool);
  // The changed marks of `count` fields, to be put back by RestoreChanged after a cancelled edit.
  std::vector<bool> ChangedMarks(size_t count) const;
  void RestoreChanged(const std::vector<bool>& marks, ValuePool& pool);
  // The current values as they are now, kept apart from later changes.
  std::vector<Cell> Cells(size_t count, ValuePool& pool) const;
  void Set(size_t field, const Variant& value, ValuePool& pool);
  void SetAll(const std::vector<Variant>& values, ValuePool& pool);
  // Puts back values kept by Cells() or an edit record.
  void Restore(const std::vector<Cell>& kept);
  // The edit record of a stored row, made from the current values the first time.
  RowEdits& Edit(size_t count, ValuePool& pool);
  // The values just written or read are now both original and stored.
  void Settle() { edits.reset(); }
  // Drops the marks of the fields a new row was given, once it is stored.
  void ForgetGiven(size_t count);
};

class Field {
public:
  Field(Recordset* recordset, int index) : recordset_(recordset), index_(index) {}
  Variant Value() const;
  // The bytes of a binary value (Null gives nullopt), read without making VB's Byte() array of
  // them, which takes 32 bytes a byte: how large pictures are read.
  std::optional<QByteArray> Bytes() const;
  void SetValue(const Variant& value);
  // Sets a binary field from bytes without making their Byte() array (a picture from a file); a
  // field of another type takes them as SetValue does.
  void SetBytes(const QByteArray& bytes);
  Field& operator=(const Variant& value) {
    SetValue(value);
    return *this;
  }
  Variant OriginalValue() const;
  Variant UnderlyingValue() const;
  QString Name() const;
  int Type() const;
  long DefinedSize() const;
  long ActualSize() const;
  int Attributes() const;
  int Precision() const;
  int NumericScale() const;
  int index() const { return index_; }

private:
  // The current row, put into editing (its values kept for CancelUpdate) with this field marked
  // as changed.
  RowData& EditedRow() const;

  Recordset* recordset_;
  int index_;
};

class FieldCollection {
public:
  explicit FieldCollection(Recordset* recordset) : recordset_(recordset) {}
  int Count() const;
  Field Item(const QString& name) const;  // case ignored; raises 3265 when missing
  Field Item(int index) const;
  Field operator[](const QString& name) const { return Item(name); }
  Field operator[](int index) const { return Item(index); }
  // For recordsets made in memory, before Open.
  void Append(const QString& name, int type, long definedSize = 0, int attributes = 0);
  int IndexOf(const QString& name) const;  // -1 when missing

private:
  Recordset* recordset_;
};

class Recordset : public std::enable_shared_from_this<Recordset> {
public:
  static std::shared_ptr<Recordset> Create();

  // Opens the rows of a Jet query (or of a table given by its name).
  void Open(const QString& source, const std::shared_ptr<Connection>& connection,
            int cursorType = adOpenForwardOnly, int lockType = adLockReadOnly);
  // Opens a recordset made in memory with Fields().Append.
  void Open();
  void Close();
  int State() const { return open_ ? adStateOpen : adStateClosed; }

  bool Eof() const;  // ADO's EOF
  bool Bof() const;  // ADO's BOF
  long RecordCount() const;
  long AbsolutePosition() const;
  void SetAbsolutePosition(long position);
  void Move(long count, const Variant& start = Variant());
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();

  FieldCollection& Fields() { return fields_; }
  Field operator()(const QString& name) { return fields_.Item(name); }
  Field operator()(int index) { return fields_.Item(index); }

  Variant Bookmark() const;
  void SetBookmark(const Variant& bookmark);
  double CompareBookmarks(const Variant& a, const Variant& b) const;

  void AddNew();
  void AddNew(const QStringList& names, const std::vector<Variant>& values);
  void Update();
  void CancelUpdate();
  void Delete(int affect = adAffectCurrent);
  void UpdateBatch(int affect = adAffectAll);
  void CancelBatch(int affect = adAffectAll);
  void Resync(int affect = adAffectAll, int resyncValues = adResyncAllValues);
  int EditMode() const { return editMode_; }
  int Status() const;

  // Criteria text ("名称 LIKE '张*' AND (金额 > 5 OR 金额 = Null)"), a FilterGroupEnum
  // constant, or "" / adFilterNone.
  void SetFilter(const Variant& filter);
  Variant Filter() const { return filter_; }
  // "列 ASC, 列2 DESC"; "" removes the order.
  void SetSort(const QString& sort);
  QString Sort() const { return sort_; }
  // One comparison ("名称 = '张三'", "编号 LIKE 'A*'"); leaves the recordset at EOF
  // (or BOF searching backward) when no row matches.
  void Find(const QString& criteria, long skipRecords = 0, int direction = adSearchForward,
            const Variant& start = Variant());

  std::shared_ptr<Recordset> Clone(int lockType = adLockUnspecified);
  void Requery();

  int CursorLocation = adUseClient;
  int CursorType() const { return cursorType_; }
  int LockType() const { return lockType_; }
  void SetLockType(int lockType);
  QString Source() const { return source_; }
  std::shared_ptr<Connection> ActiveConnection() const { return connection_; }
  // Disconnects the recordset (ActiveConnection = Nothing); pending changes stay.
  void Disconnect() { connection_.reset(); }

  // For the rest of the layer: a recordset from an SQLite statement already translated.
  void OpenTranslated(const QString& sqliteSql, const std::shared_ptr<Connection>& connection, int lockType,
                      const QString& source, const std::vector<bool>& textColumns = {}, int hiddenColumns = 0);
  // A recordset filled by the layer (schema rowsets).
  void OpenFilled(std::vector<FieldInfo> fields, std::vector<std::vector<Variant>> rows);

private:
  friend class Field;
  friend class FieldCollection;
  struct Store;
  Recordset();
  void RequireOpen() const;
  RowData& CurrentRow() const;
  void RequireCurrent() const;
  void LeaveRow();  // finishes an edit in progress, as a move does
  void RebuildView();
  void RequireUpdatable() const;
  bool Visible(const RowData* row) const;
  bool Connected() const;
  bool FromDatabase() const { return !sqliteSource_.isEmpty(); }  // read from a file, not made in memory
  // Writes one pending row, leaving it as it is; false when the stored row was not found as it
  // was read. `rowid` receives the row id of a new row.
  bool WriteRow(RowData& row, int64_t* rowid = nullptr);
  // A new row just written: its row id; its cells still mark the fields it set.
  struct WrittenRow {
    int64_t rowid = 0;
    RowData* row = nullptr;
  };
  // Marks a written row as stored (its edits settled); a row that was new comes back, to be read
  // back.
  std::optional<WrittenRow> MarkWritten(RowData& row, int64_t rowid = 0);
  // Takes new rows' stored values (their AutoNumber, the defaults of the columns left out),
  // each row by its row id, and then drops the marks of the fields they set.
  void ReadBack(std::vector<WrittenRow> rows);
  // Rows a batch wrote, once their transaction has ended: marked stored when it committed, left
  // pending when it did not.
  void SettleWritten(const std::vector<WrittenRow>& rows, bool committed);
  bool ReadStoredRow(RowData& row, std::vector<Cell>* values);
  std::vector<RowData*> RowsAffected(int affect);
  void LoadRows(const QString& sqliteSql, const std::vector<bool>& textColumns, int hiddenColumns);
  void SetPosition(long position);
  // The view's hidden rows, recounted when a row of the store was deleted or restored elsewhere.
  const VisibleRows& Places() const;
  // After this recordset changed the deleted marks of the row at `place` (-1: of any rows).
  void MarksChanged(long place = -1);
  // After view_ itself changed (rows added or removed, a new order).
  void ViewChanged();
  long PlaceOfBookmark(long bookmark) const;  // -1 when the row is not in the view
  long NextVisible(long from, long count) const;  // as Move(count) from `from`
  long StartIndex(const Variant& start);  // the row a Move or Find starts from
  void RemoveRow(RowData* row);

  FieldCollection fields_;
  std::shared_ptr<Store> store_;
  // Rows written inside a caller's transaction that has not ended yet.
  std::unordered_set<const RowData*> awaitingCommit_;
  std::vector<RowData*> view_;
  mutable VisibleRows places_;
  mutable unsigned long placesGeneration_ = 0;
  mutable std::vector<int32_t> placeOfBookmark_;  // made at the first search by bookmark
  long position_ = -1;  // index into view_; -1 BOF, view_.size() EOF
  bool open_ = false;
  int cursorType_ = adOpenForwardOnly;
  int lockType_ = adLockReadOnly;
  int editMode_ = adEditNone;
  std::vector<Cell> editBackup_;
  std::vector<bool> changedBackup_;
  std::shared_ptr<struct FilterCriteria> criteria_;
  std::vector<std::pair<int, bool>> sortKeys_;  // field, descending
  Variant filter_;
  QString sort_;
  QString source_;
  QString sqliteSource_;
  std::shared_ptr<Connection> connection_;
};

}  // namespace data
