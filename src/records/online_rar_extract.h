#pragma once
// Unpacking a downloaded template archive (modRAR): every entry goes to the one fixed template
// file, and archive errors are reported in message boxes. The program goes on after every
// message: an archive that cannot be opened only makes the import fail.

#include <QString>
#include <atomic>

namespace records {

// How far an unpack running on a worker thread has come, and the user's request to stop it.
struct UnpackProgress {
  std::atomic<int> percent{0};  // of the archive file read
  std::atomic<bool> cancel{false};
};

// What an unpack came to: the open result, the result that ended the walk over the entries
// (ERAR_END_ARCHIVE when it reached the end), the entries written, and whether it was stopped.
struct UnpackOutcome {
  int opened = 0;
  int last = 0;
  int written = 0;
  bool cancelled = false;
};

// The walk of RARExtract apart from any window, safe on a worker thread: every entry goes to
// `destination`; `progress` (when given) is updated between entries and its cancel is heeded there.
UnpackOutcome UnpackArchive(const QString& archivePath, const QString& password, const QString& destination,
                            UnpackProgress* progress = nullptr);

// Unpacks the archive into `destination` (the last entry stays there) on a worker thread, the
// interface answering meanwhile; a long unpack shows its progress with 取消. True when at least
// one entry was written and nothing went wrong; otherwise the failure was reported to the user
// (a cancelled unpack is no failure to report and returns false).
bool RARExtract(const QString& archivePath, const QString& password, const QString& destination);

// The message for an archive that did not open with `code`; empty for codes without one.
QString RARErrorText(int code, const QString& archivePath);

// Shows `text` with the error icon and the title "错误".
void ShowRARError(const QString& text);

}  // namespace records
