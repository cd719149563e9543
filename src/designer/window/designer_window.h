#pragma once
// Frm票据打印_票据设计, the designer window: one template's background with rulers and every
// element as a live control in the design state, inside a scrolling area, with the element
// picker on the right. One designer is open at a time; the template name is the caption after
// "票据设计 - ".

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "designer/canvas/ctl_entry.h"
#include "designer/operations/nudge.h"
#include "designer/operations/print_places.h"
#include "platform/automation/variant.h"
#include "template/model/element_definition.h"
#include "template/model/new_element.h"
#include "template/controls/element_builder.h"
#include "template/model/canvas_scale.h"
#include "template/model/smart_position.h"
#include "template/model/template_row.h"

class QComboBox;
class QScrollArea;
class QToolButton;

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace template_controls {
class ControlItems;
}
namespace ui {
class CommandBar;
class CommandBarControl;
class CommandBars;
class TaskPanel;
class TaskPanelItem;
}  // namespace ui

namespace designer {

class FeedbackLayer;
struct PreviewLine;
class Ruler;
class RulerHead;
class SFrame;

// The canvas: the background picture stretched to the canvas, or a blank page of one colour.
class CanvasPicture : public QWidget {
public:
  using QWidget::QWidget;
  QImage picture;
  QColor pageColor = Qt::white;
  bool gridShown = false;  // grid lines every 20 pixels over the background
  std::function<void(int button, int shift, int x, int y)> mouseDown, mouseMove, mouseUp;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// No Q_OBJECT: moc cannot spell the window's name, and the window declares no signals.
class Frm票据打印_票据设计 : public QWidget {
public:
  explicit Frm票据打印_票据设计(const QString& caption, QWidget* parent = nullptr);
  ~Frm票据打印_票据设计() override;

  QString TemplateName() const { return templateName_; }
  void LoadBackground();
  void LoadElements();
  void LoadCtlList();
  // On opening: names the printed elements whose 打印字体 differs from their 字体 and that the
  // template does not keep so; 是 has them print in their 字体 (a change to save), 否 keeps them
  // (remembered at once: asked again only for an element whose fonts change). Nothing named, nothing asked.
  void NameFontsApart();

  // Shared state of the designer.
  designer::CtlList CtlList;
  int CtlCount() const { return int(CtlList.size()); }
  QString DragState = drag::kArrow;
  QString CurTool;
  bool Modified = false;
  bool CopyFlag = false;
  bool PickerBusy = false;
  QWidget* CurrentControl = nullptr;  // the element picked in ComboBox1
  int RulerStep = 4;
  std::shared_ptr<data::Recordset> rsctl;

  QWidget* MainPic;
  RulerHead* PicRulerHead;
  Ruler* PicRulerW;
  Ruler* PicRulerH;
  QScrollArea* Resizer1;
  QWidget* ScrollPage;  // what Resizer1 scrolls: the canvas with its margin on every side
  CanvasPicture* BackPic;
  QComboBox* ComboBox1;
  template_controls::ControlItems* CtrlItems;
  SFrame* SFrame1;
  FeedbackLayer* Feedback;  // rubber band, drag outlines and the line being drawn
  PreviewLine& SLine1();
  ui::CommandBars* CommandBars;
  ui::CommandBar* ContextMenu;  // 401, on a right press over the canvas
  ui::TaskPanel* TaskPanel1;    // layout commands while several elements are selected
  QWidget* PropertyPane;        // holds the property sheet of the picked element
  QWidget* MovePic;
  QToolButton *BtnLeft, *BtnRight, *BtnUp, *BtnDown;

  // Command surfaces (designer_bars.cpp) and what they run (designer_commands.cpp).
  void BuildCommandBars();
  void BuildTaskPanel();
  void ExecuteDesignerCommand(ui::CommandBarControl* control);
  void TaskPanel1_ItemClick(ui::TaskPanelItem* item);
  // The rights check of a designer command, by its caption (frame::RightCommandTable); true when refused.
  bool CommandRefused(const QString& command);
  bool GridChecked() const;
  // The toolbar's control at a 1-based position (8 is 指针).
  ui::CommandBarControl* ToolbarControl(int position) const;
  void ComboBox1_TextChanged();

  QWidget* ControlOf(const CtlEntry& e) const;  // the element's control on the canvas
  // How the designer builds an element's control: in the design state on the canvas, its text at
  // the canvas's scale.
  template_controls::BuildOptions DesignBuildOptions() const;

  // Element operations (designer_elements.cpp, designer_layout.cpp, designer_template_commands.cpp).
  void AddElement();
  void DeleteElements();
  void PasteElements();
  void LayoutCommands(const QString& caption);
  // Print geometry from screen geometry for every element (all) or the selected unlocked ones;
  // false, after a message naming the element, when one cannot be positioned.
  bool SmartPositionEntries(bool all);
  // The same for the elements named, locked or not, deriving what `derived` says.
  bool SmartPositionElements(const QStringList& names, template_model::Derived derived);
  // Keeping the paper in step with the canvas (designer_print_places.cpp): the print place of
  // the current row of rsctl was set where the element stands now; the printed elements whose
  // screen place moved since their print place was set.
  void PrintPlaceSetHere();
  std::optional<PrintPlaceSet> PrintPlaceSetAtHere();
  // After the cells of the current row changed: its print spacing derived again within its print
  // box, shown in the sheet.
  void RespaceCellsHere();
  // A date's control about to take the width of its entry `e` (a layout command): its parts and
  // their print spacing follow, as at its right handle.
  void SizeDateParts(const CtlEntry& e);
  QStringList ElementsMovedSincePositioned();
  // Before a save: names the elements moved since their print place was set and, on 是,
  // positions them. False when one could not be positioned (said): the save stops.
  bool OfferSmartPosition();
  // Elements whose text would print in another font than the canvas shows (designer_print_places.cpp).
  QStringList ElementsPrintingAnotherFont();
  // Before a save: names them and, on 是, has each print in its 字体's face and size.
  bool OfferPrintFonts();
  // The elements named print in their 字体's face, size and style, their print values kept
  // (designer_fonts_apart.cpp).
  void PrintInScreenFonts(const QStringList& names);
  // Within a save's write: the print fonts the saved rows keep apart are the template's kept ones.
  void KeepSavedFontsApart();
  // The element rows as they stand, deleted ones left out.
  std::vector<template_model::ElementRow> CurrentRows();
  void ShowTemplateProperties();             // Frm票据打印_模板属性, modal
  // The background read again; when its scale changed, every element follows it on the page
  // (designer_canvas_scale.cpp).
  void ShowPageAgain();
  // 取消: the pending edits dropped, the rows as the account set holds them now.
  void ReadStoredRowsAgain();
  void ShowTemplateCode(const QString& caption);  // Frm票据打印_模板公式 as "模板公式" or "模板代码", modal
  enum class Nudge { Up, Down, Left, Right };
  void NudgeElement(Nudge direction);
  // The property sheet (property_sheet_slot.cpp): shows CurrentControl's properties in
  // PropertyPane, or empties it.
  void ShowProperties();
  void ClearProperties();
  // The sheet's "位置" items of the picked element; null while the sheet shows none.
  std::unique_ptr<PositionItems> SheetPositions() const;
  void ShowGeometryInSheet(const CtlEntry& e);
  // The sheet's 打印字符间隔 shows the element's new spacing, when the sheet shows that element.
  void ShowPrintSpacingInSheet(const QString& element, const automation::Variant& spacing);

  // The canvas mouse protocol, in canvas pixels (canvas_mouse.cpp).
  void BackPic_MouseDown(int button, int shift, int x, int y);
  void BackPic_MouseMove(int button, int shift, int x, int y);
  void BackPic_MouseUp(int button, int shift, int x, int y);
  void ClearSelection();
  void DrawSelHandles();
  // Shows or hides the move pad; the sheet ends above it while it shows.
  void ShowMovePad(bool shown);
  void ShowSelection();
  // Saving (designer_save.cpp).
  void SaveCommand();
  bool SaveTemplate();
  int QueryableCount();
  bool AcceptQueryableCount();
  bool StillAsLoaded();
  bool SaveWithQuestions();
  bool MouseIsDown = false;
  int DownX = 0, DownY = 0, MoveX = 0, MoveY = 0;
  int CurIndex = -1;
  int SplitIndex = -1;
  bool BandShown = false;
  bool Moved = false;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void LayOut();
  void FollowRows(const template_model::CanvasFollow& follow, std::optional<graphics::PixelScale> from);
  // The controls of the rows built again (a new text zoom or new pixels), none selected.
  void RebuildControls();
  void BuildControls();
  // The sheet, the task panel and the move pad in the right-hand column below the picker.
  void LayOutRightColumn();

  void ConnectMouse();
  void BuildMovePad();
  void RunCommand(const QString& caption);
  void CancelCommand();
  void CopyCommand();
  void ZOrderCommand(int z);
  void SmartPositionCommand(bool all);
  void GridCommand();
  void PointerTool();
  void DrawingTool(const QString& kind);
  void CheckTool(int menuEntry);
  bool CanvasHasFocus() const;
  void WriteBack();
  void ShowOutlines();
  void AppendElementRow(const template_model::ElementRow& row);
  template_model::TabAndOrder NextNumbers();
  QHash<QString, automation::Variant> RowsByName();
  void PlaceControl(const CtlEntry& e);

  // The elements as rsctl last read them: a save over a template changed since is refused.
  void NoteLoadedDefinition();

  QString templateName_;
  template_model::ElementDefinition loadedDefinition_;
  std::shared_ptr<data::Connection> connection_;
  PrintPlaces printPlaces_;
  double scale_ = 100;
  // Canvas pixels a millimetre as the canvas shows the template now; none when it has no scale.
  std::optional<graphics::PixelScale> pageScale_;
  template_model::TemplateRow page_;        // the template row the canvas shows
  double textZoom_ = 1;             // text drawn at the canvas's scale
  bool elementsLoaded_ = false;
};

// Opens the designer for the caption "票据设计 - " + template. The same template brings its
// window forward; another template's window is closed first (with its save question), and
// when the user keeps it open nothing else happens.
Frm票据打印_票据设计* OpenDesigner(const QString& caption);
// The open designer, if any.
Frm票据打印_票据设计* CurrentDesigner();

// Sets the main window's opener of the designer.
void RegisterDesigner();

}  // namespace designer
