// The main window's online search: the search box with the 在线 scope opens 云端在线模板 for its
// text, and the template downloaded there appears in the selected folder afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "elements/choice/combo_box.h"
#include "http_test_server.h"
#include "library/main_window_fixture.h"
#include "library/template_export.h"
#include "library/template_store.h"
#include "platform/system/program_folder.h"
#include "platform/ui/spread_grid.h"
#include "records/online_templates_window.h"

namespace {

using net_test::WaitUntil;

// The main window opens the dialog modally, so raising the Enter event returns only after the
// dialog closes. The steps inside the dialog are therefore queued beforehand and leave their
// findings in findText and cell, which are compared once control is back here.
TEST(OnlineMainWindow, SearchDownloadAndTheTemplateAppearsInTheSelectedFolder) {
  const QString name = QStringLiteral("增值税发票");
  library_test::MainWindowTest t;
  QTemporaryDir program;
  net_test::HttpTestServer server;
  system_layer::SetProgramFolder(program.path());
  server.WriteSetting(program.path());
  // The server's template comes from an account set of its own.
  library_test::AccountSet source(false);
  source.AddTemplate(QStringLiteral("常用票据"), name, 3);
  const QString file = source.File(QStringLiteral("x.T16"));
  // ExportTemplate returns its error text, so an empty string means the file was written and can
  // be packed.
  ASSERT_TRUE(library::ExportTemplate(source.Db(), name, file).isEmpty());
  const QString archive = source.File(QStringLiteral("x.rar"));
  QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VD_MAKE_RAR), archive, QStringLiteral("x.T16"), file});
  QFile packed(archive);
  ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
  server.AddFile(QStringLiteral("/upload/file/T16/") + name + QStringLiteral(".rar"), packed.readAll());
  net_test::Reply page;
  // The page gives a name but no 下载连接, so the archive is served under the path made from that
  // name, where the download looks for it.
  page.body = QStringLiteral("<a name='分页符'></a><a name=\"模板名称B\"></a>%1<a name=\"模板名称E\"></a>").arg(name).toUtf8();
  server.Route(QStringLiteral("/findtmpEXE.php"), page);
  records::RegisterOnlineTemplates();

  library::MainFrm& main = t.Main();
  const QString folder = main.CurrentFolder();
  main.RadioFind[2]->click();
  main.FindEdit->SetText(QStringLiteral("发票"));
  QString cell;
  QString findText;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<records::Frm票据打印_在线模板*>(QApplication::activeModalWidget());
    // Without the dialog both strings stay empty, and the comparisons at the end fail.
    if (!dialog) return;
    findText = dialog->FindText;
    WaitUntil([&] { return !dialog->Searching() && dialog->fpSpread1->MaxRows() == 1; });
    QTableView* view = dialog->fpSpread1->View();
    // The model counts from zero, row first: index(0, 4) is the cell that Text(5, 1) reads below.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 4)).center());
    WaitUntil([&] { return !dialog->Downloading(); });
    cell = dialog->fpSpread1->Text(5, 1);
    // Closing the dialog ends its modal loop; until then RaiseEvent does not return.
    QTest::mouseClick(dialog->BtnCancel, Qt::LeftButton);
  });
  // 13 is the key code of Enter.
  std::vector<automation::Variant> enter{automation::Variant(int16_t(13)), automation::Variant(int16_t(0))};
  main.FindEdit->RaiseEvent(QStringLiteral("KeyDown"), enter);
  // The program folder is a setting of the whole process and must not keep pointing at this
  // temporary directory.
  system_layer::SetProgramFolder(QString());

  EXPECT_EQ(findText, QStringLiteral("发票"));
  EXPECT_EQ(cell, QStringLiteral("下载并导入成功"));
  EXPECT_TRUE(library::TemplateNames(t.Account().Db(), folder).contains(name));
  EXPECT_TRUE(main.TemplateSelected()) << "the imported template is selected in its folder";
}

}  // namespace
