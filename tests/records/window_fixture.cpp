/*
 * Drives the stored-bill window as a clerk would, inside the one shared frame, and reads back what
 * its grid, messages and exported workbook show. Set-up builds on the account fixture, then points
 * the frame at that account's connection; tear-down clears the child windows because the frame
 * instance outlives each test. Commands that open a dialog block until it closes, so the helpers
 * queue their answers or dialog handlers before they execute the command. Columns and rows are
 * passed counting from 1, as the grid does, and become counts from 0 only where the Qt model is
 * addressed.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include "dialogs/import_dialog.h"
#include "dialogs/replace_dialog.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "frame/rights_ticks.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "records/stored_bill_window.h"
#include "support/import_wizard.h"
#include "support/designed_elements.h"
#include "support/process_wait.h"

namespace records_test {

void WindowTest::SetUp() {
  // The base set-up goes first: the copies below go into its folder, dir_, and QFile::copy creates
  // no directories, so Bin must already be there.
  AccountTest::SetUp();
  for (const char* name : {"image.bmp", "表格.png", "Help.png", "MyIcon.ico"})
    QFile::copy(QStringLiteral(VD_SOURCE_DIR "/resources/Bin/") + QString::fromUtf8(name),
                QDir(dir_.path()).filePath(QStringLiteral("Bin/") + QString::fromUtf8(name)));
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = ConStr();
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  frame.show();
  frame.resize(1200, 800);
  // QApplication::focusWidget() finds a widget only in the active window, and TypeInEditor depends
  // on it to get hold of the cell editor.
  QApplication::setActiveWindow(&frame);
  records::RegisterStoredBillWindow();
  entry::RegisterBillEntryWindow();
}

void WindowTest::TearDown() {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList())
    if (sub->widget() != frame.MainWindow()) delete sub;
  QApplication::processEvents();
}

QMdiSubWindow* WindowTest::ShowMainWindowStandIn() {
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  // A bare widget with the title is enough here. The frame's area holds it afterwards, and
  // TearDown disposes of it through its subwindow.
  auto* main = new QWidget;
  main->setWindowTitle(QStringLiteral("票据模板库"));
  QMdiSubWindow* sub = frame.AddChild(main);
  sub->resize(frame.MdiArea()->viewport()->size());
  sub->showMaximized();
  frame.MdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  return sub;
}

void RoadTest::NumberTheCheque() {
  for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"})
    Db().Execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN 票号 TEXT(20)").arg(QString::fromUtf8(table)));
  // The cheque's number: a text box whose 分类 was turned to 连续编号 on the designer's property
  // sheet (with every column the designer writes for it, its grey prompt and zero setting among
  // them), whose start is the next free one, printed at the top right.
  using automation::Variant;
  // The M figures are about four times the p figures, so both layouts describe one box: 700
  // against 175, 200 against 50, 20 against 5, and 26 against 7 roughly. Change them together. The
  // columns added above must exist in both tables before bills are numbered.
  test_support::AddDesignedElement(Db(), QStringLiteral("银行支票"), QStringLiteral("票号"), test_support::DesignedNumberBox(),
                                   {{QStringLiteral("列宽"), Variant(int32_t(80))},
                                    {QStringLiteral("M左边距"), Variant(int32_t(700))},
                                    {QStringLiteral("M顶边距"), Variant(int32_t(20))},
                                    {QStringLiteral("M宽度"), Variant(int32_t(200))},
                                    {QStringLiteral("M高度"), Variant(int32_t(26))},
                                    {QStringLiteral("p左边距"), Variant(175.0)},
                                    {QStringLiteral("p顶边距"), Variant(5.0)},
                                    {QStringLiteral("p宽度"), Variant(50.0)},
                                    {QStringLiteral("p高度"), Variant(7.0)},
                                    {QStringLiteral("TAB"), Variant(int32_t(20))}});
}

void RoadTest::ImportCheque(records::Frm票据打印_票据查询* window, const QString& payee, const QString& number) {
  ui::WorkbookSheet sheet;
  sheet.SetText(0, 0, QStringLiteral("收款人"));
  sheet.SetText(0, 1, QStringLiteral("票号"));
  sheet.SetText(1, 0, payee);
  sheet.SetText(1, 1, number);
  const QString book = QDir(dir_.path()).filePath(QStringLiteral("票号.xlsx"));
  ui::WriteWorkbook(book, ui::Workbook{{sheet}});
  // Queued before the command below, which stays inside the wizard's modal loop until close() ends
  // it. The path is captured by value because the handler runs later, from a timer.
  WhenModal<dialogs::Frm公共_导入>([book](dialogs::Frm公共_导入* wizard) {
    test_support::ImportMatchedByName(*wizard, book);
    wizard->close();
  });
  Messages([window] { window->CommandBars_Execute(QStringLiteral("导入")); });
}

QStringList RoadTest::Messages(const std::function<void()>& act, int answers) {
  // The replies must be in place before act runs, as a message box asks for its answer at once.
  // The prompts are copied out as strings, so the list stays valid after the replies object is
  // gone.
  ui::ScriptedReplies replies;
  for (int i = 0; i < answers; ++i) replies.Push(ui::vbOK);
  act();
  QStringList shown;
  for (const auto& request : replies.Requests()) shown << request.prompt;
  return shown;
}

void WindowTest::LogInClerk(const QString& name, const QStringList& withheld) {
  // Inserting only when the count is 0 keeps one row per clerk, however often the same name logs
  // in.
  if (Scalar(QStringLiteral("SELECT COUNT(*) FROM 系统登录表 WHERE 用户名称=") + data::SqlText(name)) == QStringLiteral("0"))
    Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称) VALUES (%1)").arg(data::SqlText(name)));
  // Each shown right is written, not only the withheld ones, so nothing lingers from an earlier
  // login: with A, B and C shown and B withheld, the row gets A=True, B=False, C=True. A withheld
  // name that is not a shown right has no effect.
  QStringList rights;
  for (const QString& right : frame::ShownRightColumns())
    rights << data::SqlName(right) + (withheld.contains(right) ? QStringLiteral("=False") : QStringLiteral("=True"));
  Db().Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称=%2").arg(rights.join(QLatin1Char(',')), data::SqlText(name)));
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, name);
}

records::Frm票据打印_票据查询* WindowTest::OpenWindow(const QString& caption) { return records::OpenStoredBills(caption); }

void ReplaceWith(records::Frm票据打印_票据查询* window, const QString& find, const QString& replace, const QString& column) {
  frame_test::OnNextModal<dialogs::Frm公共_替换>([=](dialogs::Frm公共_替换& dialog) {
    // An empty column means a search by text; otherwise the whole column is replaced and find is
    // not used. A column the box does not list makes findText return -1, which clears the
    // selection.
    if (column.isEmpty()) {
      dialog.FindText->insert(find);
      dialog.CheckBox1->setChecked(true);
    } else {
      dialog.CheckBox2->setChecked(true);
      dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText(column));
    }
    dialog.ReplaceText->insert(replace);
    QTest::mouseClick(dialog.BtnAllReplace, Qt::LeftButton);
  });
  window->CommandBars_Execute(QStringLiteral("替换"));
}


int WindowTest::Column(records::Frm票据打印_票据查询* window, const QString& header) {
  // With repeated headers the leftmost column wins.
  for (int c = 1; c <= window->GridColumns(); ++c)
    if (window->HeaderText(c) == header) return c;
  return 0;
}

QStringList WindowTest::Headers(records::Frm票据打印_票据查询* window) {
  QStringList headers;
  for (int c = 1; c <= window->GridColumns(); ++c) headers << window->HeaderText(c);
  return headers;
}

QStringList WindowTest::ColumnTexts(records::Frm票据打印_票据查询* window, const QString& header) {
  QStringList texts;
  const int col = Column(window, header);
  QAbstractItemModel* model = window->fpSpread1()->View()->model();
  // DisplayRole gives the text as formatted for the screen, such as 1,111.10, rather than the
  // stored value. The model counts columns from 0, hence col - 1.
  for (int r = 0; r < model->rowCount(); ++r) texts << model->index(r, col - 1).data(Qt::DisplayRole).toString();
  return texts;
}

QJsonObject WindowTest::ExportedAndReadBack(records::Frm票据打印_票据查询* window, const QString& file) {
  const QString xls = QDir(dir_.path()).filePath(file);
  ui::ScriptedReplies replies;
  // Replies are used in the order the export asks: first the file name, then the closing message.
  replies.PushFile(xls);
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("导出"));
  // The last prompt decides whether the export worked, so a failure message is reported here
  // before a missing workbook could confuse the reader script.
  if (!replies.LastRequest().prompt.endsWith(QStringLiteral("成功！"))) {
    ADD_FAILURE() << "the export says " << replies.LastRequest().prompt.toStdString();
    return {};
  }
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(VD_SOURCE_DIR "/tests/support/exported_workbook.py"), xls, QStringLiteral("1")});
  if (!test_support::Finished(python, 120000) || python.exitCode() != 0) {
    ADD_FAILURE() << "the workbook was not read back: " << python.readAllStandardError().toStdString();
    return {};
  }
  // Output that is not a JSON object also comes back empty, so callers check isEmpty() before they
  // look at cells.
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void WindowTest::TypeInto(records::Frm票据打印_票据查询* window, int col, int row, const QString& text) {
  QAbstractItemModel* model = window->fpSpread1()->View()->model();
  // A failed ASSERT leaves only this helper, not the calling test, which carries on with the cell
  // untouched.
  ASSERT_TRUE(model->flags(model->index(row - 1, col - 1)) & Qt::ItemIsEditable);
  model->setData(model->index(row - 1, col - 1), text, Qt::EditRole);
}

QLineEdit* WindowTest::TypeInEditor(records::Frm票据打印_票据查询* window, int col, int row, const QString& text) {
  ui::SpreadGrid* grid = window->fpSpread1();
  grid->SetActiveCell(col, row);
  grid->View()->setFocus();
  QTest::keyClick(grid->View(), Qt::Key_F2);
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!edit) {
    ADD_FAILURE() << "no editor opened";
    return nullptr;
  }
  // Selecting everything first makes the typed keys replace the old text instead of adding to it.
  // The edit is not committed here; the caller finishes it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  return edit;
}

}  // namespace records_test
