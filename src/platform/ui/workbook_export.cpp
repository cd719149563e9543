// Writing a workbook as .xlsx through libxlsxwriter, one row after the other (constant memory).

#include <xlsxwriter.h>

#include <QFile>
#include <QSet>

#include "platform/data/held_files.h"
#include "platform/ui/workbook.h"
#include "platform/ui/workbook_readers.h"

namespace ui {

namespace {

// A sheet name the format accepts: at most 31 characters, none of []:*?/\, unique, not empty.
QString SheetName(const QString& wanted, int index, QSet<QString>& used) {
  QString name = wanted;
  static const QString kForbidden = QStringLiteral("[]:*?/\\");
  for (QChar& ch : name)
    if (kForbidden.contains(ch)) ch = '_';
  // Cut before the uniqueness check, so two long names that share their first 31 characters count
  // as duplicates.
  name = name.left(31);
  // Names are compared in lower case, as Excel does: after "Data", a second sheet called "data"
  // becomes "Sheet2", or "Sheet2_" if that is taken too.
  if (name.isEmpty() || used.contains(name.toLower())) name = QStringLiteral("Sheet%1").arg(index + 1);
  while (used.contains(name.toLower())) name += '_';
  used.insert(name.toLower());
  return name;
}

// Why libxlsxwriter could not finish the file, in Chinese (its own texts are English).
QString CloseFailureText(lxw_error error) {
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("不能在这个位置创建文件（文件夹不存在或没有权限）");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("不能使用临时文件");
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("内存不足");
    default: return QStringLiteral("错误代码 %1").arg(int(error));
  }
}

}  // namespace

void WriteWorkbook(const QString& path, const Workbook& workbook) {
  // Checked before libxlsxwriter gets the path, since writing would replace a file this program
  // holds open.
  if (data::IsHeldFile(path)) throw WorkbookError(data::HeldFileText(path));
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(file.constData(), &options);
  if (!book) throw WorkbookError(QStringLiteral("无法创建文件。"));
  QSet<QString> used;
  bool written = true;
  // An empty workbook still gets one blank "Sheet1", because the format needs at least one sheet.
  for (size_t s = 0; s < std::max<size_t>(workbook.sheets.size(), 1); ++s) {
    const WorkbookSheet* sheet = s < workbook.sheets.size() ? &workbook.sheets[s] : nullptr;
    const QByteArray name = SheetName(sheet ? sheet->name : QString(), int(s), used).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(book, name.constData());
    if (!ws || !sheet) continue;
    // Row by row, as the writer's constant-memory mode requires.
    for (const uint64_t key : sheet->Cells().OrderedKeys()) {
      const QString text = sheet->Cells().Text(key);
      const auto r = lxw_row_t(KeyRow(key));
      const auto c = lxw_col_t(KeyCol(key));
      lxw_error rc;
      // Only a text that formatting the number gives back unchanged becomes a number, so "007"
      // stays a string and keeps its zeros.
      if (auto number = ExactNumber(text)) {
        rc = worksheet_write_number(ws, r, c, *number, nullptr);
      } else {
        rc = worksheet_write_string(ws, r, c, text.toUtf8().constData(), nullptr);
      }
      if (rc != LXW_NO_ERROR) {
        // Throwing here would leak the book, so the failure is only noted; the break ends this
        // sheet, and later sheets are still visited.
        written = false;
        break;
      }
    }
  }
  // This call both assembles the file and frees the book, so it runs after a refused cell too, and
  // the book must not be used afterwards.
  const lxw_error closed = workbook_close(book);
  if (!written || closed != LXW_NO_ERROR) {
    // No incomplete workbook is left behind; when both a cell and the closing failed, the message
    // gives the closing error.
    QFile::remove(path);
    throw WorkbookError(closed != LXW_NO_ERROR
                            ? QStringLiteral("无法写入文件：%1").arg(CloseFailureText(closed))
                            : QStringLiteral("无法写入文件：单元格超出表格的范围。"));
  }
}

}  // namespace ui
