/*
 * Asks a question with three buttons and reports the choice as a string in DialogResult. Each
 * button stores its word and closes the dialog through Answer, while showing the dialog resets the
 * result first.
 */
#include "dialogs/choice_box.h"

#include "dialogs/twips_layout.h"
#include "elements/label.h"
#include "elements/picture/image_element.h"
#include "frame/mdi_frame.h"
#include "platform/ui/program_resources.h"
#include "platform/ui/program_title.h"

#include <QShowEvent>

namespace dialogs {

namespace {
// The red component sits in the lowest byte, the reverse of the usual hex notation.
constexpr elements::OleColor kBackground = 0xF5F1EC;  // RGB(236, 241, 245)
}

Frm公共_消息框::Frm公共_消息框(QWidget* parent) : QDialog(parent) {
  setWindowTitle(ui::ProgramTitle());
  dialogs::SetClientTwips(this, 3870, 1440);
  dialogs::PaintDialogBackground(this);

  SImage1 = new elements::SImage(this);
  SImage1->SetScaleMethod(2);
  SImage1->SetBorderStyle(0);
  SImage1->SetBackColor(kBackground);
  // The picture lies in the program folder's Bin/, wherever the current directory is.
  SImage1->SetFilePath(ui::BinFile(QStringLiteral("Help.png")));
  dialogs::PlaceTwips(SImage1, 203, 120, 735, 615);

  SLabel1 = new elements::SLabel(this);
  SLabel1->SetFont(QFont(QStringLiteral("宋体"), 9));
  SLabel1->SetBorderStyle(0);
  SLabel1->SetForeColor(0);
  SLabel1->SetBackColor(kBackground);
  dialogs::PlaceTwips(SLabel1, 1013, 120, 2655, 615);

  BtnNew = new QPushButton(QStringLiteral("新增"), this);
  BtnCover = new QPushButton(QStringLiteral("覆盖"), this);
  BtnExit = new QPushButton(QStringLiteral("退出"), this);
  // Equal widths with 105 twips between them: 188 + 1095 ends at 1283 and the next starts at 1388.
  dialogs::PlaceTwips(BtnNew, 188, 930, 1095, 375);
  dialogs::PlaceTwips(BtnCover, 1388, 930, 1095, 375);
  dialogs::PlaceTwips(BtnExit, 2588, 930, 1095, 375);
  connect(BtnNew, &QPushButton::clicked, this, [this] { Answer(QStringLiteral("New")); });
  connect(BtnCover, &QPushButton::clicked, this, [this] { Answer(QStringLiteral("Cover")); });
  connect(BtnExit, &QPushButton::clicked, this, [this] { Answer(QStringLiteral("Close")); });
  BtnNew->setDefault(true);

  frame::SetFormIcon(this);
}

void Frm公共_消息框::showEvent(QShowEvent* event) {
  // Every showing starts with "Close": the close box answers that.
  DialogResult = QStringLiteral("Close");
  // The question is drawn: screen readers take it from the accessible name.
  SLabel1->setAccessibleName(SLabel1->Text());
  QDialog::showEvent(event);
  // Focus returns to this button even if an earlier showing left it on another.
  BtnNew->setFocus();
}

// Every button accepts, 退出 included, so exec's return value does not tell the answers apart;
// callers must read DialogResult.
void Frm公共_消息框::Answer(const QString& result) {
  DialogResult = result;
  accept();
}

}  // namespace dialogs
