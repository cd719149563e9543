#pragma once
// The frame on a first account set with the sample cheque, its user logged in, the stored-bill
// window and bill entry registered, for the stored-bill window's offscreen tests.

#include "records_fixture.h"

#include <QApplication>
#include <QJsonObject>
#include <QTimer>
#include <functional>

class QLineEdit;
class QMdiSubWindow;

namespace records {
class Frm票据打印_票据查询;
}

namespace records_test {

class WindowTest : public AccountTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A maximised window made first in the frame's area, where the main window (the library) lies.
  QMdiSubWindow* ShowMainWindowStandIn();
  // Opens the shared window as the main window does.
  records::Frm票据打印_票据查询* OpenWindow(const QString& caption);
  // A grid column by its header; 0 when none.
  int Column(records::Frm票据打印_票据查询* window, const QString& header);
  QStringList Headers(records::Frm票据打印_票据查询* window);
  // The texts the grid shows in a column, row by row.
  QStringList ColumnTexts(records::Frm票据打印_票据查询* window, const QString& header);
  // 导出 of the window into `file` in the test's folder, answered as the clerk does (the file name,
  // 确定 on the success message); the workbook as xlrd and gnumeric read it back
  // (tests/support/exported_workbook.py). Empty, with a failure added, when any step fails.
  QJsonObject ExportedAndReadBack(records::Frm票据打印_票据查询* window, const QString& file);
  // Types into a cell as the user does: the text goes to the model, which writes it back.
  void TypeInto(records::Frm票据打印_票据查询* window, int col, int row, const QString& text);
  // F2 on a cell and `text` typed over what its editor holds, left open; the editor (null, with a
  // failure added, when none opened).
  QLineEdit* TypeInEditor(records::Frm票据打印_票据查询* window, int col, int row, const QString& text);
  // Logs the clerk `name` in (the frame's user pane), holding every right of the rights tree but
  // those `withheld`; a clerk logged in before keeps the row and takes the new rights.
  void LogInClerk(const QString& name, const QStringList& withheld);
};

// The window fixture with its helpers public, for tables of roads whose steps are functions taking
// the fixture.
class RoadTest : public WindowTest {
 public:
  using WindowTest::AddCheque;
  using WindowTest::AddManagementColumns;
  using WindowTest::Column;
  using WindowTest::Db;
  using WindowTest::dir_;
  using WindowTest::Open;
  using WindowTest::OpenWindow;
  using WindowTest::Rows;
  using WindowTest::Scalar;
  using WindowTest::TypeInto;
  // The messages shown while `act` runs, the first `answers` of them answered 确定.
  static QStringList Messages(const std::function<void()>& act, int answers = 1);
  // The sample cheque numbers its bills: a 票号 column in its stored and batch tables, filled by a
  // 连续编号 text box made as the designer makes it (tests/support/designed_elements.h) whose start
  // is the next free one.
  void NumberTheCheque();
  // 导入 into `window` of a workbook of one cheque (its 收款人 and 票号), matched by column name.
  void ImportCheque(records::Frm票据打印_票据查询* window, const QString& payee, const QString& number);
};

// Answers the replace dialog as a clerk does: find and replace texts, 精确匹配, or 全列替换 of a
// column; then 全部替换.
void ReplaceWith(records::Frm票据打印_票据查询* window, const QString& find, const QString& replace, const QString& column = {});

// Acts on the next modal dialog of type T once it shows (a bounded wait).
template <class T>
void WhenModal(std::function<void(T*)> act, int tries = 500) {
  QTimer::singleShot(10, [act, tries] {
    if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) return act(dialog);
    if (tries > 0) return WhenModal<T>(act, tries - 1);
    ADD_FAILURE() << "the expected dialog did not show";
  });
}

}  // namespace records_test
