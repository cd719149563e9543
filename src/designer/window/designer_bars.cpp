// The designer's command surfaces: the menu bar (编辑, 控件, 格式), the toolbar "系统", the
// canvas's context menu 401 and the task panel of layout commands. Every surface raises its
// command by caption; the ids only pick the icons.

#include "designer/window/designer_icons.h"
#include "designer/window/designer_window.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

using ui::ControlType;

struct Entry {
  const char16_t* caption;
  bool group;  // a separator before it
};

void AddButtons(ui::CommandBar* bar, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) bar->Add(ControlType::Button, 501, QString::fromUtf16(e.caption), e.group);
}

ui::CommandBar* AddPopup(ui::CommandBar* bar, int id, const QString& caption) {
  return bar->Add(ControlType::Popup, id, caption)->CommandBarPopup();
}

// 格式(&O), the same on the menu bar and in the context menu but for the id of 锁定控件.
void AddFormatMenu(ui::CommandBar* bar, int lockId) {
  ui::CommandBar* format = AddPopup(bar, 2, QStringLiteral("格式(&O)"));
  AddButtons(AddPopup(format, 0, QStringLiteral("对齐")),
             {{u"左对齐", false}, {u"居中对齐", false}, {u"右对齐", false}, {u"顶端对齐", true}, {u"中间对齐", false},
              {u"底部对齐", false}});
  AddButtons(AddPopup(format, 0, QStringLiteral("使大小相同")), {{u"宽度", false}, {u"高度", false}, {u"两者", false}});
  AddButtons(AddPopup(format, 0, QStringLiteral("平均间距")), {{u"水平间距", false}, {u"垂直间距", false}});
  ui::CommandBarControl* centre = format->Add(ControlType::Popup, 0, QStringLiteral("在模板中居中"), true);
  AddButtons(centre->CommandBarPopup(), {{u"水平对齐", false}, {u"垂直对齐", false}});
  AddButtons(AddPopup(format, 0, QStringLiteral("顺序")), {{u"置于顶层", false}, {u"置于底层", false}});
  format->Add(ControlType::Button, lockId, QStringLiteral("锁定控件"));
}

const char16_t* const kTools[] = {u"直线", u"矩形", u"按钮", u"标签", u"编辑框", u"日期", u"下拉框",
                                  u"金额明细", u"间隔框", u"检查框", u"二维码", u"图片", u"表格"};

}  // namespace

void Frm票据打印_票据设计::BuildCommandBars() {
  for (int first : {101, 201, 301}) {
    for (int id = first; id <= first + 27; ++id) {
      const QIcon icon = DesignerIcon(id);
      if (!icon.isNull()) CommandBars->SetIcon(id, icon);
    }
  }
  CommandBars->SetFontSize(9);

  ui::CommandBar* menuBar = CommandBars->ActiveMenuBar();
  AddButtons(AddPopup(menuBar, 0, QStringLiteral("编辑(&E)")),
             {{u"模板属性", false}, {u"保存", true}, {u"取消", false}, {u"删除", true}, {u"复制", true},
              {u"粘贴", false}, {u"模板公式", true}, {u"模板代码", false}, {u"智能定位", true},
              {u"全部智能定位", false}, {u"退出", true}});
  ui::CommandBar* tools = AddPopup(menuBar, 1, QStringLiteral("控件(&C)"));
  tools->Add(ControlType::Button, 501, QStringLiteral("指针"))->SetChecked(true);
  for (const char16_t* kind : kTools) {
    const QString caption = QString::fromUtf16(kind);
    tools->Add(ControlType::Button, caption == QStringLiteral("表格") ? 214 : 501, caption);
  }
  AddFormatMenu(menuBar, 315);

  ContextMenu = CommandBars->AddPopupBar(QStringLiteral("Context Menu"));
  AddButtons(ContextMenu, {{u"复制", false}, {u"粘贴", false}, {u"删除", true}, {u"锁定控件", true}, {u"保存", true},
                           {u"取消", false}, {u"智能定位", true}});
  AddFormatMenu(ContextMenu, 501);

  ui::CommandBar* toolbar = CommandBars->AddToolBar(QStringLiteral("系统"));
  toolbar->SetIconSize(QSize(32, 32));
  toolbar->SetCaptionsBelowIcons(true);
  struct Button {
    const char16_t* caption;
    int id;
  };
  static const Button buttons[] = {{u"模板属性", 121}, {u"保存", 102}, {u"取消", 304}, {u"删除", 303}, {u"模板公式", 301},
                                   {u"定位", 302},     {u"网格", 305}, {u"指针", 201}};
  for (const Button& b : buttons) toolbar->Add(ControlType::Button, b.id, QString::fromUtf16(b.caption));
  for (int n = 0; n < 13; ++n) toolbar->Add(ControlType::Button, 202 + n, QString::fromUtf16(kTools[n]));
  toolbar->Add(ControlType::Button, 113, QStringLiteral("退出"));
  for (int i : {2, 4, 5, 8, 22}) toolbar->Control(i)->SetBeginGroup(true);
  for (int i = 1; i <= toolbar->Count(); ++i) toolbar->Control(i)->SetSize(61, 56);
  toolbar->Control(8)->SetChecked(true);
  // 22 buttons of 61 pixels are wider than a screen 1280 pixels wide: rather than hide the last
  // ones (退出 among them) behind the extension button, the tools from 指针 on go on in the row
  // below while the window is too narrow for one row.
  CommandBars->WrapToolBar(toolbar, 8);
}

void Frm票据打印_票据设计::BuildTaskPanel() {
  struct Item {
    const char16_t* caption;
    int id, image;
  };
  struct Group {
    const char16_t* caption;
    int id;
    std::initializer_list<Item> items;
  };
  static const Group groups[] = {
      {u"对齐", 11, {{u"左对齐", 1101, 1}, {u"居中对齐", 1102, 2}, {u"右对齐", 1103, 3}, {u"顶端对齐", 1104, 4},
                     {u"中间对齐", 1105, 5}, {u"底部对齐", 1106, 6}}},
      {u"使大小相同", 12, {{u"宽度", 1201, 7}, {u"高度", 1202, 8}, {u"两者", 1203, 9}}},
      {u"平均间距", 13, {{u"水平间距", 1301, 10}, {u"垂直间距", 1302, 11}}},
      {u"在模板中居中", 14, {{u"水平对齐", 1401, 12}, {u"垂直对齐", 1402, 13}}},
      {u"杂项", 15, {{u"锁定控件", 1502, 15}, {u"复制", 1503, 17}, {u"粘贴", 1504, 16}}},
  };
  for (const Group& g : groups) {
    ui::TaskPanelGroup* group = TaskPanel1->AddGroup(g.id, QString::fromUtf16(g.caption));
    for (const Item& item : g.items) group->AddLinkItem(item.id, QString::fromUtf16(item.caption), item.image);
  }
  TaskPanel1->SetImageList(TaskPanelImages());
}

}  // namespace designer
