#include "platform/data/limited_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace data {

// An AddressSanitizer build maps terabytes of shadow memory at start: an address-space limit would
// stop the helper before it runs, so such builds keep only the time limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif

ProcessOutcome RunLimited(const QString& program, const QStringList& arguments, const ProcessLimits& limits) {
  ProcessOutcome outcome;
  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  std::vector<QByteArray> texts{program.toLocal8Bit()};
  for (const QString& a : arguments) texts.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  const rlimit memory{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
  const rlimit cpu{rlim_t(limits.seconds), rlim_t(limits.seconds) + 1};
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);

  const pid_t pid = fork();
  if (pid < 0) {
    if (devNull >= 0) close(devNull);
    return outcome;
  }
  if (pid == 0) {
    if (kLimitAddressSpace) setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (devNull >= 0) {
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (devNull >= 0) close(devNull);
  outcome.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  auto pause = std::chrono::milliseconds(1);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return outcome;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.timedOut = true;
      return outcome;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exitCode = WEXITSTATUS(status);
  }
  return outcome;
}

}  // namespace data
