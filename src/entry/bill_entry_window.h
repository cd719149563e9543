#pragma once
// Frm票据打印_票据打印, the bill entry window: one template as a form to fill in. It loads the
// template's element rows and background, builds one live element per row in the fill-in
// state on its canvas, offers its commands on menus and toolbars, and runs the template's
// scripts with itself as the script object "My".
//
// Opening: the opener sets MDIFrm::LoadCaption to "票据打印 - " + template, loads the window
// (Form_Load reads the template name from LoadCaption), sets its caption and shows it; the
// first activation runs the first-show set-up (elements, the template's "Form_Activate").

#include <QDateTime>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/automation/object.h"
#include "entry/formula_amounts.h"
#include "entry/shown_bill.h"
#include "entry/stored_bill_window.h"
#include "entry/template_trust.h"
#include "printing/composer/composer_host.h"
#include "template/model/element_definition.h"
#include "template/model/element_row.h"

class QScrollArea;

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace script {
class ScriptControl;
}
namespace ui {
class CommandBars;
class CommandBar;
class CommandBarControl;
}  // namespace ui
namespace template_controls {
class ControlItems;
class ControlItem;
}  // namespace template_controls

namespace entry {

class BackPicture;

class Frm票据打印_票据打印 : public QWidget, public automation::Object, public printing::ComposerHost {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_票据打印(QWidget* parent = nullptr);
  ~Frm票据打印_票据打印() override;
  QString TypeName() const override { return QStringLiteral("Frm票据打印_票据打印"); }
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override;
  // The methods a template's script calls on "My", in their order.
  static QStringList ScriptMethods();

  // Public variables, in the order scripts see them.
  bool BatchPrt = false;
  bool CreatNew = false;
  bool SqlForm = false;
  int16_t PrintBackPic = 0;
  int16_t PrintMoveSet = 0;
  std::shared_ptr<data::Recordset> rsnewdata;
  bool CancelCode = false;
  std::shared_ptr<data::Recordset> rstable;

  // Public methods.
  void MyShow();
  void AddCtl();
  QString RunNo(const QString& number) const;
  bool CheckLimit(const QString& right);
  // The rights check of this window's command (保存, 打印, 预览 …, frame::RightCommandTable) on
  // every road to it: its bars and a script's My.Save or My.DrawPrt. True when refused.
  bool CommandRefused(const QString& command);
  bool MyCode(const QString& code, const QString& procName) override;
  bool CheckDate() override;
  // The lateral shift of a sideways-fed bill on the current printer, in millimetres.
  int16_t MovePaperWidth();
  void DrawPrt(bool NowPrint);
  void DrawPrt1(bool NowPrint);
  bool Save();
  bool FormulaRunForSaving();

  template_controls::ControlItems* CtrlItems() const { return ctrlItems_; }

  // Whether the bill on screen is a stored bill as it stands (saved or shown, and changed in no
  // element since): neither 保存 nor the save after printing stores it again.
  bool StoredUnchanged();
  // Whether the bill on screen holds typing that is stored nowhere (what closing the window asks
  // about): a stored bill changed since it was stored or shown, a new bill typed into.
  bool HoldsUnsavedTyping();
  // Whether an element holds typing it refused (it has said why): what would store, print or
  // replace the bill stops.
  bool HoldsRefusedTyping() const;
  // The bill on screen: new, or a stored bill by table and ID.
  const ShownBill& Shown() const { return shown_; }
  // The clock that "新开票" reads for dates that show the current time.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

  // The template formula over the elements; a failure is shown, never passed on.
  void RunFormula();
  // Whether the template formula ran over the bill as it stands, before it is saved or printed
  // (`action`: 保存, 打印, 预览): one that may not run (the template not trusted) or failed on its
  // last run is named in one message, and the bill is neither saved nor printed.
  bool FormulaHolds(const QString& action);
  // The commands' work: the new-bill reset, numbering, stored bills and stepping.
  void NewBill();
  // Moves a numbered element on to the next number that no stored bill holds (another copy of the
  // program may have stored the next ones meanwhile), or to a lower one given back on the set; a
  // number without room for another is kept, and said.
  void IncrementNumber(const QString& elementName);
  void AutoNumberAfterSave();
  bool ClaimBeforePrint() override;
  bool StoresBeforePrint() override;
  // How 打印 or 预览 would print the bill shown now (stored first, reprinted, refused …).
  PrintWay PrintWayNow();
  void PrintNotMade() override;
  bool PageSending() override;
  void PageRefused() override;
  void PageHandedOver() override;
  void AfterPrintStopped() override;
  void AutoSaveAfterPrint() override;
  void ShowStoredBill();
  void UpdateNavButtons();
  // The stored-bill window that lists this template's bills (its stored bills, batch rows or
  // ledger), the first such of the frame's windows in the order they were opened: another
  // template's rows, a summary or a lookup are never shown or written here, wherever they stand.
  StoredBillWindow* StoredBills() const;
  // The ID of the bill shown, when the window shows a row of a table.
  std::optional<int64_t> ShownBillId() const { return shown_.IsNew() ? std::nullopt : std::optional<int64_t>(shown_.Id()); }
  // Runs a command as its bar item would (a caption, or a custom button's element name).
  void Execute(const QString& caption, const QString& barTitle = QString(), const QString& parameter = QString());
  // Fills a new related bill's elements from the values handed over (rsnewdata).
  void FillLinkedElements();
  // Opens a bill of the related template with the values its scheme pairs handed over.
  void GenerateRelatedBill(const QString& templateName);

  // Window events.
  void Form_Load();
  void Form_Activate();
  bool Form_KeyDown(int key);  // true when the key was swallowed

  // "票据打印 - " + template → the template name (the caption from its eighth character on).
  QString TemplateName() const;
  static QString TemplateNameOf(const QString& caption) { return caption.mid(7); }
  bool SetUp() const;  // the first-show set-up has finished (the canvas is shown)
  bool Unloaded() const { return unloaded_; }  // closed: its last values are written
  QString CurCtlName() const { return curCtlName_; }

  // Children by name, as scripts find them (case ignored), and by position.
  QWidget* Control(const QString& name) const;
  std::vector<QWidget*> Controls() const;
  QScrollArea* Resizer1() const { return resizer_; }
  BackPicture* BackPic() const { return backPic_; }
  ui::CommandBars* Bars() const { return commandBars_; }
  ui::CommandBar* tbSystem() const { return tbSystem_; }
  ui::CommandBar* tbCustom() const { return tbCustom_; }
  script::ScriptControl& ScriptControl1() { return *script_; }
  const std::vector<template_model::ElementRow>& Rows() const { return rows_; }

  // What the page composer reads of the window.
  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows_; }
  void SetDetailRows(std::vector<template_model::ElementRow> rows) override { rows_ = std::move(rows); }
  automation::Object* ElementControl(const QString& element) override;
  QString TemplateCode() const override;
  QString Caption() const override { return windowTitle(); }
  data::Connection* Account() override { return &cmdQuery(); }
  bool StoredBillWindowOpen() const override { return StoredBills() != nullptr; }
  printing::PrintedBackground BackgroundToPrint() const override;
  // Before a command reads the elements: the focused element commits its edit and no element is
  // left in its edit state (a Tab would start an edit in the next one); then pending events run,
  // as after a key stroke. False when an element refused what was typed into it (it has said why
  // and holds the typing): the command stops there.
  bool CommitEdit() override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  data::Connection& cmdQuery();
  void LoadBackground();
  void BuildCommandBars();
  void BuildRelatedBillMenu();
  void PlaceCanvas();
  // Scrolls the canvas to the box or 表格 cell that takes the keyboard.
  void KeepTypingInView();
  // Takes the focus off the elements, so that none is in the middle of an edit while the
  // window puts values into them (a money box ignores a value given while it is edited).
  void ReleaseElementFocus();
  // Gives every element the rule over what the clerk types: an amount (AmountNames) takes at most
  // two decimals, in a box and in a 表格's cell alike.
  void SetTypingRules();
  void ConnectElementEvents();
  void OnExecute(ui::CommandBarControl* control);
  void RunCommand(const QString& caption, const QString& barTitle, const QString& parameter, long listIndex);
  void SaveCommand();
  void Step(const QString& command);
  void SetMoneyLimit(long listIndex);
  void SetSteppingEnabled(int position, bool enabled);
  void Form_Unload();
  // Data-table links.
  enum class LinkSave { Saved, NotLinked, Refused };
  void OnDropDownOpen(template_controls::ControlItem* item);
  void OnDropDownPicClick(template_controls::ControlItem* item);
  void OnDropDownClose(template_controls::ControlItem* item, int32_t id);
  void OnSaveClick(template_controls::ControlItem* item);
  void SaveLinkedData();
  LinkSave SaveLinkGroup(const QString& elementName);
  void AutoSaveLinkedGroups();
  bool Catalogued(const QString& table, const QString& column);
  QStringList DataTableColumns(const QString& table);
  void FillFromRecord(const QString& element, const QString& table, const QString& column, int32_t id);
  // The group's elements and their columns, less `except` when it is not null.
  std::vector<std::pair<QString, QString>> GroupMembers(const QString& table, const QString& group, const QString& except);
  bool HasRecord(const QString& table, const std::vector<std::pair<QString, QString>>& values);
  void AppendRecord(const QString& table, const std::vector<std::pair<QString, QString>>& values);
  void ReopenDatabaseObjects();
  QString TemplateText(const QString& column) const;
  // Element events.
  void OnMouseMove(template_controls::ControlItem* item, int16_t kind);
  void OnGotFocus(template_controls::ControlItem* item);
  void OnLostFocus(template_controls::ControlItem* item);
  void OnChange(template_controls::ControlItem* item, int16_t kind);
  void OnClick(template_controls::ControlItem* item, int16_t kind);
  void OnDblClick(template_controls::ControlItem* item);
  void RunButtonScript(const QString& elementName);
  void RunElementScript(QWidget* control, const QString& procedure);
  void ShowScriptError(const QString& code);
  const template_model::ElementRow* RowOf(const QString& elementName) const;
  // The number after the greatest one stored for the element, or a lower one given back on the set,
  // read through `account` (by default the window's own connection).
  QString SerialNumberAfter(const template_model::ElementRow& row, data::Connection* account = nullptr);
  // In a save holding the write lock. A number holding the asterisks of a number without a next
  // one is refused. With `ownNumbers` (a new bill: the numbers of the stored bill it was made from,
  // if any), a number already stored (by another copy of the program, or typed) advances to the
  // next free one, in the bill and its element, one message each (none for its own number); one
  // without a free next number is refused, naming it.
  struct NumberClaim {
    QStringList renumbered;
    QString refusal;
  };
  NumberClaim ClaimFreeNumbers(data::Recordset& bill, data::Connection& account,
                               const std::optional<QHash<QString, QString>>& ownNumbers);
  // The bill the window shows: a stored bill when a bill of the list is shown and after the window's
  // own save (also once the number rule moved its numbers on for the next bill), a new bill after
  // 新开票. 覆盖 writes the stored bill's row and no other, whatever the list's current row has
  // become since (sorted, typed into, reloaded).
  ShownBill shown_;
  // The print under way: the bill stored for it before its page was composed. A bill added for a
  // page that is then not printed is withdrawn, and the bill shown before comes back.
  struct PrintClaim {
    bool stored = false;  // stored (added or written over) for this print
    bool added = false;   // added as a new row
    ShownBill before;     // the bill on screen before it was added
    QHash<QString, QString> numbersBefore;  // the numbers it showed before the save claimed its own
    QHash<QString, QString> chosenBefore;   // chosenNumbers_ then
  };
  PrintClaim printClaim_;
  // Set while ClaimBeforePrint stores the bill: the save marks the row it adds as stored for a page
  // not yet printed (打印认领表), in the same write.
  bool claimingPage_ = false;
  // Before a new bill is stored: a numbered element left empty (the first bill of a set, no number
  // stored yet) takes the starting number the clerk gives. False when none is given (said).
  bool AskStartingNumbers();
  // The number the window itself last put into each numbered element (at set-up, after a save, on
  // 新开票, moving on at a save): a number it chose that another copy of the program stored meanwhile
  // moves on without a word; a number the clerk typed is said when it moves.
  QHash<QString, QString> chosenNumbers_;
  void ShowChosenNumber(const QString& element, const QString& number);
  // When the stored bill shown has been deleted (by the list, an import, another program): says so
  // for `action` (保存, 打印), makes the bill on screen a new bill with its typing kept, true.
  bool ShownBillGone(const QString& action);
  // A stored bill shown with the numbers moved on for the next bill shows its own numbers again.
  void ShowStoredNumbers();
  // Before what would lose the bill on screen (closing, 新开票, a step to another stored bill): a
  // stored bill changed on screen and not saved, or a new bill typed into and neither saved nor
  // printed, is saved (是), dropped (否) or kept (取消) on the clerk's word. False keeps the bill on
  // screen with the typing; the command stops there.
  bool AskOverUnsavedTyping();
  // Before the window closes, asked once however many roads close it.
  bool SettleUnsavedBill();
  bool unsavedSettled_ = false;
  // The stored bill shown as a row `id` of `table`, its numbers and fingerprint read from the elements.
  ShownBill StoredAsShown(const QString& table, int64_t id, bool added);
  // The numbered elements (text boxes formatted as bill numbers), in the order of their rows, and
  // the numbers they show.
  QStringList NumberedElements();
  QHash<QString, QString> ShownNumbers();
  // Moves the list's current row (and MyRow) to the stored bill shown; false when the list does not
  // show it (it lists another table, or not that row).
  bool PointListAt(StoredBillWindow& stored, const ShownBill& bill);
  void ClaimMoneyLimit(const template_model::ElementRow& row, automation::Object& control);

  std::unique_ptr<script::ScriptControl> script_;
  template_controls::ControlItems* ctrlItems_ = nullptr;
  std::shared_ptr<data::Connection> connection_;  // cmdQuery's connection
  std::shared_ptr<data::Recordset> rsDetail_;
  std::shared_ptr<data::Recordset> rsTemplate_;
  // 打印背景 of the template and its page (mm), read with the background.
  bool printBackground_ = false;
  double textZoom_ = 1;  // text drawn at the canvas's scale (template_model::TextZoom)
  QSizeF pageMm_;
  std::vector<template_model::ElementRow> rows_;     // rsDetail by 模板明细ID
  std::vector<template_model::ElementRow> tabRows_;  // rsDetail by TAB, for the Enter key
  FenKeptMemo fenKept_;                              // what the formula keeps to the fen over rows_
  // The elements as the window loaded them: a template re-imported (or changed in the designer)
  // since stores no bill from this window.
  template_model::ElementDefinition definition_;
  bool DefinitionHolds(data::Connection& account);
  QString loadName_;                                 // the template name Form_Load read
  QString curCtlName_;
  QScrollArea* resizer_ = nullptr;
  QWidget* holder_ = nullptr;  // the scrolled area, holding the canvas
  BackPicture* backPic_ = nullptr;
  ui::CommandBars* commandBars_ = nullptr;
  ui::CommandBar* tbSystem_ = nullptr;
  ui::CommandBar* tbCustom_ = nullptr;
  ui::CommandBar* relatedMenu_ = nullptr;
  bool elementsBuilt_ = false;
  bool commandRunning_ = false;  // a command given meanwhile (the Tab lets events run) is ignored
  QStringList runningProcedures_;  // template procedures MyCode is running now
  // A template from elsewhere asks once before its scripts first run.
  ScriptTrust scriptTrust_;
  QString formulaFailure_;  // why the formula failed on its last run; empty when it ran
  int scriptFailures_ = 0;  // script errors and stops shown so far
  // The element whose GotFocus script failed or was stopped: the focus its box gives back does not
  // run it again; the user's next key or click in the window does.
  QPointer<QWidget> failedGotFocus_;
  bool ScriptsAllowed();
  // Whether an event's receiver is one of the elements (or a list or calendar of one).
  bool InElements(QObject* watched) const;
  // A Return pressed in the element `name`: its KeyReturnDown runs and, where it passes Enter on,
  // the focus goes to the next element in tab order that can take it; true when swallowed.
  bool ReturnIn(const QString& name);
  bool unloaded_ = false;
  bool linkedFilled_ = false;  // AddCtl ran in a set-up that a script then cancelled
  QStringList BillFingerprint();  // each stored element's value as it would be stored
};

}  // namespace entry
