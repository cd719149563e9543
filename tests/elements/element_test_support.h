#pragma once
// Shared pieces of the element widget tests: an event log attached as the host's event sink,
// and a shown window with a second focus target so focus can enter and leave an element.

#include "elements/element.h"
#include "platform/automation/object.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace elements::testing {

// Records every event as "Name" or "Name(arg,arg,…)"; a handler may change ByRef arguments.
class EventLog : public automation::EventSink {
 public:
  explicit EventLog(automation::Object& source) : source_(source) { source_.Advise(this); }
  ~EventLog() override { source_.Unadvise(this); }

  void OnEvent(automation::Object&, const QString& event, std::span<automation::Variant> args) override;

  QStringList events;
  bool withArguments = false;
  std::function<void(const QString&, std::span<automation::Variant>)> handler;

  // The names of the events recorded so far, then forgets them.
  QStringList Take();

 private:
  automation::Object& source_;
};

// A top-level window holding the element under test and a line edit to move the focus to.
class Host : public QWidget {
 public:
  Host();
  // Shows the window and waits until it is active.
  void ShowActive();
  void FocusOther();
  QLineEdit* other;
};

}  // namespace elements::testing
