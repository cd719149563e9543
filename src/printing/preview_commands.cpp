// The preview's commands by caption, page selection with the mouse and the position
// adjustment of a single bill: nudging an element's records and saving the shift into the
// template's print positions.

#include "platform/data/connection.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/units.h"
#include "platform/ui/message_box.h"
#include "printing/frm_preview.h"
#include "printing/preview_geometry.h"

namespace printing {
namespace {

// Half a millimetre is exact in binary, so from 0 three nudges give exactly 1.5 and three back
// give exactly 0, which SaveShifts then treats as no shift.
constexpr double kNudge = 0.5;  // mm

double Twips(double mm) { return graphics::Millimetres(mm).ToTwips().value; }

// The shortest decimal form with a period: 0.5, -1.5, 2.
QString Decimal(double value) { return QString::number(value, 'g', 15); }

// Tests a point in picture twips against an item's box, edges included. Shift and margin are added
// in millimetres and the zoom is applied last: X 10, MoveX 0.5, left margin 5 and Width 20 span
// 15.5 to 35.5 mm before zooming.
template <class Item>
bool Hit(const Item& item, double zoom, double left, double top, double x, double y) {
  const double l = Twips(item.X + item.MoveX + left) * zoom;
  const double r = (Twips(item.X + item.MoveX) + Twips(item.Width + left)) * zoom;
  const double t = Twips(item.Y + item.MoveY + top) * zoom;
  const double b = (Twips(item.Y + item.MoveY) + Twips(item.Height + top)) * zoom;
  return l <= x && x <= r && t <= y && y <= b;
}

}  // namespace

// The qualified call reaches the free function; inside the class the bare name would mean this
// method itself.
void FrmPreview::FitZoom() {
  Zoom = printing::FitZoom(ViewWidth, ViewHeight, PageWidth, PageHeight);
  DrawPreview(false);
}

// Sets both flags together because PrvPicMouseDown picks elements only while ModifyNote is true.
void FrmPreview::SetFramesChecked(bool checked) {
  framesChecked_ = checked;
  ModifyNote = checked;
}

// Runs the command whose caption matches, then redraws. Printing and leaving return early without
// that redraw. A caption that matches nothing still redraws and returns true, so the result does
// not tell whether a command was found.
bool FrmPreview::Execute(const QString& caption) {
  static const std::map<QString, double> fixedZooms = {
      {QStringLiteral("200%"), 2}, {QStringLiteral("150%"), 1.5}, {QStringLiteral("100%"), 1},
      {QStringLiteral("实际"), 1}, {QStringLiteral("75%"), 0.75}, {QStringLiteral("50%"), 0.5},
      {QStringLiteral("25%"), 0.25}};
  if (caption == QStringLiteral("打印")) {
    if (!AnotherPaperAgreed()) return true;
    // Printing places the page on the sheet (the scheme's correction, a sideways bill's feed
    // position); the page on screen, and the picking of its elements, keep their own place.
    const double left = LeftMargin, top = TopMargin;
    // Counts a print only when PrintDoc returns true; the count decides whether AnotherPaperAgreed
    // asks next time and what PrintedNote says.
    if (PrintDoc()) {
      PrintDlg = true;
      ++printsShown_;
    }
    LeftMargin = left;
    TopMargin = top;
    return true;
  }
  if (caption == QStringLiteral("退出")) {
    Unload();
    return true;
  }
  if (caption == QStringLiteral("页面")) {
    PageSet();
  } else if (caption == QStringLiteral("调整")) {
    adjustVisible_ = !adjustVisible_;
  } else if (caption == QStringLiteral("位置框")) {
    SetFramesChecked(!framesChecked_);
  } else if (caption == QStringLiteral("保存")) {
    SaveShifts();
  } else if (caption == QStringLiteral("向左")) {
    Nudge(-kNudge, 0);
  } else if (caption == QStringLiteral("向右")) {
    Nudge(kNudge, 0);
  } else if (caption == QStringLiteral("向上")) {
    Nudge(0, -kNudge);
  } else if (caption == QStringLiteral("向下")) {
    Nudge(0, kNudge);
  } else if (caption == QStringLiteral("首页")) {
    PageNO = 0;
  } else if (caption == QStringLiteral("前页")) {
    PageNO = std::max(0L, PageNO - 1);
  } else if (caption == QStringLiteral("后页")) {
    // The inner max keeps an empty document at page 0: with PageCount 0 the limit is 0, not -1.
    // With 3 pages, page 2 stays at 2.
    PageNO = std::min(std::max(0L, PageCount - 1), PageNO + 1);
  } else if (caption == QStringLiteral("末页")) {
    PageNO = std::max(0L, PageCount - 1);
  } else if (caption == QStringLiteral("放大")) {
    Zoom = ZoomIn(Zoom);
  } else if (caption == QStringLiteral("缩小")) {
    Zoom = ZoomOut(Zoom);
  } else if (caption == QStringLiteral("页宽")) {
    Zoom = PageWidthZoom(ViewWidth, PageWidth);
  } else if (caption == QStringLiteral("整页")) {
    FitZoom();
  } else if (const auto zoom = fixedZooms.find(caption); zoom != fixedZooms.end()) {
    Zoom = zoom->second;
  }
  DrawPreview(false);
  return true;
}

void FrmPreview::SetHandOff(PageHandOff handOff) {
  handOff_ = std::move(handOff);
  handOffOpen_ = true;
}

void FrmPreview::ClearHandOff() {
  handOff_ = PageHandOff();
  handOffOpen_ = false;
}

QString FrmPreview::PrintedNote() const {
  if (printsShown_ == 0 || Mode() != PreviewMode::Bill) return {};
  const QString bill = handOff_.numbers.isEmpty() ? QStringLiteral("这张票据") : QStringLiteral("这张票据（%1）").arg(handOff_.numbers);
  // The count fills both %1 markers before the bill text goes in, so a percent marker inside the
  // bill's numbers is not substituted.
  return printsShown_ == 1 ? QStringLiteral("已打印：%1已送到打印机").arg(bill)
                           : QStringLiteral("已打印%1次：%2已送到打印机%1次，每次都是同一编号").arg(printsShown_).arg(bill);
}

bool FrmPreview::AnotherPaperAgreed() {
  // The first paper needs no question. Later ones do, with No as the default button, so a stray
  // Enter prints nothing.
  if (Mode() != PreviewMode::Bill || printsShown_ == 0) return true;
  // The bill stays one bill: another paper carries its number again, and nothing more is stored.
  const QString bill = handOff_.numbers.isEmpty() ? QStringLiteral("这张票据已经打印。\n再打印出的是同一张票据的又一张纸")
                                                  : QStringLiteral("这张票据（%1）已经打印。\n再打印出的是同一编号的又一张纸").arg(handOff_.numbers);
  return ui::MsgBox(bill + QStringLiteral("，不会另存一张票据。\n是否再打印？"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) ==
         ui::vbYes;
}

// A click drops the old selection first, even with picking switched off, so at most one of the two
// indexes is set afterwards and Nudge moves one element.
void FrmPreview::PrvPicMouseDown(double x, double y) {
  SelectedTextIndex = -1;
  SelectedPictureIndex = -1;
  if (!ModifyNote) return;
  // Texts win over pictures; within a list the earliest record wins.
  for (int k : textIndex_.Of(textItems_, PageNO)) {
    if (Hit(textItems_[k], Zoom, LeftMargin, TopMargin, x, y)) {
      SelectedTextIndex = k;
      DrawPreview(false);
      return;
    }
  }
  for (int k : pictureIndex_.Of(pictureItems_, PageNO)) {
    if (Hit(pictureItems_[k], Zoom, LeftMargin, TopMargin, x, y)) {
      SelectedPictureIndex = k;
      DrawPreview(false);
      return;
    }
  }
}

// Adds the step to each record on the current page that shares the selected record's CtlName, so
// the parts of one element move together. X and Y stay as they are until SaveShifts. A selection
// out of range or without a name moves nothing.
void FrmPreview::Nudge(double dx, double dy) {
  auto move = [&](auto& items, int selected, PageIndex& index) {
    if (selected < 0 || selected >= int(items.size())) return;
    const QString name = items[selected].CtlName;
    if (name.isEmpty()) return;
    for (int k : index.Of(items, PageNO)) {
      if (items[k].CtlName != name) continue;
      items[k].MoveX += dx;
      items[k].MoveY += dy;
    }
  };
  move(textItems_, SelectedTextIndex, textIndex_);
  move(pictureItems_, SelectedPictureIndex, pictureIndex_);
}

void FrmPreview::SaveShifts() {
  const auto account = AccountConnection();
  const QString templateName = TemplateName();
  QString lastName;
  // One UPDATE per run of records of one element; every record then takes its shift into its
  // position.
  auto save = [&](auto& items, PageIndex& index, auto fold) {
    for (int k : index.Of(items, PageNO)) {
      auto& item = items[k];
      if (!item.CtlName.isEmpty() && (item.MoveX != 0 || item.MoveY != 0) && item.CtlName != lastName) {
        // The statement adds to the stored position instead of replacing it, so MoveX and MoveY
        // must hold just the unsaved part: three nudges up write P顶边距=P顶边距+-1.5.
        account->Execute(QStringLiteral("UPDATE 模板明细表 SET P顶边距=P顶边距+") + Decimal(item.MoveY) +
                                QStringLiteral(" ,P左边距=P左边距+") + Decimal(item.MoveX) +
                                QStringLiteral(" WHERE 票据模板名称=") + data::SqlText(templateName) +
                                QStringLiteral(" AND 控件名称=") + data::SqlText(item.CtlName));
        lastName = item.CtlName;
      }
      // X + MoveX is the same before and after, so the item stays where it is drawn, and the
      // cleared shift keeps a second save from adding it again.
      fold(item);
      item.MoveX = 0;
      item.MoveY = 0;
    }
  };
  const auto fold = [](auto& item) {
    item.X += item.MoveX;
    item.Y += item.MoveY;
  };
  save(textItems_, textIndex_, fold);
  save(pictureItems_, pictureIndex_, fold);
  ModifyNote = true;
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

}  // namespace printing
