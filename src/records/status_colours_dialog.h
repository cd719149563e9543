#pragma once
// Frm票据管理_状态属性: the six status colours in a grid (name, colour as the cell's
// background); a double-click picks a colour, 恢复默认值 puts the built-in ones back, 确  定
// stores all six. Nothing is stored before 确  定.

#include <QDialog>
#include <memory>
#include <vector>

#include "records/status_colours.h"

class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}

namespace records {

class Frm票据管理_状态属性 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据管理_状态属性(QWidget* parent = nullptr);
  ~Frm票据管理_状态属性() override;

  QTableWidget* fpSpread1 = nullptr;
  QPushButton* BtnRestore = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  // The colours as the grid shows them, row by row.
  std::vector<StatusColour> Shown() const;
  // A double-click on status row `row` (from 0): the colour dialog.
  void PickColour(int row);
  void RestoreDefaults();
  void Save();

 private:
  void ShowColour(int row, int64_t bgr);
  std::shared_ptr<data::Connection> connection_;
};

}  // namespace records
