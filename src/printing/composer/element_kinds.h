#pragma once
// One branch per element kind: each turns a printed row into display-list items.

#include <QString>

namespace printing {

class ElementContext;

void DrawLineKind(ElementContext& e, bool rectangle);  // 直线, 矩形
void DrawLabelKind(ElementContext& e);                 // 标签
void DrawEditKind(ElementContext& e);                  // 编辑框
void DrawDropDownKind(ElementContext& e);              // 下拉框
void DrawDateKind(ElementContext& e);                  // 日期
void DrawMoneyKind(ElementContext& e);                 // 金额明细
void DrawCellsKind(ElementContext& e);                 // 间隔框
void DrawCheckKind(ElementContext& e);                 // 检查框
void DrawPictureKind(ElementContext& e);               // 二维码, 图片
void DrawGridKind(ElementContext& e);                  // 表格

// Whether an amount has more digits than the boxes from position `max` down take: they would
// print it with the highest digits cut (2.34 for 12.34). A zero never overflows.
bool AmountOverflows(const QString& value, int max);
// The overflow warning's line for an element: its name and the amount.
QString OverflowLine(const QString& element, const QString& value);

// Kinds that use no print font.
bool KindWithoutFont(const QString& kind);
// Runs the kind's branch; false for a kind that draws nothing (按钮, unknown).
bool DrawKind(const QString& kind, ElementContext& e);

}  // namespace printing
