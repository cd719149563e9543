#pragma once
// A one-line label for text from the server: however long the text, the label asks for no more
// width than a short line and shows what fits, ending in "…"; the whole text (up to a bound)
// is then its tool tip.

#include <QLabel>

namespace updater {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
  void SetFullText(const QString& text);
  const QString& FullText() const { return full_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString full_;
};

}  // namespace updater
