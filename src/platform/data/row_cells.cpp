#include "platform/data/row_cells.h"

#include "platform/automation/byte_array.h"

#include <QStringDecoder>
#include <sys/mman.h>

#include <cmath>
#include <cstdlib>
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

MemoryBlock::MemoryBlock(size_t bytes) : bytes_(bytes) {
  constexpr size_t kHugePage = 2 << 20;
  if (bytes >= kHugePage) {
    // A whole number of huge pages at a huge-page boundary, so the system can back them so.
    mappedBytes_ = (bytes + 2 * kHugePage - 1) / kHugePage * kHugePage;
    void* memory = mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) {
      mapping_ = memory;
      const uintptr_t start = (reinterpret_cast<uintptr_t>(memory) + kHugePage - 1) / kHugePage * kHugePage;
      data_ = reinterpret_cast<void*>(start);
      madvise(data_, (bytes + kHugePage - 1) / kHugePage * kHugePage, MADV_HUGEPAGE);
    }
  }
  if (!data_) {
    data_ = std::calloc(bytes, 1);
    if (!data_) throw std::bad_alloc();
  }
}

MemoryBlock::~MemoryBlock() {
  if (mapping_) munmap(mapping_, mappedBytes_);
  else std::free(data_);
}

CellBlock::CellBlock(size_t cells) : memory_(cells * sizeof(Cell)), size_(cells) {
  static_assert(std::is_trivially_copyable_v<Cell>);
}

Variant Cell::value() const {
  using namespace automation;
  switch (kind()) {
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
    case vbString:
    case kOwnText: return Variant(*get<const QString*>());
    case kKeptText: {
      const auto* kept = get<const int32_t*>();
      return Variant(QString(reinterpret_cast<const QChar*>(kept + 1), *kept));
    }
    case kBytes: return automation::BytesToVariant(*get<const QByteArray*>());
    default: return *get<const Variant*>();
  }
}

const QString* SeenTexts::Find(std::string_view bytes, size_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].text; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && slot.size == bytes.size() && std::memcmp(slot.bytes, bytes.data(), bytes.size()) == 0)
      return slot.text;
  }
  return nullptr;
}

void SeenTexts::Add(std::string_view bytes, size_t hash, const QString* text) {
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 256));
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.text) Add(std::string_view(slot.bytes, slot.size), slot.hash, slot.text);
  }
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].text) i = (i + 1) & mask;
  slots_[i] = {hash, bytes.data(), bytes.size(), text};
  ++used_;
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
    case vbString: return Owned(v.rawString());
    default: return Other(v);
  }
  return cell;
}

Cell ValuePool::Text(const QString& text) {
  Cell cell;
  cell.put(automation::vbString, static_cast<const QString*>(&strings_.emplace_back(text)));
  return cell;
}

Cell ValuePool::Owned(const QString& text) {
  Cell cell;
  cell.put(automation::vbString, &strings_.emplace_back(text));
  cell.setKind(Cell::kOwnText);
  return cell;
}

void ValuePool::Put(Cell& cell, const Variant& value) {
  const Variant& v = value.deref();
  const bool given = cell.given();
  if (v.rawType() == automation::vbString) {
    if (cell.kind() == Cell::kOwnText) *cell.get<QString*>() = v.rawString();
    else if (cell.kind() == Cell::kKeptText) cell = Owned(v.rawString());
    else cell = Kept(QStringView(v.rawString()));
  } else {
    cell = Make(v);
  }
  cell.setGiven(given);
}

void ValuePool::PutBytes(Cell& cell, const QByteArray& bytes) {
  const bool given = cell.given();
  cell = Bytes(bytes);
  cell.setGiven(given);
}

Cell ValuePool::Frozen(const Cell& cell) {
  if (cell.kind() != Cell::kOwnText) return cell;
  Cell copy = Text(*cell.get<const QString*>());
  copy.setGiven(cell.given());
  return copy;
}

void Cell::Bind(sqlite3_stmt* stmt, int index, std::string& scratch) const {
  QStringView text;
  switch (kind()) {
    case automation::vbString:
    case kOwnText: text = *get<const QString*>(); break;
    case kKeptText: {
      const auto* kept = get<const int32_t*>();
      text = QStringView(reinterpret_cast<const char16_t*>(kept + 1), *kept);
      break;
    }
    case kBytes: {
      const QByteArray& kept = *get<const QByteArray*>();
      sqlite3_bind_blob64(stmt, index, kept.constData(), sqlite3_uint64(kept.size()), SQLITE_TRANSIENT);
      return;
    }
    default: BindVariant(stmt, index, value()); return;
  }
  BindUtf8(stmt, index, text, scratch);
}

Cell ValuePool::Other(const Variant& value) {
  Cell cell;
  cell.put(value.rawType(), static_cast<const Variant*>(&others_.emplace_back(value)));
  return cell;
}

Cell ValuePool::Bytes(const void* data, int size) { return Bytes(QByteArray(static_cast<const char*>(data), size)); }

Cell ValuePool::Bytes(const QByteArray& bytes) {
  Cell cell;
  cell.put(automation::vbArray, static_cast<const QByteArray*>(&bytes_.emplace_back(bytes)));
  cell.setKind(Cell::kBytes);
  return cell;
}

Cell ValuePool::Shared(int column, const unsigned char* utf8, int size) {
  constexpr int kJudgedAfter = 4096;  // texts looked up before a column is judged
  const char* bytes = reinterpret_cast<const char*>(utf8);
  if (sharing_.size() <= size_t(column)) sharing_.resize(size_t(column) + 1);
  Sharing& sharing = sharing_[size_t(column)];
  if (size > kSharedTextBytes || sharing.off) return Kept(utf8, size);
  ++sharing.looked;
  const size_t hash = std::hash<std::string_view>()(std::string_view(bytes, size_t(size)));
  Cell cell;
  if (const QString* found = seen_.Find(std::string_view(bytes, size_t(size)), hash)) {
    cell.put(automation::vbString, found);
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
  seen_.Add(std::string_view(key, size_t(size)), hash, cell.get<const QString*>());
  return cell;
}

namespace {
constexpr size_t kKeptBlockBytes = 2 << 20;
// Bytes a kept text of `chars` characters takes: its length and characters, in whole int32s.
size_t KeptBytes(size_t chars) { return (sizeof(int32_t) + chars * sizeof(char16_t) + 3) / 4 * 4; }
}  // namespace

void* ValuePool::KeptRoom(size_t bytes) {
  if (keptBlocks_.empty() || keptUsed_ + bytes > keptBlocks_.back().bytes()) {
    // Blocks grow with the texts, as the cells do, and always hold the text at hand.
    const size_t grown = keptBlocks_.empty() ? 16 * 1024 : std::min(keptBlocks_.back().bytes() * 2, kKeptBlockBytes);
    keptBlocks_.emplace_back(std::max(grown, bytes));
    keptUsed_ = 0;
  }
  return static_cast<char*>(keptBlocks_.back().data()) + keptUsed_;
}

Cell ValuePool::Kept(QStringView text) {
  const size_t room = KeptBytes(size_t(text.size()));
  if (room > kKeptBlockBytes / 4) return Owned(text.toString());
  auto* kept = static_cast<int32_t*>(KeptRoom(room));
  *kept = int32_t(text.size());
  if (!text.isEmpty()) std::memcpy(kept + 1, text.data(), size_t(text.size()) * sizeof(char16_t));  // an empty text may have no data
  keptUsed_ += room;
  Cell cell;
  cell.put(automation::vbString, static_cast<const int32_t*>(kept));
  cell.setKind(Cell::kKeptText);
  return cell;
}

Cell ValuePool::Kept(const unsigned char* utf8, int size) {
  // Room for the length and the most characters the bytes can make.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const size_t room = KeptBytes(size_t(decoder.requiredSpace(size)));
  if (room > kKeptBlockBytes / 4) return Text(QString::fromUtf8(reinterpret_cast<const char*>(utf8), size));
  auto* kept = static_cast<int32_t*>(KeptRoom(room));
  auto* chars = reinterpret_cast<QChar*>(kept + 1);
  const QChar* end = decoder.appendToBuffer(chars, QByteArrayView(utf8, size));
  *kept = int32_t(end - chars);
  keptUsed_ += KeptBytes(size_t(*kept));
  Cell cell;
  cell.put(automation::vbString, static_cast<const int32_t*>(kept));
  cell.setKind(Cell::kKeptText);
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
    case SQLITE_BLOB: return Bytes(sqlite3_column_blob(stmt, column), sqlite3_column_bytes(stmt, column));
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
    cell.put(vbCurrency, storage == SQLITE_INTEGER ? CurrencyFromStoredInteger(sqlite3_column_int64(stmt, column))
                                                   : CurrencyFromStored(sqlite3_column_double(stmt, column)));
    return cell;
  }
  return Make(VariantFromColumn(stmt, column, adoType));
}

}  // namespace data
