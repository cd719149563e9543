#pragma once
// The designer window's test set-up: a first account set with the sample cheque, logged in as
// the administrator in the frame, and mouse gestures as the canvas receives them.

#include <QComboBox>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "designer/window/designer_window.h"
#include "designer/window/canvas_layers.h"
#include "designer/window/rulers.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/scripted_replies.h"
#include "elements/choice/choice_classes.h"
#include "elements/element_classes.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "frame/account_schema.h"
#include "frame/mdi_frame.h"
#include "library/sample_template.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"

namespace designer {

// A first account set with the sample cheque, logged in as the administrator in the frame.
class DesignerWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      elements::RegisterTextElementClasses();
      elements::RegisterChoiceElementClasses();
      elements::RegisterPictureElementClasses();
      elements::RegisterGridElementClass();
      registered = true;
    }
    path_ = dir_.filePath(QStringLiteral("账套.P16"));
    frame::CreateFirstAccountSet(path_);
    const QString conStr = data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword));
    account_ = data::OpenConnection(conStr);
    library::AddSampleTemplate(*account_);
    frame::MDIFrm::Instance().ConStr = conStr;
    frame::MDIFrm::Instance().SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
    frame::MDIFrm::Instance().resize(1280, 900);
    frame::MDIFrm::Instance().show();
  }
  void TearDown() override {
    if (CurrentDesigner()) delete CurrentDesigner();
    frame::MDIFrm::Destroy();
  }

  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> account_;
};

inline int IndexOf(const Frm票据打印_票据设计& w, const QString& name) {
  for (int i = 0; i < w.CtlCount(); ++i) {
    if (w.CtlList[size_t(i)].Name == name + "_Name") return i;
  }
  return -1;
}

// Mouse events reach the canvas as the element sink and the canvas deliver them: a hover, then
// press, moves and release, in canvas pixels.
inline void Press(Frm票据打印_票据设计& w, QPoint at, int shift = 0) {
  w.BackPic_MouseMove(0, shift, at.x(), at.y());
  w.BackPic_MouseDown(1, shift, at.x(), at.y());
}
inline void DragTo(Frm票据打印_票据设计& w, QPoint to) {
  w.BackPic_MouseMove(1, 0, to.x(), to.y());
  w.BackPic_MouseUp(1, 0, to.x(), to.y());
}
// Arms the tool of `kind` on the 系统 toolbar (positions 9 to 21 after 指针) and draws an
// element from `from` to `to`.
inline void Draw(Frm票据打印_票据设计& w, const QString& kind, QPoint from, QPoint to) {
  for (int position = 9; position <= 21; ++position)
    if (w.ToolbarControl(position)->Caption() == kind) w.ExecuteDesignerCommand(w.ToolbarControl(position));
  ASSERT_EQ(w.CurTool, kind);
  Press(w, from);
  DragTo(w, to);
}

// The "位置" category of the property sheet in the window's property pane (nullptr when the
// sheet has none).
inline ui::PropertyItem* PositionCategoryOf(Frm票据打印_票据设计& w) {
  auto* grid = w.PropertyPane->findChild<ui::PropertyGrid*>();
  for (int c = 1; grid && c <= grid->CategoryCount(); ++c)
    if (grid->Category(c)->Caption() == QStringLiteral("位置")) return grid->Category(c);
  return nullptr;
}

// The first item of the window's property sheet with the caption (without its blanks).
inline ui::PropertyItem* SheetItemOf(Frm票据打印_票据设计& w, const QString& caption) {
  auto* grid = w.PropertyPane->findChild<ui::PropertyGrid*>();
  for (int c = 1; grid && c <= grid->CategoryCount(); ++c)
    for (int i = 1; i <= grid->Category(c)->Count(); ++i)
      if (grid->Category(c)->Item(i)->Caption().trimmed() == caption) return grid->Category(c)->Item(i);
  return nullptr;
}

inline QRect RowGeometry(data::Connection& db, const QString& name) {
  const auto r = db.Execute(QStringLiteral("SELECT M左边距, M顶边距, M宽度, M高度 FROM 模板明细表 WHERE 控件名称='%1'").arg(name));
  return QRect(int(r->Fields().Item(0).Value().toDouble()), int(r->Fields().Item(1).Value().toDouble()),
               int(r->Fields().Item(2).Value().toDouble()), int(r->Fields().Item(3).Value().toDouble()));
}

}  // namespace designer
