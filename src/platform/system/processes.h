#pragma once
// Running processes of this machine, read from /proc: finding one by its executable, ending it
// (SIGTERM, then SIGKILL after a bounded wait), and naming a program so that another program, on
// this machine or another one sharing its files, can tell later whether it still runs.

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

// This process as a text that names it among every process any machine has run:
// "host/pid/start/machine/boot": the host name (for people), the process id, the process's start
// time, the machine's own id (/etc/machine-id) and the id of its boot
// (/proc/sys/kernel/random/boot_id). Machines installed from one image, or left with a default
// name, share a host name; their machine ids differ.
QString ProcessIdentity();

// Where the program an identity names stands, as far as this machine can tell.
enum class ProcessPlace {
  Running,       // a process of this machine's boot with that id and start time
  Ended,         // of this machine, and no longer running (or the machine started again since)
  OtherMachine,  // of another machine, or a text that names none: nothing here can tell
};
// An identity of the earlier form "host/pid/start" names its machine by host name alone: of this
// host it is judged by its process, of another host it is another machine's.
ProcessPlace PlaceOfProcess(const QString& identity);

// The host name an identity names ("" for a text that names none).
QString HostOfProcess(const QString& identity);

}  // namespace system_layer
