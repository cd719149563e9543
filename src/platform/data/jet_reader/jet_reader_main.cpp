// VantrelJetReader <Jet file> <SQLite file to write>
//
// Exits 0 when every table of the Jet file was copied whole, 2 when it is no Jet file,
// 3 when a table could not be read whole, 4 when the copy could not be written.
// The program that starts it limits its time and memory.

#include <sqlite3.h>

#include <cstdio>

#include "platform/data/data_error.h"
#include "platform/data/jet_functions.h"
#include "platform/data/jet_reader/mdb_copy.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: VantrelJetReader <Jet file> <SQLite file>\n");
    return 64;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return 4;
  int status = 4;
  try {
    data::RegisterJetFunctions(db);  // the columns are declared with the Jet text order
    status = int(data::CopyJetFile(QString::fromLocal8Bit(argv[1]), db));
  } catch (const data::DataError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    status = int(data::JetCopyResult::Damaged);
  }
  if (sqlite3_close(db) != SQLITE_OK) status = 4;
  return status;
}
