// The records of an .xls file's workbook stream checked against what freexl reads of them, before
// it sees the file: freexl reads each record it knows at fixed places of its body without looking
// at the body's length, so a record cut short (a DIMENSION of no bytes) makes it read what the
// record before left in its buffer: sizes and indexes no file gave it. A record of an Excel before
// 95 (BIFF2 to BIFF4) has no place in a compound file's workbook stream, and would make freexl
// read the records after it by another version's layout. Nor may a record run past the end of the
// stream.

#include "platform/ui/workbook_readers.h"
#include "platform/ui/workbook_xls_records.h"

namespace ui {

namespace {

// The bytes freexl reads of a record's body; 0 for a record it does not read, -1 for one that has
// no place here.
int LengthRead(uint16_t type, bool biff8) {
  switch (type) {
    case 0x0009:  // BOF of BIFF2, BIFF3, BIFF4
    case 0x0209:
    case 0x0409:
      return -1;
    case xls::kBof: return 4;
    case 0x0022: return 2;              // DATEMODE
    case 0x0042: return 2;              // CODEPAGE
    case xls::kXf: return 4;
    case 0x0200: return biff8 ? 12 : 8;  // DIMENSION: the last row and column
    case 0x0201: return 6;              // BLANK
    case 0x00BE: return 6;              // MULBLANK
    case 0x0203: return 14;             // NUMBER
    case 0x027E: return 10;             // RK
    case 0x00BD: return 6;              // MULRK
    case 0x0205: return 8;              // BOOLERR
    case 0x00FD: return 10;             // LABELSST
    case 0x00FC: return 8;              // SST: its counts
    case 0x0006: return 20;             // FORMULA: the cell, its result and flags
    default: return 0;                  // strings (LABEL, RSTRING, STRING, BOUNDSHEET, FORMAT) are checked apart
  }
}

}  // namespace

void RequireXlsRecordsWhole(const xls::WorkbookStream& workbook) {
  GsfInput* const stream = workbook.Rewound();
  if (!stream) return;
  bool biff8 = true, first = true;
  xls::RecordReader records(stream);
  gsf_off_t at = gsf_input_tell(stream);
  while (const std::optional<xls::Record> record = records.Next([](uint16_t type) { return type == xls::kBof; })) {
    if (record->type == xls::kBof && first) {
      first = false;
      biff8 = record->length >= 2 && record->U16(0) == 0x0600;
    }
    const int read = LengthRead(record->type, biff8);
    if (read < 0 || record->length < read) ThrowDamaged(workbook.FileName());
    at = gsf_input_tell(stream);
  }
  // The walk ends at the end of the stream, or at a record whose body runs past it: freexl would
  // read such a record on past the end of its buffer.
  if (gsf_input_size(stream) - at >= 4) ThrowDamaged(workbook.FileName());
}

}  // namespace ui
