// What the designer's commands do. A command is known by its caption alone, wherever it is
// clicked: the menu bar, the toolbar, the context menu or the task panel. The drawing tools,
// 模板属性, 删除, 粘贴, 模板公式/模板代码 and the smart positioning check the user's right first;
// the rest run for every user.

#include <QComboBox>
#include <algorithm>

#include "designer/window/canvas_layers.h"
#include "designer/window/designer_window.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/message_box.h"
#include "platform/ui/task_panel.h"
#include "template/controls/element_builder.h"

namespace designer {
namespace {

// The drawing tools in the order of the 控件(&C) menu (entry n + 1) and the toolbar (button n + 8).
const QStringList& Kinds() {
  static const QStringList kinds = {QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("按钮"),
                                    QStringLiteral("标签"), QStringLiteral("编辑框"), QStringLiteral("日期"),
                                    QStringLiteral("下拉框"), QStringLiteral("金额明细"), QStringLiteral("间隔框"),
                                    QStringLiteral("检查框"), QStringLiteral("二维码"), QStringLiteral("图片"),
                                    QStringLiteral("表格")};
  return kinds;
}

bool IsLayoutCaption(const QString& caption) {
  static const QStringList layout = {
      QStringLiteral("左对齐"),   QStringLiteral("居中对齐"), QStringLiteral("右对齐"),   QStringLiteral("顶端对齐"),
      QStringLiteral("中间对齐"), QStringLiteral("底部对齐"), QStringLiteral("宽度"),     QStringLiteral("高度"),
      QStringLiteral("两者"),     QStringLiteral("水平间距"), QStringLiteral("垂直间距"), QStringLiteral("水平对齐"),
      QStringLiteral("垂直对齐"), QStringLiteral("锁定控件")};
  return layout.contains(caption);
}

constexpr int kToolbarGrid = 7;
constexpr int kToolbarPointer = 8;

}  // namespace

bool Frm票据打印_票据设计::CommandRefused(const QString& command) {
  return frame::CommandRefused(*connection_, frame::kDesignerCommands, command);
}

bool Frm票据打印_票据设计::GridChecked() const { return CommandBars->Item(2)->Control(kToolbarGrid)->Checked(); }

void Frm票据打印_票据设计::ExecuteDesignerCommand(ui::CommandBarControl* control) {
  if (control) RunCommand(control->Caption());
}

void Frm票据打印_票据设计::RunCommand(const QString& caption) {
  if (caption == QStringLiteral("模板属性")) {
    if (CommandRefused(caption)) return;
    ShowTemplateProperties();
    LoadBackground();
    LayOut();
  } else if (caption == QStringLiteral("退出")) {
    if (QWidget* holder = parentWidget()) holder->close();
    else close();
  } else if (caption == QStringLiteral("保存")) {
    SaveCommand();
  } else if (caption == QStringLiteral("取消")) {
    CancelCommand();
  } else if (caption == QStringLiteral("复制")) {
    CopyCommand();
  } else if (caption == QStringLiteral("粘贴")) {
    if (!CommandRefused(caption)) PasteElements();
  } else if (caption == QStringLiteral("置于顶层") || caption == QStringLiteral("置于底层")) {
    ZOrderCommand(caption == QStringLiteral("置于顶层") ? 0 : 1);
  } else if (caption == QStringLiteral("删除")) {
    if (!CommandRefused(caption)) DeleteElements();
  } else if (caption == QStringLiteral("模板公式") || caption == QStringLiteral("模板代码")) {
    if (!CommandRefused(caption)) ShowTemplateCode(caption);
  } else if (caption == QStringLiteral("智能定位")) {
    SmartPositionCommand(false);
  } else if (caption == QStringLiteral("全部智能定位") || caption == QStringLiteral("定位")) {
    SmartPositionCommand(true);
  } else if (caption == QStringLiteral("网格")) {
    GridCommand();
  } else if (caption == QStringLiteral("指针")) {
    PointerTool();
  } else if (Kinds().contains(caption)) {
    DrawingTool(caption);
  } else if (IsLayoutCaption(caption)) {
    LayoutCommands(caption);
  }
}

// The task panel runs the layout commands, 复制, and 粘贴 (which adds elements, so it asks 新增 here as well).
void Frm票据打印_票据设计::TaskPanel1_ItemClick(ui::TaskPanelItem* item) {
  if (!item) return;
  const QString caption = item->Caption();
  if (IsLayoutCaption(caption)) LayoutCommands(caption);
  else if (caption == QStringLiteral("复制")) CopyCommand();
  else if (caption == QStringLiteral("粘贴") && !CommandRefused(caption)) PasteElements();
}

// 取消: every pending edit is dropped and the elements are built again from the saved rows. A
// scale 模板属性 stored since is not dropped: the saved rows follow it onto the page again.
void Frm票据打印_票据设计::CancelCommand() {
  ReadStoredRowsAgain();
  CopyFlag = false;
  CurrentControl = nullptr;
  for (const CtlEntry& e : CtlList) delete ControlOf(e);
  LoadElements();
  Modified = !ElementsMovedSincePositioned().isEmpty();
}

void Frm票据打印_票据设计::CopyCommand() {
  CopyFlag = std::any_of(CtlList.begin(), CtlList.end(), [](const CtlEntry& e) { return e.Selected(); });
}

// 置于顶层 (z 0) and 置于底层 (z 1): the selected unlocked elements' controls and their stored
// ZOrder, which the loading applies again.
void Frm票据打印_票据设计::ZOrderCommand(int z) {
  for (CtlEntry& e : CtlList) {
    if (!e.Selected() || e.Locked) continue;
    template_controls::ApplyZOrder(ControlOf(e), z);
    e.ZOrder = int16_t(z);
    if (rsctl->RecordCount() == 0) continue;
    for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
      if ((*rsctl)(QStringLiteral("控件名称")).Value().toString() != e.ElementName()) continue;
      (*rsctl)(QStringLiteral("ZOrder")) = automation::Variant(int32_t(z));
      break;
    }
  }
  SFrame1->raise();
  Feedback->raise();
  Modified = true;
}

void Frm票据打印_票据设计::SmartPositionCommand(bool all) {
  if (CommandRefused(all ? QStringLiteral("全部智能定位") : QStringLiteral("智能定位"))) return;
  const QString question = all ? QStringLiteral("确定对所有控件进行智能定位吗?") : QStringLiteral("确定对选择的控件进行智能定位吗?");
  if (ui::MsgBox(question, ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  if (!SmartPositionEntries(all)) return;
  if (ComboBox1->currentText() != QStringLiteral("<无>") && TaskPanel1->isHidden()) ShowProperties();
  ui::MsgBox(all ? QStringLiteral("全部智能定位成功！") : QStringLiteral("智能定位成功！"), ui::vbInformation);
}

// 网格 shows the lines while its button is checked and takes them away when it is cleared.
void Frm票据打印_票据设计::GridCommand() {
  ui::CommandBarControl* grid = CommandBars->Item(2)->Control(kToolbarGrid);
  grid->SetChecked(!grid->Checked());
  BackPic->gridShown = grid->Checked();
  BackPic->update();
}

// Checks the tool at entry `menuEntry` of 控件(&C) (1 the pointer, n + 1 kind n) and its toolbar
// button, clearing every other tool's mark.
void Frm票据打印_票据设计::CheckTool(int menuEntry) {
  ui::CommandBar* menu = CommandBars->ActiveMenuBar()->Control(2)->CommandBarPopup();
  ui::CommandBar* toolbar = CommandBars->Item(2);
  for (int i = 1; i <= 14; ++i) {
    menu->Control(i)->SetChecked(i == menuEntry);
    toolbar->Control(i + kToolbarPointer - 1)->SetChecked(i == menuEntry);
  }
}

void Frm票据打印_票据设计::PointerTool() {
  CheckTool(1);
  BackPic->setCursor(Qt::ArrowCursor);
  DragState = drag::kArrow;
  CurTool.clear();
}

// Both rights are asked, so a user lacking both sees both warnings; a refused tool leaves the
// current one as it was.
void Frm票据打印_票据设计::DrawingTool(const QString& kind) {
  if (CommandRefused(kind)) return;
  CheckTool(int(Kinds().indexOf(kind)) + 2);
  BackPic->setCursor(Qt::CrossCursor);
  DragState = drag::kCross;
  CurTool = kind;
}

ui::CommandBarControl* Frm票据打印_票据设计::ToolbarControl(int position) const { return CommandBars->Item(2)->Control(position); }

}  // namespace designer
