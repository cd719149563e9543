// Frm票据打印_在线模板 offscreen against a real server on 127.0.0.1: search, detail page,
// download with unpacking and import, and every hostile answer, each with its message, the
// dialog still running and the account set unchanged.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "frame/mdi_frame.h"
#include "frame/rights_ticks.h"
#include "http_test_server.h"
#include "library/library_fixture.h"
#include "library/template_export.h"
#include "library/library_sql.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/online_page_view.h"
#include "records/online_templates_window.h"
#include "platform/data/ado_constants.h"
#include "platform/data/recordset.h"
#include "support/scanned_forms.h"

namespace {

using library_test::AccountSet;
using net_test::Reply;
using net_test::WaitUntil;
using records::Frm票据打印_在线模板;

// kNew is served but absent from the account set, so its row offers 下载. kExisting is in both, so
// its row offers 更新 and importing it means overwriting.
const QString kFolder = QStringLiteral("在线票夹");
const QString kNew = QStringLiteral("增值税发票");
const QString kExisting = QStringLiteral("收款收据");

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both values go into one arg call, so a percent sign followed by a digit inside the value is not
// taken for a placeholder.
QString Anchored(const QString& field, const QString& value) {
  return QStringLiteral("<a name=\"%1B\"></a>%2<a name=\"%1E\"></a>").arg(field, value);
}

// Builds the search answer with one 分页符 marker before each template. The order of the names is the
// order of the grid rows, so in the default page kNew is row 1 and kExisting row 2.
QByteArray Page(const QStringList& names) {
  QString page = QStringLiteral("<html><body><table>");
  for (const QString& name : names)
    page += QStringLiteral("<a name='分页符'></a><tr><td>") + Anchored(QStringLiteral("模板名称"), name) +
            Anchored(QStringLiteral("更新时间"), QStringLiteral("2016-05-20")) +
            Anchored(QStringLiteral("实际尺寸"), QStringLiteral("240×140mm")) +
            Anchored(QStringLiteral("下载连接"), QStringLiteral("/upload/file/T16/") + name + QStringLiteral(".rar")) +
            QStringLiteral("</td></tr>");
  return (page + QStringLiteral("</table></body></html>")).toUtf8();
}

// The colour a cell's text is painted in.
QColor Fore(ui::SpreadGrid& grid, int col, int row) {
  // The grid's columns and rows count from one and its model from zero: column 5, row 2 is
  // index(1, 4).
  return grid.View()->model()->index(row - 1, col - 1).data(Qt::ForegroundRole).value<QColor>();
}

Reply Body(const QByteArray& body) {
  Reply reply;
  reply.body = body;
  return reply;
}

// This must stay the same path that Page writes as the link, otherwise the dialog asks for an
// archive the server does not hold.
QString ArchivePath(const QString& name) {
  return QStringLiteral("/upload/file/T16/") + name + QStringLiteral(".rar");
}

// Two account sets are kept apart: imports go into account_, while source_ only supplies templates
// to be packed and served. GoogleTest builds a new fixture object for each test, so a case may
// change either set, the routes or the replies without affecting the next.
class OnlineTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_layer::SetProgramFolder(program_.path());
    server_.WriteSetting(program_.path());
    library::AddFolder(account_.Db(), kFolder);
    account_.AddTemplate(kFolder, kExisting, 2);
    // Open hands the dialog no connection, so the shared main frame has to carry the connection
    // string and the user name before a dialog is shown.
    frame::MDIFrm::Instance().ConStr = account_.ConStr();
    frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    // The server's templates, made in an account set of their own and packed as RAR archives.
    source_.AddTemplate(QStringLiteral("常用票据"), kNew, 3);
    // Five rows here against two in the account set make the row count tell what happened: 2 means
    // the old template was kept, 5 that it was replaced.
    source_.AddTemplate(QStringLiteral("常用票据"), kExisting, 5);
    for (const QString& name : {kNew, kExisting}) server_.AddFile(ArchivePath(name), ArchiveOf(name));
    server_.Route(QStringLiteral("/findtmpEXE.php"), Body(Page({kNew, kExisting})));
    // Taken last, when kExisting is already in the folder, so that it is the state a refused
    // import must leave behind.
    templatesBefore_ = Templates();
  }
  // The program folder outlives the fixture, whose temporary directory is about to be deleted.
  void TearDown() override { system_layer::SetProgramFolder(QString()); }

  // The template is exported once and the file reused by later calls. A case that changes the
  // template in source_ has to delete the file first, or it gets the old contents packed again.
  QByteArray ArchiveOf(const QString& name) {
    const QString file = source_.File(name + QStringLiteral(".T16"));
    if (!QFile::exists(file)) {
      EXPECT_TRUE(library::ExportTemplate(source_.Db(), name, file).isEmpty());
    }
    return Packed(name + QStringLiteral(".T16"), file);
  }
  // entryName is the name stored in the archive and need not match the file on disk. Each call
  // writes the same packed.rar, so the bytes are returned rather than the path.
  QByteArray Packed(const QString& entryName, const QString& file) {
    const QString archive = scratch_.filePath(QStringLiteral("packed.rar"));
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VD_MAKE_RAR), archive, entryName, file});
    return ReadAll(archive);
  }
  QStringList Templates() { return library::TemplateNames(account_.Db(), kFolder); }

  // The dialog shown for `findText` with the search done. The local server answers at once, but a
  // busy machine may keep it from running for seconds: only a case about a silent server gives the
  // dialog a short silence (SilenceFor).
  std::unique_ptr<Frm票据打印_在线模板> Open(const QString& findText = QStringLiteral("发票"),
                                            int silenceMs = kPatientSilenceMs) {
    auto dialog = std::make_unique<Frm票据打印_在线模板>();
    dialog->FindText = findText;
    dialog->Folder = kFolder;
    dialog->Limits.silenceMs = silenceMs;
    // Showing the dialog starts the search, so the text, the folder and the silence limit have to
    // be set before. Any answer to a message from that search must also be pushed before Open is
    // called.
    dialog->show();
    EXPECT_TRUE(WaitUntil([&] { return !dialog->Searching(); }, kPatientWaitMs));
    return dialog;
  }
  // A server that never answers is told by a second of silence; any other by none at all.
  static int SilenceFor(const Reply& reply) { return reply.silent ? 1000 : kPatientSilenceMs; }
  // The wait is twice the silence limit, so a server that falls silent is reported by the dialog
  // itself before the test gives up.
  static constexpr int kPatientSilenceMs = 60000;
  static constexpr int kPatientWaitMs = 120000;
  // Takes column and row counted from one, as the grid's Text does, and clicks the middle of that
  // cell.
  static void ClickCell(Frm票据打印_在线模板& dialog, int col, int row) {
    QTableView* view = dialog.fpSpread1->View();
    const QModelIndex index = view->model()->index(row - 1, col - 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }
  // Clicks 下载 (or 更新) of `row` and waits for the outcome in its cell.
  static QString Download(Frm票据打印_在线模板& dialog, int row) {
    // The click itself starts the download, so the wait sees it running. If the click starts none,
    // the wait ends at once and the cell's present text is returned.
    ClickCell(dialog, 5, row);
    WaitUntil([&] { return !dialog.Downloading(); }, kPatientWaitMs);
    return dialog.fpSpread1->Text(5, row);
  }
  // The list grows over the whole test and is not emptied between clicks, so the second message is
  // found at index 1.
  QStringList Prompts() const {
    QStringList prompts;
    for (const ui::DialogRequest& request : replies_.Requests()) prompts << request.prompt;
    return prompts;
  }

  QTemporaryDir program_, scratch_;
  net_test::HttpTestServer server_;
  AccountSet account_{false};
  AccountSet source_{false};
  QStringList templatesBefore_;
  // Answers are queued: one has to be pushed before the action that raises its message. The
  // dialogs are locals of the tests and are gone before these members are destroyed.
  ui::ScriptedReplies replies_;
};

TEST_F(OnlineTemplatesTest, TheSearchListsTheServedTemplates) {
  auto dialog = Open();
  // The search text is sent as percent-encoded UTF-8: 发 is E5 8F 91 and 票 is E7 A5 A8.
  EXPECT_EQ(server_.Requests().value(0), QStringLiteral("/findtmpEXE.php?findtext=%E5%8F%91%E7%A5%A8"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("云端在线模板"));
  ui::SpreadGrid& grid = *dialog->fpSpread1;
  ASSERT_EQ(grid.MaxRows(), 2);
  EXPECT_EQ(grid.Text(1, 1), kNew);
  EXPECT_EQ(grid.Text(2, 1), QStringLiteral("2016-05-20"));
  EXPECT_EQ(grid.Text(3, 1), QStringLiteral("240×140mm"));
  EXPECT_EQ(grid.Text(4, 1), QStringLiteral("查看"));
  EXPECT_EQ(grid.Text(5, 1), QStringLiteral("下载"));
  EXPECT_EQ(grid.Text(5, 2), QStringLiteral("更新"));
  EXPECT_EQ(Fore(grid, 5, 2), QColor(0, 255, 0));
  EXPECT_EQ(Fore(grid, 5, 1), QColor(0, 128, 192));
  EXPECT_TRUE(grid.ColHidden(6));
  // The hidden column keeps the full download address: the page's path, which begins with a slash,
  // joined to the server's address.
  EXPECT_EQ(grid.Text(6, 1), server_.Address() + ArchivePath(kNew));
  EXPECT_EQ(dialog->Label1->text(), QStringLiteral("累计个数:2"));
  // 查看 and 下载 are links with the hand cursor; the other cells are not.
  QTableView* view = grid.View();
  // The move is handed to the grid's viewport itself: a synthetic move through the offscreen window
  // system was dropped now and then under load.
  const auto handOver = [&](int col, int row) {
    const QPoint at = view->visualRect(view->model()->index(row - 1, col - 1)).center();
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the cursor can be read on the next line.
    // The result says only that the cursor is no longer the arrow.
    QApplication::sendEvent(view->viewport(), &move);
    return view->viewport()->cursor().shape() != Qt::ArrowCursor;
  };
  EXPECT_TRUE(handOver(5, 1));
  EXPECT_TRUE(handOver(4, 2));
  // Checked after the link cells, so it also shows that the cursor goes back to the arrow.
  EXPECT_FALSE(handOver(1, 1));
}

TEST_F(OnlineTemplatesTest, DownloadImportsTheTemplateIntoTheSelectedFolder) {
  auto dialog = Open();
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入成功"));
  EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(dialog->ResultText, kNew);
  EXPECT_TRUE(Templates().contains(kNew));
  // Three is the number of rows kNew was given in source_, so the whole template arrived.
  EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='增值税发票'")), 3);
  // Importing also creates the table that belongs to the template, named 票据查询_ plus the template's
  // name.
  EXPECT_TRUE(library::TableExists(account_.Db(), QStringLiteral("票据查询_增值税发票")));
  EXPECT_EQ(server_.Requests().last(), QStringLiteral("/upload/file/T16/%E5%A2%9E%E5%80%BC%E7%A8%8E%E5%8F%91%E7%A5%A8.rar"));
  EXPECT_TRUE(QDir(program_.path()).entryList({QStringLiteral("Tmp.*")}).isEmpty()) << "nothing in the program folder";
}

// 下载 and 更新 import a template into the library: a clerk without 导入模板 is refused, naming it,
// and nothing is fetched or imported; holding it, he imports.
TEST_F(OnlineTemplatesTest, DownloadIsAnImportUnderItsRight) {
  account_.Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('出纳', '')"));
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("出纳"));
  // Sets all the right columns in one UPDATE. Each gets -1, the database's value for true, except
  // 导入模板, which gets 0 when importing is false. A refusal can then come from that one right only.
  const auto grant = [&](bool importing) {
    QStringList sets;
    for (const QString& right : frame::ShownRightColumns())
      sets << QStringLiteral("[%1]=%2").arg(right, right == QStringLiteral("导入模板") && !importing ? QStringLiteral("0") : QStringLiteral("-1"));
    account_.Db().Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='出纳'").arg(sets.join(QLatin1Char(','))));
  };
  grant(false);
  auto dialog = Open();
  // Counted after Open, so the search request is already included and any increase would be a
  // download.
  const qsizetype requests = server_.Requests().size();
  for (int row : {1, 2}) {
    replies_.Push(ui::vbOK);
    ClickCell(*dialog, 5, row);
    // One message is added per click, so row 1 finds its text at index 0 and row 2 at index 1.
    EXPECT_EQ(Prompts().value(row - 1), QStringLiteral("用户\"出纳\"没有\"导入模板\"权限！"));
    EXPECT_FALSE(dialog->Downloading());
  }
  EXPECT_EQ(dialog->fpSpread1->Text(5, 1), QStringLiteral("下载"));
  EXPECT_EQ(dialog->fpSpread1->Text(5, 2), QStringLiteral("更新"));
  EXPECT_EQ(server_.Requests().size(), requests) << "nothing fetched";
  EXPECT_EQ(Templates(), templatesBefore_);
  // The right is granted while the dialog stays open, so the next click has to look it up afresh
  // instead of using what held at opening.
  grant(true);
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入成功"));
  EXPECT_TRUE(Templates().contains(kNew));
}

TEST_F(OnlineTemplatesTest, UpdatingAnExistingTemplateAsksToOverwrite) {
  auto dialog = Open();
  replies_.Push(ui::vbNo);
  EXPECT_EQ(Download(*dialog, 2), QStringLiteral("未导入")) << "否 is no failure";
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("模板\"收款收据\"已存在，是否覆盖？")});
  EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='收款收据'")), 2);
  EXPECT_TRUE(dialog->ResultText.isEmpty());
  // The cell now reads 未导入 instead of 更新, and a click on it must still start the download again.
  replies_.Push(ui::vbYes);
  EXPECT_EQ(Download(*dialog, 2), QStringLiteral("下载并导入成功"));
  EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='收款收据'")), 5);
  EXPECT_EQ(dialog->ResultText, kExisting);
}

// 更新 of a template the office keeps in a folder of its own and has set for its printer (as the
// print settings and stored-bill windows store it): the library's copy carries another office's
// settings. 否 changes nothing; 是 brings the new form and leaves the office's columns as they were.
TEST_F(OnlineTemplatesTest, AnUpdateKeepsTheOfficesPrintSettingsAndFolder) {
  data::Connection& db = account_.Db();
  library::AddFolder(db, QStringLiteral("财务"));
  // The dialog's folder is still kFolder, so the template to be updated now lies in a different
  // folder from the one selected there.
  library::MoveTemplate(db, kExisting, QStringLiteral("财务"));
  db.Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='PDFQ', 右移=3.5, 下移=-2, 侧向=True, 进纸位置='靠右', 冻结列=2, 行高=30 "
                            "WHERE 票据模板名称='收款收据'"));
  // Joins the office's columns into one string, so a single comparison covers the folder, the
  // printer and the layout values.
  const auto office = [&] {
    const auto row = db.Execute(QStringLiteral("SELECT 票据种类, 打印机名称, 右移, 下移, 侧向, 进纸位置, 冻结列, 行高 FROM 票据模板表 "
                                               "WHERE 票据模板名称='收款收据'"));
    QStringList values;
    for (int i = 0; i < row->Fields().Count(); ++i) values << row->Fields().Item(i).Value().toString();
    return values.join(QLatin1Char('|'));
  };
  const QString kept = QStringLiteral("财务|PDFQ|3.5|-2|True|靠右|2|30");
  // Makes sure the starting values read back as written; otherwise the later comparisons would
  // prove nothing.
  ASSERT_EQ(office(), kept);
  auto dialog = Open();
  // 否 comes first because 是 replaces the rows: the count is 2 after the first round and 5 after
  // the second.
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(answer == ui::vbYes ? "是" : "否");
    replies_.Push(answer);
    EXPECT_EQ(Download(*dialog, 2), answer == ui::vbYes ? QStringLiteral("下载并导入成功") : QStringLiteral("未导入"));
    // The second line of the message appears because the template's folder differs from the
    // selected one. In the test above, where the two are the same, the question stands alone.
    EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("模板\"收款收据\"已存在，是否覆盖？\n覆盖后模板仍在票夹\"财务\"中。"));
    EXPECT_EQ(office(), kept);
    EXPECT_EQ(account_.Count(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='收款收据'")), answer == ui::vbYes ? 5 : 2);
  }
}

// A template file from the library that also holds a row of another template, with a script, is
// refused naming the row: the template it names is not imported and no other template changes.
TEST_F(OnlineTemplatesTest, AFileWithARowOfAnotherTemplateIsRefused) {
  const QString file = source_.File(kNew + QStringLiteral(".T16"));
  // SetUp has already exported this file while packing kNew.
  ASSERT_TRUE(QFile::exists(file));
  // The connection is a temporary that ends with this statement, before the changed file is
  // packed.
  data::OpenConnection(data::ComposeConnectionString(file, QString()))
      ->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, 运行代码) "
                               "VALUES ('收款收据', '编辑框0', '编辑框', 'MsgBox 1')"));
  server_.AddFile(ArchivePath(kNew), Packed(kNew + QStringLiteral(".T16"), file));
  // Joins the row count and the longest script's length into one value, so either an added row or
  // a longer script would show.
  const QString rowsBefore = account_.Scalar(QStringLiteral("SELECT COUNT(*) & '|' & Max(Len(运行代码)) FROM 模板明细表 WHERE 票据模板名称='收款收据'"));
  auto dialog = Open();
  replies_.Push(ui::vbOK);
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入失败"));
  // Stops here unless there is exactly one message, since the checks below index into the list.
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_TRUE(Prompts()[0].startsWith(QStringLiteral("导入模板失败！")));
  EXPECT_TRUE(Prompts()[0].endsWith(QStringLiteral("模板明细表中有不属于模板\"增值税发票\"的行：\"收款收据\"的\"编辑框0\""))) << Prompts()[0].toStdString();
  EXPECT_EQ(Templates(), templatesBefore_);
  EXPECT_EQ(account_.Scalar(QStringLiteral("SELECT COUNT(*) & '|' & Max(Len(运行代码)) FROM 模板明细表 WHERE 票据模板名称='收款收据'")), rowsBefore);
}

// 下载 of a template whose background is a scanned page: an A4 page at 300 dpi as BMP (26 MB) is
// imported byte for byte; an A4 page at 600 dpi in grey as BMP (35 MB) is refused with its size
// and the bound before anything is written.
TEST_F(OnlineTemplatesTest, AScannedBackgroundIsImportedOrRefusedByItsSize) {
  const struct {
    test_support::ScannedForm form;
    bool imported;
  } cases[] = {{test_support::ScannedForm::A4Bmp300, true}, {test_support::ScannedForm::A4GreyBmp600, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::ShapeOf(c.form).what);
    const QByteArray page = ReadAll(test_support::ScannedFormFile(c.form));
    {
      // The inner block lets go of the recordset and the connection before the template is
      // exported from the same account set.
      const auto connection = data::OpenConnection(source_.ConStr());
      const auto row = data::Recordset::Create();
      row->Open(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='增值税发票'"), connection, data::adOpenStatic,
                data::adLockOptimistic);
      row->Fields().Item(QStringLiteral("嵌入")).SetValue(automation::Variant(true));
      row->Fields().Item(QStringLiteral("空白背景")).SetValue(automation::Variant(false));
      row->Fields().Item(QStringLiteral("背景图片")).SetBytes(page);
      row->Update();
    }
    // ArchiveOf would otherwise reuse the file exported earlier, without the new picture.
    QFile::remove(source_.File(kNew + QStringLiteral(".T16")));
    server_.AddFile(ArchivePath(kNew), ArchiveOf(kNew));
    auto dialog = Open();
    if (!c.imported) replies_.Push(ui::vbOK);
    // replies_ serves both cases, so messages are counted from here and not from zero.
    const int asked = int(replies_.Requests().size());
    EXPECT_EQ(Download(*dialog, 1), c.imported ? QStringLiteral("下载并导入成功") : QStringLiteral("下载并导入失败"));
    ASSERT_TRUE(dialog->isVisible());
    if (c.imported) {
      EXPECT_EQ(int(replies_.Requests().size()), asked) << Prompts().join(QLatin1Char('|')).toStdString();
      const auto stored = account_.Db().Execute(QStringLiteral("SELECT 背景图片 FROM 票据模板表 WHERE 票据模板名称='增值税发票'"));
      ASSERT_FALSE(stored->Eof());
      EXPECT_EQ(stored->Fields().Item(0).Bytes(), page);
      // Removes the imported template, so that the second case again meets kNew as a new one and
      // can compare the folder with templatesBefore_.
      library::DeleteTemplate(account_.Db(), kNew);
    } else {
      ASSERT_EQ(int(replies_.Requests().size()), asked + 1);
      // 33985KB is about 34.8 million bytes and lies above the bound of 32768KB, which is 33554432
      // bytes. The page of the first case, at 26 MB, stays below it.
      EXPECT_EQ(Prompts().last(),
                QStringLiteral("导入模板失败！模板\"增值税发票\"的背景图片容量为33985KB，大于模板可以存放的32768KB，不能导入。"
                               "请在模板中换用较小的图片(如JPEG格式)。"));
      EXPECT_EQ(Templates(), templatesBefore_);
    }
  }
}

TEST_F(OnlineTemplatesTest, ASecondClickWhileADownloadRunsIsAnswered) {
  Reply stalling = Body(ArchiveOf(kNew));
  // The reply stops after 10 bytes without ending, which keeps the download running for the rest
  // of the test.
  stalling.stallAfter = 10;
  server_.Route(ArchivePath(kNew), stalling);
  auto dialog = Open();
  ClickCell(*dialog, 5, 1);
  // Only the beginning is compared, as the cell may show more after it.
  ASSERT_TRUE(WaitUntil([&] { return dialog->fpSpread1->Text(5, 1).startsWith(QStringLiteral("正在下载...")); }));
  EXPECT_EQ(Fore(*dialog->fpSpread1, 5, 1), QColor(255, 0, 0));
  replies_.Push(ui::vbOK);
  ClickCell(*dialog, 5, 2);
  EXPECT_EQ(Prompts(), QStringList{QStringLiteral("下载任务运行中,请稍候...")});
  EXPECT_TRUE(dialog->Downloading());
  // The refused click leaves its own row untouched, and the running download of row 1 goes on.
  EXPECT_EQ(dialog->fpSpread1->Text(5, 2), QStringLiteral("更新"));
  dialog.reset();  // closing the dialog ends the download; nothing is imported
  EXPECT_EQ(Templates(), templatesBefore_);
}

TEST_F(OnlineTemplatesTest, ReloadWhileASearchRunsEmptiesTheGridAndSendsNothingNew) {
  auto dialog = Open();
  ASSERT_EQ(dialog->fpSpread1->MaxRows(), 2);
  Reply stalling = Body(Page({kNew}));
  stalling.stallAfter = 10;
  server_.Route(QStringLiteral("/findtmpEXE.php"), stalling);
  QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  // Two requests are the search made by Open and this reload.
  ASSERT_TRUE(WaitUntil([&] { return server_.Requests().size() == 2; }));
  EXPECT_TRUE(dialog->Searching());
  EXPECT_EQ(dialog->fpSpread1->MaxRows(), 0);
  QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
  EXPECT_EQ(dialog->fpSpread1->MaxRows(), 0);
  // The condition is never true, so this simply runs the event loop for 300 ms, long enough for an
  // unwanted request to reach the server.
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(server_.Requests().size(), 2) << "no second search while one runs";
}

TEST_F(OnlineTemplatesTest, TheDetailPageComesThroughTheSameHttpLayer) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  server_.AddFile(QStringLiteral("/pic/a.png"), png);
  // The page mixes a picture from the server with a picture and a link that point at local files,
  // and a script.
  server_.Route(QStringLiteral("/findtmp.php"),
                Body(QStringLiteral("<html><body><h1>增值税发票</h1><img src='/pic/a.png'><img src='file:///etc/passwd'>"
                                    "<script>alert(1)</script><a href='file:///etc'>link</a></body></html>")
                         .toUtf8()));
  auto dialog = Open();
  ClickCell(*dialog, 4, 1);
  // The detail page takes the grid's place in the same dialog, and the cancel button turns into
  // the way back.
  EXPECT_TRUE(dialog->WebBrowser1->isVisible());
  EXPECT_FALSE(dialog->fpSpread1->isVisible());
  EXPECT_EQ(dialog->BtnCancel->text(), QStringLiteral("返  回"));
  ASSERT_TRUE(WaitUntil([&] { return dialog->WebBrowser1->Loaded() && dialog->WebBrowser1->toPlainText().contains(kNew); }));
  EXPECT_TRUE(server_.Requests().contains(QStringLiteral("/findtmp.php?findtext=%E5%A2%9E%E5%80%BC%E7%A8%8E%E5%8F%91%E7%A5%A8")));
  EXPECT_TRUE(server_.Requests().contains(QStringLiteral("/pic/a.png")));
  // Asking for the resources directly shows what the view loads: the server's picture gives data,
  // the local file gives a null value.
  EXPECT_FALSE(dialog->WebBrowser1->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/pic/a.png"))).isNull());
  EXPECT_TRUE(dialog->WebBrowser1->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isNull());
  // While the page is shown this button returns to the list; the dialog itself must stay open.
  QTest::mouseClick(dialog->BtnCancel, Qt::LeftButton);
  EXPECT_TRUE(dialog->fpSpread1->isVisible());
  EXPECT_FALSE(dialog->WebBrowser1->isVisible());
  EXPECT_EQ(dialog->BtnCancel->text(), QStringLiteral("取  消"));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OnlineTemplatesTest, HostileSearchAnswers) {
  struct Case {
    const char* what;
    Reply reply;
    QString message;
  };
  Reply empty = Body(QByteArray());
  Reply cut = Body(Page({kNew, kExisting}));
  // The connection ends after 100 bytes of the body, and the message names both that number and
  // the full size of the page.
  cut.closeAfter = 100;
  Reply silent;
  silent.silent = true;
  const Case cases[] = {
      {"an empty page", empty, QStringLiteral("找不到符合\"发票\"的模板！")},
      {"a server that closes mid-body", cut,
       QStringLiteral("下载不完整：收到100字节，应为%1字节").arg(Page({kNew, kExisting}).size())},
      {"a server that never answers", silent, QStringLiteral("网络连接错误：服务器没有应答")},
  };
  for (const Case& c : cases) {
    server_.Route(QStringLiteral("/findtmpEXE.php"), c.reply);
    // A fresh object for each case, so the number of requests starts at zero.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    auto dialog = Open(QStringLiteral("发票"), SilenceFor(c.reply));
    ASSERT_EQ(replies.Requests().size(), 1) << c.what;
    EXPECT_EQ(replies.Requests()[0].prompt, c.message) << c.what;
    EXPECT_EQ(dialog->fpSpread1->MaxRows(), 0) << c.what;
    EXPECT_TRUE(dialog->isVisible()) << c.what;
  }
}

TEST_F(OnlineTemplatesTest, HostileArchivesAreRefusedAndNothingIsImported) {
  struct Case {
    const char* what;
    Reply reply;
    QString message;
  };
  // Reads a prepared file from the fixtures directory named at build time.
  const auto fixture = [](const char* name) { return ReadAll(QStringLiteral(VD_RAR_FIXTURES "/") + QLatin1String(name)); };
  const QByteArray archive = ArchiveOf(kNew);
  Reply notFound = Body(fixture("not_found.html"));
  notFound.status = 404;
  Reply cut = Body(archive);
  cut.closeAfter = 200;
  Reply zero = Body(archive);
  // The archive's bytes are sent, but the declared length is 0. The download therefore counts as
  // complete and empty, and fails as not being a RAR file.
  zero.length = Reply::Length::Zero;
  Reply silent;
  silent.silent = true;
  // Damaged data, a climbing entry name, a link entry and an overlarge archive all end in this
  // same message.
  const QString broken = QStringLiteral("模板已损坏，请检查！");
  const Case cases[] = {
      {"a 404 page", notFound, QStringLiteral("服务器返回错误（HTTP 404）")},
      {"a 404 page saved as Tmp.rar", Body(fixture("not_found.html")), QStringLiteral("Tmp.rar 不是 RAR 压缩文件")},
      {"a ZIP archive", Body(fixture("template.zip")), QStringLiteral("Tmp.rar 不是 RAR 压缩文件")},
      {"a truncated RAR", Body(archive.left(archive.size() / 2)), broken},
      {"an entry named ../../x", Body(fixture("climbing.rar")), broken},
      {"a link entry", Body(fixture("link.rar")), broken},
      {"a RAR bomb", Body(fixture("bomb.rar")), broken},
      {"a server that closes mid-body", cut, QStringLiteral("下载不完整：收到200字节，应为%1字节").arg(archive.size())},
      {"a Content-Length of 0", zero, QStringLiteral("Tmp.rar 不是 RAR 压缩文件")},
      {"a server that never answers", silent, QStringLiteral("网络连接错误：服务器没有应答")},
      {"an archive without entries", Body(fixture("empty.rar")), QStringLiteral("下载的压缩包中没有模板文件！")},
  };
  // One dialog goes through all the cases, so each of them also shows that the failure before it
  // left the dialog usable.
  auto dialog = Open();
  for (const Case& c : cases) {
    server_.Route(ArchivePath(kNew), c.reply);
    // The limit is changed on the open dialog, so the following download has to read it anew.
    dialog->Limits.silenceMs = SilenceFor(c.reply);
    ui::ScriptedReplies replies;
    if (!c.message.isEmpty()) replies.Push(ui::vbOK);
    EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入失败")) << c.what;
    // An empty message in the table would stand for a failure without a prompt; each case listed
    // has a text and so expects exactly one.
    EXPECT_EQ(replies.Requests().size(), c.message.isEmpty() ? 0 : 1) << c.what;
    if (!replies.Requests().isEmpty()) {
      EXPECT_EQ(replies.Requests()[0].prompt, c.message) << c.what;
    }
    EXPECT_EQ(Templates(), templatesBefore_) << c.what;
    EXPECT_TRUE(dialog->isVisible()) << c.what;
  }
  // Still working afterwards: a good archive imports.
  server_.Route(ArchivePath(kNew), Body(archive));
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入成功"));
}

TEST_F(OnlineTemplatesTest, AMissingContentLengthReadsTheArchiveToItsEnd) {
  Reply reply = Body(ArchiveOf(kNew));
  // Without a declared length, the closing of the connection marks the end of the body, so the
  // size cannot be checked and the bytes received must be taken as the whole archive.
  reply.length = Reply::Length::Missing;
  server_.Route(ArchivePath(kNew), reply);
  auto dialog = Open();
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入成功"));
  EXPECT_TRUE(Templates().contains(kNew));
}

// An old Jet database inside the archive goes through the same import as a file chosen by hand,
// which reads it with the legacy Jet reader; this one holds no template and is refused.
TEST_F(OnlineTemplatesTest, AJetFileInsideTheArchiveIsReadByTheSameImport) {
  // The entry's name differs from the template asked for, and the file packed under it is an .mdb.
  server_.Route(ArchivePath(kNew), Body(Packed(QStringLiteral("旧模板.T16"), QStringLiteral(VD_FIXTURES_DIR "/jet/data-V2000-test.mdb"))));
  auto dialog = Open();
  replies_.Push(ui::vbOK);
  EXPECT_EQ(Download(*dialog, 1), QStringLiteral("下载并导入失败"));
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_TRUE(Prompts()[0].startsWith(QStringLiteral("导入模板失败！"))) << Prompts()[0].toStdString();
  // The message has to give the reason, a missing table, and not just say that the import failed.
  EXPECT_TRUE(Prompts()[0].contains(QStringLiteral("缺少表"))) << Prompts()[0].toStdString();
  EXPECT_EQ(Templates(), templatesBefore_);
}

}  // namespace
