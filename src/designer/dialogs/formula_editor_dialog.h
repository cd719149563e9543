#pragma once
// Frm票据打印_模板公式, the formula and script editor: the template formula ("模板公式"), the
// template script ("模板代码") or one element's script (any other caption: item caption + " - " +
// element) of template Tname, with the template's element names to insert, operator and
// condition buttons and a context menu (cut, copy, paste, RTF import and export). OK stores the
// text in the account set and hands it back in ResultDlg. One instance serves the program.

#include "designer/dialogs/closing_question.h"
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "designer/dialogs/formula_text.h"
#include "platform/ui/rich_text_box.h"

namespace designer {

class Frm票据打印_模板公式 : public ClosingQuestionDialog {
public:
  static Frm票据打印_模板公式& Instance();

  QString Tname;
  bool DialogResult = false;
  QString ResultDlg;

  ui::RichTextBox* RichTextBox1;
  QGroupBox* GroupBox3;
  QListWidget* ListBox1;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  std::vector<QPushButton*> PushButton1;  // the operator and condition buttons, by caption
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  QPushButton* Button(const QString& caption) const;
  bool Changed() const { return changed_; }

  void ListBox1_DblClick();
  void PushButton1_Click(const QString& caption);
  // Stores the text; false (after a message) when the database refused it.
  bool Store();
  // A command of the context menu by its caption: 剪切, 复制, 粘贴, 导入, 导出.
  void ContextCommand(const QString& caption);

protected:
  void showEvent(QShowEvent* event) override;

private:
  explicit Frm票据打印_模板公式(QWidget* parent = nullptr);
  void Activate();
  bool ConfirmClose() override;
  void ShowContextMenu(const QPoint& at);

  bool changed_ = false;
};

// The designer's 模板公式 and 模板代码: the editor for template `templateName` with `caption`.
void ShowFormulaEditor(const QString& templateName, const QString& caption);

}  // namespace designer
