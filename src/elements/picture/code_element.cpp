#include "elements/picture/code_element.h"

#include <QPainter>
#include <QStringEncoder>

#include <algorithm>

#include "elements/codes/aris_barcode.h"
#include "elements/codes/qr_code.h"
#include "elements/element_classes.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/picture_surface.h"
#include "elements/picture/symbol_pictures.h"
#include "platform/automation/error.h"
#include "platform/ui/message_box.h"

namespace elements {

using automation::Variant;

namespace {

constexpr int kBarHeight = 6; // tens of pixels: 60-pixel bars

qint64 NextSymbolNumber()
{
    static qint64 last = 0;
    return ++last;
}

// The system's ANSI code page.
QByteArray ToAnsi(const QString& text)
{
    QStringEncoder encoder("GB18030");
    if (!encoder.isValid())
        return text.toLocal8Bit();
    return encoder.encode(text);
}

} // namespace

SCode::SCode(QWidget* parent) : FramedPictureElement(parent)
{
    Element::SetForeColor(0);
    setFont(AmbientFont());
}

SCode::~SCode() = default;

QStringList SCode::DeclaredEvents() const
{
    return {"Click",   "MouseDown", "MouseMove",  "MouseUp",    "DblClick", "KeyDown",
            "KeyPress", "KeyUp",    "MouseEnter", "MouseLeave", "Resize"};
}

QStringList SCode::PropertyKeys() const
{
    return {"BorderStyle", "BackColor", "ForeColor", "Font",    "Status",   "Enabled", "BorderColor",
            "Ver",         "ECLevel",   "MaskType",  "Code",    "Locked",   "PrtLeft", "PrtTop",
            "PrtWidth",    "PrtHeight", "PrtFont",   "PrtFontColor", "RunCode", "Style", "ShowData",
            "QuietZone"};
}

const automation::MemberTableBase* SCode::KindMembers() const
{
    using S = SCode;
    static const auto table =
        automation::Members<SCode>()
            .property("BackColor", [](S& s) { return Variant(s.BackColorMember()); },
                      [](S& s, const Variant& v) { s.SetBackColorMember(v.toLong()); })
            .property("CodeType", [](S& s) { return Variant(s.CodeType()); },
                      [](S& s, const Variant& v) { s.SetCodeType(v.toLong()); })
            .property("Image", [](S& s) { return PictureVariant(s.Image()); })
            .property("ver", [](S& s) { return Variant(s.ver()); }, [](S& s, const Variant& v) { s.Setver(v.toLong()); })
            .property("ECLevel", [](S& s) { return Variant(s.ECLevel()); },
                      [](S& s, const Variant& v) { s.SetECLevel(v.toLong()); })
            .property("MaskType", [](S& s) { return Variant(s.MaskType()); },
                      [](S& s, const Variant& v) { s.SetMaskType(v.toLong()); })
            .property("Code", [](S& s) { return Variant(s.Code()); }, [](S& s, const Variant& v) { s.SetCode(v.toLong()); })
            .method("Cls", 0, 0, [](S& s, std::span<Variant>) { s.Cls(); return Variant(); })
            .objectProperty("Picture", [](S& s) { return PictureVariant(s.Picture()); },
                            [](S& s, const Variant& v) { s.SetPicture(PictureOf(v).value_or(QImage())); })
            .property("style", [](S& s) { return Variant(s.style()); },
                      [](S& s, const Variant& v) { s.Setstyle(v.toLong()); })
            .property("ShowData", [](S& s) { return Variant(s.ShowData()); },
                      [](S& s, const Variant& v) { s.SetShowData(v.toBool()); })
            .property("QuietZone", [](S& s) { return Variant(s.QuietZone()); },
                      [](S& s, const Variant& v) { s.SetQuietZone(v.toLong()); });
    return &table;
}

bool SCode::HasCommonMember(const QString& name) const
{
    static const QStringList absent = {"Text", "ReadOnly", "Required", "PrtChrSpace"};
    return !absent.contains(name, Qt::CaseInsensitive);
}

// ---- members ----

void SCode::SetValue(const QString& value)
{
    Element::SetValue(value);
    Refresh();
}

void SCode::SetCodeType(int32_t type)
{
    codeType_ = type;
    SetValue(type == 1 ? kBarCodePreset : kProductName);
}

void SCode::SetBackColorMember(OleColor color) { StoreProperty(backColorMember_, color, "BackColor"); }

void SCode::Setver(int32_t version) { StoreProperty(ver_, version, "ver"); }

void SCode::SetECLevel(int32_t level) { StoreProperty(ecLevel_, level, "ECLevel"); }

void SCode::SetMaskType(int32_t mask) { StoreProperty(maskType_, mask, "MaskType"); }

void SCode::SetCode(int32_t code) { StoreProperty(code_, code, "Code"); }

void SCode::Setstyle(int32_t style) { StoreProperty(style_, style, "style"); }

void SCode::SetShowData(bool show) { StoreProperty(showData_, show, "ShowData"); }

void SCode::SetQuietZone(int32_t modules)
{
    if (modules < -kMaxQuietZone || modules > kMaxQuietZone)
        automation::RaiseError(automation::err::InvalidCall, kQuietZoneMessage);
    StoreProperty(quietZone_, modules, "QuietZone");
}

QImage SCode::Image() const { return SurfaceImage().convertToFormat(QImage::Format_RGB32); }

void SCode::Cls()
{
    picture_ = QImage();
    PicSource()->Clear(ToQColor(BackColor()));
}

// ---- drawing ----

void SCode::Refresh()
{
    if (!LargeEnough())
        return;
    PlaceSurface();
    update();
    DrawCode();
}

QImage SCode::SymbolImage() const
{
    PrepareDrawing();
    return symbol_;
}

void SCode::PrepareDrawing() const
{
    if (!drawingHeld_)
        return;
    drawingHeld_ = false;
    auto* self = const_cast<SCode*>(this);
    self->DrawBarPicture();
    self->PicSource()->update();
}

void SCode::showEvent(QShowEvent* event)
{
    FramedPictureElement::showEvent(event);
    PrepareDrawing();
}

void SCode::DrawCode()
{
    Cls();
    symbol_ = QImage();
    bars_ = codes::LinearSymbol();
    symbolNumber_ = 0;
    drawingHeld_ = false;
    // No data, no symbol: a bill without data shows and prints none.
    if (Value().isEmpty())
        warned_.clear();
    else if (codeType_ == 0)
        DrawQRCode();
    else
        DrawBarCode();
    PicSource()->update();
}

QByteArray SCode::ValueBytes() const { return code_ == 1 ? Value().toUtf8() : ToAnsi(Value()); }

void SCode::DrawQRCode()
{
    if (!qrCode_)
        qrCode_ = std::make_unique<codes::clsQRCode>();
    const QByteArray bytes = ValueBytes();
    // Kanji mode stays off: the data are UTF-8 or GB18030, never Shift JIS.
    const QImage symbol = MakeQRPicture(*qrCode_, bytes, int(bytes.size()), ver_, ecLevel_ + 1, maskType_ - 1,
                                        quietZone_);
    if (symbol.isNull()) {
        Warn(kQRCodeErrorMessage, ui::vbExclamation);
        return;
    }
    warned_.clear();
    symbol_ = symbol;
    symbolNumber_ = NextSymbolNumber();
    QPainter painter(&PicSource()->Canvas());
    DrawSymbolPicture(painter, symbol, PicSource()->Canvas().rect());
}

void SCode::DrawBarCode()
{
    if (!barcode_)
        barcode_ = std::make_unique<codes::arisBarcode>();
    const std::string text = Value().toStdString();
    codes::LinearResult result;
    switch (style_) {
    case 0: result = barcode_->Code128(kBarHeight, text, showData_); break;
    case 1: result = barcode_->Code39(kBarHeight, text, false, showData_); break;
    case 2: result = barcode_->EAN13(kBarHeight, text, showData_); break;
    case 3: result = barcode_->EAN8(kBarHeight, text, showData_); break;
    default: return;
    }
    if (!result.ok()) {
        const QString message = QString::fromUtf8(result.message.c_str());
        const bool lengthMessage = result.message == codes::kEan13LengthMessage ||
                                   result.message == codes::kEan8LengthMessage;
        Warn(message, lengthMessage ? ui::vbOKOnly : ui::vbExclamation);
        return;
    }
    warned_.clear();
    bars_ = result.symbol;
    if (!LinearSymbolPictureAllowed(bars_, font()))
        return; // no picture, nothing printed
    symbolNumber_ = NextSymbolNumber();
    if (isVisible())
        DrawBarPicture();
    else
        drawingHeld_ = true;
}

void SCode::DrawBarPicture()
{
    picture_ = symbol_ = LinearSymbolPicture(bars_, font(), Qt::black);
    QPainter painter(&PicSource()->Canvas());
    DrawSymbolPicture(painter, picture_, PicSource()->Canvas().rect());
}

void SCode::Warn(const QString& message, int icon)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(message, QStringLiteral("%1").arg(codeType_), QStringLiteral("%1").arg(style_), Value());
    if (key == warned_)
        return;
    warned_ = key;
    ui::MsgBox(message, icon);
}

// ---- persistence ----

bool SCode::ReadOwnProperty(const PropertyBag& bag, const QString& key)
{
    auto read = [&](const Variant& defaultValue) { return bag.ReadProperty(key, defaultValue); };
    // "BackColor" is the common key: the background of the element and of PicSource, not the
    // BackColor member.
    if (key == u"ForeColor")
        Element::SetForeColor(read(Variant(int32_t(0))).toLong());
    else if (key == u"Ver")
        ver_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"ECLevel")
        ecLevel_ = read(Variant(int32_t(1))).toLong();
    else if (key == u"MaskType")
        maskType_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"Code")
        code_ = read(Variant(int32_t(1))).toLong();
    else if (key == u"Style")
        style_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"ShowData")
        showData_ = read(Variant(true)).toBool();
    else if (key == u"QuietZone")
        quietZone_ = std::clamp<int32_t>(read(Variant(int32_t(2))).toLong(), -kMaxQuietZone, kMaxQuietZone);
    else
        return false;
    return true;
}

bool SCode::WriteOwnProperty(PropertyBag& bag, const QString& key) const
{
    auto write = [&](const Variant& value, const Variant& defaultValue) { bag.WriteProperty(key, value, defaultValue); };
    if (key == u"ForeColor")
        write(Variant(ForeColor()), Variant(int32_t(0)));
    else if (key == u"Ver")
        write(Variant(ver_), Variant(int32_t(0)));
    else if (key == u"ECLevel")
        write(Variant(ecLevel_), Variant(int32_t(1)));
    else if (key == u"MaskType")
        write(Variant(maskType_), Variant(int32_t(0)));
    else if (key == u"Code")
        write(Variant(code_), Variant(int32_t(1)));
    else if (key == u"Style")
        write(Variant(style_), Variant(int32_t(0)));
    else if (key == u"ShowData")
        write(Variant(showData_), Variant(true));
    else if (key == u"QuietZone")
        write(Variant(quietZone_), Variant(int32_t(2)));
    else
        return false;
    return true;
}

} // namespace elements
