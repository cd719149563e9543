#pragma once
// A template's stored element rows kept at its canvas. 模板属性 stores a new zoom, page or picture
// for a template; in the same transaction each of its element rows is laid at the new canvas, so
// that the account set never holds the template at one scale and its elements at another (bill
// entry and the designer would draw the background at the one and every element at the other).

#include <QString>
#include <map>

#include "template/model/element_row.h"
#include "template/model/template_row.h"

namespace data {
class Connection;
}

namespace template_model {

// The element rows of `templateName` as the account set holds them, laid from the canvas of
// `before` at that of `after` as FollowCanvas lays them; the columns that change are written.
// Nothing when the canvas did not change its scale. `asRead` holds rows by 模板明细ID as a window
// read them before the zooms since (its rows not saved): a length inside an element keeps the
// share it had there, as the window lays its own rows. Runs inside the caller's transaction; a
// TemplateError when a row could not be written.
void LayStoredElements(data::Connection& account, const QString& templateName, const TemplateRow& before,
                       const TemplateRow& after, const std::map<long, ElementRow>& asRead = {});

}  // namespace template_model
