/*
 * Shows one dialog in two layouts, a plain find and a find with replacement, and hands the user's
 * entries back through public fields. A Configure call picks the layout through ApplyMode, the
 * user types, and Confirm copies the controls into the fields before it accepts. The two free
 * functions at the end apply such a search to a single cell's text and hold no state.
 */
#include "dialogs/replace_dialog.h"

#include <algorithm>

#include "dialogs/twips_layout.h"
#include "frame/mdi_frame.h"

namespace dialogs {

namespace {
// The window's height without its caption and borders, for the two heights the callers set.
constexpr int kFrameHeight = 2816 - 2310;

// A check box at least as large as its caption needs, its top left kept: the twips of the form
// were measured for another font.
void FitCaption(QCheckBox* box) {
  const QSize needed = box->sizeHint();
  box->resize(std::max(box->width(), needed.width()), std::max(box->height(), needed.height()));
}
}  // namespace

Frm公共_替换::Frm公共_替换(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("替换"));
  SetClientTwips(this, 7440, 2310);
  PaintDialogBackground(this);
  Label4 = new QLabel(QStringLiteral("查找内容："), this);
  PlaceTwips(Label4, 345, 337, 900, 180);
  FindText = new QLineEdit(this);
  PlaceTwips(FindText, 1320, 240, 5775, 375);
  LblReplace = new QLabel(QStringLiteral("替换内容："), this);
  PlaceTwips(LblReplace, 360, 817, 900, 180);
  ReplaceText = new QLineEdit(this);
  PlaceTwips(ReplaceText, 1320, 720, 5775, 375);
  CheckBox1 = new QCheckBox(QStringLiteral("精确匹配"), this);
  PlaceTwips(CheckBox1, 1320, 1230, 1215, 255);
  CheckBox2 = new QCheckBox(QStringLiteral("全列替换"), this);
  PlaceTwips(CheckBox2, 4080, 1230, 975, 255);
  FitCaption(CheckBox2);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEnabled(false);
  PlaceTwips(ComboBox1, 5280, 1200, 1815, 300);
  Line1 = new QFrame(this);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  PlaceTwips(Line1, 113, 1680 - 15, 7200, 30);
  BtnAllReplace = new QPushButton(QStringLiteral("全部替换"), this);
  PlaceTwips(BtnAllReplace, 5880, 1800, 1185, 360);

  // Replacing a whole column needs no search text, so the box and the column list swap which of
  // them is enabled.
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool whole) {
    FindText->setEnabled(!whole);
    ComboBox1->setEnabled(whole);
  });
  connect(BtnAllReplace, &QPushButton::clicked, this, [this] { Confirm(); });
  frame::SetFormIcon(this);
}

void Frm公共_替换::ConfigureFind() { ApplyMode(false); }

void Frm公共_替换::ConfigureReplace(const QStringList& columnHeaders) {
  ApplyMode(true);
  ComboBox1->clear();
  ComboBox1->addItems(columnHeaders);
}

// Both layouts share the same controls, so each call sets every position and text that differs and
// neither layout depends on which was shown before. The client height is the outer height less
// kFrameHeight: 2816 - 506 = 2310 for replace, 2220 - 506 = 1714 for find.
void Frm公共_替换::ApplyMode(bool replace) {
  setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
  PlaceTwips(CheckBox1, 1320, replace ? 1230 : 675, 1215, 255);
  FitCaption(CheckBox1);
  const int line = replace ? 1680 : 1080;
  PlaceTwips(Line1, 113, line - 15, 7200, 30);
  PlaceTwips(BtnAllReplace, 5880, line + 120, 1185, 360);
  BtnAllReplace->setText(replace ? QStringLiteral("全部替换") : QStringLiteral("查找"));
  SetClientTwips(this, 7440, (replace ? 2816 : 2220) - kFrameHeight);
  for (QWidget* control : std::initializer_list<QWidget*>{CheckBox2, ComboBox1, LblReplace, ReplaceText})
    control->setVisible(replace);
}

void Frm公共_替换::Confirm() {
  // Every text contains the empty string, so an empty search would match each cell; it is let
  // through only for a whole column.
  if (!CheckBox2->isChecked() && FindText->text().isEmpty()) return;
  FindTxt = FindText->text();
  ReplaceTxt = ReplaceText->text();
  MatchStr = CheckBox1->isChecked();
  ColReplace = CheckBox2->isChecked();
  ColStr = ComboBox1->currentText();
  DialogResult = true;
  accept();
}

// Escape and the window's close button also end here, so a True left by an earlier confirmed run
// is cleared.
void Frm公共_替换::reject() {
  DialogResult = false;
  QDialog::reject();
}

bool CellMatches(const QString& cell, const QString& findText, bool exact) {
  return exact ? cell == findText : cell.contains(findText, Qt::CaseSensitive);
}

// Does not test for a match itself; call it after CellMatches. With cell "1001-01", search "01"
// and replacement "2", exact gives "2" and otherwise "102-2".
QString ReplacedCell(const QString& cell, const QString& findText, const QString& replaceText, bool exact) {
  return exact ? replaceText : QString(cell).replace(findText, replaceText, Qt::CaseSensitive);
}

}  // namespace dialogs
