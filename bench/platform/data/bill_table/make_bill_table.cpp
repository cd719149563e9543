// make_bill_table <file> [rows]: writes an account set with a generated stored-bill table,
// the table the data benchmarks read (set VD_BENCH_BILLS to the file to reuse it).

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "platform/data/bill_table/bill_table.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_bill_table <file> [rows]\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const int rows = argc > 2 ? std::atoi(argv[2]) : bill_table::kRows;
  QFile::remove(path);
  bill_table::MakeAccountSet(path, rows);
  std::printf("%d rows\n", rows);
  return 0;
}
