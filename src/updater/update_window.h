#pragma once
// FrmUpdate, the one window of VantrelUpdate: fetches the version text, offers the update when
// the installed VantrelDesk is older than the release, and on 开始升级 fetches the release
// statement with its signature and checks it, downloads the new program beside the old one and
// checks that it is the file the statement names, and only then ends a running VantrelDesk
// (after asking), puts the new one in place and starts it. Whatever fails after the running
// program was ended, the installed one is started again.

#include <QWidget>

#include "platform/net/http_get.h"
#include "updater/download_file.h"
#include "updater/elided_label.h"
#include "updater/release_statement.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace updater {

inline constexpr char16_t kVersionTextPath[] = u"/updatesoft/Vantrel/LastUpdate2016.txt";
inline constexpr char16_t kProgramPath[] = u"/updatesoft/Vantrel/VantrelDesk.exe";

class FrmUpdate : public QWidget {
  Q_OBJECT
 public:
  explicit FrmUpdate(QWidget* parent = nullptr);

  // Ends the first running program of this name in the program folder after asking; true when
  // one was ended. No sets the cancel flag and closes the window.
  bool CloseRunningMain(const QString& name);

  // The time-outs and bounds of both requests (a test shortens the time-out).
  net::HttpLimits Limits;
  // How long a running VantrelDesk gets to end after SIGTERM before it is killed.
  int CloseGraceMs = 5000;
  // The key release signatures must verify against (a test gives its own).
  QByteArray PublicKey;

  ElidedLabel* LblV;
  ElidedLabel* LblDate;
  QListWidget* ListBox1;
  QProgressBar* ProgressBar1;
  QLabel* Lbl_Pro;
  QLabel* Lbl_Detail;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  int Step() const { return step_; }
  bool Cancelled() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void BtnOK_Click();
  void BtnCancel_Click();
  void OnProgress(qint64 received, qint64 total);
  void OnFinished(const net::HttpResult& result);
  void VersionTextArrived(const net::HttpResult& result);
  enum class Fetch { Statement, Signature, Program };
  void Request(Fetch what, const QString& path, QIODevice* sink, qint64 maxBytes);
  bool Aborted(const net::HttpResult& result);
  void StatementArrived(const net::HttpResult& result);
  void SignatureArrived(const net::HttpResult& result);
  void ProgramArrived(const net::HttpResult& result);
  void Refuse(const QString& failure);
  QString ProgramFile(const char16_t* name) const;
  // Starts the installed VantrelDesk; false when it could not be started.
  bool StartProgram() const;

  net::HttpGet inet1_;
  DownloadFile download_;
  ReleaseClaim claim_;         // the statement and signature that came for this update
  Fetch fetching_ = Fetch::Statement;
  int step_ = 0;
  bool cancel_ = false;
  bool loaded_ = false;
};

// The two progress texts for `written` of `total` bytes: "67%" and "完成进度 2/ 2 KB"; a total
// of 0 or unknown (-1) shows the kilobytes written only.
QString ProgressPercent(qint64 written, qint64 total);
QString ProgressDetail(qint64 written, qint64 total);

}  // namespace updater
