#pragma once
// The file a download is written to: a new file of its own in the program folder (named
// kDownloadPrefix and six random characters, made exclusively, readable by its owner only),
// written without buffering so that a full disk shows at the write that meets it, and flushed
// to the disk before anything takes its name.

#include <QIODevice>
#include <QString>

namespace updater {

inline constexpr char16_t kDownloadPrefix[] = u"TavrixVantrel_Tmp";

class DownloadFile : public QIODevice {
 public:
  DownloadFile() = default;
  ~DownloadFile() override;

  // Makes and opens a new download file in `folder`; false when none can be made.
  bool Create(const QString& folder);
  QString FileName() const { return path_; }
  // Writes everything to the disk and closes the file; false when the disk did not take it.
  bool Finish();
  // Closes (if open) and deletes the file.
  void Remove();
  // Why the last write or Finish failed, for the user: a full disk says so.
  QString FailureText() const;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  int fd_ = -1;
  int error_ = 0;  // errno of the first failure
  QString path_;
};

// The message for a download that could not be written, by the errno of the failure (0: unknown).
QString WriteFailureText(int error);

// Deletes downloads that an earlier run left in `folder` (it was ended while downloading).
void RemoveLeftoverDownloads(const QString& folder);

}  // namespace updater
