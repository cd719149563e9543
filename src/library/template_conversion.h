#pragma once
// Turning the rows of a template file into the rows of the current layout: the newer files
// copy column for column, the older ones (.T13, .T11, .TIS) are converted on the way in.

#include <QPair>
#include <QString>
#include <vector>

#include "library/field_values.h"
#include "library/template_file.h"

namespace library {

// The rows an import appends to the account set. Columns not named take their defaults;
// 模板明细ID and 分类 are never named.
struct ImportedTemplate {
  FieldValues templateRow;
  std::vector<FieldValues> elementRows;
};

// The rows for the file's template in `folder`.
ImportedTemplate ConvertTemplateFile(const TemplateFileContents& file, const QString& folder);

// The conversions of single values of a .T11 element.
// A font text with its colour at the end ("Name=宋体,Size=9,Color=255") as font and colour;
// a text without ",Color=" is all font, colour "0".
QPair<QString, QString> SplitFontText(const QString& fontText);
// Date format names of a date element ("年月日" → "日期字符" …).
QString ConvertDateFormatNames(QString format);
// The two marks of a check box in their new order ("√空" → "空√" …).
QString ConvertCheckMarks(QString marks);

}  // namespace library
