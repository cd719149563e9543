// The bill entry window's menus and toolbars. Other parts of the window address controls by
// position (tbSystem's 5 to 9, 12, 16, 17; the menus' items), so the order below is fixed.
#include <QFile>

#include "entry/bill_entry_icons.h"
#include "entry/bill_entry_window.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/picture_cache.h"
#include "platform/script/script_control.h"
#include "platform/automation/byte_array.h"
#include "platform/ui/command_bars.h"
#include "template/model/element_kinds.h"

namespace entry {

using ui::ControlType;

namespace {

struct MenuItem {
  const char16_t* caption;
  bool group;
};

struct ToolbarControl {
  const char16_t* caption;
  ControlType type;
  int id;
  bool group;
};

constexpr int kCustomFirstId = 999;
constexpr int kRelatedBillId = 2201;  // the related templates under 生成票据

void AddMenu(ui::CommandBar* menuBar, const QString& caption, std::initializer_list<MenuItem> items) {
  ui::CommandBar* menu = menuBar->Add(ControlType::Popup, 0, caption)->CommandBarPopup();
  for (const MenuItem& item : items) menu->Add(ControlType::Button, 501, QString::fromUtf16(item.caption), item.group);
}

}  // namespace

void Frm票据打印_票据打印::BuildCommandBars() {
  for (int id = 101; id <= 116; ++id) commandBars_->SetIcon(id, BillEntryIcon(id));
  commandBars_->SetFontSize(9);
  ui::CommandBar* menuBar = commandBars_->ActiveMenuBar();
  menuBar->SetIconSize(QSize(16, 16));
  AddMenu(menuBar, QStringLiteral("编辑(&E)"),
          {{u"保存", false}, {u"打印", true}, {u"预览", false}, {u"页面", false}, {u"新开票", true},
           {u"票据查询", false}, {u"资料表", false}, {u"保存资料", false}, {u"退出", true}});
  AddMenu(menuBar, QStringLiteral("操作(&O)"), {{u"最前", false}, {u"上一", false}, {u"下一", false}, {u"最后", false}});
  ui::CommandBar* related = menuBar->Add(ControlType::Popup, 0, QStringLiteral("智能生成(&R)"))->CommandBarPopup();
  related->Add(ControlType::Button, 501, QStringLiteral("设置关联"));
  related->Add(ControlType::Popup, 501, QStringLiteral("生成票据"));

  tbSystem_ = commandBars_->AddToolBar(QStringLiteral("系统"));
  tbSystem_->SetIconSize(QSize(32, 32));
  tbSystem_->SetCaptionsBelowIcons(true);
  static const ToolbarControl controls[] = {
      {u"保存", ControlType::Button, 102, false},     {u"打印", ControlType::Button, 101, true},
      {u"预览", ControlType::Button, 108, false},     {u"页面", ControlType::Button, 112, false},
      {u"最前", ControlType::Button, 103, true},      {u"上一", ControlType::Button, 104, false},
      {u"下一", ControlType::Button, 105, false},     {u"最后", ControlType::Button, 106, false},
      {u"新开票", ControlType::Button, 110, true},    {u"票据查询", ControlType::Button, 116, false},
      {u"资料表", ControlType::Button, 109, false},   {u"保存资料", ControlType::Button, 111, false},
      {u"设置关联", ControlType::Button, 115, true},  {u"生成票据", ControlType::SplitButtonPopup, 107, false},
      {u"退出", ControlType::Button, 113, true},      {u"限额：", ControlType::Label, 123, true},
      {u"限额框", ControlType::ComboBox, 124, false},
  };
  for (const ToolbarControl& c : controls) tbSystem_->Add(c.type, c.id, QString::fromUtf16(c.caption), c.group)->SetSize(68, 56);
  tbSystem_->Control(14)->SetSize(76, 56);
  for (int i : {5, 6, 7, 8, 12}) tbSystem_->Control(i)->SetEnabled(false);
  for (int i : {16, 17}) tbSystem_->Control(i)->SetVisible(false);

  tbCustom_ = commandBars_->AddToolBar(QStringLiteral("自定义工具栏"));
  tbCustom_->SetIconSize(QSize(32, 32));
  tbCustom_->SetCaptionsBelowIcons(true);
  for (const template_model::ElementRow& row : tabRows_) {
    if (row.Kind() != template_model::k按钮 || row.NumberOr(QStringLiteral("MT1"), 0) != 1) continue;
    const int id = kCustomFirstId + tbCustom_->Count();
    // The picture is decoded from memory; bytes that are no picture leave the button without one.
    if (!row.IsNull(QStringLiteral("MImage"))) {
      const std::optional<QByteArray> bytes = automation::BytesFromVariant(row.Value(QStringLiteral("MImage")));
      const QImage picture = bytes ? graphics::PictureCache::Instance().Load(*bytes) : QImage();
      if (!picture.isNull()) commandBars_->SetIcon(id, QIcon(QPixmap::fromImage(picture)));
    }
    ui::CommandBarControl* button = tbCustom_->Add(ControlType::Button, id, row.Text(QStringLiteral("M预置数据")));
    button->SetSize(68, 42);
    button->SetParameter(row.Name());
    if (tbCustom_->Count() > 1) button->SetBeginGroup(true);
  }
  if (tbCustom_->Count() > 0) commandBars_->DockRightOf(tbCustom_, tbSystem_);
  else tbCustom_->SetVisible(false);
}

void Frm票据打印_票据打印::BuildRelatedBillMenu() {
  ui::CommandBarControl* split = tbSystem_->Control(14);
  ui::CommandBar* drop = split->CommandBarPopup();
  drop->RemoveAll();
  split->SetEnabled(false);
  const auto related = cmdQuery().Execute(QStringLiteral("SELECT DISTINCT 关联票据 FROM 关联方案 WHERE 原票据=") +
                                          data::SqlText(TemplateName()));
  for (; !related->Eof(); related->MoveNext()) {
    split->SetEnabled(true);
    drop->Add(ControlType::Button, kRelatedBillId, related->Fields().Item(0).Value().toString());
  }
  ui::CommandBarControl* item = commandBars_->ActiveMenuBar()->Control(3)->CommandBarPopup()->Control(2);
  ui::CommandBar* menu = item->CommandBarPopup();
  menu->RemoveAll();
  item->SetEnabled(false);
  for (int i = 1; i <= drop->Count(); ++i) {
    item->SetEnabled(true);
    menu->Add(ControlType::Button, kRelatedBillId, drop->Control(i)->Caption());
  }
}

void Frm票据打印_票据打印::RunButtonScript(const QString& elementName) {
  // A click on a button ends the edit under way, as a click anywhere else does, whether or not the
  // button takes the focus: its script and the screen see the figures worked out (refused typing
  // stops it).
  if (!CommitEdit()) return;
  const auto rows = cmdQuery().Execute(QStringLiteral("SELECT 运行代码 FROM 模板明细表 WHERE 票据模板名称=%1 AND 控件名称=%2")
                                           .arg(data::SqlText(TemplateName()), data::SqlText(elementName)));
  if (rows->Eof()) return;
  const QString code = rows->Fields().Item(0).Value().toString();
  if (code.isEmpty() || !ScriptsAllowed()) return;
  const QString wrapped = QStringLiteral("Sub ScriptCode()\r\n") + code + QStringLiteral("\r\nEnd Sub");
  try {
    script_->AddCode(wrapped);
    script_->Run(QStringLiteral("ScriptCode"));
  } catch (const std::exception&) {
    ShowScriptError(wrapped);
  }
}

}  // namespace entry
