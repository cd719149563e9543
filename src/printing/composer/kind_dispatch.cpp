// The branch of each element kind, by exact name.
#include "printing/composer/element_kinds.h"

namespace printing {

// 按钮 is listed because DrawKind has no branch for it. Every other name gives false, pictures and
// unknown kinds included.
bool KindWithoutFont(const QString& kind) {
  return kind == QStringLiteral("直线") || kind == QStringLiteral("矩形") || kind == QStringLiteral("按钮");
}

// True means that a branch ran, not that it added an item: DrawMoneyKind, for one, returns early
// when M高度 is 0. A ComposeError from a branch passes through to the caller.
bool DrawKind(const QString& kind, ElementContext& e) {
  if (kind == QStringLiteral("直线")) DrawLineKind(e, false);
  else if (kind == QStringLiteral("矩形")) DrawLineKind(e, true);
  else if (kind == QStringLiteral("标签")) DrawLabelKind(e);
  else if (kind == QStringLiteral("编辑框")) DrawEditKind(e);
  else if (kind == QStringLiteral("下拉框")) DrawDropDownKind(e);
  else if (kind == QStringLiteral("日期")) DrawDateKind(e);
  else if (kind == QStringLiteral("金额明细")) DrawMoneyKind(e);
  else if (kind == QStringLiteral("间隔框")) DrawCellsKind(e);
  else if (kind == QStringLiteral("检查框")) DrawCheckKind(e);
  else if (kind == QStringLiteral("二维码") || kind == QStringLiteral("图片")) DrawPictureKind(e);
  else if (kind == QStringLiteral("表格")) DrawGridKind(e);
  else return false;
  return true;
}

}  // namespace printing
