#include "frame/account_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "frame/account_file_copy.h"
#include "frame/account_set_hold.h"
#include "frame/backup_folder.h"
#include "frame/right_commands.h"
#include "frame/compressed_file.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"
#include "platform/data/work_folder.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_title.h"

namespace frame {

namespace {

constexpr int16_t kBackupLevel = 2;
const QString kBackupFilter = QStringLiteral("账套备份文件(*.PIB)|*.PIB");

void Warn(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation); }
void Inform(const QString& text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation); }

QString BackupFolder(data::Command& command) {
  const auto rs = command.Execute(QStringLiteral("SELECT 备份路径 FROM 账套设置"));
  return ResolveBackupFolder(rs->Eof() || rs->Fields().Item(0).Value().isNull() ? QString()
                                                                                : rs->Fields().Item(0).Value().toString());
}

void Reconnect(MDIFrm& frame, data::Command& command) {
  command.SetActiveConnection(frame.ConStr);
  command.ActiveConnection()->CursorLocation = data::adUseClient;
}

void Disconnect(data::Command& command) {
  if (const auto connection = command.ActiveConnection(); connection && connection->State() == data::adStateOpen)
    connection->Close();
}

// One file under any of its names: a link, another spelling of the folder, a hard link.
bool SameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// A backup written over a database would destroy it, and one read as a backup would close a
// descriptor of a file this program may have open (dropping its connections' locks). A file this
// program holds, the -wal or -shm beside its set too, is known without opening it.
bool RefusedAsBackup(const QString& path) {
  if (!data::IsHeldFile(path) && data::DetectDatabaseFile(path) != data::DatabaseFileKind::Sqlite) return false;
  Warn(QStringLiteral("“%1”是账套文件，不能用作备份文件，请另选文件！").arg(path));
  return true;
}

// Closes what the program still has open on `set` once no window but the main one is open (whose
// command the caller has disconnected): a connection a closed window or a cache left open would
// otherwise keep the set from being held alone.
void ReleaseLeftConnections(const MDIFrm& frame, const QString& set) {
  if (!frame.OtherWindowsOpen()) data::CloseConnectionsOn(set);
}

// Decompresses the backup beside the target and checks the result before anything is replaced;
// returns why the target was not replaced (empty when it was).
QString RestoreInto(const QString& backup, const QString& target, bool replacesOpenSet, MDIFrm& frame,
                    data::Command& command) {
  const WorkFolder work(target);
  if (QString problem = work.Problem(); !problem.isEmpty()) return problem;
  const QString restored = work.File(QStringLiteral("restored.P16"));
  QString problem;
  try {
    const int32_t code = clsCryptoAPI().DecompressFile(backup, restored);
    if (code != 0) problem = QStringLiteral("备份文件已损坏（%1）。").arg(code);
  } catch (const FileError& e) {
    problem = e.Message();
  }
  // The backup's payload is a file from elsewhere: read as it lies, with nothing beside it taken in.
  if (problem.isEmpty()) problem = AccountSetProblem(restored, AccountCheck::Whole, data::UntrustedRead::AsItLies);
  if (problem.isEmpty()) {
    if (replacesOpenSet) Disconnect(command);
    ReleaseLeftConnections(frame, target);
    problem = ReplaceAccountFile(restored, target);
    if (replacesOpenSet && !problem.isEmpty()) Reconnect(frame, command);
  }
  return problem;
}

// Compacts the set through a copy in a folder of its own beside it, so that no file of any name
// (the set itself included) is removed or overwritten by the copy; returns why not.
QString CompactThroughCopy(const QString& set) {
  const WorkFolder work(set);
  if (QString problem = work.Problem(); !problem.isEmpty()) return problem;
  const QString compacted = work.File(QStringLiteral("compacted.P16"));
  try {
    // Held from the copy to its return, so nothing another program writes meanwhile is lost.
    const auto hold = AccountSetHold::Take(set);
    if (!hold) return AccountSetInUseText(set);
    hold->CopyTo(compacted);
    QString problem = AccountSetProblem(compacted);
    if (problem.isEmpty()) hold->CopyFrom(compacted);
    return problem;
  } catch (const data::DataError& e) {
    return e.description();
  }
}

}  // namespace

namespace {

// Names an original a stopped command kept, with the set it is the original of and how to put it
// back where the folder says which set that is.
QString KeptOriginalText(const QString& kept) {
  const QString set = data::KeptOriginalOwner(kept);
  if (set.isEmpty())
    return QStringLiteral("上次未完成的账套操作留下了原来的账套文件，已保留在：\n%1\n请查看后自行移走或删除。")
        .arg(QDir::toNativeSeparators(kept));
  const QFileInfo at(set);
  return QStringLiteral("上次未完成的账套操作留下了账套“%1”原来的文件，已保留在：\n%2\n"
                        "如要用它放回该账套：先退出本程序，再把它（连同旁边同名的 -wal、-shm 文件，如有）移到文件夹“%3”，"
                        "改名为“%4”，替换那里的文件。不再需要时，可自行删除。")
      .arg(QDir::toNativeSeparators(set), QDir::toNativeSeparators(kept), QDir::toNativeSeparators(at.absolutePath()),
           at.fileName());
}

}  // namespace

void ClearLeftWork(const QString& folder) {
  // An original is named once per start, whichever command clears its folder first.
  static QSet<QString> named;
  QStringList shown;
  for (const QString& kept : data::ClearLeftWorkFolders(folder)) {
    if (named.contains(kept)) continue;
    named.insert(kept);
    shown << KeptOriginalText(kept);
  }
  if (!shown.isEmpty()) Inform(shown.join(QStringLiteral("\n\n")));
}

QString ProposedBackupName(const QString& accountFile, const QDate& today) {
  const QString name = QFileInfo(accountFile).fileName();
  return name.left(qMax<qsizetype>(0, name.size() - 4)) + QLatin1Char('(') + today.toString(QStringLiteral("yyyy-MM-dd")) +
         QLatin1Char(')');
}

QString ProposedRestoreTarget(const QString& backup) {
  const bool pib = QFileInfo(backup).suffix().compare(QStringLiteral("PIB"), Qt::CaseInsensitive) == 0;
  return (pib ? backup.left(backup.size() - 4) : backup) + QStringLiteral(".P16");
}

bool BackUpAcc(MDIFrm& frame, data::Command& command, const QDate& today) {
  if (CommandRefused(*command.ActiveConnection(), kMainWindowCommands, QStringLiteral("账套备份"))) return false;
  ui::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("账套备份");
  dialog.Filter = kBackupFilter;
  dialog.DefaultExt = QStringLiteral("PIB");
  dialog.FileName = ProposedBackupName(frame.CnDataSource, today);
  dialog.InitDir = BackupFolder(command);
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave() || RefusedAsBackup(dialog.FileName)) return false;

  int32_t code = -1;
  try {
    // The copy is the committed state of the account set, whatever other windows do meanwhile.
    QTemporaryDir work;
    const QString copy = QDir(work.path()).filePath(QStringLiteral("backup.P16"));
    CopyAccountSet(frame.CnDataSource, copy);
    code = clsCryptoAPI().CompressFile(copy, dialog.FileName, kBackupLevel);
  } catch (const data::DataError& e) {
    Warn(QStringLiteral("账套备份失败：%1").arg(e.description()));
    return false;
  } catch (const FileError& e) {
    Warn(QStringLiteral("账套备份失败：%1").arg(e.Message()));
    return false;
  }
  if (code != 0) {
    Warn(QStringLiteral("账套备份失败：压缩出错（%1）。").arg(code));
    return false;
  }
  command.Execute(QStringLiteral("UPDATE 账套设置 SET 最后备份日期=#%1#").arg(today.toString(QStringLiteral("yyyy-MM-dd"))));
  Inform(QStringLiteral("备份成功！"));
  return true;
}

bool RestoreAccount(MDIFrm& frame, data::Command& command, const std::function<void()>& reload) {
  const QString folder = BackupFolder(command);
  ui::CommonDialog open;
  open.DialogTitle = QStringLiteral("选择备份账套");
  open.Filter = kBackupFilter;
  open.DefaultExt = QStringLiteral("PIB");
  open.InitDir = folder;
  open.Flags = ui::cdlOFNNoChangeDir | ui::cdlOFNFileMustExist;
  if (!open.ShowOpen()) return false;
  const QString backup = open.FileName;
  if (RefusedAsBackup(backup)) return false;

  ui::CommonDialog save;
  save.DialogTitle = QStringLiteral("恢复到...");
  save.Filter = QStringLiteral("账套文件(*.P16)|*.P16");
  save.DefaultExt = QStringLiteral("P16");
  save.FileName = ProposedRestoreTarget(backup);
  save.InitDir = folder;
  // An existing file is replaced only after the question, as a backup asks before replacing one.
  save.Flags = ui::cdlOFNNoChangeDir | ui::cdlOFNOverwritePrompt;
  if (!save.ShowSave()) return false;
  const QString target = save.FileName;
  if (SameFile(target, backup)) {
    Warn(QStringLiteral("“%1”是要恢复的备份文件，不能恢复到它，请另选文件！").arg(target));
    return false;
  }

  ClearLeftWork(QFileInfo(target).absolutePath());
  const bool replacesOpenSet = SameFile(target, frame.CnDataSource);
  if (replacesOpenSet && frame.OtherWindowsOpen()) {
    Warn(QStringLiteral("请先关闭其他窗口，再恢复到当前账套！"));
    return false;
  }
  if (const QString problem = RestoreInto(backup, target, replacesOpenSet, frame, command); !problem.isEmpty()) {
    Warn(QStringLiteral("账套恢复失败：%1").arg(problem));
    return false;
  }

  Inform(QStringLiteral("恢复成功！"));
  {
    FrmLogin login(&frame, target);
    login.SetAccountEnabled(true);
    login.exec();
  }
  try {
    frame.AddAccount();
    Reconnect(frame, command);
  } catch (const data::DataError& e) {
    Warn(e.description());
    return true;
  }
  if (reload) reload();
  return true;
}

bool CompactAccount(MDIFrm& frame, data::Command& command) {
  if (frame.OtherWindowsOpen()) {
    Warn(QStringLiteral("请先关闭其他窗口，再整理账套！"));
    return false;
  }
  ClearLeftWork(QFileInfo(frame.CnDataSource).absolutePath());
  Disconnect(command);
  ReleaseLeftConnections(frame, frame.CnDataSource);
  QString problem = CompactThroughCopy(frame.CnDataSource);
  if (problem.isEmpty()) problem = AccountSetProblem(frame.CnDataSource, AccountCheck::Whole, data::UntrustedRead::AsOpened);
  Reconnect(frame, command);
  if (!problem.isEmpty()) {
    Warn(QStringLiteral("账套整理失败：%1").arg(problem));
    return false;
  }
  Inform(QStringLiteral("账套整理成功！"));
  return true;
}

int OverdueBackupDays(data::Command& command, const QDate& today) {
  const auto rs = command.Execute(QStringLiteral("SELECT 最后备份日期,备份周期 FROM 账套设置 WHERE 退出提醒备份=-1"));
  if (rs->Eof()) return 0;
  const automation::Variant last = rs->Fields().Item(0).Value();
  const automation::Variant period = rs->Fields().Item(1).Value();
  if (last.isNull() || last.isEmpty() || period.isNull() || !period.isNumeric()) return 0;
  const QDate due = automation::FromOleDate(last.toDate()).date().addDays(period.toLong());
  return due < today ? int(due.daysTo(today)) + 1 : 0;
}

bool ConfirmExit(data::Command& command, const std::function<void()>& backUp, const QDate& today) {
  if (const int days = OverdueBackupDays(command, today); days > 0) {
    if (ui::MsgBox(QStringLiteral("您已超过%1天未备份，是否现在备份？").arg(days), ui::vbYesNo | ui::vbQuestion) == ui::vbYes &&
        backUp)
      backUp();
  }
  return ui::MsgBox(QStringLiteral("确定退出") + ui::ProgramTitle() + QStringLiteral("吗？"), ui::vbOKCancel | ui::vbQuestion) ==
         ui::vbOK;
}

bool ConfirmLeaving(MDIFrm& frame, data::Command& command) {
  return frame.CloseOtherWindows() && ConfirmExit(command, [&] { BackUpAcc(frame, command); });
}

}  // namespace frame
