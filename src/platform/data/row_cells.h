#pragma once
// The compact form a recordset keeps its values in.
//
// A Cell is twelve bytes: numbers, dates, Boolean, Null and Empty live inside it;
// text points at a string of the recordset's ValuePool (equal texts read from the
// file share one string); anything larger (Decimal, byte arrays, objects) points at
// a Variant of the pool. Nothing in the pool is freed before the recordset's rows.

#include <QString>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/variant.h"

namespace data {

using automation::Variant;

class Cell {
public:
  Cell() = default;
  automation::VarType type() const { return automation::VarType(type_); }
  bool isNull() const { return type_ == automation::vbNull || type_ == automation::vbEmpty; }
  Variant value() const;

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
    type_ = type;
  }

  uint32_t bits_[2] = {0, 0};
  uint32_t type_ = automation::vbNull;
};
static_assert(sizeof(Cell) == 12);

// Cells of many rows in one piece of memory, Null to begin with. A large block is mapped with
// its pages present at once: touching fresh pages one by one costs more than reading the rows.
class CellBlock {
public:
  explicit CellBlock(size_t cells);
  ~CellBlock();
  CellBlock(const CellBlock&) = delete;
  CellBlock& operator=(const CellBlock&) = delete;
  Cell* data() const { return cells_; }
  size_t size() const { return size_; }

private:
  Cell* cells_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

class ValuePool {
public:
  Cell Make(const Variant& value);
  Cell Text(const QString& text);
  // A cell of column `column` of the statement's current row, for a field of the ADO type.
  Cell FromColumn(sqlite3_stmt* stmt, int column, int adoType);
  // Frees what only reading needed (the table of texts seen).
  void FinishLoading();

private:
  Cell Shared(int column, const unsigned char* utf8, int size);
  Cell Other(const Variant& value);

  std::deque<QString> strings_;
  std::deque<Variant> others_;
  // Short texts read so far, by their UTF-8 bytes (kept in blocks of keyBlocks_).
  std::unordered_map<std::string_view, const QString*> seen_;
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
