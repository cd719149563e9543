#pragma once
// Frm票据打印_重排票夹: the order of the bill folder tabs (caption "重排票夹") or of the data table
// tabs (any other caption; the data-table window sets "重排资料表"). The names are listed in their
// order, moved up and down, and written back as 0, 1, 2, … by SaveOrder.

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace records {

class Frm票据打印_重排票夹 : public QDialog {
 public:
  explicit Frm票据打印_重排票夹(QWidget* parent = nullptr);

  // True when the order was written; ResultItem is then the entry selected: its name in folder
  // mode, its 0-based position in data-table mode; empty when nothing was selected.
  bool DialogResult = false;
  QString ResultItem;

  QListWidget* ListBox1;
  QPushButton* BtnUp;
  QPushButton* BtnDown;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // Fills the list (the dialog does it when shown).
  void Fill();
  void MoveUp();
  void MoveDown();
  void SaveOrder();
  bool Changed() const { return changed_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool Folders() const;
  void SelectionChanged();
  void MoveTo(int from, int to);

  bool changed_ = false;
  bool closing_ = false;
};

// The main window's 重排票夹: true when the order was written, with the selected folder.
bool ReorderFolders(QString& selectedFolder);

}  // namespace records
