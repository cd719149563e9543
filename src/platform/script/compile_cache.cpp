#include "platform/script/compile_cache.h"

#include "platform/script/parser.h"
#include "platform/script/syntax_error.h"

#include <QHash>
#include <mutex>

namespace script {

namespace {

// A bounded map: when full it starts afresh, which costs one parse of each text still in use.
class Cache {
 public:
  explicit Cache(qsizetype limit) : limit_(limit) {}

  template <class Compile>
  UnitRef get(const QString& text, Compile compile)
  {
    {
      std::lock_guard lock(mutex_);
      const auto it = units_.constFind(text);
      if (it != units_.constEnd()) return it.value();
    }
    UnitRef unit(compile(text));
    std::lock_guard lock(mutex_);
    if (units_.size() >= limit_) units_.clear();
    units_.insert(text, unit);
    return unit;
  }

 private:
  qsizetype limit_;
  std::mutex mutex_;
  QHash<QString, UnitRef> units_;
};

// Longer texts are refused before parsing: no template script comes near 16 M characters,
// and compiling one would take seconds and a gigabyte.
constexpr qsizetype kMaxTextLength = qsizetype(16) << 20;

void CheckTextLength(const QString& text)
{
  if (text.size() <= kMaxTextLength) return;
  SyntaxError error(syntax::OutOfMemory, 1, 0);
  error.description = QStringLiteral("脚本太长：超过 16M 个字符的脚本不能编译");
  throw error;
}

}  // namespace

UnitRef CompileProgram(const QString& text)
{
  static Cache cache(256);
  CheckTextLength(text);
  return cache.get(text, [](const QString& t) { return ParseProgram(t); });
}

UnitRef CompileExpression(const QString& text)
{
  static Cache cache(2048);
  CheckTextLength(text);
  return cache.get(text, [](const QString& t) { return ParseExpression(t); });
}

}  // namespace script
