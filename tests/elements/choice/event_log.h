#pragma once
// Records the events an element raises, by name with their arguments, and lets a test answer
// an event (change a ByRef argument, assign a member) from inside the handler.

#include "platform/automation/object.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include <ostream>

// Readable QString in test failure messages (QStringList prints through it too).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace elements::testing {

class EventLog : public automation::EventSink {
 public:
  explicit EventLog(automation::Object& source) : source_(source) { source_.Advise(this); }
  ~EventLog() override { source_.Unadvise(this); }

  void OnEvent(automation::Object&, const QString& event, std::span<automation::Variant> args) override
  {
    QStringList parts;
    for (const automation::Variant& a : args) parts << a.value().toString();
    entries_.push_back({event, parts});
    if (auto it = handlers_.find(event); it != handlers_.end()) it->second(args);
  }

  // The names in order, leaving out the noisy ones (hover ticks, moves) unless asked for.
  QStringList Names(const QStringList& ignore = {"MouseEnter", "MouseLeave", "MouseMove"}) const
  {
    QStringList names;
    for (const auto& e : entries_)
      if (!ignore.contains(e.first)) names << e.first;
    return names;
  }
  // "Event(arg, arg)" of every entry with this name.
  QStringList Calls(const QString& name) const
  {
    QStringList calls;
    for (const auto& e : entries_)
      if (e.first == name) calls << e.first + "(" + e.second.join(", ") + ")";
    return calls;
  }
  int Count(const QString& name) const { return int(Calls(name).size()); }
  void Clear() { entries_.clear(); }
  void On(const QString& event, std::function<void(std::span<automation::Variant>)> handler)
  {
    handlers_[event] = std::move(handler);
  }

 private:
  automation::Object& source_;
  std::vector<std::pair<QString, QStringList>> entries_;
  std::map<QString, std::function<void(std::span<automation::Variant>)>> handlers_;
};

}  // namespace elements::testing
