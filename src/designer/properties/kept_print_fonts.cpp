/*
 * Finds the elements of a template whose print font differs from the font shown, and records in
 * 打印字体保留表 which of them stay so. The list from ElementsWithFontsApart goes through NotKept, which
 * takes out those with a matching row, and FontsApartQuestion words what is left. KeepFontsApart
 * replaces the template's rows with the list it is given. The functions do not call one another:
 * the caller carries the FontsApart list between them.
 */
#include "designer/properties/kept_print_fonts.h"

#include <algorithm>

#include "designer/properties/print_font_rule.h"
#include "elements/font_text.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"

namespace designer::properties {

namespace {

// "宋体 12", "黑体 10.5 粗体": the face, size and style a font text names.
QString FontCaption(const QString& text) {
  const elements::FontText font = elements::ParseFontString(text);
  // The general format with 15 digits drops trailing zeros: a size of 12.0 reads "12" and 10.5
  // reads "10.5".
  QString caption = font.Name + QLatin1Char(' ') + QString::number(font.Size, 'g', 15);
  if (font.Bold) caption += QStringLiteral(" 粗体");
  if (font.Italic) caption += QStringLiteral(" 斜体");
  return caption;
}

}  // namespace

std::vector<FontsApart> ElementsWithFontsApart(const std::vector<template_model::ElementRow>& rows) {
  std::vector<FontsApart> apart;
  for (const template_model::ElementRow& row : rows) {
    if (row.Kind() == template_model::k按钮 || !template_model::IsPrinted(row) || !PrintsInPrintFont(row.Kind())) continue;
    const QString screen = row.Text(QStringLiteral("M字体")), print = row.Text(QStringLiteral("p字体"));
    if (!SameFace(screen, print)) apart.push_back({row.Name(), screen, print});
  }
  return apart;
}

std::vector<FontsApart> NotKept(data::Connection& account, const QString& templateName, const std::vector<FontsApart>& apart) {
  std::vector<FontsApart> kept;
  const auto rows = account.Execute(QStringLiteral("SELECT 控件名称, 字体, 打印字体 FROM 打印字体保留表 WHERE 票据模板名称=%1")
                                        .arg(data::SqlText(templateName)));
  for (; !rows->Eof(); rows->MoveNext()) {
    const auto text = [&](int i) { return rows->Fields().Item(i).Value().toString(); };
    kept.push_back({text(0), text(1), text(2)});
  }
  std::vector<FontsApart> named;
  // The name and both font texts have to match to the letter, so a changed print value after the
  // size also has the element named again.
  for (const FontsApart& element : apart)
    if (std::find(kept.begin(), kept.end(), element) == kept.end()) named.push_back(element);
  return named;
}

void KeepFontsApart(data::Connection& account, const QString& templateName, const std::vector<FontsApart>& apart) {
  account.BeginTrans();
  try {
    // Deleting first clears the rows of elements no longer apart, and an empty list leaves the
    // template none. The transaction brings the old rows back if an insert fails.
    account.Execute(QStringLiteral("DELETE FROM 打印字体保留表 WHERE 票据模板名称=%1").arg(data::SqlText(templateName)));
    for (const FontsApart& element : apart)
      account.Execute(QStringLiteral("INSERT INTO 打印字体保留表 (票据模板名称, 控件名称, 字体, 打印字体) VALUES (%1, %2, %3, %4)")
                          .arg(data::SqlText(templateName), data::SqlText(element.name), data::SqlText(element.screenFont),
                               data::SqlText(element.printFont)));
    account.CommitTrans();
  } catch (...) {
    account.RollbackTrans();
    throw;
  }
}

QString FontsApartQuestion(const std::vector<FontsApart>& named) {
  QStringList lines;
  for (const FontsApart& element : named)
    lines << QStringLiteral("%1：字体 %2，打印字体 %3").arg(element.name, FontCaption(element.screenFont), FontCaption(element.printFont));
  // The lines are filled in last, so a "%2" within an element's name is not taken for a place to
  // fill.
  return QStringLiteral("此模板有 %1 个控件的打印字体与字体不同，打印出的文字与画布和填票时显示的大小不一致：\n%2\n"
                        "是否按字体打印？（选“否”保留打印字体，此模板不再就这些控件询问。）")
      .arg(named.size())
      .arg(lines.join(u'\n'));
}

}  // namespace designer::properties
