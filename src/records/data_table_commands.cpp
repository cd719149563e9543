/*
 * Builds the data-table window's menus and tool bar from two static tables and answers questions
 * about their captions. DataTableBars copies the tables into a fresh plan on each call and sets
 * visibility and enabling from the picker flag and, for buttons, from their position. Captions tie
 * the parts together: a text changed in one table must be changed in the others too.
 */
#include "records/data_table_commands.h"

#include <algorithm>

namespace records {

namespace {

struct Item {
  const char16_t* caption;
  bool group;
  bool editorOnly;  // enabled only when RowNoEdit is False
};

struct Button {
  const char16_t* caption;
  int id;
  bool group;
};

// Compares the whole caption exactly, so a menu title with its access key, such as 文件(&F), does
// not match 文件.
bool Among(const QString& caption, std::initializer_list<const char16_t*> captions) {
  return std::any_of(captions.begin(), captions.end(), [&](const char16_t* c) { return caption == QString::fromUtf16(c); });
}

}  // namespace

CommandBarsPlan DataTableBars(bool picker) {
  // Must stay a plain aggregate: an initializer_list does not own its items, and only
  // brace-initialising the static array directly keeps them alive as long as menus.
  struct Menu {
    const char16_t* caption;
    std::initializer_list<Item> items;
  };
  static const Menu menus[] = {
      {u"文件(&F)",
       {{u"打印", false, false}, {u"预览", false, false}, {u"页面设置", true, false}, {u"导入", true, true},
        {u"导出", false, true}, {u"退出", true, false}}},
      {u"编辑(&E)",
       {{u"保存", false, true}, {u"取消", false, true}, {u"查找", true, true}, {u"替换", false, true}, {u"排序", true, false},
        {u"过滤", false, false}, {u"列属性", true, false}, {u"行高", false, false}, {u"数据优化", true, true},
        {u"保护", false, true}}},
      {u"操作(&O)",
       {{u"新增表", false, true}, {u"修改表", false, true}, {u"删除表", false, true}, {u"复制表", true, true},
        {u"重排表", false, true}, {u"新增列", true, true}, {u"修改列", false, true}, {u"删除列", false, true},
        {u"新增行", true, true}, {u"删除行", false, true}, {u"复制行", false, true}, {u"粘贴行", false, true}}},
  };
  static const Button buttons[] = {
      {u"保存", 102, false},   {u"取消", 201, false},   {u"替换", 128, true},    {u"新增表", 203, true},
      {u"修改表", 208, false}, {u"删除表", 204, false}, {u"新增列", 205, true},  {u"修改列", 209, false},
      {u"删除列", 206, false}, {u"新增行", 127, true},  {u"删除行", 117, false}, {u"复制行", 301, true},
      {u"粘贴行", 302, false}, {u"导入", 119, true},    {u"导出", 118, false},   {u"排序", 112, true},
      {u"过滤", 120, false},   {u"列属性", 121, false}, {u"保护", 303, true},    {u"分类", 304, false},
      {u"退出", 113, true},
  };
  CommandBarsPlan plan;
  for (const Menu& menu : menus) {
    BarMenu built{QString::fromUtf16(menu.caption), true, {}};
    for (const Item& item : menu.items) {
      const QString caption = QString::fromUtf16(item.caption);
      // 保护 carries the same id as its tool bar button, 303, while the other menu items share 501
      // and can be told apart only by caption. With picker set, 保存 (editorOnly) comes out disabled
      // and 打印 stays enabled.
      built.items.push_back({caption, caption == QStringLiteral("保护") ? 303 : 501, item.group, true, !(picker && item.editorOnly)});
    }
    plan.menus.push_back(std::move(built));
  }
  // Positions count from 1 in the order of the buttons table, so inserting or moving a button
  // there shifts the numbers tested below.
  int position = 0;
  for (const Button& button : buttons) {
    ++position;
    BarItem item{QString::fromUtf16(button.caption), button.id, button.group, true, true};
    item.visible = position != 20;               // 分类 is built hidden
    item.enabled = position > 15 || !picker;     // 1 to 15 only for an editor
    // Has to follow the line above, which would enable position 13 again for an editor.
    if (position == 13) item.enabled = false;    // 粘贴行 waits for 复制行
    plan.toolbar.push_back(item);
  }
  return plan;
}

// Holds each menu item's caption plus 分类, which is on the tool bar only. The list is built on the
// first call, and the returned reference stays valid for the rest of the run.
const std::vector<QString>& DataTableCaptions() {
  static const std::vector<QString> captions = [] {
    std::vector<QString> list;
    for (const char16_t* c : {u"打印", u"预览", u"页面设置", u"退出", u"查找", u"替换", u"保存", u"取消", u"行高", u"新增表",
                              u"修改表", u"复制表", u"重排表", u"删除表", u"新增列", u"修改列", u"删除列", u"新增行", u"删除行",
                              u"保护", u"数据优化", u"复制行", u"粘贴行", u"导入", u"导出", u"排序", u"过滤", u"列属性", u"分类"})
      list.push_back(QString::fromUtf16(c));
    return list;
  }();
  return captions;
}

// False means only that the caption is not in this list, and an unknown caption gives false as
// well.
bool NeedsOpenTable(const QString& caption) {
  return Among(caption, {u"页面设置", u"查找", u"替换", u"保存", u"取消", u"保护", u"数据优化", u"复制行", u"粘贴行", u"排序",
                         u"过滤", u"列属性"});
}

}  // namespace records
