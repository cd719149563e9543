/*
 * Edits one stored text in a modal window, where the caption decides which column and, for an
 * element, which row it belongs to. Showing the window runs Activate, which resets the results and
 * refills the element list. The list, the buttons and the context menu all work on RichTextBox1,
 * and its change signal sets changed_. Store writes the text back, either on OK or on a yes to the
 * closing question, and only its success sets DialogResult and ResultDlg.
 */
#include "designer/dialogs/formula_editor_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>

#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/message_box.h"

namespace designer {

namespace {

using automation::Variant;

const QString kRtfFilter = QStringLiteral("RTF 格式(*.rtf)|*.rtf");

template <typename W>
W* Place(W* widget, int x, int y, int w, int h) {
  widget->setGeometry(x, y, w, h);
  return widget;
}

// The editor keeps no connection of its own: each use asks with the frame's current ConStr, so the
// long-lived instance follows a changed connection string.
std::shared_ptr<data::Connection> Account() { return data::OpenConnection(frame::MDIFrm::Instance().ConStr); }

}  // namespace

// Built at the first call and kept until the program ends. It is a pointer because a static widget
// object would be destroyed during exit, when QApplication may already be gone.
Frm票据打印_模板公式& Frm票据打印_模板公式::Instance() {
  static Frm票据打印_模板公式* instance = new Frm票据打印_模板公式;
  return *instance;
}

Frm票据打印_模板公式::Frm票据打印_模板公式(QWidget* parent) : ClosingQuestionDialog(parent) {
  setFixedSize(720, 470);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  RichTextBox1 = Place(new ui::RichTextBox(this), 10, 10, 470, 410);
  RichTextBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  GroupBox3 = Place(new QGroupBox(QStringLiteral("控件名称"), this), 490, 6, 220, 206);
  ListBox1 = Place(new QListWidget(GroupBox3), 8, 20, 204, 178);
  ListBox1->setFont(RichTextBox1->font());
  GroupBox1 = Place(new QGroupBox(QStringLiteral("运算符"), this), 490, 216, 220, 130);
  const char16_t* operators[] = {u"+", u"=", u"<>", u"-", u">", u">=", u"*", u"<", u"<=", u"/", u"(", u")"};
  // Three columns, filled row by row: k = 4 (">") lands in column 1, row 1, at x 78, y 46.
  for (int k = 0; k < 12; ++k)
    PushButton1.push_back(Place(new QPushButton(QString::fromUtf16(operators[k]), GroupBox1), 8 + (k % 3) * 70, 20 + (k / 3) * 26, 64, 24));
  GroupBox2 = Place(new QGroupBox(QStringLiteral("条件"), this), 490, 350, 220, 112);
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("IF..."), GroupBox2), 8, 20, 204, 20));
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("IF...ELSE..."), GroupBox2), 8, 42, 204, 20));
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("AND"), GroupBox2), 8, 64, 100, 20));
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("OR"), GroupBox2), 112, 64, 100, 20));
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("IS"), GroupBox2), 8, 86, 100, 20));
  PushButton1.push_back(Place(new QPushButton(QStringLiteral("NOT IS"), GroupBox2), 112, 86, 100, 20));
  BtnOK = Place(new QPushButton(QStringLiteral("确  定"), this), 290, 430, 90, 28);
  BtnCancel = Place(new QPushButton(QStringLiteral("取  消"), this), 390, 430, 90, 28);
  for (QPushButton* button : PushButton1) {
    // A click leaves the keyboard focus in the text, so typing goes on at the new caret. The
    // caption is both the button's key and the input of ButtonInsertion.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, button] { PushButton1_Click(button->text()); });
  }
  BtnOK->setFocusPolicy(Qt::NoFocus);
  BtnCancel->setFocusPolicy(Qt::NoFocus);
  setTabOrder(RichTextBox1, ListBox1);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1_DblClick(); });
  connect(RichTextBox1, &QTextEdit::textChanged, this, [this] { changed_ = true; });
  connect(RichTextBox1, &QWidget::customContextMenuRequested, this, &Frm票据打印_模板公式::ShowContextMenu);
  // accept() does not pass through ConfirmClose, so Store has to succeed first; a refusal or a
  // database error leaves the window open.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    if (Store()) accept();
  });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  frame::SetFormIcon(this);
}

QPushButton* Frm票据打印_模板公式::Button(const QString& caption) const {
  for (QPushButton* b : PushButton1)
    if (b->text() == caption) return b;
  return nullptr;
}

void Frm票据打印_模板公式::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

// Every showing: results reset, the template's text read in the template modes, the element
// list refilled from the stored rows (a 表格 as its cells).
void Frm票据打印_模板公式::Activate() {
  // The instance is reused, so a showing that ends without storing must not hand back the previous
  // answer.
  DialogResult = false;
  ResultDlg.clear();
  const auto account = Account();
  const FormulaMode mode = ModeOfCaption(windowTitle());
  // For an element's script nothing is read here: the box keeps the text it already holds.
  if (mode != FormulaMode::ElementScript) {
    // In the two template modes the caption is itself the column name, so it goes through SqlName
    // and the template name through SqlText.
    const auto rs = account->Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称=%2")
                                         .arg(data::SqlName(windowTitle()), data::SqlText(Tname)));
    const Variant text = rs->Eof() ? Variant() : rs->Fields().Item(0).Value();
    RichTextBox1->SetText(text.isNull() || text.isEmpty() ? QString() : text.toString());
  }
  ListBox1->clear();
  const auto rows = account->Execute(
      QStringLiteral("SELECT 控件名称,M控件类型,MT1,MT2 FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 控件名称").arg(data::SqlText(Tname)));
  for (; !rows->Eof(); rows->MoveNext()) {
    const QString name = rows->Fields().Item(0).Value().toString();
    if (rows->Fields().Item(1).Value().toString() != QStringLiteral("表格")) {
      ListBox1->addItem(name);
      continue;
    }
    // A missing row or column count is 0, which gives the grid no entries. Counts of 2 and 3 give
    // six, from (1,1) to (2,3).
    const Variant r = rows->Fields().Item(2).Value(), c = rows->Fields().Item(3).Value();
    const int rowCount = r.isNull() || r.isEmpty() ? 0 : int(r.toDouble());
    const int colCount = c.isNull() || c.isEmpty() ? 0 : int(c.toDouble());
    for (int i = 1; i <= rowCount; ++i)
      for (int j = 1; j <= colCount; ++j) ListBox1->addItem(GridCellEntry(name, i, j));
  }
  // Has to come last: filling the box above fires textChanged, which would make a freshly opened
  // text look edited.
  changed_ = false;
}

void Frm票据打印_模板公式::ListBox1_DblClick() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  // Read before the insertion, which replaces any selection and moves the caret. From position 5,
  // the four characters of [金额] put the caret at 9.
  const int p = RichTextBox1->SelStart();
  const QString insertion = ListInsertion(ModeOfCaption(windowTitle()), item->text());
  RichTextBox1->SetSelText(insertion);
  RichTextBox1->setFocus();
  RichTextBox1->SetSelStart(p + int(insertion.size()));
}

// Works as ListBox1_DblClick does, except that the snippet says where the caret goes, which may be
// inside the inserted text.
void Frm票据打印_模板公式::PushButton1_Click(const QString& caption) {
  const int p = RichTextBox1->SelStart();
  const Snippet snippet = ButtonInsertion(caption);
  RichTextBox1->SetSelText(snippet.text);
  RichTextBox1->setFocus();
  RichTextBox1->SetSelStart(p + snippet.caret);
}

// `end` and `sub` capitalised as words; the text goes into the statement as a quoted literal,
// so a text holding quotes is stored as it stands.
bool Frm票据打印_模板公式::Store() {
  const QString caption = windowTitle();
  // The formula needs its own right, every script (the template's or an element's) the right to
  // template code, whichever road opened the editor; a refusal keeps the text in the editor.
  const QString dialog = ModeOfCaption(caption) == FormulaMode::TemplateFormula ? frame::kFormulaCommands : frame::kScriptCommands;
  if (frame::CommandRefused(*Account(), dialog, QStringLiteral("确定"))) return false;
  const QString text = CapitaliseEndAndSub(RichTextBox1->Text());
  // The box shows the text exactly as it is about to be stored, even when the write below then
  // fails.
  if (text != RichTextBox1->Text()) RichTextBox1->SetText(text);
  // The values are filled in by one arg call, so a "%2" inside the script is kept as text and not
  // taken for a place marker.
  const QString sql =
      ModeOfCaption(caption) == FormulaMode::ElementScript
          ? QStringLiteral("UPDATE 模板明细表 SET 运行代码=%1 WHERE 票据模板名称=%2 AND 控件名称=%3")
                .arg(data::SqlText(text), data::SqlText(Tname), data::SqlText(ElementOfCaption(caption)))
          : QStringLiteral("UPDATE 票据模板表 SET %1=%2 WHERE 票据模板名称=%3")
                .arg(data::SqlName(caption), data::SqlText(text), data::SqlText(Tname));
  try {
    // A failure returns before the lines that set the results and clear changed_, so unsaved edits
    // still bring up the closing question.
    Account()->Execute(sql);
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral("保存失败：") + QString::fromUtf8(e.what()), ui::vbExclamation);
    return false;
  }
  ResultDlg = text;
  DialogResult = true;
  changed_ = false;
  return true;
}

bool Frm票据打印_模板公式::ConfirmClose() {
  if (!changed_) return true;
  const int answer = ui::MsgBox(QStringLiteral("是否保存对数据更改？"), ui::vbQuestion | ui::vbYesNoCancel);
  if (answer == ui::vbCancel) return false;
  // Yes closes only when Store succeeds. The dialog then still ends as rejected for Qt, so
  // DialogResult, not the value of exec, tells whether the text was stored.
  if (answer == ui::vbYes) return Store();
  DialogResult = false;
  // Closing by the window's close box asks twice, since QDialog::closeEvent calls reject on a
  // visible dialog. With the flag cleared, the second call returns true without a question.
  changed_ = false;
  return true;
}



void Frm票据打印_模板公式::ShowContextMenu(const QPoint& at) {
  QMenu menu(this);
  // The empty caption stands for the separator between the clipboard commands and the file
  // commands.
  for (const char16_t* caption : {u"剪切", u"复制", u"粘贴", u"", u"导入", u"导出"}) {
    const QString text = QString::fromUtf16(caption);
    if (text.isEmpty()) menu.addSeparator();
    else menu.addAction(text, this, [this, text] { ContextCommand(text); });
  }
  menu.exec(RichTextBox1->mapToGlobal(at));
}

void Frm票据打印_模板公式::ContextCommand(const QString& caption) {
  if (caption == QStringLiteral("剪切") || caption == QStringLiteral("复制")) {
    // Only plain text goes to the clipboard, and pasting takes only plain text from it. Cutting is
    // copying followed by replacing the selection with nothing.
    QApplication::clipboard()->setText(RichTextBox1->SelText());
    if (caption == QStringLiteral("剪切")) RichTextBox1->SetSelText(QString());
  } else if (caption == QStringLiteral("粘贴")) {
    RichTextBox1->SetSelText(QApplication::clipboard()->text());
  } else if (caption == QStringLiteral("导入")) {
    ui::CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("导入");
    dialog.Filter = kRtfFilter;
    dialog.Flags = ui::cdlOFNNoChangeDir;
    // A cancelled dialog or an empty file name leaves the text as it is.
    if (!dialog.ShowOpen() || dialog.FileName.isEmpty()) return;
    if (!RichTextBox1->LoadFile(dialog.FileName))
      ui::MsgBox(QStringLiteral("导入\"%1\"失败！").arg(dialog.FileName), ui::vbExclamation);
  } else if (caption == QStringLiteral("导出")) {
    ui::CommonDialog dialog;
    dialog.FileName = windowTitle();
    dialog.DialogTitle = QStringLiteral("导出");
    dialog.Filter = kRtfFilter;
    dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNNoChangeDir;
    if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return;
    if (RichTextBox1->SaveFile(dialog.FileName))
      ui::MsgBox(QStringLiteral("导出\"%1\"成功！").arg(dialog.FileName), ui::vbInformation);
    else
      ui::MsgBox(QStringLiteral("导出\"%1\"失败！").arg(dialog.FileName), ui::vbExclamation);
  }
}

// Tname and the caption must be set before exec, because Activate reads both as the window
// appears. exec returns once the window is closed, and the results then wait in Instance().
void ShowFormulaEditor(const QString& templateName, const QString& caption) {
  Frm票据打印_模板公式& editor = Frm票据打印_模板公式::Instance();
  editor.Tname = templateName;
  editor.setWindowTitle(caption);
  editor.exec();
}

}  // namespace designer
