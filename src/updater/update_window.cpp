#include "updater/update_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/net/server_address.h"
#include "platform/system/processes.h"
#include "platform/system/program_folder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_resources.h"
#include "updater/program_replacement.h"
#include "updater/release_signature.h"
#include "updater/release_stamp.h"
#include "updater/version_text.h"
#include "updater/window_icon.h"

namespace updater {

namespace {

constexpr qint64 kVersionTextBytes = 1024 * 1024;
// The statement and its signature are a few hundred bytes; the bound leaves room to say what is
// wrong with a file published by mistake instead of only that it is too large.
constexpr qint64 kStatementBytes = 64 * 1024;
constexpr qint64 kProgramBytes = 512LL * 1024 * 1024;
// A program of a few hundred megabytes over a slow line takes long; only silence ends it sooner.
constexpr int kProgramTotalMs = 60 * 60 * 1000;

}  // namespace

QString ProgressPercent(qint64 written, qint64 total) {
  if (total <= 0) return QStringLiteral("0%");
  return QString::number(written * 100 / total) + QLatin1Char('%');
}

QString ProgressDetail(qint64 written, qint64 total) {
  if (total < 0) return QStringLiteral("完成进度 %1 KB").arg(written / 1024);
  return QStringLiteral("完成进度 %1/ %2 KB").arg(written / 1024).arg(total / 1024);
}

FrmUpdate::FrmUpdate(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("VantrelUpdate"));
  auto* picture = new QLabel(this);
  picture->setPixmap(ui::LoadProgramIcon(QStringLiteral("Update_32.ico")).pixmap(32));
  auto* heading = new QLabel(QStringLiteral("当前有以下可用更新"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  // The two lines come from the server: shown as text, never as markup, and never wider than
  // the window.
  LblV = new ElidedLabel(QStringLiteral("最新版本："), this);
  LblDate = new ElidedLabel(QStringLiteral("更新日期："), this);
  auto* details = new QGroupBox(QStringLiteral("详细信息"), this);
  ListBox1 = new QListWidget(details);
  ListBox1->setAccessibleName(QStringLiteral("详细信息"));
  auto* detailsLayout = new QVBoxLayout(details);
  detailsLayout->addWidget(ListBox1);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  Lbl_Pro = new QLabel(QStringLiteral("0%"), this);
  Lbl_Detail = new QLabel(this);
  BtnOK = new QPushButton(QStringLiteral("开始升级"), this);
  BtnOK->setEnabled(false);
  BtnCancel = new QPushButton(QStringLiteral("取消"), this);
  PublicKey = ReleasePublicKey();

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  auto* labels = new QVBoxLayout;
  labels->addWidget(heading);
  labels->addWidget(LblV);
  labels->addWidget(LblDate);
  top->addLayout(labels, 1);
  auto* progress = new QHBoxLayout;
  progress->addWidget(ProgressBar1, 1);
  progress->addWidget(Lbl_Pro);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Lbl_Detail, 1);
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(details, 1);
  layout->addLayout(progress);
  layout->addLayout(buttons);
  resize(460, 360);

  connect(BtnOK, &QPushButton::clicked, this, &FrmUpdate::BtnOK_Click);
  connect(BtnCancel, &QPushButton::clicked, this, &FrmUpdate::BtnCancel_Click);
  connect(&inet1_, &net::HttpGet::Progress, this, &FrmUpdate::OnProgress);
  connect(&inet1_, &net::HttpGet::Finished, this, &FrmUpdate::OnFinished);
}

QString FrmUpdate::ProgramFile(const char16_t* name) const {
  return QDir(system_layer::ProgramFolder()).filePath(QString::fromUtf16(name));
}

void FrmUpdate::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
}

void FrmUpdate::Form_Load() {
  SetFormIcon(this);
  step_ = 1;
  net::HttpLimits limits = Limits;
  limits.maxBytes = kVersionTextBytes;
  inet1_.Start(net::ServerUrl(QString::fromUtf16(kVersionTextPath)), nullptr, limits);
}

void FrmUpdate::OnFinished(const net::HttpResult& result) {
  if (step_ == 1) {
    // 取消 or closing the window while the version text loads only closes it.
    if (result.outcome != net::HttpOutcome::Cancelled) VersionTextArrived(result);
  } else if (fetching_ == Fetch::Statement) {
    StatementArrived(result);
  } else if (fetching_ == Fetch::Signature) {
    SignatureArrived(result);
  } else {
    ProgramArrived(result);
  }
}

// The version text is read in memory: no scratch copy is written into the program folder.
void FrmUpdate::VersionTextArrived(const net::HttpResult& result) {
  if (!result.ok()) {
    ui::MsgBox(result.FailureText(), ui::vbExclamation);
    return;
  }
  const std::optional<VersionText> version = ReadVersionText(inet1_.Body());
  if (!version) {
    ui::MsgBox(QStringLiteral("无法识别服务器上的版本信息，请稍后再试。"), ui::vbExclamation);
    return;
  }
  LblV->SetFullText(version->versionLine);
  LblDate->SetFullText(version->dateLine);
  if (!QFileInfo(ProgramFile(kProgramName)).isFile()) {
    ui::MsgBox(QStringLiteral("找不到TavrixVantrel主程序"), ui::vbExclamation);
    close();
    return;
  }
  if (IsCurrent(ReleaseOfProgram(ProgramFile(kProgramName)), version->releaseDate)) {
    ui::MsgBox(QStringLiteral("已是最新版本，无需更新！"), ui::vbInformation);
    close();
    return;
  }
  ListBox1->addItems(version->notes);
  BtnOK->setEnabled(true);
}

bool FrmUpdate::CloseRunningMain(const QString& name) {
  const std::optional<qint64> pid = system_layer::FindProcess(name, system_layer::ProgramFolder());
  if (!pid) return false;
  if (ui::MsgBox(QStringLiteral("VantrelUpdate必须关闭正在运行的Vantrel软件，是否继续？"), ui::vbYesNo | ui::vbQuestion) !=
      ui::vbYes) {
    cancel_ = true;
    close();
    return false;
  }
  return system_layer::EndProcess(*pid, CloseGraceMs);
}

void FrmUpdate::BtnOK_Click() {
  BtnOK->setEnabled(false);
  step_ = 2;
  // First what the release is: a release refused neither ends the running program nor costs a
  // download.
  Request(Fetch::Statement, QString::fromUtf16(kProgramPath) + QString::fromUtf16(kStatementSuffix), nullptr,
        kStatementBytes);
}

void FrmUpdate::Request(Fetch what, const QString& path, QIODevice* sink, qint64 maxBytes) {
  fetching_ = what;
  net::HttpLimits limits = Limits;
  limits.maxBytes = maxBytes;
  if (what == Fetch::Program) limits.totalMs = kProgramTotalMs;
  inet1_.Start(net::ServerUrl(path), sink, limits);
}

void FrmUpdate::OnProgress(qint64 received, qint64 total) {
  if (step_ != 2 || fetching_ != Fetch::Program) return;
  if (total > 0) {
    ProgressBar1->setRange(0, int(qMin<qint64>(total, kProgramBytes)));
    ProgressBar1->setValue(int(received));
  }
  Lbl_Pro->setText(ProgressPercent(received, total));
  Lbl_Detail->setText(ProgressDetail(received, total));
}

// 取消 during any of the three requests ends the update.
bool FrmUpdate::Aborted(const net::HttpResult& result) {
  if (result.outcome != net::HttpOutcome::Cancelled) return false;
  download_.Remove();
  ui::MsgBox(QStringLiteral("下载中止！"), ui::vbExclamation);
  close();
  return true;
}

void FrmUpdate::StatementArrived(const net::HttpResult& result) {
  if (Aborted(result)) return;
  if (!result.ok()) return Refuse(QStringLiteral("无法取得新程序的发布声明：") + result.FailureText());
  claim_ = {inet1_.Body(), {}, PublicKey};
  Request(Fetch::Signature,
        QString::fromUtf16(kProgramPath) + QString::fromUtf16(kStatementSuffix) + QString::fromUtf16(kSignatureSuffix),
        nullptr, kStatementBytes);
}

void FrmUpdate::SignatureArrived(const net::HttpResult& result) {
  if (Aborted(result)) return;
  if (!result.ok()) return Refuse(QStringLiteral("无法取得新程序的签名：") + result.FailureText());
  claim_.signature = inet1_.Body();
  const QString refused = CheckRelease(claim_, ReleaseOfProgram(ProgramFile(kProgramName)));
  if (!refused.isEmpty()) return Refuse(refused);
  if (!download_.Create(system_layer::ProgramFolder())) {
    ui::MsgBox(QStringLiteral("无法在程序文件夹中写入下载的文件，主程序没有改变。"), ui::vbExclamation);
    close();
    return;
  }
  Request(Fetch::Program, QString::fromUtf16(kProgramPath), &download_, kProgramBytes);
}

void FrmUpdate::ProgramArrived(const net::HttpResult& result) {
  if (Aborted(result)) return;
  const bool written = download_.Finish();
  if (result.outcome == net::HttpOutcome::WriteFailed || !written) return Refuse(download_.FailureText());
  if (!result.ok()) return Refuse(result.FailureText());
  const qint64 length = result.contentLength >= 0 ? result.contentLength : result.received;
  const ReleaseFile release{download_.FileName(), length, claim_};
  // The new program is whole and the maker's before the running one is asked to end: a refused
  // download leaves it running.
  const QString refused = CheckDownload(release, ProgramFile(kProgramName));
  if (!refused.isEmpty()) return Refuse(refused);
  const bool ended = CloseRunningMain(QString::fromUtf16(kProgramName));
  if (cancel_) {
    download_.Remove();
    return;
  }
  const Replacement replaced = ReplaceProgram(release, ProgramFile(kProgramName));
  if (!replaced.failure.isEmpty()) {
    if (!replaced.downloadKept) download_.Remove();
    // The program this updater ended is not left ended: the installed one is started again.
    QString restart;
    if (ended)
      restart = StartProgram() ? QStringLiteral("已重新启动主程序。") : QStringLiteral("无法重新启动主程序，请手动启动。");
    ui::MsgBox(replaced.failure + QStringLiteral("\n主程序没有改变。") + restart, ui::vbExclamation);
    close();
    return;
  }
  ui::MsgBox(QStringLiteral("下载完成！"), ui::vbInformation);
  if (!StartProgram()) ui::MsgBox(QStringLiteral("无法启动新的主程序，请手动启动。"), ui::vbExclamation);
  close();
}

bool FrmUpdate::StartProgram() const {
  return QProcess::startDetached(ProgramFile(kProgramName), {}, system_layer::ProgramFolder());
}

// The download is deleted and the installed program stays as it was.
void FrmUpdate::Refuse(const QString& failure) {
  download_.Remove();
  ui::MsgBox(failure + QStringLiteral("\n主程序没有改变。"), ui::vbExclamation);
  close();
}

void FrmUpdate::BtnCancel_Click() {
  cancel_ = true;
  if (inet1_.StillExecuting() && step_ == 2) {
    inet1_.Cancel();  // the end of the download reports "下载中止！" and closes the window
    return;
  }
  close();
}

void FrmUpdate::closeEvent(QCloseEvent* event) {
  if (inet1_.StillExecuting()) {
    cancel_ = true;
    inet1_.Cancel();
  }
  QWidget::closeEvent(event);
}

}  // namespace updater
