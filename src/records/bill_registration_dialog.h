#pragma once
// Frm票据管理_票据登记: registers a run of bill numbers for the template named in its caption
// ("票据登记 - " + template). The numbers and the save are bill_registration.

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace data {
class Connection;
}
namespace dialogs {
class UpDown;
}

namespace records {

class Frm票据管理_票据登记 : public QDialog {
  // No Q_OBJECT: moc does not take the system's Chinese class names.
 public:
  explicit Frm票据管理_票据登记(QWidget* parent = nullptr);
  ~Frm票据管理_票据登记() override;

  bool DialogResult = false;

  QLineEdit* FText = nullptr;   // start number
  QLineEdit* EText = nullptr;   // end number: the count follows it when typed, and it follows the count
  QLineEdit* NoteNO = nullptr;  // number of forms
  dialogs::UpDown* WidUpDown = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  // The template the dialog was opened for: its caption after "票据登记 - ".
  QString TemplateName() const;
  // 确  定: appends the numbers and closes; a refused input or a failed save keeps it open.
  void RegisterNumbers();

 private:
  // Of the end number and the count, the one typed last leads and the other follows it from the
  // start number, where it can (a start typed, an end number the count reaches).
  void Follow();

  std::shared_ptr<data::Connection> connection_;
  bool endLeads_ = false;
};

}  // namespace records
