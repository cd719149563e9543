// The folder, template, bill-account and template-file commands of MainFrm.

#include <QTabBar>
#include <QTableWidget>

#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/library_sql.h"
#include "library/template_export.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

namespace library {

// Only a DataError is caught and shown; other exceptions pass on to the caller. Callers must test
// the result before they touch tabs or thumbnails, so that the display follows only changes that
// went through.
bool MainFrm::Try(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const data::DataError& e) {
    ui::MsgBox(e.description(), ui::vbExclamation);
    return false;
  }
}

bool MainFrm::AcceptName(const QString& problem) {
  if (problem.isEmpty()) return true;
  ui::MsgBox(problem, ui::vbExclamation);
  return false;
}

void MainFrm::NewFolder() {
  const QString name = ui::InputBox(QStringLiteral("新增票夹名称："), QStringLiteral("新建票夹"));
  // Cancelling and confirming an empty name are treated alike.
  if (name.isEmpty()) return;
  for (int i = 0; i < FolderTabs->count(); ++i) {
    if (FolderTabs->tabText(i) != name) continue;
    ui::MsgBox(QStringLiteral("票夹名称\"%1\"已存在，请重新命名！").arg(name), ui::vbExclamation);
    return;
  }
  // The order counts: the name is checked first, and the short-circuit keeps a rejected name from
  // reaching the database.
  if (!AcceptName(FolderNameProblem(name)) || !Try([&] { AddFolder(*command_.ActiveConnection(), name); })) return;
  // Called by hand because a tab switched by code emits no tabBarClicked; without it the rename
  // item could keep its template caption.
  FolderTab_BeforeChange();
  FolderTabs->setCurrentIndex(FolderTabs->addTab(name));
}

void MainFrm::DeleteFolderCommand() {
  if (FolderTabs->count() == 0) return;
  const QString folder = CurrentFolder();
  if (ui::MsgBox(QStringLiteral("确定删除票夹\"%1\"及所含票据吗？确定删除后将不能再恢复！").arg(folder), ui::vbOKCancel | ui::vbQuestion) !=
      ui::vbOK)
    return;
  // The database comes first: if the deletion fails, the tab and its thumbnails stay as they were.
  if (!Try([&] { DeleteFolder(*command_.ActiveConnection(), folder); })) return;
  // Removing the current tab makes a neighbour current, and the currentChanged this emits loads
  // that folder's thumbnails.
  FolderTabs->removeTab(FolderTabs->currentIndex());
  if (FolderTabs->count() == 0) LoadTemplates(QString(), QString(), QString());
}

void MainFrm::RenameFolderCommand() {
  if (FolderTabs->count() == 0) return;
  const QString old = CurrentFolder();
  const QString name = ui::InputBox(QStringLiteral("票夹名称："), QStringLiteral("重命名票夹"), old);
  // An unchanged name has to leave here, since the loop below would find the folder's own tab and
  // report a duplicate.
  if (name.isEmpty() || name == old) return;
  for (int i = 0; i < FolderTabs->count(); ++i) {
    if (FolderTabs->tabText(i) != name) continue;
    ui::MsgBox(QStringLiteral("票夹名称\"%1\"已存在，请重新命名！").arg(name), ui::vbExclamation);
    return;
  }
  if (!AcceptName(FolderNameProblem(name)) || !Try([&] { RenameFolder(*command_.ActiveConnection(), old, name); })) return;
  // Changing the text emits no currentChanged, so the thumbnails stay on display without a reload.
  FolderTabs->setTabText(FolderTabs->currentIndex(), name);
}

void MainFrm::NewTemplate() {
  if (FolderTabs->count() == 0) return;
  const QString name = ui::InputBox(QStringLiteral("票据名称："), QStringLiteral("新建票据"));
  if (name.isEmpty()) return;
  // The test is given no folder: a template name must be free in the whole account set, as the
  // name alone is the key in the queries on templates.
  if (TemplateExists(*command_.ActiveConnection(), name)) {
    ui::MsgBox(QStringLiteral("票据名称\"%1\"已存在！").arg(name), ui::vbExclamation);
    return;
  }
  if (!AcceptName(TemplateNameProblem(name))) return;
  WindowOpeners& open = Openers();
  // The properties window does the creating. If it returns false, nothing is reloaded and the
  // designer does not open.
  if (!open.templateProperties || !open.templateProperties(QStringLiteral("新建票据 - ") + name, CurrentFolder())) return;
  // Has to come before the load, which reads through command_.
  Reconnect();
  LoadTemplates(CurrentFolder(), name, QString());
  SelectedTemplate = name;
  // The new template stays; the designer opens only for a user who may design templates.
  if (Refused(QStringLiteral("票据设计"))) return;
  const QString caption = QStringLiteral("票据设计 - ") + name;
  frame_.LoadCaption = caption;
  if (open.designer) open.designer(caption);
}

void MainFrm::RenameTemplateCommand() {
  if (!RequireSelection()) return;
  const QString old = SelectedTemplate;
  const QString name = ui::InputBox(QStringLiteral("票据名称："), QStringLiteral("重命名票据"), old);
  if (name.isEmpty() || name == old) return;
  if (TemplateExists(*command_.ActiveConnection(), name)) {
    ui::MsgBox(QStringLiteral("票据名称\"%1\"已存在，请重新命名！").arg(name), ui::vbExclamation);
    return;
  }
  if (!AcceptName(TemplateNameProblem(name)) || !Try([&] { RenameTemplate(*command_.ActiveConnection(), old, name); })) return;
  SelectedTemplate = name;
  LoadTemplates(CurrentFolder(), name, QString());
}

// The marker must be exactly two characters long, because Paste and LoadTemplates split the clip
// at fixed places: "复制|发票" is read as left(2) = 复制 and mid(3) = 发票.
void MainFrm::CutOrCopy(const QString& marker) {
  if (!RequireSelection()) return;
  TemplateClip = marker + QLatin1Char('|') + SelectedTemplate;
  // Nothing has changed in the database yet; the reload only draws the marker icon on the
  // thumbnail.
  LoadTemplates(CurrentFolder(), SelectedTemplate, QString());
}

void MainFrm::Paste() {
  if (TemplateClip.isEmpty()) return;
  // These are copies, so they outlast the clearing of TemplateClip below.
  const QString marker = TemplateClip.left(2), name = TemplateClip.mid(3), folder = CurrentFolder();
  data::Connection& db = *command_.ActiveConnection();
  QString pasted;
  if (marker == QStringLiteral("剪切")) {
    // On failure the clip is kept, and the user can paste again, for example into another folder.
    if (!Try([&] { MoveTemplate(db, name, folder); })) return;
    pasted = name;
  } else if (marker == QStringLiteral("复制")) {
    // A copy cannot share the name of its original, so a free one is found before anything is
    // written.
    const QString copy = FreeCopyName(db, name);
    if (!Try([&] { CopyTemplate(db, name, copy, folder); })) return;
    LastNewTemplate = copy;
    pasted = copy;
  } else {
    return;
  }
  Reconnect();
  // Cleared before the load, or the pasted template would be drawn with the marker icon again. It
  // also means that one cut or copy serves one paste.
  TemplateClip.clear();
  LoadTemplates(folder, pasted, QString());
  SelectedTemplate = pasted;
}

void MainFrm::DeleteTemplateCommand() {
  if (!RequireSelection()) return;
  const QString name = SelectedTemplate;
  if (ui::MsgBox(QStringLiteral("确定永久删除\"%1\"吗？").arg(name), ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) return;
  if (!Try([&] { DeleteTemplate(*command_.ActiveConnection(), name); })) return;
  // A clip that names the deleted template would make a later Paste look for something that is
  // gone.
  if (TemplateClip.mid(3) == name) TemplateClip.clear();
  LoadTemplates(CurrentFolder(), QString(), QString());
  // LoadTemplates does not reset the row and column when nothing is to be selected, so it is done
  // here; otherwise the old cell would still count as selected.
  SelectedRow = -1;
  SelectedColumn = -1;
}

void MainFrm::BillAccount(const QString& caption) {
  // Stays empty for every caption but 修改票据账户, which takes the name from the first column of the
  // current row.
  QString name;
  if (caption == QStringLiteral("修改票据账户")) {
    if (fpSpread1->currentRow() < 0) return;
    name = fpSpread1->item(fpSpread1->currentRow(), 0)->text();
  }
  // The overview is refilled only when the window reports success with true.
  if (Openers().billAccount && Openers().billAccount(caption, name)) AddManager();
}

void MainFrm::DeleteBillAccount() {
  if (fpSpread1->currentRow() < 0) return;
  const QString name = fpSpread1->item(fpSpread1->currentRow(), 0)->text();
  if (ui::MsgBox(QStringLiteral("确定删除\"%1\"账户吗？").arg(name), ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) return;
  data::Connection& db = *command_.ActiveConnection();
  // Both statements share one transaction, and Commit is reached only if neither throws. The
  // result of Try is not needed, since the overview is refilled from the database either way.
  Try([&] {
    Transaction transaction(db);
    db.Execute(QStringLiteral("DELETE * FROM 票据账户 WHERE 票据模板名称=") + data::SqlText(name));
    db.Execute(QStringLiteral("ALTER TABLE %1 DROP [票据号码],[出票],[报销],[核销],[作废]").arg(RecordTable(name)));
    transaction.Commit();
  });
  AddManager();
}

void MainFrm::ExportCommand() {
  data::Connection& db = *command_.ActiveConnection();
  // Tested before the selection, so an account set that may not export says so even when no
  // template is selected.
  if (!ExportAllowed(db)) {
    ui::MsgBox(QStringLiteral("此账套不能导出模板！"), ui::vbExclamation);
    return;
  }
  if (!RequireSelection()) return;
  ui::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("导出模板文件");
  dialog.DefaultExt = QStringLiteral("T16");
  dialog.FileName = SelectedTemplate;
  dialog.Filter = QStringLiteral("Vantrel2016模板文件(*.T16)|*.T16");
  dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave()) return;
  const ExportFailure failure = ExportTemplate(db, SelectedTemplate, dialog.FileName);
  // An empty failure text means success; otherwise the text is added to the message.
  if (failure.isEmpty())
    ui::MsgBox(QStringLiteral("导出模板成功！"), ui::vbInformation);
  else
    ui::MsgBox(QStringLiteral("导出模板失败！") + failure, ui::vbExclamation);
}

bool MainFrm::ImportFile(const QStringList& paths, QString* failure, bool* declined, QString* trustNotice) {
  const ImportOutcome outcome =
      ImportTemplateFiles(*command_.ActiveConnection(), CurrentFolder(), paths, AskToReplaceTemplate,
                          LoggedInUserRights(*command_.ActiveConnection()));
  // Set after failed and declined imports too: ImportCommand uses it to name the declined template
  // and to choose the folder to show.
  LastNewTemplate = outcome.lastTemplate;
  // Each of the three out parameters may be null when the caller has no use for it.
  if (failure) *failure = outcome.failure;
  if (declined) *declined = outcome.declined;
  if (trustNotice) *trustNotice = TrustNotice(outcome.awaitingTrust, LoggedInUserRights(*command_.ActiveConnection()));
  return outcome.succeeded;
}

void MainFrm::ImportCommand() {
  if (FolderTabs->count() == 0) {
    ui::MsgBox(QStringLiteral("请先建立票夹！"), ui::vbInformation);
    return;
  }
  ui::CommonDialog dialog;
  dialog.DialogTitle = QStringLiteral("选择模板文件");
  dialog.DefaultExt = QStringLiteral("T16");
  dialog.Filter = QStringLiteral("Vantrel2015-2016模板文件(*.T16;*.T15)|*.T16;*.T15|Vantrel2008-2013模板文件(*.T13;*.T11;*.TIS)|*.T13;*.T11;*.TIS");
  dialog.FilterIndex = 1;
  dialog.Flags = ui::cdlOFNExplorer | ui::cdlOFNAllowMultiselect | ui::cdlOFNNoChangeDir;
  if (!dialog.ShowOpen()) return;
  QString failure;
  // The dialog may leave the list empty and give only FileName, so a single choice is turned into
  // a list of one.
  const QStringList files = dialog.FileNames().isEmpty() ? QStringList{dialog.FileName} : dialog.FileNames();
  bool declined = false;
  QString trustNotice;  // of the templates imported, also before a failure
  const bool imported = ImportFile(files, &failure, &declined, &trustNotice);
  const QString trust = trustNotice.isEmpty() ? QString() : QLatin1Char('\n') + trustNotice;
  // Declined is tested before failure, because ImportFile returns false in both cases and a
  // refusal to overwrite is not to be reported as an error.
  if (declined) {
    ui::MsgBox(QStringLiteral("模板\"%1\"没有导入。").arg(LastNewTemplate) + trust, ui::vbInformation);
  } else if (!imported) {
    ui::MsgBox((failure.isEmpty() ? QStringLiteral("导入模板失败！") : QStringLiteral("导入模板失败！") + failure) + trust, ui::vbExclamation);
  } else {
    ui::MsgBox(QStringLiteral("导入模板成功！") + trust, ui::vbInformation);
  }
  // Templates imported before a failure stay; the folder shows them either way.
  Reconnect();
  // A template imported over one of another folder stays there: its folder is shown.
  const QString folder = FolderOfTemplate(*command_.ActiveConnection(), LastNewTemplate);
  // If the template has no folder, for example because nothing was imported, the current one is
  // reloaded. Passing another folder also switches the tab.
  LoadTemplates(folder.isEmpty() ? CurrentFolder() : folder, LastNewTemplate, QString());
  if (imported) SelectedTemplate = LastNewTemplate;
}

}  // namespace library
