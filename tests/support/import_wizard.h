#pragma once
// The import wizard (dialogs::Frm公共_导入) driven as a user drives it: the target columns it offers,
// and an import of a workbook whose first row names its columns, matched to the targets by name.

#include <QStringList>
#include <QTest>

#include "dialogs/import_dialog.h"

namespace test_support {

// The target columns of the mapping grid, in their order.
inline QStringList ImportTargets(dialogs::Frm公共_导入& wizard) {
  QStringList targets;
  for (int i = 1; i <= wizard.fpSpread2->MaxRows(); ++i) targets << wizard.fpSpread2->Text(1, i);
  return targets;
}

// The file's path and Enter, 下一步, 匹配: the columns are matched, the way of importing is chosen
// next.
inline void MatchByName(dialogs::Frm公共_导入& wizard, const QString& book) {
  wizard.FilePathEdit->setText(book);
  QTest::keyClick(wizard.FilePathEdit, Qt::Key_Return);
  wizard.CheckBox1->click();  // the first row holds the column names
  QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
  QTest::mouseClick(wizard.BtnMatch, Qt::LeftButton);
}

// The columns matched, then 下一步 twice: the rows are read and handed over (or refused).
inline void ImportMatchedByName(dialogs::Frm公共_导入& wizard, const QString& book) {
  MatchByName(wizard, book);
  QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
  QTest::mouseClick(wizard.BtnNextStep, Qt::LeftButton);
}

}  // namespace test_support
