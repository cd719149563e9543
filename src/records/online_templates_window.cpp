/*
 * Runs the dialog that searches the online templates, shows one in detail and brings one into the
 * library. The first show opens the connection and starts a search on inet1_; its page is parsed
 * and ShowTemplates fills the grid. A click in column 4 opens the detail page, and one in column 5
 * starts a download on inet2_, whose end leads to unpacking and import. downloadRow_ ties the one
 * running download to its grid row, and ResultText carries the imported name out of the modal
 * call.
 */
#include "records/online_templates_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/net/server_address.h"
#include "platform/net/text_decoding.h"
#include "platform/net/url_encoding.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/spread_grid.h"
#include "records/online_page_view.h"
#include "records/online_rar_extract.h"
#include "records/online_result_page.h"

namespace records {

namespace {

// Each bound replaces maxBytes in a copy of Limits, so the time-outs set there still apply: 8 MiB
// for a result page, 64 MiB for an archive.
constexpr qint64 kPageBytes = 8 * 1024 * 1024;
constexpr qint64 kArchiveBytes = 64 * 1024 * 1024;
// The two captions are also the state of the button: BtnCancel_Click compares the text with kBack
// to choose between returning to the list and closing.
const QString kBack = QStringLiteral("返  回");
const QString kCancel = QStringLiteral("取  消");

}  // namespace

Frm票据打印_在线模板::Frm票据打印_在线模板(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("云端在线模板"));
  fpSpread1 = new ui::SpreadGrid(this);
  fpSpread1->setAccessibleName(QStringLiteral("在线模板列表"));
  fpSpread1->SetOperationMode(ui::SpreadGrid::OperationModeReadOnly);
  fpSpread1->SetMaxCols(6);
  fpSpread1->SetMaxRows(0);
  const char16_t* headers[] = {u"票据模板名称", u"更新日期", u"实际尺寸", u"详情", u"下载", u"详情"};
  const int widths[] = {3600, 1500, 1500, 900, 1800, 900};
  for (int c = 1; c <= 6; ++c) {
    fpSpread1->SetText(c, 0, QString::fromUtf16(headers[c - 1]));
    fpSpread1->SetColWidth(c, widths[c - 1]);
  }
  fpSpread1->SetColHidden(6, true);
  WebBrowser1 = new OnlinePageView(this);
  WebBrowser1->setAccessibleName(QStringLiteral("模板详情"));
  WebBrowser1->hide();
  Label1 = new QLabel(QStringLiteral("正在加载..."), this);
  BtnOK = new QPushButton(QStringLiteral("重新加载"), this);
  BtnCancel = new QPushButton(kCancel, this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label1, 1);
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fpSpread1, 1);
  layout->addWidget(WebBrowser1, 1);
  layout->addLayout(buttons);
  resize(780, 480);

  connect(fpSpread1, &ui::SpreadGrid::Click, this, &Frm票据打印_在线模板::fpSpread1_Click);
  // 查看 and 下载 are links: the hand cursor over their cells.
  fpSpread1->View()->setMouseTracking(true);
  connect(fpSpread1, &ui::SpreadGrid::MouseMove, this, [this](int, int, int x, int y) {
    static const QCursor hand = ui::HandCursor().value_or(QCursor(Qt::PointingHandCursor));
    QTableView* view = fpSpread1->View();
    const QModelIndex cell = view->indexAt(QPoint(x / 15, y / 15));
    // The view counts columns from 0, so 3 and 4 here are the columns 4 and 5 that fpSpread1_Click
    // tests.
    if (cell.isValid() && (cell.column() == 3 || cell.column() == 4))
      view->viewport()->setCursor(hand);
    else
      view->viewport()->unsetCursor();
  });
  connect(BtnOK, &QPushButton::clicked, this, &Frm票据打印_在线模板::SearchTemplates);
  connect(BtnCancel, &QPushButton::clicked, this, &Frm票据打印_在线模板::BtnCancel_Click);
  connect(&inet1_, &net::HttpGet::Finished, this, &Frm票据打印_在线模板::ParseResultPage);
  connect(&inet2_, &net::HttpGet::Progress, this, &Frm票据打印_在线模板::DownloadProgress);
  connect(&inet2_, &net::HttpGet::Finished, this, &Frm票据打印_在线模板::DownloadTemplate);
}

Frm票据打印_在线模板::~Frm票据打印_在线模板() {
  // The connection is null when the dialog was never shown, since Form_Load opens it.
  if (connection_) connection_->Close();
}

void Frm票据打印_在线模板::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Cleared on each show, so that a name imported during an earlier showing is not returned again.
  ResultText.clear();
  if (!loaded_) {
    // Set before Form_Load runs, so a further show event neither opens a second connection nor
    // searches again.
    loaded_ = true;
    Form_Load();
  }
}

void Frm票据打印_在线模板::Form_Load() {
  frame::SetFormIcon(this);
  // Opened before the search, because ShowTemplates needs it to tell which templates the account
  // set already has.
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  SearchTemplates();
}

void Frm票据打印_在线模板::SearchTemplates() {
  // The list is emptied even while a search is still running; that search then fills it when it
  // finishes, and no second request is started.
  fpSpread1->SetMaxRows(0);
  if (inet1_.StillExecuting()) return;
  Label1->setText(QStringLiteral("正在加载..."));
  net::HttpLimits limits = Limits;
  limits.maxBytes = kPageBytes;
  inet1_.Start(net::ServerUrl(QStringLiteral("/findtmpEXE.php?findtext=") + net::URLEncodeUTF8(FindText)), nullptr,
               limits);
}

// Ends a search on inet1_. A failed request and an empty page each clear the label and show a
// message, leaving the list empty. A page with text but no templates gets no message, only a count
// of 0.
void Frm票据打印_在线模板::ParseResultPage(const net::HttpResult& result) {
  if (!result.ok()) {
    Label1->clear();
    ui::MsgBox(result.FailureText());
    return;
  }
  const QString page = net::DecodeText(inet1_.Body(), result.contentType);
  if (page.isEmpty()) {
    Label1->clear();
    ui::MsgBox(QStringLiteral("找不到符合\"%1\"的模板！").arg(FindText));
    return;
  }
  // Qualified because the member function of the same name hides the free one. Links in the page
  // are resolved against the server's address.
  ShowTemplates(records::ParseResultPage(page, net::ServerAddress()));
  Label1->setText(QStringLiteral("累计个数:") + QString::number(fpSpread1->MaxRows()));
}

void Frm票据打印_在线模板::ShowTemplates(const std::vector<OnlineTemplate>& found) {
  // The grid is sized and laid out once for the whole list, and the account set's template names
  // read once: a list of thousands took seconds a row at a time.
  const int first = fpSpread1->MaxRows() + 1;
  fpSpread1->SetRowHeight(-1, 600);
  // Rows are appended after those present: with an empty list, first is 1 and three templates fill
  // rows 1 to 3.
  fpSpread1->SetMaxRows(fpSpread1->MaxRows() + int(found.size()));
  const std::optional<library::TemplateNameSet> names =
      connection_ ? std::optional<library::TemplateNameSet>(*connection_) : std::nullopt;
  for (size_t i = 0; i < found.size(); ++i) {
    const int row = first + int(i);
    fpSpread1->SetText(1, row, found[i].name);
    fpSpread1->SetText(2, row, found[i].updated);
    fpSpread1->SetText(3, row, found[i].size);
    fpSpread1->SetText(4, row, QStringLiteral("查看"));
    fpSpread1->SetText(6, row, found[i].link);
    // Without a connection there are no names to compare, so each row is marked 下载.
    const bool exists = names && names->Contains(found[i].name);
    fpSpread1->SetText(5, row, exists ? QStringLiteral("更新") : QStringLiteral("下载"));
    fpSpread1->SetForeColor(5, row, exists ? kUpdateColour : kDownloadColour);
    fpSpread1->SetForeColor(4, row, kDownloadColour);
  }
}

void Frm票据打印_在线模板::fpSpread1_Click(int col, int row) {
  // Row 0 holds the headings, so a click there does nothing.
  if (row < 1 || row > fpSpread1->MaxRows()) return;
  if (col == 4) ShowDetail(fpSpread1->Text(1, row));
  if (col == 5) StartDownload(row);
}

// The page takes the list's place in the same dialog, and the changed caption makes BtnCancel lead
// back to the list instead of closing.
void Frm票据打印_在线模板::ShowDetail(const QString& name) {
  BtnCancel->setText(kBack);
  fpSpread1->hide();
  BtnOK->hide();
  Label1->hide();
  WebBrowser1->show();
  WebBrowser1->Navigate(net::ServerUrl(QStringLiteral("/findtmp.php?findtext=") + net::URLEncodeUTF8(name)));
}

void Frm票据打印_在线模板::StartDownload(int row) {
  // The download ends in the library: it is an import of a template, under that right.
  if (connection_ && frame::CommandRefused(*connection_, frame::kOnlineTemplateCommands, QStringLiteral("下载"))) return;
  // One download at a time: all of them write the same Tmp.rar. The check comes before
  // downloadRow_ changes, so a running download keeps reporting to its own row.
  if (inet2_.StillExecuting()) {
    ui::MsgBox(QStringLiteral("下载任务运行中,请稍候..."), ui::vbInformation);
    return;
  }
  downloadRow_ = row;
  fpSpread1->SetActiveCell(5, row);
  fpSpread1->SetForeColor(5, row, kClickedColour);
  archive_.setFileName(scratch_.filePath(QStringLiteral("Tmp.rar")));
  // The file stays open after this method returns, because the request writes into it as data
  // arrives; DownloadTemplate closes it.
  if (!scratch_.isValid() || !archive_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    SetDownloadCell(QStringLiteral("下载并导入失败"));
    ui::MsgBox(QStringLiteral("无法创建临时文件！"), ui::vbExclamation);
    return;
  }
  net::HttpLimits limits = Limits;
  limits.maxBytes = kArchiveBytes;
  const QString name = fpSpread1->Text(1, row);
  inet2_.Start(net::ServerUrl(QStringLiteral("/upload/file/T16/") + net::URLEncodeUTF8(name) + QStringLiteral(".rar")),
               &archive_, limits);
}

void Frm票据打印_在线模板::SetDownloadCell(const QString& text) {
  // Skips row 0, which stands for no download yet, and a row beyond the end of a list that has
  // been emptied since.
  if (downloadRow_ >= 1 && downloadRow_ <= fpSpread1->MaxRows()) fpSpread1->SetText(5, downloadRow_, text);
}

void Frm票据打印_在线模板::DownloadProgress(qint64 received, qint64 total) {
  // Without a length (or with a length of 0) there is no share to show, only the bytes so far.
  SetDownloadCell(total > 0 ? QStringLiteral("正在下载...%1%").arg(received * 100 / total)
                            : QStringLiteral("正在下载...%1KB").arg(received / 1024));
}

void Frm票据打印_在线模板::DownloadTemplate(const net::HttpResult& result) {
  // Closed first, so that buffered bytes reach the disk before RARExtract opens the archive by
  // name.
  archive_.close();
  const QString archive = archive_.fileName();
  const QString unpacked = scratch_.filePath(QStringLiteral("Tmp.T16"));
  bool ok = false;
  bool declined = false;
  QString trustNotice;
  if (!result.ok()) {
    // Only a whole archive is unpacked: a part of one never reaches the import.
    if (result.outcome != net::HttpOutcome::Cancelled) ui::MsgBox(result.FailureText(), ui::vbExclamation);
  } else if (RARExtract(archive, QString(), unpacked)) {
    ok = ImportFile(unpacked, &declined, &trustNotice);
  }
  // 否 to replacing the template is the user's choice, not a failure.
  SetDownloadCell(ok ? QStringLiteral("下载并导入成功") : declined ? QStringLiteral("未导入") : QStringLiteral("下载并导入失败"));
  // A template whose scripts wait to be trusted says so once it shows as imported, as 导入模板 does.
  if (!trustNotice.isEmpty()) ui::MsgBox(trustNotice, ui::vbInformation);
  // Both go whatever the result was, so the next download cannot meet a file left by this one.
  QFile::remove(archive);
  QFile::remove(unpacked);
}

bool Frm票据打印_在线模板::ImportFile(const QString& FileName, bool* declined, QString* trustNotice) {
  if (!connection_) return false;
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(*connection_, Folder, {FileName}, library::AskToReplaceTemplate,
                                   library::LoggedInUserRights(*connection_));
  // Set before success is tested, so the caller learns of a 否 even when this returns false.
  if (declined) *declined = outcome.declined;
  if (!outcome.succeeded) {
    // An import that ended without a failure text, such as a declined one, returns false with no
    // message.
    if (!outcome.failure.isEmpty()) ui::MsgBox(QStringLiteral("导入模板失败！") + outcome.failure, ui::vbExclamation);
    return false;
  }
  if (outcome.lastTemplate.isEmpty()) return false;  // no template file came out of the archive
  // Reached only after a successful import, so a later failed download leaves the last imported
  // name in place.
  ResultText = outcome.lastTemplate;
  if (trustNotice) *trustNotice = library::TrustNotice(outcome.awaitingTrust, library::LoggedInUserRights(*connection_));
  return true;
}

void Frm票据打印_在线模板::BtnCancel_Click() {
  if (BtnCancel->text() == kBack) {
    fpSpread1->show();
    BtnOK->show();
    Label1->show();
    WebBrowser1->hide();
    BtnCancel->setText(kCancel);
    return;
  }
  reject();
}

QString ShowOnlineTemplates(QWidget* parent, const QString& findText, const QString& folder) {
  Frm票据打印_在线模板 dialog(parent);
  dialog.FindText = findText;
  dialog.Folder = folder;
  dialog.exec();
  // The name is read however the dialog was closed: its own button ends in reject() even after an
  // import, so the result of exec() says nothing about it.
  return dialog.ResultText;
}

void RegisterOnlineTemplates() {
  library::Openers().onlineTemplates = [](const QString& findText, const QString& folder) {
    // A hidden main window is not used as parent; the dialog then opens without one.
    QWidget* parent = frame::MDIFrm::Instance().isVisible() ? &frame::MDIFrm::Instance() : nullptr;
    return ShowOnlineTemplates(parent, findText, folder);
  };
}

}  // namespace records
