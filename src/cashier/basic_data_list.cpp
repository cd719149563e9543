/*
 * Keeps items_ and bookmarks_ as parallel lists: position i in one is the text, in the other the
 * batch row that holds it. The editing methods find the row by its bookmark, change it in the
 * recordset and then change the lists alike, so both must always be altered together. Save hands
 * the collected changes to SaveBatch.
 */
#include "cashier/basic_data_list.h"

#include "cashier/batch_save.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

using automation::Variant;

namespace {
const QString kName = QStringLiteral("项目名称");
const QString kOrder = QStringLiteral("排序");
}  // namespace

BasicDataList::BasicDataList(std::shared_ptr<data::Connection> connection, const QString& table)
    : records_(data::Recordset::Create()) {
  records_->Open(QStringLiteral("SELECT * FROM %1 ORDER BY 排序").arg(data::SqlName(table)), connection, data::adOpenStatic,
                 data::adLockBatchOptimistic);
  for (; !records_->Eof(); records_->MoveNext()) {
    const Variant name = records_->Fields().Item(kName).Value();
    // A Null name is listed as an empty text so that the positions still match the bookmarks.
    items_ << (name.isNull() ? QString() : name.toString());
    bookmarks_.push_back(records_->Bookmark());
  }
}

void BasicDataList::MoveTo(int position) { records_->SetBookmark(bookmarks_.at(size_t(position))); }

int BasicDataList::Add(const QString& text) {
  if (text.isEmpty()) return -1;
  const int position = Count();
  records_->AddNew();
  records_->Fields().Item(kName).SetValue(Variant::String(text));
  // Positions count from 0, so a fourth item is stored with 排序 3.
  records_->Fields().Item(kOrder).SetValue(Variant::Long(position));
  records_->Update();
  items_ << text;
  // Taken after Update, when the recordset stands on the new row.
  bookmarks_.push_back(records_->Bookmark());
  return position;
}

void BasicDataList::Rename(int position, const QString& text) {
  if (text.isEmpty() || text == items_.at(position)) return;
  MoveTo(position);
  records_->Fields().Item(kName).SetValue(Variant::String(text));
  records_->Update();
  items_[position] = text;
}

void BasicDataList::Remove(int position) {
  MoveTo(position);
  records_->Delete();
  items_.removeAt(position);
  bookmarks_.erase(bookmarks_.begin() + position);
}

int BasicDataList::Move(int position, int step) {
  const int target = position + step;
  if (target < 0 || target >= Count()) return position;
  items_.swapItemsAt(position, target);
  std::swap(bookmarks_[size_t(position)], bookmarks_[size_t(target)]);
  for (int i = 0; i < Count(); ++i) {
    MoveTo(i);
    // Only rows whose number differs are written, which keeps the others out of the batch.
    // Swapping places 1 and 2 of 0, 1, 2, 3 leaves the rows reading 0, 2, 1, 3, so two are
    // updated.
    if (records_->Fields().Item(kOrder).Value().toLong() != i) {
      records_->Fields().Item(kOrder).SetValue(Variant::Long(i));
      records_->Update();
    }
  }
  return target;
}

void BasicDataList::Save() { SaveBatch(*records_); }

}  // namespace cashier
