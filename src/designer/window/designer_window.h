#pragma once
// Frm票据打印_票据设计, the designer window: one template's background with rulers and every
// element as a live control in the design state, inside a scrolling area, with the element
// picker on the right. One designer is open at a time; the template name is the caption after
// "票据设计 - ".

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "designer/canvas/ctl_entry.h"

class QComboBox;
class QScrollArea;

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace template_controls {
class ControlItems;
}

namespace designer {

class FeedbackLayer;
class Ruler;
class RulerHead;
class SFrame;

// The canvas: the background picture stretched to the canvas, or a blank page of one colour.
class CanvasPicture : public QWidget {
public:
  using QWidget::QWidget;
  QImage picture;
  QColor pageColor = Qt::white;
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

  // Shared state of the designer.
  designer::CtlList CtlList;
  int CtlCount() const { return int(CtlList.size()); }
  QString DragState = drag::kArrow;
  QString CurTool;
  bool Modified = false;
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
  FeedbackLayer* Feedback;  // rubber band and drag outlines

  // The canvas mouse protocol, in canvas pixels (canvas_mouse.cpp).
  void BackPic_MouseDown(int button, int shift, int x, int y);
  void BackPic_MouseMove(int button, int shift, int x, int y);
  void BackPic_MouseUp(int button, int shift, int x, int y);
  void ClearSelection();
  void DrawSelHandles();
  void ShowSelection();
  // Saving (designer_save.cpp).
  void SaveCommand();
  bool SaveTemplate();
  int QueryableCount();
  bool AcceptQueryableCount();
  bool MouseIsDown = false;
  int DownX = 0, DownY = 0, MoveX = 0, MoveY = 0;
  int CurIndex = -1;
  int SplitIndex = -1;
  bool BandShown = false;
  bool Moved = false;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void LayOut();
  void ConnectMouse();
  void WriteBack();
  void ShowOutlines();
  QWidget* ControlOf(const CtlEntry& e) const;

  QString templateName_;
  std::shared_ptr<data::Connection> connection_;
  double scale_ = 100;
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
