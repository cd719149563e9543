#pragma once
// Frm公共_替换: the find-and-replace dialog. The caller sets the mode (ConfigureFind or
// ConfigureReplace with its visible column headers), shows it modally and, when DialogResult
// is True, marks and replaces cells with FindTxt, MatchStr, ReplaceTxt, ColReplace and ColStr.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {

class Frm公共_替换 : public QDialog {
 public:
  explicit Frm公共_替换(QWidget* parent = nullptr);

  bool DialogResult = false;
  QString FindTxt;
  bool MatchStr = false;
  QString ReplaceTxt;
  bool ColReplace = false;
  QString ColStr;

  QLabel* Label4;
  QLineEdit* FindText;
  QLabel* LblReplace;
  QLineEdit* ReplaceText;
  QCheckBox* CheckBox1;  // 精确匹配
  QCheckBox* CheckBox2;  // 全列替换
  QComboBox* ComboBox1;
  QFrame* Line1;
  QPushButton* BtnAllReplace;

  // The two layouts the grid windows give the dialog.
  void ConfigureFind();
  void ConfigureReplace(const QStringList& columnHeaders);

  void reject() override;

 private:
  void ApplyMode(bool replace);
  void Confirm();
};

// Whether a cell's text matches: equal to the search text (exact) or containing it;
// case counts.
bool CellMatches(const QString& cell, const QString& findText, bool exact);
// The text a matching cell takes: the replacement (exact), or the cell with every occurrence
// of the search text replaced.
QString ReplacedCell(const QString& cell, const QString& findText, const QString& replaceText, bool exact);

}  // namespace dialogs
