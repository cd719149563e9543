#pragma once
// A shop's numbered receipt at bill entry, printed on the stand-in printer 票据机: a number box as
// the designer makes it (连续编号), a payee and a quantity; receipt 0021 stored before. The clerk
// answers every message, the choice 新增/覆盖/退出 and the preview as the test tells her, and what
// came out of the printer and what the set stores are read back as a shop checks them.

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "entry_fixture.h"
#include "platform/ui/dialog_responder.h"

namespace entry_test {

// One printed receipt, read off its page.
struct Paper {
  QString number, payee, quantity;
  bool operator==(const Paper&) const = default;
};

// The clerk at the counter: 确定 to every message, 否 to saving a bill before it is dropped, the
// starting number 0001; the choice box answered with `choice` ("New", "Cover", "Close"), the preview
// closed, after its own 打印 when `printFromPreview`. Every prompt is kept, in order.
class CounterClerk : public ui::DialogResponder {
 public:
  CounterClerk();
  ~CounterClerk() override;
  ui::DialogReply Answer(const ui::DialogRequest& request) override;
  QStringList prompts;   // messages, and "选择票据数据保存类型？" for each choice box
  QString choice = QStringLiteral("Close");
  bool printFromPreview = false;

 private:
  void Look();
  ui::DialogResponder* before_;
  QTimer hand_;
};

class ReceiptCounterTest : public StandInPrinterTest {
 protected:
  void SetUp() override;
  // 打印后自动保存票据 and 保存后自动编号累加1.
  void Settings(bool autoSave, bool autoNumber);
  entry::Frm票据打印_票据打印* OpenReceipt() { return Open(QStringLiteral("收据")); }
  static QString Number(entry::Frm票据打印_票据打印* window);
  static void Type(entry::Frm票据打印_票据打印* window, const QString& element, const QString& value);
  // The stored receipts in the order they were added, each "number payee quantity".
  QStringList Rows();
  // Every page the printer put out, in order.
  static std::vector<Paper> Papers();
};

}  // namespace entry_test
