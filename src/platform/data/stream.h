#pragma once
// Stream: binary data (pictures) between byte arrays, files and binary fields.

#include <QByteArray>
#include <QString>

#include "platform/automation/variant.h"
#include "platform/data/ado_constants.h"

namespace data {

class Stream {
public:
  int Type = adTypeBinary;

  void Open();
  void Close();
  int State() const { return open_ ? adStateOpen : adStateClosed; }

  void Write(const automation::Variant& bytes);  // a byte array
  automation::Variant Read(long count = -1);     // from Position; -1 reads to the end
  void LoadFromFile(const QString& path);        // replaces the contents, Position 0
  void SaveToFile(const QString& path, int options = adSaveCreateNotExist) const;
  void SetEOS();                                 // cuts the stream at Position

  long Size() const { return long(bytes_.size()); }
  long Position() const { return position_; }
  void SetPosition(long position);

  const QByteArray& bytes() const { return bytes_; }

private:
  void RequireOpen() const;
  QByteArray bytes_;
  long position_ = 0;
  bool open_ = false;
};

}  // namespace data
