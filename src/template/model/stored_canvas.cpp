/*
 * Moves a template's stored elements along with its background when the canvas scale changes.
 * FollowOfCanvas turns the two template rows into one change, FollowCanvas applies it to each
 * element row in memory, and the columns that differ go back in one batch update. Conflicts left
 * by that update end in a TemplateError, which tells the caller not to commit.
 */
#include "template/model/stored_canvas.h"

#include <QStringList>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/canvas_scale.h"
#include "template/model/template_error.h"

namespace template_model {

void LayStoredElements(data::Connection& account, const QString& templateName, const TemplateRow& before,
                       const TemplateRow& after, const std::map<long, ElementRow>& asRead) {
  const std::optional<CanvasFollow> follow = FollowOfCanvas(before, after);
  if (!follow) return;
  // What FollowCanvas reads (the kind and the print place its edges are laid from) and writes.
  QStringList columns{QStringLiteral("模板明细ID"), QStringLiteral("控件名称"), QStringLiteral("M控件类型"),
                      QStringLiteral("P左边距"),   QStringLiteral("P顶边距"),   QStringLiteral("P宽度"),
                      QStringLiteral("P高度")};
  columns << FollowedColumns();
  const auto rows = data::Recordset::Create();
  rows->Open(QStringLiteral("SELECT %1 FROM 模板明细表 WHERE 票据模板名称=%2")
                 .arg(columns.join(QLatin1Char(',')), data::SqlText(templateName)),
             account.shared_from_this(), data::adOpenStatic, data::adLockBatchOptimistic);
  if (rows->RecordCount() == 0) return;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    ElementRow row = ElementRow::FromRecordset(*rows);
    // This copy stands in when asRead has no row of this ID, and is what the loop below compares
    // with, so it must be taken before FollowCanvas changes the row.
    const ElementRow stored = row;
    const auto read = asRead.find(long(row.NumberOr(QStringLiteral("模板明细ID"), -1)));
    FollowCanvas(row, *follow, read != asRead.end() ? &read->second : &stored);
    for (const QString& column : FollowedColumns())
      if (row.Text(column) != stored.Text(column)) (*rows)(column) = row.Value(column);
  }
  rows->UpdateBatch();
  // The filter leaves only the rows the batch could not write, so the count is one of failures and
  // the message names the first.
  rows->SetFilter(automation::Variant(int32_t(data::adFilterConflictingRecords)));
  if (rows->RecordCount() > 0)
    throw TemplateError(QStringLiteral("控件\"%1\"在读取后已被更改，未能随模板的缩放保存！")
                            .arg(rows->Fields().Item(QStringLiteral("控件名称")).Value().toString()));
}

}  // namespace template_model
