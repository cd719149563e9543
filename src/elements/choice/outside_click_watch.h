#pragma once
// Watches, while on, every left-button press in the application and reports the ones outside a
// zone, so a floating drop-down or calendar closes on a click elsewhere. It captures nothing: the
// press still reaches the window under the pointer.

#include <QObject>
#include <QPoint>
#include <functional>

namespace elements {

class OutsideClickWatch : public QObject {
  Q_OBJECT

 public:
  // `inside` tells whether a screen point (pixels) lies in the zone that keeps the surface open.
  explicit OutsideClickWatch(std::function<bool(const QPoint&)> inside, QObject* parent = nullptr);
  ~OutsideClickWatch() override;

  void Start();
  void Stop();
  bool Active() const { return active_; }

 signals:
  void outsideClick(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(const QPoint&)> inside_;
  bool active_ = false;
};

}  // namespace elements
