#pragma once
// Bill status colours (状态属性): six rows read in storage order as colour slots 1 to 6 (the
// unmarked row, 出票, 报销, 核销, 作废 and a sixth), each a BGR long stored as decimal digits.
// The stored-bill window paints with them (ReadStatusColors); the colour dialog edits them here.

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace data {
class Connection;
}

namespace records {

struct StatusColour {
  QString name;    // 状态名称
  int64_t colour;  // BGR: red in the low byte
};

// The built-in colours of slots 1 to 6 (恢复默认值).
const std::array<int64_t, 6>& DefaultStatusColours();

// The rows of 状态属性 in storage order.
std::vector<StatusColour> ReadStatusColours(data::Connection& account);
// Stores each row's colour under its name, all rows in one transaction.
void SaveStatusColours(data::Connection& account, const std::vector<StatusColour>& colours);

QColor ColourOfBgr(int64_t bgr);
int64_t BgrOfColour(const QColor& colour);

}  // namespace records
