#pragma once
// The multi-bill lookup statement (BuildLookupSql): the stored-bill tables of the scheme grid's
// templates unioned column for column, with the texts the stored-bill window and the summary
// dialog take from it. Names go in through SqlName, texts through SqlText.

#include <QString>
#include <QStringList>
#include <vector>

namespace records {

// The lookup scheme grid: titles of the output columns (row 0 from column 1 on), and per
// template row its template (column 0) and its element names (column 1 on).
struct LookupGrid {
  struct Row {
    QString 票据模板名称;
    QStringList elements;
  };
  QStringList titles;
  std::vector<Row> rows;
};

struct LookupBuild {
  bool built = false;  // false: refused (warning says why) or nothing to do (no template row)
  QString warning;
  QString MySum;
  QString MyFiledSet;
  QString MyGroup;
};

LookupBuild BuildLookupSql(const LookupGrid& grid);

}  // namespace records
