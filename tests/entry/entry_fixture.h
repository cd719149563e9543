#pragma once
// A first account set with the sample template, the frame pointed at it and the user of the
// first login in its status bar, for the bill entry window's tests under the offscreen platform.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "entry/bill_entry_window.h"
#include "platform/data/connection.h"

namespace dialogs {
class Frm公共_消息框;
}

namespace entry_test {

using Column = std::pair<const char16_t*, QString>;  // column name, SQL literal

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  data::Connection& Db() { return *db_; }
  QString ConStr() const;
  QString AccountSetPath() const { return path_; }
  // A blank-page template (200 × 100 mm) with its script.
  void AddTemplate(const QString& name, const QString& code = QString());
  // An element row of the template, with `columns` besides its name and kind.
  void AddElement(const QString& templateName, const QString& name, const QString& kind,
                  const std::vector<Column>& columns = {});
  // Opens the template in the shared bill entry window, as a double click in the library does.
  entry::Frm票据打印_票据打印* Open(const QString& templateName);
  // The stored-bill window played over the template's stored bills (the batch list's rows for a
  // caption of 批量套打; listed by `order`), its current row the last one, shown in the frame.
  class PlayedStoredBills* ShowStoredBills(const QString& caption, const QString& templateName,
                                          const QString& order = QStringLiteral("ID"));
  template <class T = automation::Object>
  T* Element(entry::Frm票据打印_票据打印* window, const QString& name) {
    return dynamic_cast<T*>(window->Control(name + QStringLiteral("_Name")));
  }

 private:
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> db_;
};

// The fixture with a default print scheme (票据机, no margins) and the preview emptied before and
// after, so that only what a test sets stands between bill entry and the page.
class PrintingEntryTest : public EntryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The fixture with the stand-in printer 票据机, which writes each job as a PDF into JobsFolder(), and
// the preview emptied before and after.
class StandInPrinterTest : public EntryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString JobsFolder() const { return jobs_.path(); }

 private:
  QTemporaryDir jobs_;
};

// The stored-bill window as bill entry reads it, over stored rows; AddTable reads them again.
class PlayedStoredBills : public QWidget, public entry::StoredBillWindow {
 public:
  PlayedStoredBills(const QString& caption, std::shared_ptr<data::Recordset> records);
  QString Caption() const override { return caption_; }
  void AddTable() override;
  std::shared_ptr<data::Recordset> Records() override { return records_; }
  int GridColumns() const override;
  int GridRows() const override;
  QString HeaderText(int column) const override;
  void SetGridMode(int mode) override { gridMode = mode; }
  int32_t MyRow() const override { return row_; }
  void SetMyRow(int32_t row) override { row_ = row; }
  int tables = 0;
  int gridMode = 5;

 private:
  QString caption_;
  std::shared_ptr<data::Recordset> records_;
  int32_t row_ = 1;
};

// Closes the shared bill entry window, with its sub-window in the frame, when there is one.
void CloseBillEntry();

// Answers the choice box once it shows: a button by its result ("New", "Cover", "Close"), or
// any other text for its title bar's close box. `inspect` looks at the box first.
void AnswerChoiceBox(const QString& result, std::function<void(dialogs::Frm公共_消息框&)> inspect = {}, int tries = 200);

// A small red picture saved as PNG at `path`; false when it cannot be written.
bool WritePicture(const QString& path);

// An element's Value as text (Null and Empty give "").
QString ValueOf(automation::Object* element);

// An SQL text literal.
QString Text(const QString& text);

}  // namespace entry_test
