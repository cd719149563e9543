#pragma once
// FrmPreview: the one preview-and-print object of the run. Callers set its caption (which picks
// the mode: one bill, a continuous run, or a grid report), fill its display lists with the
// appending operations, then print at once (PrintDoc) or show it (Show). Its public fields keep
// their values between uses; only ClearDim empties the lists.
//
// Everything here works without a window: the preview page is drawn into the image PrvPic, and
// the window (preview_window.h) only shows that image and forwards its commands here.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/automation/object.h"
#include "printing/display_lists.h"
#include "printing/preview_geometry.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace printing {

class DrawSurface;
class PageSurface;
class myprintset;

enum class PreviewMode { Bill, Continuous, Report };

inline const QString kBillCaption = QStringLiteral("打印预览 - 单票打印 - ");
inline const QString kContinuousCaption = QStringLiteral("打印预览 - 连续套打 - ");
inline const QString kReportCaption = QStringLiteral("打印预览 - ");

class FrmPreview {
 public:
  static FrmPreview& Instance();

  // Setting the caption loads the window state when it is not loaded (CopyMost := 1).
  void SetCaption(const QString& caption);
  // Copies chosen outside the preview (bill entry's page set-up): the window state is loaded
  // first, so the load that comes with the next caption does not set them back to 1.
  void SetCopies(long copies);
  QString Caption() const { return caption_; }
  PreviewMode Mode() const;
  // The template named by a bill or continuous caption.
  QString TemplateName() const;

  // Public variables.
  bool PrintDlg = false;
  double PageWidth = 0;   // mm
  double PageHeight = 0;  // mm
  long PageCount = 0;
  long PageNO = 0;
  bool ModifyNote = false;
  QString DeviceName;
  double LeftMargin = 0;
  double TopMargin = 0;
  double RightMargin = 0;
  double BottomMargin = 0;
  long CopyMost = 1;
  QString GridHeaderStr;
  long RowCount = 0;
  double RowHeight = 0;  // twips
  long ColHeaderRows = 0;

  // Print set-up and output.
  bool SetPrintStyle(int& OrientationConsts, int Int_PaperSize);
  // Prints every page of the mode; false when nothing was printed (no printer, cancelled, a
  // failing job, which is reported with a message naming the printer).
  bool PrintDoc();
  // Before a bill of `templateName` is stored for printing: sets the one-bill print up as PrintDoc
  // will and says whether its paper takes it. A fault or a paper the printer cannot take is said;
  // a form larger than its paper is asked about unless `agreed` holds the question the calling
  // window was already answered yes to, and a yes is kept there: asked once a window.
  bool AgreeBillPaper(const QString& templateName, std::shared_ptr<QString> agreed);
  // Before a bill of `templateName` is stored for 预览: whether a form larger than its paper may go
  // on, asked as AgreeBillPaper asks (once a window). Nothing else is looked at: 预览 shows a bill
  // whatever its printer; the preview's 打印 then finds the question answered.
  bool AgreeOversizeForm(const QString& templateName, std::shared_ptr<QString> agreed);
  void PageSet();
  void DrawPreview(bool NowPrint);

  // Appending operations.
  void DrawText(const QString& Text, double X, double Y, double Width, double Height, const QString& FontName,
                long FontSize, bool FontBold, bool FontItalic, bool FontUnderline, bool FontStrikethru,
                double FontHeight, double FontWidth, long ForeColor, long TextAngle, long AlignVertical,
                long AlignHorizontal, long TextStyle, double RowSpace, double ColSpace, double MoveX, double MoveY,
                const QString& CtlName, long PageNum);
  void DrawPicture(const automation::ObjectRef& Image, double X, double Y, double Width, double Height, double MoveX,
                   double MoveY, const QString& CtlName, long PageNum);
  void DrawCircle(double X1, double y1, double X2, double Y2, double FontSize, bool FontBold, long PenColor,
                  double MoveX, double MoveY, const QString& CtlName, long PageNum);
  void DrawLine(double X1, double y1, double X2, double Y2, long PenColor, long PenStyle, long PenWidth,
                bool Rectangle, double MoveX, double MoveY, const QString& CtlName, long PageNum);
  void DrawCell(const QString& Text, long CellRow, long CellCol, long AlignHorizontal, long PageNum);
  void DrawColHeader(const QString& Text, double ColWidth, long PageNum);
  void ClearDim();
  // The template's background under a bill's items (打印背景), over the page from its top left
  // corner at `widthMm` × `heightMm`; a null picture draws none. ClearDim takes it away.
  void SetPageBackground(const QImage& picture, double widthMm, double heightMm);
  const QImage& PageBackground() const { return pageBackground_; }

  void MostPagePrintSet();
  void OnePagePrintSet();
  // Report pagination; false (with a message) when the page set-up leaves no room for a row.
  bool PrintSet();
  // Lays the report's cells out (report_layout.h) and cuts the lists by a page set-up already
  // known; the page count, 0 when no row fits.
  long PaginateWith(const ReportPageSetup& setup);
  // Each report row's height in twips at 100 %, as laid out by the last pagination.
  const std::vector<double>& ReportRowHeights() const { return reportRowHeights_; }

  // The lists, read by the renderers and tests.
  const std::vector<DrawTextItem>& TextItems() const { return textItems_; }
  const std::vector<DrawPictureItem>& PictureItems() const { return pictureItems_; }
  const std::vector<DrawLineItem>& LineItems() const { return lineItems_; }
  const std::vector<DrawCircleItem>& CircleItems() const { return circleItems_; }
  const std::vector<DrawCellItem>& CellItems() const { return cellItems_; }
  const std::vector<DrawColHeaderItem>& ColHeaderItems() const { return colHeaderItems_; }
  long TextCount() const { return long(textItems_.size()); }
  long PictureCount() const { return long(pictureItems_.size()); }
  long LineCount() const { return long(lineItems_.size()); }
  long CircleCount() const { return long(circleItems_.size()); }
  long CellCount() const { return long(cellItems_.size()); }
  long ColHeaderCount() const { return long(colHeaderItems_.size()); }

  // Preview state.
  double Zoom = 1;
  int SelectedTextIndex = -1;
  int SelectedPictureIndex = -1;
  // The view area's size in twips (the window keeps it up to date).
  double ViewWidth = 9000;
  double ViewHeight = 7000;
  // The page drawn by the last preview, and the zoom pane's text.
  const QImage& PrvPic() const { return prvPic_; }
  QString ZoomPaneText() const { return zoomPaneText_; }

  // Commands of the window, by caption; true when the caption was one of them.
  bool Execute(const QString& caption);
  // A mouse-down on the page at (x, y) twips of the page picture.
  void PrvPicMouseDown(double x, double y);
  void FitZoom();
  // Zoom changes asked by the window's commands, before redrawing.
  void SetAdjustVisible(bool visible) { adjustVisible_ = visible; }
  bool AdjustVisible() const { return adjustVisible_; }
  bool FramesChecked() const { return framesChecked_; }
  void SetFramesChecked(bool checked);

  // Draws one bill or report page on a surface; used by DrawPreview and by benchmarks.
  void DrawBillPage(DrawSurface& surface, bool NowPrint);
  void DrawGridPage(DrawSurface& surface);

  // Renders every page of the lists into a PDF file, as the printer gets them (tests, benchmarks).
  void RenderToPdf(const QString& file, int dotsPerInch = 0);

  // The per-template print settings dialog, shown by PageSet in the bill modes: gets the dialog's
  // caption and whether the feed direction may change; true when confirmed, with the copies.
  std::function<bool(const QString& caption, bool directionEnabled, long* copies)> OpenPrintSettings;

  // Shows the preview window modally; returns when it closes.
  void Show();

  // What a bill's page stands for while it goes to the print service: bill entry's claim on the
  // bill stored for it (打印认领表). Told before a copy is handed over (`sending`: false stops the
  // print, the reason said), and when the service refused the copy or took it; from the first copy
  // taken the claim has ended and nothing more is told. Every road printing the page passes here:
  // bill entry's 打印, the preview's 打印, each copy of 份数.
  struct PageHandOff {
    std::function<bool()> sending;
    std::function<void()> refused;
    std::function<void()> taken;
    QString numbers;  // the bill's numbers ("编号 0079"), named when it is printed again
  };
  // Set by the composer while its bill prints or shows; ClearHandOff when it is done.
  void SetHandOff(PageHandOff handOff);
  void ClearHandOff();
  // What the window says of the bill its 打印 printed in this showing ("" none printed, or no bill).
  QString PrintedNote() const;

  // Unloads the window state (closing the window).
  void Unload();
  // Forgets everything (tests).
  void Reset();

 private:
  // A report row's height in twips at 100 %: its laid-out height, else the set-up's RowHeight.
  double RowHeightOf(long row) const;
  FrmPreview();
  ~FrmPreview();
  FrmPreview& operator=(FrmPreview&&);
  void Load();
  // A connection to the account set for one operation, closed when the operation ends: the
  // preview keeps none, so nothing holds the set once the preview is done with it.
  static std::shared_ptr<data::Connection> AccountConnection();
  bool LookupTemplateAndScheme(const QString& prefix);
  // The set-up's fault said once (a message naming the row and column); true when there was one.
  bool GeometryRefused();
  // One bill's paper, orientation, page and place on the sheet, from the last set-up.
  void SetBillSheet();
  bool PrintPages();
  // The preview's 打印 of a bill it printed already: the clerk agrees to another paper of its number.
  bool AnotherPaperAgreed();
  bool PaperTakesTheForm(const QString& paperName, QSizeF paperMm);
  // The one-bill print set up for `templateName` (the caption kept), `check` run on it with the
  // calling window's agreed question, `agreed`, as the one the preview asks into.
  bool AgreeOnBillSetUp(const QString& templateName, std::shared_ptr<QString> agreed,
                        const std::function<bool()>& check);
  // The form on the current printer's paper: taken when it fits within the printer's tolerance,
  // else asked about (once: a yes is kept in oversizeAgreed_, the printing window's).
  bool OversizeAgreed(const QString& paperName, QSizeF paperMm);
  // The current printer's paper (mm), and its name.
  QSizeF CurrentPaper(QString* name = nullptr) const;
  // PaperTakesTheForm for the current printer's paper.
  bool PaperReady();
  void Nudge(double dx, double dy);
  void SaveShifts();
  void AfterListChange();

  QString caption_;
  bool loaded_ = false;
  // The template row and the chosen scheme, as the last set-up read them.
  // What was wrong with the print geometry the last set-up read ("" when nothing): the bill is
  // not printed, and the values at fault read as 0.
  QString geometryFault_;
  struct TemplateRow {
    bool found = false;
    QString printer;
    double width = 0, height = 0, right = 0, down = 0;
    int sideways = 0;
    QString feed;
  } template_;
  // The oversize question the window printing now was answered yes to ("" none): the window's own
  // (ComposerHost::OversizeAgreed), shared while it prints, never copied; the preview's own until a
  // window asks.
  std::shared_ptr<QString> oversizeAgreed_ = std::make_shared<QString>();
  struct SchemeRow {
    bool found = false;
    double left = 10, top = 10;
  } scheme_;

  std::vector<DrawTextItem> textItems_;
  std::vector<DrawPictureItem> pictureItems_;
  std::vector<DrawLineItem> lineItems_;
  std::vector<DrawCircleItem> circleItems_;
  std::vector<DrawCellItem> cellItems_;
  std::vector<DrawColHeaderItem> colHeaderItems_;
  std::vector<double> reportRowHeights_;
  PageIndex textIndex_, pictureIndex_, lineIndex_, circleIndex_, cellIndex_;

  QImage prvPic_;
  QImage pageBackground_;
  QSizeF pageBackgroundMm_;
  QString zoomPaneText_ = QStringLiteral("显示比例: 100%");
  bool adjustVisible_ = false;
  bool framesChecked_ = false;
  std::unique_ptr<myprintset> pageSetupDialog_;
  PageHandOff handOff_;
  bool handOffOpen_ = false;  // no copy of the page taken yet
  long printsShown_ = 0;  // papers of the preview's 打印 in this showing
};

}  // namespace printing
