#pragma once
// The context text that a grid window hands its dialogs as their caption: a key, " - " and a
// name ("资料表 - 客户", "票据查询 - 支票"), or a cashier window's caption without "-".

#include <QString>

namespace dialogs {

struct GridContext {
  QString key;   // the word before " - "; the whole text when there is no "-"
  QString name;  // the text after " - "; empty when there is no "-"
  bool hasDash = false;
};

GridContext ParseGridContext(const QString& caption);

}  // namespace dialogs
