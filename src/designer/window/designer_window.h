#pragma once
// Frm票据打印_票据设计, the designer window: one template's background with rulers and every
// element as a live control in the design state, inside a scrolling area, with the element
// picker on the right. One designer is open at a time; the template name is the caption after
// "票据设计 - ".

#include <QPointer>
#include <QWidget>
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

class Ruler;
class RulerHead;

// The canvas: the background picture stretched to the canvas, or a blank page of one colour.
class CanvasPicture : public QWidget {
public:
  using QWidget::QWidget;
  QImage picture;
  QColor pageColor = Qt::white;

protected:
  void paintEvent(QPaintEvent* event) override;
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

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void LayOut();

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
