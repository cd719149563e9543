#include "element_test_support.h"

#include <QApplication>
#include <QTest>

namespace elements::testing {

void EventLog::OnEvent(automation::Object&, const QString& event, std::span<automation::Variant> args) {
  if (handler) handler(event, args);
  if (!withArguments || args.empty()) {
    events << event;
    return;
  }
  QStringList parts;
  for (const auto& a : args) parts << a.toString();
  events << event + u'(' + parts.join(u',') + u')';
}

QStringList EventLog::Take() {
  QStringList taken = events;
  events.clear();
  return taken;
}

Host::Host() {
  resize(400, 300);
  other = new QLineEdit(this);
  other->setGeometry(300, 250, 90, 24);
}

void Host::ShowActive() {
  show();
  activateWindow();
  QApplication::setActiveWindow(this);
  (void)QTest::qWaitForWindowActive(this);
}

void Host::FocusOther() { other->setFocus(Qt::TabFocusReason); }

}  // namespace elements::testing
