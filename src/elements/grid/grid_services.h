#pragma once
// What the grid element needs of the program above the elements: the account set's connection
// string (the frame sets it at login) and the record picker (the data-table window sets it: it
// shows itself in selection mode on a table and returns the chosen row's ID, 0 for none).

#include <QString>
#include <cstdint>
#include <functional>

namespace elements {

class GridServices {
 public:
  using RecordPicker = std::function<int32_t(const QString& selTab)>;

  static QString ConStr();
  static void SetConStr(const QString& connectionString);

  static void SetRecordPicker(RecordPicker picker);
  static bool HasRecordPicker();
  // ResultDlg of the picker shown on `table` (SelTab, RowNoEdit true); 0 without a picker.
  static int32_t PickRecord(const QString& table);
};

}  // namespace elements
