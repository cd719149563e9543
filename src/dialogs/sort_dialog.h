#pragma once
// Frm公共_排序: the sort dialog. The caller sets the caption to its context text, fills the
// candidate list MSHFlexGrid1 with its visible column headers, shows the dialog modally and
// reloads its grid when DialogResult is True (the order was stored).

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "platform/automation/object.h"
#include "platform/ui/flex_grid.h"

namespace data {
class Connection;
}
namespace elements {
class SComboBox;
}

namespace dialogs {

class Frm公共_排序 : public QDialog, private automation::EventSink {
 public:
  explicit Frm公共_排序(QWidget* parent = nullptr);
  ~Frm公共_排序() override;

  bool DialogResult = false;

  QGroupBox* GroupBox1;
  ui::FlexGrid* MSHFlexGrid1;  // candidates: one column, no header row
  QGroupBox* GroupBox2;
  ui::FlexGrid* MSHFlexGrid2;  // chosen: name (fixed column) and direction
  elements::SComboBox* SComboBox1;
  QPushButton* BtnUp;
  QPushButton* BtnAdd;
  QPushButton* BtnDel;
  QPushButton* BtnDown;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  bool PendingChange() const { return pending_; }

  // Stores the chosen list (one transaction); false, after a warning naming the error, when the
  // database refused it.
  bool SaveSortOrder();

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  void Activate();
  void AppendChosen(const QString& name, const QString& direction);
  void AddCandidate();
  void RemoveChosen();
  void MoveChosen(int step);
  void CandidatesFocused();
  void ChosenFocused();
  void ChosenSelectionChanged();
  void ChosenClicked();

  std::shared_ptr<data::Connection> db_;
  bool pending_ = false;
};

}  // namespace dialogs
