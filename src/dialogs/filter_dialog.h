#pragma once
// Frm公共_过滤: the filter dialog. The caller puts its context text into LoadCaption and the
// caption, adds its visible columns (name, ADO type) to Combo2[0], shows the dialog modally and,
// when DialogResult is True, filters with SqlResult (a condition without WHERE, or empty).

#include <QDialog>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/filter_condition.h"
#include "platform/automation/object.h"

namespace data {
class Connection;
}
namespace elements {
class SComboBox;
}

namespace dialogs {

class Frm公共_过滤 : public QDialog, private automation::EventSink {
 public:
  explicit Frm公共_过滤(QWidget* parent = nullptr);
  ~Frm公共_过滤() override;

  bool DialogResult = false;
  QString SqlResult;

  QLabel* Label1;
  elements::SComboBox* SComboBox1;  // the scheme list
  QPushButton* BtnSave;
  QPushButton* BtnDel;
  QGroupBox* GroupBox1;
  QScrollArea* Resizer1;
  QLabel* Image1;  // the clear icon beside the current row
  std::vector<elements::SComboBox*> Combo1, Combo2, Combo3, Combo4;  // connective, column, relation, value
  QPushButton* BtnAllClear;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  int CurrentRow() const { return current_; }
  // Rows whose four boxes all exist: a row being added or removed raises events from its first
  // boxes before the others are there.
  int RowCount() const { return int(std::min({Combo1.size(), Combo2.size(), Combo3.size(), Combo4.size()})); }

  void AddConditionRow();
  void RemoveConditionRow(int row);
  void ClearAllConditions();
  void ClearCurrentRow();
  // OK: builds SqlResult and closes; a refused row is named in a warning and the dialog stays.
  void Confirm();
  void SaveScheme();
  void LoadScheme();
  void DeleteScheme();

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  elements::SComboBox* NewBox(std::vector<elements::SComboBox*>& array, int left, int width);
  void SetCurrentRow(int row);
  void Activate();
  QList<FilterRow> RowValues() const;
  FilterColumns Columns() const;
  // Whether row `row`'s box `box` holds what the row goes on from (FilterChoiceMade).
  bool ChoiceMade(FilterBox box, size_t row) const;
  QString ValueTable() const;
  void FillValueList(int row);

  QWidget* rows_;
  std::shared_ptr<data::Connection> db_;
  QHash<QString, QStringList> valueLists_;  // by column, while the dialog is shown
  int current_ = 0;
};

}  // namespace dialogs
