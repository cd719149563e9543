#pragma once
// A modal dialog that may refuse to close: Escape, the close box and the Cancel path all go
// through ConfirmClose, which asks the dialog's save question when there are changes.

#include <QDialog>

namespace designer {

class ClosingQuestionDialog : public QDialog {
public:
  using QDialog::QDialog;
  void reject() override;

protected:
  // Whether the dialog may close now (after the question, when it asks one).
  virtual bool ConfirmClose() = 0;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace designer
