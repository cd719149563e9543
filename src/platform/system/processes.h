#pragma once
// Running processes of this machine, read from /proc: finding one by its executable, and ending
// it (SIGTERM, then SIGKILL after a bounded wait).

#include <QString>
#include <optional>

namespace system_layer {

// The first running process (lowest id) whose executable's file name equals `fileName` without
// regard to case and, unless `folder` is empty, lies in `folder`. Processes whose executable
// cannot be read (other users') are passed over.
std::optional<qint64> FindProcess(const QString& fileName, const QString& folder = {});

// Asks the process to end (SIGTERM); when it has not ended after `graceMs`, ends it (SIGKILL) and
// waits as long again. True when it has ended (a zombie counts as ended).
bool EndProcess(qint64 pid, int graceMs);

// This process as a text that names it among every process this machine has run since it started:
// host name, process id and the process's start time ("host/pid/start").
QString ProcessIdentity();

// Whether the process named by ProcessIdentity is still running. A process of another machine,
// or a text that names none, is taken as running: nothing here can tell it has ended.
bool ProcessRunning(const QString& identity);

}  // namespace system_layer
