#include "printing/frm_preview.h"

#include <QPainter>

#include <cmath>
#include <utility>

#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/units.h"
#include "platform/print/custom_paper.h"
#include "platform/print/paper_forms.h"
#include "platform/print/print_job.h"
#include "platform/print/print_queue.h"
#include "platform/print/printer.h"
#include "platform/ui/message_box.h"
#include "printing/draw_surface.h"
#include "printing/myprintset.h"
#include "printing/preview_geometry.h"
#include "printing/print_geometry.h"

namespace printing {
namespace {

QString Text(const automation::Variant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

FrmPreview::FrmPreview() = default;
FrmPreview::~FrmPreview() = default;
FrmPreview& FrmPreview::operator=(FrmPreview&&) = default;

FrmPreview& FrmPreview::Instance() {
  static FrmPreview preview;
  return preview;
}

void FrmPreview::SetCaption(const QString& caption) {
  if (!loaded_) Load();
  caption_ = caption;
}

void FrmPreview::SetCopies(long copies) {
  if (!loaded_) Load();
  CopyMost = copies;
}

void FrmPreview::Load() {
  loaded_ = true;
  CopyMost = 1;
}

void FrmPreview::Unload() { loaded_ = false; }

void FrmPreview::Reset() {
  Unload();
  *this = FrmPreview();
}

PreviewMode FrmPreview::Mode() const {
  if (caption_.contains(kBillCaption)) return PreviewMode::Bill;
  if (caption_.contains(kContinuousCaption)) return PreviewMode::Continuous;
  return PreviewMode::Report;
}

QString FrmPreview::TemplateName() const {
  QString name = caption_;
  name.remove(Mode() == PreviewMode::Continuous ? kContinuousCaption : kBillCaption);
  return name;
}

// ---- Appending ----

void FrmPreview::DrawText(const QString& Text, double X, double Y, double Width, double Height,
                          const QString& FontName, long FontSize, bool FontBold, bool FontItalic, bool FontUnderline,
                          bool FontStrikethru, double FontHeight, double FontWidth, long ForeColor, long TextAngle,
                          long AlignVertical, long AlignHorizontal, long TextStyle, double RowSpace, double /*ColSpace*/,
                          double MoveX, double MoveY, const QString& CtlName, long PageNum) {
  // The ColSpace field takes the RowSpace argument: distributed text spaces its characters by it.
  textItems_.push_back({Text, X, Y, Width, Height, FontName, double(FontSize), FontBold, FontItalic, FontUnderline,
                        FontStrikethru, FontHeight, FontWidth, ForeColor, double(TextAngle), AlignVertical,
                        AlignHorizontal, TextStyle, RowSpace, RowSpace, MoveX, MoveY, CtlName, PageNum});
  textIndex_.Invalidate();
}

void FrmPreview::DrawPicture(const automation::ObjectRef& Image, double X, double Y, double Width, double Height,
                             double MoveX, double MoveY, const QString& CtlName, long PageNum) {
  pictureItems_.push_back({Image, X, Y, Width, Height, MoveX, MoveY, CtlName, PageNum});
  pictureIndex_.Invalidate();
}

void FrmPreview::DrawCircle(double X1, double y1, double X2, double Y2, double FontSize, bool FontBold,
                            long PenColor, double MoveX, double MoveY, const QString& CtlName, long PageNum) {
  circleItems_.push_back({X1, y1, X2, Y2, FontSize, FontBold, PenColor, MoveX, MoveY, CtlName, PageNum});
  circleIndex_.Invalidate();
}

void FrmPreview::DrawLine(double X1, double y1, double X2, double Y2, long PenColor, long PenStyle, long PenWidth,
                          bool Rectangle, double MoveX, double MoveY, const QString& CtlName, long PageNum) {
  lineItems_.push_back({X1, y1, X2, Y2, PenColor, PenStyle, PenWidth, Rectangle, MoveX, MoveY, CtlName, PageNum});
  lineIndex_.Invalidate();
}

void FrmPreview::DrawCell(const QString& Text, long CellRow, long CellCol, long AlignHorizontal, long PageNum) {
  cellItems_.push_back({Text, CellRow, CellCol, AlignHorizontal, PageNum});
  cellIndex_.Invalidate();
}

void FrmPreview::DrawColHeader(const QString& Text, double ColWidth, long PageNum) {
  colHeaderItems_.push_back({Text, ColWidth, PageNum});
}

void FrmPreview::ClearDim() {
  PageCount = 0;
  PageNO = 0;
  PrintDlg = false;
  textItems_.clear();
  pictureItems_.clear();
  lineItems_.clear();
  circleItems_.clear();
  cellItems_.clear();
  colHeaderItems_.clear();
  reportRowHeights_.clear();
  pageBackground_ = QImage();
  AfterListChange();
}

void FrmPreview::SetPageBackground(const QImage& picture, double widthMm, double heightMm) {
  pageBackground_ = picture;
  pageBackgroundMm_ = QSizeF(widthMm, heightMm);
}

void FrmPreview::AfterListChange() {
  textIndex_.Invalidate();
  pictureIndex_.Invalidate();
  lineIndex_.Invalidate();
  circleIndex_.Invalidate();
  cellIndex_.Invalidate();
}

// ---- Print set-up ----

std::shared_ptr<data::Connection> FrmPreview::AccountConnection() {
  auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connection->CursorLocation = data::adUseClient;
  return connection;
}

bool FrmPreview::LookupTemplateAndScheme(const QString& prefix) {
  const auto account = AccountConnection();
  QString name = caption_;
  name.remove(prefix);
  template_ = TemplateRow();
  geometryFault_.clear();
  // A size or shift that is no number in range is named and read as 0: the bill is not printed.
  auto rows = account->Execute(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(name));
  if (!rows->Eof()) {
    template_.found = true;
    template_.printer = Text(rows->Fields()[QStringLiteral("打印机名称")].Value());
    const TemplatePage page = ReadTemplatePage(*rows, name);
    template_.width = page.width;
    template_.height = page.height;
    template_.right = page.right;
    template_.down = page.down;
    geometryFault_ = page.fault;
    // True (-1) or False; any other number is taken as True, and what is no number as False.
    const automation::Variant sideways = rows->Fields()[QStringLiteral("侧向")].Value();
    template_.sideways = GeometryNumber(sideways, -kMaxShiftMm, kMaxShiftMm).value_or(0) != 0 ? 1 : 0;
    template_.feed = Text(rows->Fields()[QStringLiteral("进纸位置")].Value());
  }
  // Schemes that are not the default come first (True is stored as -1), so the template's own
  // printer wins over the default scheme, which is the fallback. No row: print uncorrected.
  scheme_ = SchemeRow();
  auto schemes = account->Execute(QStringLiteral("SELECT * FROM 打印方案表 ORDER BY 默认 DESC"));
  for (; !schemes->Eof(); schemes->MoveNext()) {
    const automation::Variant printer = schemes->Fields()[QStringLiteral("打印机名称")].Value();
    const automation::Variant isDefault = schemes->Fields()[QStringLiteral("默认")].Value();
    const bool byName = template_.found && !printer.isNull() && Text(printer) == template_.printer;
    if (byName || (!isDefault.isNull() && isDefault.toBool())) {
      scheme_.found = true;
      QStringList faults;
      scheme_.left = ReadGeometry(*schemes, QStringLiteral("左边距"), Shift, faults);
      scheme_.top = ReadGeometry(*schemes, QStringLiteral("顶边距"), Shift, faults);
      DeviceName = Text(printer);
      if (!faults.isEmpty()) {
        if (!geometryFault_.isEmpty()) geometryFault_ += QStringLiteral("，");
        geometryFault_ += QStringLiteral("打印机“%1”的打印方案的%2不是有效的距离").arg(DeviceName, faults.join(QStringLiteral("、")));
      }
      break;
    }
  }
  print::Printer::Select(DeviceName);
  return template_.found;
}

void FrmPreview::OnePagePrintSet() {
  LookupTemplateAndScheme(kBillCaption);
  print::Printer& printer = print::Printer::Current();
  printer.PaperSize = 9;
  printer.Copies = CopyMost > 1 ? int(CopyMost) : 1;
  PageWidth = template_.width;
  PageHeight = template_.height;
  SelectedTextIndex = -1;
  SelectedPictureIndex = -1;
  PageCount = 1;
  LeftMargin = template_.right;
  TopMargin = template_.down;
}

void FrmPreview::MostPagePrintSet() {
  LookupTemplateAndScheme(kContinuousCaption);
  print::Printer& printer = print::Printer::Current();
  printer.Copies = CopyMost > 1 ? int(CopyMost) : 1;
  const int cx = int(RoundHalfEven(template_.width * 1000));
  const int cy = int(RoundHalfEven(template_.height * 1000));
  if (cx <= 0 || cy <= 0) return;  // a template without a page size keeps the run's values
  // Whether the form existed (under any name) or was just added, the run prints on a page of
  // the template's size: the form found by size is the paper of the next jobs.
  if (print::SetCustomPaper(TemplateName(), cx, cy) == 0) return;
  const int form = print::Printer::Current().PaperSize;
  PageWidth = template_.width;
  PageHeight = template_.height;
  LeftMargin = template_.right;
  TopMargin = template_.down;
  int portrait = 1;
  SetPrintStyle(portrait, form);
}

bool FrmPreview::GeometryRefused() {
  if (geometryFault_.isEmpty()) return false;
  ui::MsgBox(GeometryRefusal(geometryFault_), ui::vbExclamation);
  return true;
}

bool FrmPreview::SetPrintStyle(int& OrientationConsts, int Int_PaperSize) {
  print::Printer& printer = print::Printer::Current();
  if (printer.DeviceName.isEmpty()) return false;
  printer.Orientation = OrientationConsts;
  printer.PaperSize = Int_PaperSize;
  return true;
}

void FrmPreview::SetBillSheet() {
  // One bill goes on A4, turned when its form is fed sideways.
  int orientation = template_.sideways + 1;
  SetPrintStyle(orientation, 9);
  PageWidth = template_.width;
  PageHeight = template_.height;
  const bool turned = template_.sideways == 1;
  const double feedShift = turned ? SidewaysShift(template_.feed, template_.height).value_or(0) : 0;
  const SheetOffsets offsets =
      BillSheetOffsets(template_.right, template_.down, scheme_.left, scheme_.top, feedShift, turned);
  LeftMargin = offsets.left;
  TopMargin = offsets.top;
}

bool FrmPreview::PrintDoc() {
  switch (Mode()) {
    case PreviewMode::Bill: {
      OnePagePrintSet();
      if (GeometryRefused()) return false;
      SetBillSheet();
      break;
    }
    case PreviewMode::Continuous: {
      MostPagePrintSet();
      if (GeometryRefused()) return false;
      // The run's paper is the form itself, the page lying on it as drawn: no feed position to
      // shift by, nothing turned (see BillSheetOffsets).
      const SheetOffsets offsets = BillSheetOffsets(template_.right, template_.down, scheme_.left, scheme_.top);
      LeftMargin = offsets.left;
      TopMargin = offsets.top;
      break;
    }
    case PreviewMode::Report: {
      if (!pageSetupDialog_) pageSetupDialog_ = std::make_unique<myprintset>();
      pageSetupDialog_->setFlags(0x80004);
      pageSetupDialog_->setFromPage(1);
      pageSetupDialog_->setToPage(int(PageCount));
      pageSetupDialog_->setMax(int(PageCount));  // only the report's own pages are offered
      if (!pageSetupDialog_->ShowPrinter()) return false;
      break;
    }
  }
  return PrintPages();
}

// ---- Output ----

void FrmPreview::DrawPreview(bool NowPrint) {
  if (NowPrint) {
    PrintPages();
    return;
  }
  const double width = graphics::Millimetres(PageWidth).ToTwips().value * Zoom / graphics::kTwipsPerPixel;
  const double height = graphics::Millimetres(PageHeight).ToTwips().value * Zoom / graphics::kTwipsPerPixel;
  // A page size or zoom that is no number, or larger than any picture may be, shows an empty
  // page of one pixel instead of asking for memory it cannot have.
  const auto possible = [](double side) { return std::abs(side) <= double(graphics::kMaxPictureSide); };  // NaN is not
  qint64 w = 1, h = 1;
  if (possible(width) && possible(height)) {
    w = std::max(qint64(1), qint64(RoundHalfEven(width)));
    h = std::max(qint64(1), qint64(RoundHalfEven(height)));
    if (!graphics::IsAllowedPictureSize(w, h)) w = h = 1;
  }
  prvPic_ = QImage(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
  prvPic_.setDotsPerMeterX(3780);  // 96 dpi: a device unit is a pixel
  prvPic_.setDotsPerMeterY(3780);
  prvPic_.fill(Qt::white);
  {
    QPainter painter(&prvPic_);
    DrawSurface surface(painter, true);
    if (Mode() == PreviewMode::Report) DrawGridPage(surface);
    else DrawBillPage(surface, false);
  }
  zoomPaneText_ = printing::ZoomPaneText(Zoom);
}

bool FrmPreview::AgreeBillPaper(const QString& templateName, std::shared_ptr<QString> agreed) {
  return AgreeOnBillSetUp(templateName, std::move(agreed), [this] { return PaperReady(); });
}

bool FrmPreview::AgreeOversizeForm(const QString& templateName, std::shared_ptr<QString> agreed) {
  // The preview about to show is left as it was: only the question is asked here.
  print::Printer& printer = print::Printer::Current();
  const int orientation = printer.Orientation, paperSize = printer.PaperSize;
  const double width = PageWidth, height = PageHeight, left = LeftMargin, top = TopMargin;
  const bool agreedNow = AgreeOnBillSetUp(templateName, std::move(agreed), [this] {
    // Without a printer there is no paper to ask about: the preview's 打印 says so.
    if (print::Printer::Current().DeviceName.isEmpty()) return true;
    QString name;
    const QSizeF paper = CurrentPaper(&name);
    return OversizeAgreed(name, paper);
  });
  printer.Orientation = orientation;
  printer.PaperSize = paperSize;
  PageWidth = width;
  PageHeight = height;
  LeftMargin = left;
  TopMargin = top;
  return agreedNow;
}

bool FrmPreview::AgreeOnBillSetUp(const QString& templateName, std::shared_ptr<QString> agreed,
                                  const std::function<bool()>& check) {
  // Only the print set-up is looked at: the preview keeps the caption of what it shows.
  const QString shown = caption_;
  SetCaption(kBillCaption + templateName);
  OnePagePrintSet();
  bool ready = !GeometryRefused();
  if (ready) {
    SetBillSheet();
    if (agreed) oversizeAgreed_ = std::move(agreed);
    ready = check();
  }
  caption_ = shown;
  return ready;
}

QSizeF FrmPreview::CurrentPaper(QString* name) const {
  std::vector<print::PaperForm> forms = print::PaperForms();
  const print::PaperForm* form = print::FormAt(print::Printer::Current().PaperSize, forms);
  if (name) *name = form ? form->Name : QStringLiteral("A4");
  return form ? form->SizeMm() : QSizeF(210, 297);
}

bool FrmPreview::PaperReady() {
  QString name;
  const QSizeF paper = CurrentPaper(&name);
  return PaperTakesTheForm(name, paper);
}

bool FrmPreview::PrintPages() {
  if (CopyMost == 0) CopyMost = 1;
  if (Mode() != PreviewMode::Report && !PaperReady()) return false;
  const double zoom = Zoom;
  Zoom = 1;
  print::Printer& printer = print::Printer::Current();
  const QSizeF paper = CurrentPaper();
  const PreviewMode mode = Mode();
  // Each job asks the device for one copy: a bill makes CopyMost jobs, a report the
  // dialog's copies.
  const long copies = mode == PreviewMode::Report ? pageSetupDialog_->Copies() : CopyMost;
  // A job goes to the print service as its document ends (until then it is drawn into a file of
  // this program): the claim on the bill is marked sending just before, and ends as the service
  // takes the first copy.
  struct NotSent {};
  const auto printCopy = [&] {
    print::PrintJob job(printer, paper, printer.Orientation);
    QPainter& painter = job.Painter();
    DrawSurface surface(painter, false);
    surface.BeforeDraw = [&job] { job.Painter(); };
    if (mode == PreviewMode::Bill) {
      DrawBillPage(surface, true);
    } else if (mode == PreviewMode::Continuous) {
      for (PageNO = 0; PageNO < PageCount; ++PageNO) {
        if (PageNO > 0) job.NewPage();
        job.Painter();  // a page the run's script left out stays in the job, empty
        DrawBillPage(surface, true);
      }
      PageNO = std::max(0L, PageCount - 1);
    } else {
      for (long page = pageSetupDialog_->FromPage(); page <= pageSetupDialog_->ToPage(); ++page) {
        PageNO = page - 1;
        DrawGridPage(surface);
        job.NewPage();
      }
    }
    if (handOffOpen_ && handOff_.sending && !handOff_.sending()) throw NotSent{};
    job.EndDoc();
    return job.Waits();
  };
  // A copy refused after an earlier one reached the printer: what is on paper stands (a bill
  // keeps its row and number, as printed), the later copies are still tried, and the user is
  // told which copies are missing. Refused before any reached it, nothing has printed.
  bool ok = true, waits = false;
  long printed = 0;
  QStringList failedCopies;
  QString failure;
  for (long copy = 1; copy <= copies; ++copy) {
    try {
      if (printCopy()) waits = true;
      ++printed;
      if (std::exchange(handOffOpen_, false) && handOff_.taken) handOff_.taken();
    } catch (const NotSent&) {
      ok = false;  // the claim is open only until a copy is taken: nothing printed
      break;
    } catch (const print::PrintError& error) {
      if (handOffOpen_ && handOff_.refused) handOff_.refused();
      if (printed == 0) {
        ui::MsgBox(error.Message(), ui::vbExclamation);
        ok = false;
        break;
      }
      if (failure.isEmpty()) failure = error.Message();
      failedCopies << QString::number(copy);
    }
  }
  if (!failedCopies.isEmpty())
    ui::MsgBox(QStringLiteral("共%1份，第%2份没有打印：%3\n已有%4份送到打印机，按已打印处理；没有打印的份数请再打印。")
                   .arg(copies)
                   .arg(failedCopies.join(QStringLiteral("、")), failure)
                   .arg(printed),
               ui::vbExclamation);
  // Jobs kept in a paused printer's queue are printed, later: the user is told where they wait.
  if (waits) ui::MsgBox(print::WaitingText(printer.DeviceName), ui::vbInformation);
  Zoom = zoom;
  return ok;
}

namespace {

QString SizeText(QSizeF mm) {
  return QStringLiteral("%1×%2毫米").arg(QString::number(mm.width()), QString::number(mm.height()));
}

}  // namespace

// A bill or run is printed only on paper that the queue takes and that holds the whole form:
// otherwise the queue would put it on its default paper unscaled, or the page would lose what
// lies past its edge, and nobody would be told. The user is told, naming printer, form and paper.
bool FrmPreview::PaperTakesTheForm(const QString& paperName, QSizeF paperMm) {
  const print::Printer& printer = print::Printer::Current();
  const QSizeF form(PageWidth, PageHeight);
  const QString formName = QStringLiteral("%1（%2）").arg(TemplateName(), SizeText(form));
  const QString paper = QStringLiteral("%1（%2）").arg(paperName, SizeText(paperMm));
  if (!PrintablePage(form)) {
    // A size a script gave the preview: nothing sensible can be placed on such a page.
    ui::MsgBox(QStringLiteral("票据%1的页面尺寸无效，票据没有打印。").arg(formName), ui::vbExclamation);
    return false;
  }
  // A print system that does not answer (its server stopped) knows no printer and no paper: what
  // the user must know is that the printer could not be reached, not what paper it takes.
  if (!print::Reachable(printer.DeviceName)) {
    ui::MsgBox(print::UnreachablePrinterText(printer.DeviceName) +
                   QStringLiteral("，票据%1没有打印。\n请检查打印机和打印服务，再打印。").arg(formName),
               ui::vbExclamation);
    return false;
  }
  if (!print::TakesPaper(printer.DeviceName, paperMm)) {
    ui::MsgBox(QStringLiteral("打印机“%1”不能使用纸张%2，也不接受自定义纸张，票据%3没有打印。\n"
                              "请在打印机属性中添加这种纸张，或换一台打印机。")
                   .arg(printer.DeviceName, paper, formName),
               ui::vbExclamation);
    return false;
  }
  return OversizeAgreed(paperName, paperMm);
}

bool FrmPreview::OversizeAgreed(const QString& paperName, QSizeF paperMm) {
  const print::Printer& printer = print::Printer::Current();
  const QSizeF form(PageWidth, PageHeight);
  QSizeF sheet = paperMm;
  if (printer.Orientation == 2) sheet.transpose();
  if (FormFitsSheet(form, sheet)) return true;
  // Asked once: a yes holds for this form on this paper until another window prints.
  const QString formName = QStringLiteral("%1（%2）").arg(TemplateName(), SizeText(form));
  const QString paper = QStringLiteral("%1（%2）").arg(paperName, SizeText(paperMm));
  const QString question = QStringLiteral("票据%1比打印机“%2”的纸张%3大，超出纸张的部分打印不出来。\n是否仍然打印？")
                               .arg(formName, printer.DeviceName, paper);
  if (question == *oversizeAgreed_) return true;
  if (ui::MsgBox(question, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2) != ui::vbYes) return false;
  *oversizeAgreed_ = question;
  return true;
}

void FrmPreview::RenderToPdf(const QString& file, int dotsPerInch) {
  const double zoom = Zoom;
  Zoom = 1;
  print::PrintJob job(file, QSizeF(PageWidth, PageHeight), 1, dotsPerInch);
  DrawSurface surface(job.Painter(), false);
  surface.BeforeDraw = [&job] { job.Painter(); };
  const long pages = std::max(1L, PageCount);
  const long shown = PageNO;
  for (PageNO = 0; PageNO < pages; ++PageNO) {
    if (PageNO > 0) job.NewPage();
    if (Mode() == PreviewMode::Report) DrawGridPage(surface);
    else DrawBillPage(surface, true);
  }
  PageNO = shown;
  job.EndDoc();
  Zoom = zoom;
}

}  // namespace printing
