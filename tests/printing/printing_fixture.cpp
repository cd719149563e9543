#include "printing/printing_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/template_store.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "support/process_wait.h"

namespace printing_test {
namespace {

// The PDF tool reports positions in points, 72 to the inch, so 72 points are 25.4 mm.
constexpr double kPointMm = 25.4 / 72;
constexpr const char* kWordPattern =
    "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>";

// Returns what the program printed, or an empty string if it is not done within the time limit.
// Both that and a non-zero exit code are recorded as test failures without stopping the test, so
// callers have to cope with empty output.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!test_support::Finished(process, 20000)) {
    process.kill();
    ADD_FAILURE() << program.toStdString() << " did not finish";
    return QString();
  }
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// The account file has to exist before it is opened. The frame and the fixture use the same
// connection string, so rows added by a test are the ones the program reads.
PrintingFixture::PrintingFixture() {
  const QString path = dir_.filePath(QStringLiteral("账套.P16"));
  frame::CreateFirstAccountSet(path);
  const QString conStr = data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword));
  frame::MDIFrm::Instance().ConStr = conStr;
  // The program always has a user logged in: the first account set's administrator.
  frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  connection_ = data::OpenConnection(conStr);
  connection_->CursorLocation = data::adUseClient;
  // A second folder of the same name is avoided by looking first; AddTemplate files its templates
  // under 支票.
  if (!library::FolderNames(*connection_).contains(QStringLiteral("支票")))
    library::AddFolder(*connection_, QStringLiteral("支票"));
  // The store is redirected before it is cleared, so that the clearing applies to this test's own
  // file.
  print::SetFormStoreFile(dir_.filePath(QStringLiteral("forms.ini")));
  print::ClearCustomForms();
  QDir(dir_.path()).mkdir(QStringLiteral("jobs"));
  print::InstallStandInPrinters({QStringLiteral("激光机"), QStringLiteral("票据机")}, dir_.filePath(QStringLiteral("jobs")));
  printing::FrmPreview::Instance().Reset();
}

PrintingFixture::~PrintingFixture() {
  printing::FrmPreview::Instance().Reset();
  print::InstallStandInPrinters({}, QString());
  connection_->Close();
}

// Each template is filed under 支票, whatever its name. Sideways is stored as -1 or 0, the
// database's True and False.
void PrintingFixture::AddTemplate(const QString& name, double width, double height, double right, double down,
                                  bool sideways, const QString& feed, const QString& printer) {
  connection_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 右移, 下移, 侧向, 进纸位置, 打印机名称) "
                                      "VALUES ('支票', %1, -1, %2, %3, %4, %5, %6, %7, %8)")
                           .arg(data::SqlText(name))
                           .arg(width)
                           .arg(height)
                           .arg(right)
                           .arg(down)
                           .arg(sideways ? -1 : 0)
                           .arg(data::SqlText(feed), data::SqlText(printer)));
}

void PrintingFixture::AddScheme(const QString& printer, bool isDefault, double top, double left) {
  connection_->Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES (%1,%2,%3,%4)")
                           .arg(data::SqlText(printer))
                           .arg(isDefault ? 1 : 0)
                           .arg(top)
                           .arg(left));
}

// The top comes before the left here, the reverse of the drawing calls: an element added with 30,
// 40 belongs to a text drawn at 40, 30.
void PrintingFixture::AddElement(const QString& templateName, const QString& element, double top, double left) {
  connection_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, P顶边距, P左边距) VALUES (%1, %2, '编辑框', %3, %4)")
                           .arg(data::SqlText(templateName), data::SqlText(element))
                           .arg(top)
                           .arg(left));
}

// No row also gives 0, so a test that expects 0 has to make sure the row exists.
double PrintingFixture::Scalar(const QString& sql) {
  auto rows = connection_->Execute(sql);
  return rows->Eof() ? 0 : rows->Fields().Item(0).Value().toDouble();
}

QStringList PrintingFixture::Jobs() const { return print::StandInFiles(); }

// A page tag comes before the words of its page, so the counter starts at -1 and the first page is
// 0. Lines that do not match the word pattern are skipped.
std::vector<Word> PdfWords(const QString& pdf) {
  const QString html = Run(QStringLiteral(VD_PDFTOTEXT), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<Word> words;
  static const QRegularExpression word(
      QString::fromLatin1(kWordPattern));
  int page = -1;
  for (const QString& line : html.split(QLatin1Char('\n'))) {
    if (line.contains(QStringLiteral("<page "))) ++page;
    const auto match = word.match(line);
    if (!match.hasMatch()) continue;
    words.push_back({match.captured(5), match.captured(1).toDouble() * kPointMm, match.captured(2).toDouble() * kPointMm,
                     match.captured(3).toDouble() * kPointMm, match.captured(4).toDouble() * kPointMm, page});
  }
  return words;
}

int PdfPageCount(const QString& pdf) {
  return int(Run(QStringLiteral(VD_PDFTOTEXT), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                 .count(QStringLiteral("<page ")));
}

// At 254 dots an inch a millimetre is exactly 10 pixels, which DarkNear relies on. Pages count
// from 0 here but from 1 in the tool, hence the + 1. With -singlefile the output is named after
// the prefix alone, without a page number.
QImage PdfPage(const QString& pdf, int page, const QString& keepAs) {
  QTemporaryDir out;
  const QString prefix = QDir(out.path()).filePath(QStringLiteral("p"));
  Run(QStringLiteral(VD_PDFTOPPM), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("254"),
                                    QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                    QString::number(page + 1), QStringLiteral("-singlefile"), pdf, prefix});
  // The picture is loaded into memory here, because the temporary folder is removed on return.
  QImage image(prefix + QStringLiteral(".png"));
  if (!keepAs.isEmpty()) {
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    image.save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(keepAs));
  }
  return image;
}

// Searches a square around the point: a slack of 0.5 mm reaches 5 pixels each way, 11 x 11 in all.
// One pixel darker than mid-grey is enough, and pixels off the page are passed over, so an empty
// image gives false.
bool DarkNear(const QImage& page, double xMm, double yMm, double slack) {
  const int r = int(std::lround(slack * 10));
  const int cx = int(std::lround(xMm * 10)), cy = int(std::lround(yMm * 10));
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) return true;
  return false;
}

// A negative page searches all pages. The result points into the given vector, so it holds only
// while that vector lives unchanged, and it is null when the word is not found.
const Word* FindWord(const std::vector<Word>& words, const QString& text, int page) {
  for (const Word& w : words)
    if (w.text == text && (page < 0 || w.page == page)) return &w;
  return nullptr;
}

}  // namespace printing_test
