#pragma once
// The compact form a recordset keeps its values in.
//
// A Cell is twelve bytes: numbers, dates, Boolean, Null and Empty live inside it;
// text points at a string of the recordset's ValuePool: a QString shared by the rows
// holding it (equal texts read from the file share one), a QString of this cell alone
// (a cell edited more than once, whose slot the cell's next text reuses), or, for a text
// no other row repeats and the first text an edit gives a cell, its characters kept in the
// pool's own blocks.
// Bytes read from the file (pictures) are kept as they are, in a QByteArray of the pool, and
// become VB's Byte() array only when a value is asked for: as an array they take 32 bytes a byte.
// Anything else larger (Decimal, arrays, objects) points at a Variant of the pool.
// Nothing in the pool is freed before the recordset's rows.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <sqlite3.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/data/block_list.h"

namespace data {

using automation::Variant;

class Cell {
public:
  Cell() = default;
  automation::VarType type() const { return automation::VarType(kind() & 0xffff); }
  bool isNull() const { return kind() == automation::vbNull || kind() == automation::vbEmpty; }
  Variant value() const;
  // The bytes of a cell read from the file's bytes; nullptr for any other cell.
  const QByteArray* bytes() const { return kind() == kBytes ? get<const QByteArray*>() : nullptr; }
  // Binds the value to parameter `index` of `stmt`; a text is bound from its UTF-8 form put
  // in `scratch`, which must be kept until the statement has run.
  void Bind(sqlite3_stmt* stmt, int index, std::string& scratch) const;
  // The mark of a new row's cell that was given a value: its field is named by the row's INSERT
  // (the fields not given take the table's defaults). Values put into the cell keep the mark.
  bool given() const { return code_ & kGiven; }
  void setGiven(bool given) { code_ = given ? code_ | kGiven : code_ & ~kGiven; }

private:
  friend class ValuePool;
  template <class T>
  T get() const {
    T v;
    std::memcpy(&v, bits_, sizeof v);
    return v;
  }
  template <class T>
  void put(automation::VarType type, T v) {
    static_assert(sizeof(T) <= sizeof bits_);
    std::memset(bits_, 0, sizeof bits_);
    std::memcpy(bits_, &v, sizeof v);
    setKind(type);
  }
  uint32_t kind() const { return (code_ & ~kGiven) ^ automation::vbNull; }
  void setKind(uint32_t kind) { code_ = (kind ^ automation::vbNull) | (code_ & kGiven); }

  static constexpr uint32_t kGiven = 0x80000000u;

  // The type of a text kept as characters (a pointer to its KeptText).
  static constexpr uint32_t kKeptText = automation::vbString | 0x10000;
  // The type of a QString slot of this cell alone.
  static constexpr uint32_t kOwnText = automation::vbString | 0x20000;
  // The type of bytes kept as they were read (a pointer to a QByteArray of the pool).
  static constexpr uint32_t kBytes = automation::vbArray | 0x40000;

  uint32_t bits_[2] = {0, 0};
  uint32_t code_ = 0;  // the kind, stored so that a cell of zero bytes is Null; and the mark
};
static_assert(sizeof(Cell) == 12);

// Memory for many values at once, zeroed. A large piece is mapped apart, in huge pages where the
// system has them: touching fresh pages one by one costs more than reading the rows.
class MemoryBlock {
public:
  explicit MemoryBlock(size_t bytes);
  ~MemoryBlock();
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  void* data() const { return data_; }
  size_t bytes() const { return bytes_; }

private:
  void* data_ = nullptr;
  size_t bytes_ = 0;
  void* mapping_ = nullptr;
  size_t mappedBytes_ = 0;
};

// Cells of many rows in one piece of memory, Null to begin with (zero bytes are Null: the
// part of a block no row has reached is never touched).
class CellBlock {
public:
  explicit CellBlock(size_t cells);
  Cell* data() const { return static_cast<Cell*>(memory_.data()); }
  size_t size() const { return size_; }

private:
  MemoryBlock memory_;
  size_t size_ = 0;
};

// Short texts read so far, by their UTF-8 bytes (which must outlive the table). Open
// addressing: a large read looks up most of its texts here.
class SeenTexts {
public:
  const QString* Find(std::string_view bytes, size_t hash) const;
  void Add(std::string_view bytes, size_t hash, const QString* text);

private:
  struct Slot {
    size_t hash = 0;
    const char* bytes = nullptr;
    size_t size = 0;
    const QString* text = nullptr;
  };
  std::vector<Slot> slots_;  // a power of two of them, at most half used
  size_t used_ = 0;
};

class ValuePool {
public:
  Cell Make(const Variant& value);
  // Puts `value` into `cell`, a text into the cell's own slot when it has one. A cell's first
  // text of its own is kept as characters (a batch of new rows takes no string per text); the
  // text after it takes a slot, which the texts after that reuse. The cell keeps its mark.
  void Put(Cell& cell, const Variant& value);
  // Puts bytes into `cell` as they are (a picture set from a file), not as a Byte() array.
  void PutBytes(Cell& cell, const QByteArray& bytes);
  // A copy of `cell` that later changes of the cell leave as it is: a text of the cell's own
  // slot is copied out of it (the slot takes the cell's next text). What an edit keeps of a row,
  // the mark included.
  Cell Frozen(const Cell& cell);
  // A cell of column `column` of the statement's current row, for a field of the ADO type.
  Cell FromColumn(sqlite3_stmt* stmt, int column, int adoType);
  // Frees what only reading needed (the table of texts seen).
  void FinishLoading();

private:
  Cell Text(const QString& text);
  Cell Owned(const QString& text);
  Cell Shared(int column, const unsigned char* utf8, int size);
  Cell Kept(const unsigned char* utf8, int size);
  Cell Kept(QStringView text);
  // Room in the last block of kept texts for `bytes`, a new block when it lacks them.
  void* KeptRoom(size_t bytes);
  Cell Other(const Variant& value);
  Cell Bytes(const void* data, int size);
  Cell Bytes(const QByteArray& bytes);

  BlockList<QString> strings_;
  // Texts kept as characters: each a KeptText in a block of keptBlocks_.
  std::deque<MemoryBlock> keptBlocks_;
  size_t keptUsed_ = 0;
  BlockList<Variant> others_;
  BlockList<QByteArray> bytes_;
  SeenTexts seen_;  // their bytes kept in keyBlocks_
  // Per column: texts looked up and texts new. A column whose texts are mostly new
  // (bill numbers, notes) stops being looked up.
  struct Sharing {
    int looked = 0, added = 0;
    bool off = false;
  };
  std::vector<Sharing> sharing_;
  std::vector<std::unique_ptr<char[]>> keyBlocks_;
  size_t keyUsed_ = 0;
};

// Reads "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" (the stored date form) without the general parser.
bool FastStoredDate(const unsigned char* text, int size, double* oleDate);

}  // namespace data
