#pragma once
// The text work of the formula and script editor, apart from its window: the element entries of
// its list, what a list entry or a button inserts, and the capitals OK gives `end` and `sub`.

#include <QString>
#include <QStringList>

namespace designer {

enum class FormulaMode { TemplateFormula, TemplateScript, ElementScript };

// The mode of a caption: "模板公式", "模板代码", anything else an element's script.
FormulaMode ModeOfCaption(const QString& caption);

// The element whose script an element-script caption edits. The property sheet writes the
// element first, "收款人 - 运行代码"; "运行代码 - 收款人" names it too. Counting seven characters
// off the caption's front would pick the tail of the item's caption instead ("代码" for 金额),
// and store the script in the row of an element that happened to be so named.
QString ElementOfCaption(const QString& caption);

// One list entry per element, a 表格 as its cells "表格1.(r,c)" for r in 1..rows, c in 1..cols.
QString GridCellEntry(const QString& grid, int row, int col);

// What a double-click on an entry inserts: [entry] in a formula; in a script the element's
// control, My.Controls("entry_Name")., and for a grid cell the grid's control and the cell,
// My.Controls("表格1_Name").CellValue(1,2).
QString ListInsertion(FormulaMode mode, const QString& entry);

// What a button inserts and where the caret goes, counted from the insertion's start.
struct Snippet {
  QString text;
  int caret;
};
Snippet ButtonInsertion(const QString& caption);

// `end` and `sub` as whole words become `End` and `Sub`, outside string literals, comments and
// bracketed names: "sender", "subtotal" and "end" inside quotes stay as they are.
QString CapitaliseEndAndSub(const QString& text);

}  // namespace designer
