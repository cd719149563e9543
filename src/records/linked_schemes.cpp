/*
 * Reads, checks and replaces the pairs that link elements of a source template to elements of a
 * target template. Callers work with element names while the rows hold element IDs, so
 * ReadLinkScheme looks the names up from the IDs and StoreLinkScheme looks the IDs up from the
 * names. Nothing is kept between calls: each function runs its SQL on the connection it is given.
 * KindsMismatch merely reports, and StoreLinkScheme does not call it, so a caller that wants the
 * check must make it before storing.
 */
#include "records/linked_schemes.h"

#include "library/library_sql.h"
#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace records {

namespace {

QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// An element that is not found and one whose type is Null both come back as an empty text, which
// KindsMismatch counts as not a picture.
QString KindOf(data::Connection& account, const QString& templateName, const QString& element) {
  const auto rows = account.Execute(QStringLiteral("SELECT M控件类型 FROM 模板明细表 WHERE 票据模板名称=%1 AND 控件名称=%2")
                                        .arg(data::SqlText(templateName), data::SqlText(element)));
  return rows->Eof() ? QString() : TextOf(rows->Fields().Item(0).Value());
}

}  // namespace

QStringList LinkedTargets(data::Connection& account, const QString& source) {
  return library::FirstColumn(account, QStringLiteral("SELECT DISTINCT 关联票据 FROM 关联方案 WHERE 原票据=") + data::SqlText(source));
}

QStringList TargetTemplates(data::Connection& account, const QString& source) {
  return library::FirstColumn(account, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称<>%1 ORDER BY 票据模板名称")
                                           .arg(data::SqlText(source)));
}

bool TemplateExists(data::Connection& account, const QString& name) {
  return library::HasRow(account, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(name));
}

std::vector<LinkPair> ReadLinkScheme(data::Connection& account, const QString& source, const QString& target) {
  std::vector<LinkPair> pairs;
  // The two subqueries turn the stored IDs into names. If an element's row is gone its subquery
  // yields Null, TextOf makes that empty, and the pair comes back incomplete rather than being
  // skipped. There is no ORDER BY, so callers can't rely on the order of the pairs.
  const auto rows = account.Execute(
      QStringLiteral("SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=原票据控件ID) AS 原票据控件,"
                     "(SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=关联目的控件ID) AS 关联目的控件 FROM 关联方案 "
                     "WHERE 原票据=%1 AND 关联票据=%2")
          .arg(data::SqlText(source), data::SqlText(target)));
  for (; !rows->Eof(); rows->MoveNext()) pairs.push_back({TextOf(rows->Fields().Item(0).Value()), TextOf(rows->Fields().Item(1).Value())});
  return pairs;
}

QStringList LinkableElements(data::Connection& account, const QString& templateName) {
  return library::FirstColumn(account, QStringLiteral("SELECT 控件名称 FROM 模板明细表 WHERE M控件类型<>'直线' AND M控件类型<>'矩形' "
                                                      "AND M控件类型<>'按钮' AND 票据模板名称=%1 ORDER BY 控件名称")
                                           .arg(data::SqlText(templateName)));
}

bool KindsMismatch(data::Connection& account, const QString& source, const QString& target, const std::vector<LinkPair>& pairs) {
  const QString picture = QStringLiteral("图片");
  for (const LinkPair& pair : pairs) {
    if (!pair.Complete()) continue;
    // Compares "is a picture" on both sides, not the types themselves: picture with text is true
    // != false and refuses, while two different types that are both not pictures give false !=
    // false and pass.
    if ((KindOf(account, source, pair.source) == picture) != (KindOf(account, target, pair.target) == picture)) return true;
  }
  return false;
}

void StoreLinkScheme(data::Connection& account, const QString& source, const QString& target, const std::vector<LinkPair>& pairs) {
  library::Transaction transaction(account);
  // Runs on the connection that holds the open transaction, so the delete and the inserts below
  // belong together; Commit is reached once the last insert has returned.
  DeleteLinkScheme(account, source, target);
  for (const LinkPair& pair : pairs) {
    // Skipped pairs are not kept from the old scheme either, as its rows are already deleted:
    // storing three pairs of which one has an empty side leaves at most the two complete ones.
    if (!pair.Complete()) continue;
    // Only pairs whose two elements exist are stored: a name either template lacks pairs nothing.
    account.Execute(QStringLiteral("INSERT INTO 关联方案 (原票据,关联票据,原票据控件ID,关联目的控件ID) SELECT %1,%2,S.模板明细ID,T.模板明细ID "
                                   "FROM 模板明细表 AS S, 模板明细表 AS T WHERE S.票据模板名称=%1 AND S.控件名称=%3 "
                                   "AND T.票据模板名称=%2 AND T.控件名称=%4")
                        .arg(data::SqlText(source), data::SqlText(target), data::SqlText(pair.source), data::SqlText(pair.target)));
  }
  transaction.Commit();
}

void DeleteLinkScheme(data::Connection& account, const QString& source, const QString& target) {
  // Both names go in through one arg call, which fills the placeholders in a single pass. With
  // chained calls a template name containing "%2" would itself be filled in.
  account.Execute(QStringLiteral("DELETE * FROM 关联方案 WHERE 原票据=%1 AND 关联票据=%2").arg(data::SqlText(source), data::SqlText(target)));
}

}  // namespace records
