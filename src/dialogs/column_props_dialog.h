#pragma once
// Frm公共_列属性: the column-properties dialog. The opener puts its context text into
// LoadCaption first (the dialog reads it while it is made), sets the caption to the same text,
// shows the dialog modally and rebuilds its grid when DialogResult is True.

#include <QDialog>
#include <QPushButton>
#include <memory>

#include "dialogs/column_props_store.h"
#include "platform/automation/object.h"
#include "platform/ui/flex_grid.h"

namespace data {
class Connection;
}
namespace elements {
class STextBox;
}

namespace dialogs {

class Frm公共_列属性 : public QDialog, private automation::EventSink {
 public:
  explicit Frm公共_列属性(QWidget* parent = nullptr);
  ~Frm公共_列属性() override;

  bool DialogResult = false;

  ui::FlexGrid* MSHFlexGrid1;
  elements::STextBox* STextBox1;  // the width editor
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnUp;
  QPushButton* BtnDown;

  bool PendingChange() const { return pending_; }
  // A double-click on a grid cell (the cell under the mouse).
  void CellDoubleClicked(int row, int col);
  // Writes every row (one transaction); false after a warning when refused or failed.
  bool SaveColumnProps();

  void reject() override;

 protected:
  // A key typed after one click on a 列宽 cell opens its editor with that key.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  void LoadColumnProps();
  void AddRow(const ColumnProp& row);
  void FormatRow(int row);
  void SelectionChanged();
  void MoveRow(int step);

  std::shared_ptr<data::Connection> db_;
  QList<QString> sources_;  // the table each data row came from, by row - 1
  bool pending_ = false;
};

}  // namespace dialogs
