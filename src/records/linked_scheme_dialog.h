#pragma once
// Frm票据打印_关联方案: the linked-bill schemes of one source template (its caption after
// "关联方案 - "): the targets that have one, and the element pairs of the scheme being edited,
// each cell chosen from a floating list of the template's elements. The statements are
// linked_schemes; the dialog asks, shows and calls.

#include <QDialog>
#include <memory>
#include <vector>

#include "records/linked_schemes.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}

namespace records {

class Frm票据打印_关联方案 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据打印_关联方案(QWidget* parent = nullptr);
  ~Frm票据打印_关联方案() override;

  bool DialogResult = false;  // schemes may have changed

  QLabel* LblOld = nullptr;
  QComboBox* CmbNew = nullptr;       // the target template
  QListWidget* ListBox1 = nullptr;   // targets with a scheme
  QTableWidget* MSHFlexGrid1 = nullptr;  // one pair per row: 原票据控件, 关联目的控件
  QComboBox* SComboBox1 = nullptr;   // the floating cell editor
  QPushButton* BtnAddRow = nullptr;
  QPushButton* BtnDelRow = nullptr;
  QPushButton* BtnNew = nullptr;
  QPushButton* BtnDel = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  QString Source() const;
  QString Target() const;
  bool SchemeEdited() const { return schemeEdited_; }
  std::vector<LinkPair> Pairs() const;

  void Form_Activate();
  // A target of the list chosen: its scheme is shown.
  void SelectEntry(const QString& entry);
  void LoadLinkScheme();
  // A click on a pair cell: the editor floats over it with the elements of its template.
  void EditCell(int row, int col);
  // The editor's choice goes into the cell it floats over.
  void CellChosen();
  void AddRow();
  void DelRow();
  // 创建关系: stores the scheme of the target when pair rows were added or removed.
  void SaveLinkScheme();
  // 删除关系: deletes the scheme of the selected list entry.
  void DeleteScheme();
  void Confirm();
  void Cancel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<data::Connection> connection_;
  bool schemeEdited_ = false;
  bool activated_ = false;
  int editRow_ = -1, editCol_ = -1;
};

}  // namespace records
