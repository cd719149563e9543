#include "platform/data/row_cells.h"

#include <sys/mman.h>

#include <cmath>
#include <new>

#include "platform/automation/vb_dates.h"
#include "platform/data/jet_types.h"
#include "platform/data/sqlite_values.h"

namespace data {

namespace {

constexpr int kSharedTextBytes = 64;     // longer texts are seldom repeated: kept apart
constexpr size_t kKeyBlockBytes = 64 * 1024;

int Digits(const unsigned char* p, int count) {
  int v = 0;
  for (int i = 0; i < count; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

bool FastStoredDate(const unsigned char* t, int size, double* oleDate) {
  if (size != 10 && size != 19) return false;
  if (t[4] != '-' || t[7] != '-') return false;
  const int year = Digits(t, 4), month = Digits(t + 5, 2), day = Digits(t + 8, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  int hour = 0, minute = 0, second = 0;
  if (size == 19) {
    if (t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
    hour = Digits(t + 11, 2), minute = Digits(t + 14, 2), second = Digits(t + 17, 2);
    if (hour < 0 || minute < 0 || second < 0) return false;
  }
  *oleDate = automation::ToOleDate(year, month, day, hour, minute, second);
  return true;
}

CellBlock::CellBlock(size_t cells) : size_(cells) {
  constexpr size_t kMappedBytes = 1 << 20;
  const size_t bytes = cells * sizeof(Cell);
  if (bytes >= kMappedBytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory != MAP_FAILED) {
      cells_ = static_cast<Cell*>(memory);
      mapped_ = true;
    }
  }
  if (!cells_) cells_ = static_cast<Cell*>(::operator new(bytes));
  std::uninitialized_fill_n(cells_, cells, Cell());
}

CellBlock::~CellBlock() {
  if (mapped_) munmap(cells_, size_ * sizeof(Cell));
  else ::operator delete(cells_);
}

Variant Cell::value() const {
  using namespace automation;
  switch (type_) {
    case vbEmpty: return Variant();
    case vbNull: return Variant::Null();
    case vbBoolean: return Variant::Boolean(get<int16_t>() != 0);
    case vbInteger: return Variant::Integer(get<int16_t>());
    case vbByte: return Variant::Byte(get<uint8_t>());
    case vbLong: return Variant::Long(get<int32_t>());
    case vbError: return Variant::Error(get<int32_t>());
    case vbSingle: return Variant::Single(get<float>());
    case vbDouble: return Variant::Double(get<double>());
    case vbDate: return Variant::Date(get<double>());
    case vbCurrency: return Variant::Currency(get<int64_t>());
    case vbString: return Variant(*get<const QString*>());
    default: return *get<const Variant*>();
  }
}

Cell ValuePool::Make(const Variant& value) {
  using namespace automation;
  const Variant& v = value.deref();
  Cell cell;
  switch (v.rawType()) {
    case vbEmpty: cell.put(vbEmpty, 0); break;
    case vbNull: break;
    case vbBoolean: cell.put(vbBoolean, int16_t(v.rawBool() ? -1 : 0)); break;
    case vbInteger: cell.put(vbInteger, v.rawInt16()); break;
    case vbByte: cell.put(vbByte, v.rawByte()); break;
    case vbLong: cell.put(vbLong, v.rawInt32()); break;
    case vbError: cell.put(vbError, v.rawError()); break;
    case vbSingle: cell.put(vbSingle, v.rawFloat()); break;
    case vbDouble: cell.put(vbDouble, v.rawDouble()); break;
    case vbDate: cell.put(vbDate, v.rawDouble()); break;
    case vbCurrency: cell.put(vbCurrency, v.rawCurrency()); break;
    case vbString: return Text(v.rawString());
    default: return Other(v);
  }
  return cell;
}

Cell ValuePool::Text(const QString& text) {
  Cell cell;
  cell.put(automation::vbString, static_cast<const QString*>(&strings_.emplace_back(text)));
  return cell;
}

Cell ValuePool::Other(const Variant& value) {
  Cell cell;
  cell.put(value.rawType(), static_cast<const Variant*>(&others_.emplace_back(value)));
  return cell;
}

Cell ValuePool::Shared(int column, const unsigned char* utf8, int size) {
  constexpr int kJudgedAfter = 4096;  // texts looked up before a column is judged
  const char* bytes = reinterpret_cast<const char*>(utf8);
  if (sharing_.size() <= size_t(column)) sharing_.resize(size_t(column) + 1);
  Sharing& sharing = sharing_[size_t(column)];
  if (size > kSharedTextBytes || sharing.off) return Text(QString::fromUtf8(bytes, size));
  ++sharing.looked;
  const auto found = seen_.find(std::string_view(bytes, size_t(size)));
  Cell cell;
  if (found != seen_.end()) {
    cell.put(automation::vbString, found->second);
    return cell;
  }
  if (++sharing.added > kJudgedAfter / 2 && sharing.looked >= kJudgedAfter && sharing.added * 2 > sharing.looked)
    sharing.off = true;
  if (keyBlocks_.empty() || keyUsed_ + size_t(size) > kKeyBlockBytes) {
    keyBlocks_.push_back(std::make_unique<char[]>(kKeyBlockBytes));
    keyUsed_ = 0;
  }
  char* key = keyBlocks_.back().get() + keyUsed_;
  std::memcpy(key, bytes, size_t(size));
  keyUsed_ += size_t(size);
  cell = Text(QString::fromUtf8(bytes, size));
  seen_.emplace(std::string_view(key, size_t(size)), cell.get<const QString*>());
  return cell;
}

void ValuePool::FinishLoading() {
  seen_ = {};
  sharing_.clear();
  keyBlocks_.clear();
  keyUsed_ = 0;
}

Cell ValuePool::FromColumn(sqlite3_stmt* stmt, int column, int adoType) {
  using namespace automation;
  const int storage = sqlite3_column_type(stmt, column);
  Cell cell;
  // The common forms straight from the statement; the rest as the general conversion does them.
  switch (storage) {
    case SQLITE_NULL: return cell;
    case SQLITE_INTEGER:
      if (adoType == AdoType::Integer || adoType == AdoType::Variant) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v >= INT32_MIN && v <= INT32_MAX) {
          cell.put(vbLong, int32_t(v));
          return cell;
        }
      }
      break;
    case SQLITE_FLOAT:
      if (adoType == AdoType::Double || adoType == AdoType::Variant) {
        cell.put(vbDouble, sqlite3_column_double(stmt, column));
        return cell;
      }
      break;
    case SQLITE_TEXT: {
      if (adoType == AdoType::VarWChar || adoType == AdoType::LongVarWChar || adoType == AdoType::Guid ||
          adoType == AdoType::Variant)
        return Shared(column, sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column));
      double ole = 0;
      if (adoType == AdoType::Date &&
          FastStoredDate(sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column), &ole)) {
        cell.put(vbDate, ole);
        return cell;
      }
      break;
    }
    default: break;
  }
  if (adoType == AdoType::Currency && (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)) {
    cell.put(vbCurrency, int64_t(std::llround(sqlite3_column_double(stmt, column) * 10000.0)));
    return cell;
  }
  return Make(VariantFromColumn(stmt, column, adoType));
}

}  // namespace data
