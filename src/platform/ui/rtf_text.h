#pragma once
// Plain text in and out of RTF, as the rich text box loads and saves it. Writing puts every
// character that is not plain ASCII as a \uN escape under \ansicpg936, with the font 宋体 at
// 10.5 points; reading keeps the text only (no formatting), decoding \'xx runs and 8-bit text in
// the file's code page through iconv.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ui {

QByteArray TextToRtf(const QString& text);

// nullopt when the bytes are no RTF (no "{\rtf" at the start, unbalanced groups) or name a code
// page iconv cannot decode.
std::optional<QString> RtfToText(const QByteArray& rtf);

}  // namespace ui
