#pragma once
// The thirteen element kinds of a template, by their stored names (模板明细表.M控件类型).

#include <QString>
#include <QStringList>

namespace template_model {

inline const QString k直线 = QStringLiteral("直线");
inline const QString k矩形 = QStringLiteral("矩形");
inline const QString k按钮 = QStringLiteral("按钮");
inline const QString k标签 = QStringLiteral("标签");
inline const QString k编辑框 = QStringLiteral("编辑框");
inline const QString k日期 = QStringLiteral("日期");
inline const QString k下拉框 = QStringLiteral("下拉框");
inline const QString k金额明细 = QStringLiteral("金额明细");
inline const QString k间隔框 = QStringLiteral("间隔框");
inline const QString k检查框 = QStringLiteral("检查框");
inline const QString k二维码 = QStringLiteral("二维码");
inline const QString k图片 = QStringLiteral("图片");
inline const QString k表格 = QStringLiteral("表格");

// The kinds in the order the builders compare them.
const QStringList& ElementKinds();
bool IsElementKind(const QString& kind);

// The element class of a kind ("STextBox"); empty for 直线, 矩形 and 按钮, which are plain controls.
QString ElementClassName(const QString& kind);

// An element's control on a window is named after the element: 编辑框1 → 编辑框1_Name.
QString ControlName(const QString& elementName);
// The element name of a control name (its last five characters dropped).
QString ElementNameOfControl(const QString& controlName);

}  // namespace template_model
