#include "elements/codes/aris_barcode.h"

#include "elements/codes/code128.h"
#include "elements/codes/code39.h"
#include "elements/codes/ean.h"

namespace codes {

LinearResult arisBarcode::Code128(int barHeight, std::string_view text, bool hasCaption) const
{
    return code128::Encode(text, barHeight * 10, hasCaption);
}

LinearResult arisBarcode::Code39(int barHeight, std::string_view text, bool withCheckSum, bool hasCaption) const
{
    return code39::Encode(text, barHeight * 10, withCheckSum, hasCaption);
}

LinearResult arisBarcode::EAN13(int barHeight, std::string_view text, bool hasCaption) const
{
    return ean::EncodeEAN13(text, barHeight * 10, hasCaption);
}

LinearResult arisBarcode::EAN8(int barHeight, std::string_view text, bool hasCaption) const
{
    return ean::EncodeEAN8(text, barHeight * 10, hasCaption);
}

} // namespace codes
