#pragma once
// Places of the sheet's items that the sheet and the property editor address by number:
// (category, item), both counted from 1 in the order the sheets add them. A change to a
// sheet's order is made here, so sheet and editor cannot drift apart.

namespace designer::properties {

struct SheetPlace {
  int category;
  int item;
};

namespace place {

// Categories of the element sheets (a 表格 has no 关联数据源, so its 杂项 is the fifth).
inline constexpr int k显示 = 1;
inline constexpr int k外观 = 2;
inline constexpr int k位置 = 3;
inline constexpr int k打印 = 4;
inline constexpr int k关联数据源 = 5;

// Every element sheet.
inline constexpr SheetPlace k名称{1, 1};
inline constexpr SheetPlace k显示边框{2, 1};
inline constexpr SheetPlace k背景样式{2, 2};
inline constexpr SheetPlace k打印字符间隔{4, 4};
inline constexpr SheetPlace k打印字体{4, 2};

// 直线, 矩形.
inline constexpr SheetPlace k粗细{1, 3};

// 编辑框 and 标签.
inline constexpr SheetPlace k文本格式{1, 4};
inline constexpr SheetPlace k文本前缀{1, 5};
inline constexpr SheetPlace k数值为零时清空{1, 7};
inline constexpr SheetPlace k数据有效性{1, 8};
inline constexpr SheetPlace k提示输入{1, 9};
inline constexpr SheetPlace k标签字符间距{1, 10};
inline constexpr SheetPlace k标签字符行距{1, 11};
inline constexpr SheetPlace k标签垂直对齐{2, 7};
inline constexpr SheetPlace k标签水平对齐{2, 8};

// 日期.
inline constexpr SheetPlace k日期预置数据{1, 2};
inline constexpr SheetPlace k日期类型{1, 4};
inline constexpr SheetPlace k自定义日期{1, 5};
inline constexpr SheetPlace k标签格式{1, 6};
inline constexpr SheetPlace k日期间隔{1, 7};
inline constexpr SheetPlace k日期显示标签{1, 8};
inline constexpr SheetPlace k日期标签宽度{1, 9};
inline constexpr SheetPlace k实时更新时间{1, 11};
inline constexpr SheetPlace k日期按钮{1, 12};

// 下拉框.
inline constexpr SheetPlace k列表项{1, 7};
inline constexpr SheetPlace k显示结构{1, 8};
inline constexpr SheetPlace k下拉按钮图像{1, 9};
inline constexpr SheetPlace k下拉结构{1, 10};
inline constexpr SheetPlace k关联表名{5, 1};
inline constexpr SheetPlace k关联列名{5, 2};
inline constexpr SheetPlace k默认分组{5, 3};
inline constexpr SheetPlace k分组{5, 4};
inline constexpr SheetPlace k根目录{5, 5};
inline constexpr SheetPlace k保存方式{5, 6};

// 间隔框.
inline constexpr SheetPlace k编码个数{1, 4};
inline constexpr SheetPlace k间隔最高位{1, 5};
inline constexpr SheetPlace k间隔最低位{1, 6};
inline constexpr SheetPlace k间隔前缀{1, 7};
inline constexpr SheetPlace k全封口{1, 8};
inline constexpr SheetPlace k间隔标签宽度{1, 9};
inline constexpr SheetPlace k间隔显示标签{1, 10};

// 图片.
inline constexpr SheetPlace k图片路径{1, 2};
inline constexpr SheetPlace k连接模式{1, 6};
inline constexpr SheetPlace k图片位置{1, 4};
inline constexpr SheetPlace k缩放比例{1, 5};
inline constexpr SheetPlace k查询实时显示{1, 8};

// 二维码: items 4 and 5 serve bar codes, 6 to 10 QR codes.
inline constexpr SheetPlace k样式{1, 4};
inline constexpr SheetPlace k显示数据{1, 5};
inline constexpr SheetPlace k版本{1, 6};
inline constexpr SheetPlace k边距{1, 10};
inline constexpr int kFirstQrItem = 6;
inline constexpr int kLastQrItem = 10;

// 表格: the column items of 显示.
inline constexpr SheetPlace k行{1, 2};
inline constexpr SheetPlace k列{1, 3};
inline constexpr SheetPlace k列属性{1, 4};
inline constexpr SheetPlace k列宽度{1, 5};
inline constexpr SheetPlace k列类型{1, 6};
inline constexpr SheetPlace k列预置数据{1, 7};
inline constexpr SheetPlace k列水平对齐{1, 8};
inline constexpr SheetPlace k列垂直对齐{1, 9};
inline constexpr SheetPlace k列文本控制{1, 10};
inline constexpr SheetPlace k列分类{1, 11};
inline constexpr SheetPlace k列格式{1, 12};
inline constexpr SheetPlace k列种类{1, 13};
inline constexpr SheetPlace k列按钮图像{1, 14};
inline constexpr SheetPlace k列表项目{1, 15};
inline constexpr SheetPlace k列下拉结构{1, 16};
inline constexpr SheetPlace k列关联表名{1, 17};
inline constexpr SheetPlace k列关联列名{1, 18};
inline constexpr SheetPlace k列分组{1, 19};
inline constexpr SheetPlace k列货币符号{1, 20};
inline constexpr SheetPlace k列最高位{1, 21};
inline constexpr SheetPlace k列最低位{1, 22};

}  // namespace place
}  // namespace designer::properties
