/*
 * Holds the fixed tables about element kinds: the list that decides what counts as a kind and the
 * class name of each kind that has one. It also ties a control's name to its element's by a
 * five-character suffix.
 */
#include "template/model/element_kinds.h"

#include <QHash>

namespace template_model {

const QStringList& ElementKinds() {
  static const QStringList kinds{k直线, k矩形, k按钮, k标签, k编辑框, k日期, k下拉框,
                                 k金额明细, k间隔框, k检查框, k二维码, k图片, k表格};
  return kinds;
}

bool IsElementKind(const QString& kind) { return ElementKinds().contains(kind); }

QString ElementClassName(const QString& kind) {
  static const QHash<QString, QString> classes{
      {k标签, QStringLiteral("SLabel")},     {k编辑框, QStringLiteral("STextBox")},
      {k日期, QStringLiteral("SDateBox")},   {k下拉框, QStringLiteral("SComboBox")},
      {k金额明细, QStringLiteral("SMoney")}, {k间隔框, QStringLiteral("SSpace")},
      {k检查框, QStringLiteral("SCheckBox")}, {k二维码, QStringLiteral("SCode")},
      {k图片, QStringLiteral("SImage")},     {k表格, QStringLiteral("SGrid")}};
  return classes.value(kind);
}

QString ControlName(const QString& elementName) { return elementName + QStringLiteral("_Name"); }

// Drops five characters whatever they are, without checking that they read _Name; qMin makes a
// shorter name give the empty text.
QString ElementNameOfControl(const QString& controlName) { return controlName.chopped(qMin<qsizetype>(5, controlName.size())); }

}  // namespace template_model
