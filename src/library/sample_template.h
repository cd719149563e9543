#pragma once
// The sample template of a first account set: a bank cheque drawn for this program, with a
// date, a payee, the amount in figures and the amount in Chinese capitals, so that a new user
// finds a working template in the library.

#include <QImage>
#include <QString>

namespace data {
class Connection;
}

namespace library {

inline constexpr const char16_t* kSampleTemplateName = u"银行支票";
inline constexpr const char16_t* kSampleFolderName = u"常用票据";

// The cheque form (960 × 320 pixels: 240 × 80 mm at 4 pixels a millimetre).
QImage SampleChequePicture();

// Adds the sample to the account set in one transaction: the folder when it is missing, the
// template row with the cheque embedded, its element rows and its two record tables.
// Does nothing when a template of the sample's name exists.
void AddSampleTemplate(data::Connection& account);

// The same for the account-set file at `path` (opened with the account-set password).
void AddSampleTemplateToFile(const QString& path);

}  // namespace library
