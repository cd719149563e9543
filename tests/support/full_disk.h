#pragma once
// A disk that fills up when a test says so: SQLite's own file system with one change, made the
// default for every connection the test program opens. While FullDisk::Fill(true) holds, every
// write into a write-ahead log fails with SQLITE_FULL. An account set keeps its log in WAL mode
// and a transaction's pages reach the log at its COMMIT, so it is the COMMIT that fails, as it
// does on a real disk that filled up while the user typed.

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace test_support {

class FullDisk {
public:
  static void Fill(bool full) { Full() = full; }

  // While one lives, the disk is full.
  class Scope {
  public:
    Scope() { Fill(true); }
    ~Scope() { Fill(false); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Makes the file system the default, once per program (done as the program starts).
  static bool Install() {
    static const bool installed = [] {
      static sqlite3_vfs vfs;
      sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
      vfs = *real;
      vfs.zName = "vd_full_disk";
      vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
      vfs.pAppData = real;
      vfs.xOpen = &Open;
      return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }();
    return installed;
  }

private:
  struct File {
    sqlite3_file base;
    bool log;
    sqlite3_file* real;
  };

  static std::atomic<bool>& Full() {
    static std::atomic<bool> full{false};
    return full;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    File* file = reinterpret_cast<File*>(f);
    std::memset(file, 0, sizeof(File));
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = real->xOpen(real, name, file->real, flags, outFlags);
    if (file->real->pMethods) file->base.pMethods = &Methods();
    return rc;
  }

  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) {
          const int rc = Real(f)->pMethods->xClose(Real(f));
          f->pMethods = nullptr;
          return rc;
        },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
          if (reinterpret_cast<File*>(f)->log && Full().load()) return SQLITE_FULL;
          return Real(f)->pMethods->xWrite(Real(f), p, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
          return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), at, n, p); },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
    };
    return methods;
  }
};

// Every program that includes this file opens its databases through it from its start.
inline const bool kFullDiskInstalled = FullDisk::Install();

}  // namespace test_support
