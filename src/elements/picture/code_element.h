#pragma once
// SCode, the symbol-code element ("二维码"): draws its Value as a QR Code or as a Code 128,
// Code 39, EAN-13 or EAN-8 bar code stretched over the element, and gives that drawing for
// printing (Image).

#include <QImage>

#include <memory>

#include "elements/codes/linear_symbol.h"
#include "elements/picture/framed_picture_element.h"

namespace codes {
class clsQRCode;
class arisBarcode;
} // namespace codes

namespace elements {

inline const QString kQRCodeErrorMessage = QStringLiteral("生成二维码错误，请检查版本等参数是否正确！");
// A quiet zone wider than this many modules on a side is refused (a negative one trims the symbol).
inline constexpr int32_t kMaxQuietZone = 1000;
inline const QString kQuietZoneMessage = QStringLiteral("二维码的空白区（QuietZone）应在-1000到1000个模块之间！");
// Preset values that CodeType assigns.
inline const QString kBarCodePreset = QStringLiteral("4901234567894");

class SCode : public FramedPictureElement {
    Q_OBJECT

public:
    explicit SCode(QWidget* parent = nullptr);
    ~SCode() override;

    QString ClassName() const override { return QStringLiteral("SCode"); }
    QStringList DeclaredEvents() const override;
    QStringList PropertyKeys() const override;

    // Stores the data and draws its symbol at once.
    void SetValue(const QString& value) override;
    void Refresh() override;

    // 0 QR Code, anything else a bar code of `style`. Also replaces Value by a preset and redraws.
    int32_t CodeType() const { return codeType_; }
    void SetCodeType(int32_t type);
    // Stored only; the background comes from the stored key "BackColor".
    OleColor BackColorMember() const { return backColorMember_; }
    void SetBackColorMember(OleColor color);
    int32_t ver() const { return ver_; }
    void Setver(int32_t version);
    int32_t ECLevel() const { return ecLevel_; }
    void SetECLevel(int32_t level);
    int32_t MaskType() const { return maskType_; }
    void SetMaskType(int32_t mask);
    int32_t Code() const { return code_; }
    void SetCode(int32_t code);
    int32_t style() const { return style_; }
    void Setstyle(int32_t style);
    bool ShowData() const { return showData_; }
    void SetShowData(bool show);
    int32_t QuietZone() const { return quietZone_; }
    void SetQuietZone(int32_t modules);

    // The drawing as the last redraw left it, at the element's inner pixel size.
    QImage Image() const;
    // The last symbol drawn at one pixel per module (a QR Code with its quiet zone, or a bar code
    // with its caption), for a page composer that scales it to the printer's resolution with
    // DrawSymbolPicture; null after a failed drawing.
    QImage SymbolImage() const;
    // A number that only the last symbol drawn has had (of any element), for a composer that
    // keeps one print picture per symbol; 0 when the value made no symbol.
    qint64 SymbolNumber() const { return symbolNumber_; }
    // The bar code behind SymbolImage, its bars and captions apart; empty for a QR Code and after
    // a failed drawing.
    const codes::LinearSymbol& BarSymbol() const { return bars_; }
    void Cls();

protected:
    const automation::MemberTableBase* KindMembers() const override;
    bool HasCommonMember(const QString& name) const override;
    bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
    bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;
    void PrepareDrawing() const override;
    void showEvent(QShowEvent* event) override;

private:
    void DrawCode();
    void DrawQRCode();
    void DrawBarCode();
    // The bar code's picture at its natural size, and stretched over PicSource.
    void DrawBarPicture();
    QByteArray ValueBytes() const;
    // A refused value is reported once, not at every redraw of the same value.
    void Warn(const QString& message, int icon);

    std::unique_ptr<codes::clsQRCode> qrCode_;
    std::unique_ptr<codes::arisBarcode> barcode_;
    int32_t codeType_ = 0;
    OleColor backColorMember_ = 0;
    int32_t ver_ = 0;
    int32_t ecLevel_ = 1;
    int32_t maskType_ = 0;
    int32_t code_ = 1;
    int32_t style_ = 0;
    bool showData_ = true;
    int32_t quietZone_ = 2;
    QImage symbol_;
    codes::LinearSymbol bars_;
    qint64 symbolNumber_ = 0;
    // A hidden element's bar code (a print run's) is not drawn for the screen until it is shown
    // or its drawing is read: printing takes the bars alone.
    mutable bool drawingHeld_ = false;
    QString warned_;
};

} // namespace elements
