#pragma once
// Mbox1: the stamp over a bill shown from bill management: a red square split in two, the bill
// number above and the bill's status word in an ellipse below. Transparent around its lines.

#include <QString>
#include <QWidget>

namespace entry {

class BillStamp : public QWidget {
 public:
  explicit BillStamp(QWidget* parent = nullptr);
  void SetStamp(const QString& number, const QString& status);
  QString Number() const { return number_; }
  QString Status() const { return status_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString number_, status_;
};

// The status word of a stored bill from its marks 出票, 报销, 核销, 作废 (the first that holds
// anything wins); "空白票" when none does.
QString StampStatus(const QString& issued, const QString& claimed, const QString& settled, const QString& voided);

}  // namespace entry
