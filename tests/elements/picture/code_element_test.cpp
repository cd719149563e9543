/*
 * Drives an SCode element through its setters and checks the QR or linear symbol it draws, by
 * reading images back with a bar code reader, comparing pixels and testing for a blank surface.
 * The fixture gives the tests a fresh element on a host widget. Setting the value or the code type
 * draws at once, while other symbol settings show only after a later redraw, so tests set those
 * first or call Refresh. A refused value raises a message box, so its reply is queued before the
 * call that triggers it.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QStringDecoder>

#include <memory>

#include "element_test_support.h"
#include "elements/codes/linear_symbol.h"
#include "elements/element_classes.h"
#include "elements/picture/code_element.h"
#include "elements/picture/picture_element_classes.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/picture_surface.h"
#include "elements/picture/symbol_pictures.h"
#include "elements/property_bag.h"
#include "platform/automation/error.h"
#include "zbar_reader.h"
#include "platform/ui/scripted_replies.h"
#include "test_pictures.h"

using namespace elements;
using automation::Variant;
using test_pictures::PaintedArea;

namespace {

class CodeElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is the parent and deletes the element, so the fixture keeps a plain pointer and
        // frees nothing itself.
        code = new SCode(host.get());
        code->setGeometry(10, 10, 164, 164); // inner surface 160 x 160
    }
    void TearDown() override
    {
        // Checked after every test, so a failure recorded by the scripted replies fails a test
        // that does not look at them itself.
        EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join("; ").toStdString();
    }

    bool Blank() const { return PaintedArea(code->SurfaceImage(), Qt::white).isEmpty(); }

    // What zbarimg reads from the element's print image.
    std::optional<std::string> Scan(const QString& name) const
    {
        // The extra 40 pixels put a white margin of 20 on each side, because a symbol stretched to
        // the image's edges would give the reader too little quiet space around it.
        QImage framed(code->Image().width() + 40, code->Image().height() + 40, QImage::Format_RGB32);
        framed.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the framed image is
        // finished before the reader gets it.
        QPainter(&framed).drawImage(20, 20, code->Image());
        return zbar_reader::Read(framed, name);
    }

    std::unique_ptr<QWidget> host{MakeHost()};
    SCode* code = nullptr;
    ui::ScriptedReplies replies;
};

} // namespace

TEST_F(CodeElement, Defaults)
{
    EXPECT_EQ(code->ClassIdentifier(), "TavrixVantrel.SCode");
    EXPECT_EQ(code->CodeType(), 0);
    EXPECT_EQ(code->ECLevel(), 1);
    EXPECT_EQ(code->MaskType(), 0);
    EXPECT_EQ(code->Code(), 1);
    EXPECT_EQ(code->QuietZone(), 2);
    EXPECT_TRUE(code->ShowData());
    EXPECT_EQ(code->style(), 0);
    EXPECT_EQ(code->BackColorMember(), 0);
    // The member and the actual background are separate values: the member reads 0 while the
    // background is white.
    EXPECT_EQ(code->BackColor(), 0xFFFFFF); // the surface stays white
    EXPECT_TRUE(code->Value().isEmpty());
    EXPECT_FALSE(code->HasMember("Text"));
}

TEST_F(CodeElement, QrPresetIsDrawnAtOnce)
{
    code->SetCodeType(0);
    EXPECT_EQ(code->Value(), "TavrixVantrel");
    EXPECT_FALSE(Blank());
    // The surface is the element's 164 pixels less a border of 2 on each side.
    EXPECT_EQ(code->Image().size(), QSize(160, 160));
    EXPECT_EQ(Scan("scode_qr_preset"), "TavrixVantrel");
}

TEST_F(CodeElement, QrOfChineseTextInUtf8AndGb18030)
{
    code->resize(244, 244);
    const QString text = QStringLiteral("增值税普通发票 金额：¥1,280.00");
    code->SetValue(text);
    EXPECT_EQ(Scan("scode_qr_utf8"), text.toStdString());
    // Code 0 selects GB18030 and 1, the default, UTF-8. The value is given again afterwards so
    // that the symbol is drawn in the new encoding.
    code->SetCode(0);
    code->SetValue(text);
    const auto gb = Scan("scode_qr_gb18030");
    ASSERT_TRUE(gb);
    // The reader returns the bytes as encoded, so they must be decoded before they can be compared
    // with the text.
    QStringDecoder decoder("GB18030");
    EXPECT_EQ(QString(decoder.decode(QByteArray::fromStdString(*gb))), text);
}

TEST_F(CodeElement, SymbolAtOnePixelPerModuleForPrinting)
{
    code->SetValue("12345678");
    // A version 1 symbol is 21 modules wide, and the zone adds 2 on each side: 21 + 4 = 25, one
    // pixel per module.
    ASSERT_EQ(code->SymbolImage().size(), QSize(25, 25)); // version 1 and a two-module zone
    {
        // Scaled up without smoothing, as a page composer prints it.
        QImage print(25 * 8, 25 * 8, QImage::Format_RGB32);
        QPainter painter(&print);
        DrawSymbolPicture(painter, code->SymbolImage(), print.rect());
        // Painting must end before the image is read. Each module covers 8 x 8 pixels here.
        painter.end();
        EXPECT_EQ(zbar_reader::Read(print, "scode_symbol_print"), "12345678");
    }
    code->Setver(-1);
    // Version -1 is refused by the redraw in Refresh, not by the setter, so one reply is enough
    // and must be queued before that call.
    replies.Push(ui::vbOK);
    code->Refresh();
    EXPECT_TRUE(code->SymbolImage().isNull());
}

TEST_F(CodeElement, BarCodePresetIsCode128)
{
    code->resize(300, 120);
    code->SetCodeType(1);
    EXPECT_EQ(code->Value(), kBarCodePreset);
    EXPECT_FALSE(Blank());
    // Picture holds the natural-size symbol (146 pixels for this text), Image the stretched one.
    EXPECT_EQ(code->Picture().width(), 146);
    EXPECT_EQ(code->Image().size(), QSize(296, 116));
    EXPECT_EQ(Scan("scode_code128"), kBarCodePreset.toStdString());
}

// A composer keeps one print picture per symbol: every drawing of any element has a number of
// its own, and a value that makes no symbol has none.
TEST_F(CodeElement, EachSymbolDrawnHasANumberOfItsOwn)
{
    code->resize(300, 120);
    code->SetCodeType(1);
    const qint64 first = code->SymbolNumber();
    EXPECT_NE(first, 0);
    code->SetValue(QStringLiteral("VD2026000001"));
    EXPECT_GT(code->SymbolNumber(), first);
    auto* other = new SCode(host.get());
    other->resize(300, 120);
    other->SetCodeType(1);
    // The number grows across elements as well as within one, so a composer can use it alone as
    // the key of a print picture.
    EXPECT_GT(other->SymbolNumber(), code->SymbolNumber());
    code->Setstyle(2);
    replies.Push(ui::vbOK);
    code->SetValue(QStringLiteral("123")); // EAN-13 takes 12 or 13 digits
    EXPECT_EQ(code->SymbolNumber(), 0);
}

// A print run's elements stay hidden and draw no bar code for the screen; one that is shown
// draws it then.
TEST_F(CodeElement, AHiddenBarCodeIsDrawnWhenTheElementIsShown)
{
    code->resize(300, 120);
    code->SetCodeType(1);
    host->show();
    // Looks at the canvas used for the screen; the print image would not show whether the bar code
    // was drawn on showing.
    EXPECT_FALSE(PaintedArea(code->PicSource()->Canvas(), Qt::white).isEmpty());
    EXPECT_EQ(code->Picture().width(), 146);
}

TEST_F(CodeElement, PresetIsRefusedByEan13)
{
    // The style must be EAN-13 before the code type changes, because the change draws the preset
    // text at once under the current style.
    code->Setstyle(2);
    replies.Push(ui::vbOK);
    code->SetCodeType(1);
    EXPECT_TRUE(Blank());
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(codes::kEan13LengthMessage));
    // Redrawing the same refused value does not ask again.
    code->Refresh();
    // A resize redraws too. No further reply is queued, and the count below must stay at one.
    code->resize(200, 100);
    EXPECT_EQ(replies.Requests().size(), 1);

    // Twelve digits leave out the thirteenth, the check digit, which works out to 4 for this
    // number.
    code->SetValue("490123456789");
    EXPECT_FALSE(Blank());
    EXPECT_EQ(replies.Requests().size(), 1);
}

TEST_F(CodeElement, RefusedTextGivesOneMessageAndABlankSymbol)
{
    code->SetCodeType(1);
    struct Case { int style; QString value; const char* message; };
    // Each row fails one rule of its style: 0 is Code 128, 1 Code 39, 2 EAN-13 and 3 EAN-8. The
    // last value has the twelve characters EAN-13 accepts, so it passes the length rule and is
    // refused for its letter.
    const Case cases[] = {
        {0, QStringLiteral("金额"), codes::kInvalidCharacterMessage},
        {1, QStringLiteral("A_B"), codes::kInvalidCharacterMessage},
        {3, QStringLiteral("12345678"), codes::kEan8LengthMessage},
        {2, QStringLiteral("12345678901A"), codes::kInvalidCharacterMessage},
    };
    for (const Case& c : cases) {
        code->Setstyle(c.style);
        replies.Push(ui::vbOK);
        code->SetValue(c.value);
        EXPECT_TRUE(Blank()) << c.style;
        EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(c.message));
    }
    // Four rows give four messages, so changing the style while the earlier refused value is still
    // held asks nothing.
    EXPECT_EQ(replies.Requests().size(), 4);
}

// A bill without data for its code shows and prints no symbol, and says nothing about it.
TEST_F(CodeElement, NoDataDrawsNoSymbolAndAsksNothing)
{
    for (int type : {0, 1}) {
        // Setting the type also puts its sample text back, so the second pass starts with a symbol
        // although the first ended with an empty value.
        code->SetCodeType(type);
        EXPECT_FALSE(Blank()) << type;  // the sample of the kind
        EXPECT_NE(code->SymbolNumber(), 0) << type;
        code->SetValue(QString());
        EXPECT_TRUE(Blank()) << type;
        EXPECT_EQ(code->SymbolNumber(), 0) << type;
        EXPECT_TRUE(code->SymbolImage().isNull()) << type;
    }
    EXPECT_TRUE(replies.Requests().empty());
}

TEST_F(CodeElement, QrThatDoesNotFitWarns)
{
    // A fixed version keeps the symbol from growing to fit. At the default level M, version 1
    // holds 14 bytes, far fewer than the 40 characters given below.
    code->Setver(1);
    replies.Push(ui::vbOK);
    code->SetValue(QString(40, 'x'));
    EXPECT_TRUE(Blank());
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, kQRCodeErrorMessage);
    EXPECT_EQ(replies.Requests()[0].icon, ui::vbExclamation);
}

TEST_F(CodeElement, ValueThenCodeTypeLosesTheValue)
{
    code->SetValue("mine");
    // The type is already 0, yet setting it still replaces the value with the sample. Code that
    // sets both must set the type first.
    code->SetCodeType(0);
    EXPECT_EQ(code->Value(), "TavrixVantrel");
}

TEST_F(CodeElement, SymbolMembersWaitForTheNextRedraw)
{
    code->SetValue("VANTREL");
    // This copy keeps the old pixels when the element later draws a new image.
    const QImage before = code->Image();
    code->SetECLevel(3);
    EXPECT_EQ(code->Image(), before);
    code->Refresh();
    EXPECT_NE(code->Image(), before);
}

TEST_F(CodeElement, LevelAndMaskReachTheEncoderShifted)
{
    // ECLevel + 1 and MaskType - 1 reach the encoder: ECLevel 7 means level M, MaskType 8 mask 7.
    code->resize(29, 29); // inner 25 x 25: one pixel per module of a version 1 symbol with its zone
    codes::clsQRCode encoder;
    struct Case { int ecLevel; int maskType; int level; int mask; };
    // Each row gives the two members, then the level and mask the encoder should get. In the
    // third, 7 + 1 = 8 is no valid level and becomes 2, while mask type 3 becomes mask 2.
    const Case cases[] = {{0, 1, 1, 0}, {1, 8, 2, 7}, {7, 3, 2, 2}, {3, 5, 4, 4}};
    for (const Case& c : cases) {
        code->SetECLevel(c.ecLevel);
        code->SetMaskType(c.maskType);
        // Setting the value comes last because it is the step that redraws with the new level and
        // mask.
        code->SetValue("VANTREL");
        const QImage expected = MakeQRPicture(encoder, "VANTREL", 7, 0, c.level, c.mask, 2);
        ASSERT_EQ(code->Image().size(), expected.size());
        // Images of different formats compare as unequal even with the same pixels, so the
        // expected one is converted first.
        EXPECT_EQ(code->Image(), expected.convertToFormat(QImage::Format_RGB32)) << c.ecLevel << "/" << c.maskType;
    }
}

TEST_F(CodeElement, QrIsStretchedToTheElement)
{
    code->resize(104, 54); // inner 100 x 50
    // Without a quiet zone the corner patterns touch the edges, so the painted area measures the
    // full stretch, which does not keep the symbol square.
    code->SetQuietZone(0);
    code->SetValue("1");
    const QRect painted = PaintedArea(code->SurfaceImage(), Qt::white);
    EXPECT_EQ(painted.width(), 100);
    EXPECT_EQ(painted.height(), 50);
}

TEST_F(CodeElement, Code39CaptionFollowsShowData)
{
    code->resize(400, 130);
    code->SetCodeType(1);
    code->Setstyle(1);
    code->SetValue("*abc-12*");
    const int withCaption = code->Picture().height();
    code->SetShowData(false);
    code->Refresh();
    EXPECT_EQ(code->Picture().height(), 80); // bars and margins only
    EXPECT_GT(withCaption, 80);
    // The asterisks in the value serve as start and stop and are not encoded again: 8 characters
    // at 13 pixels plus 22 make 126, where ten characters would give 152.
    EXPECT_EQ(code->Picture().width(), 13 * 8 + 22); // start, six characters, stop
}

TEST_F(CodeElement, TooSmallElementStoresButDrawsNothing)
{
    // A width of 3 is less than the two borders of 2 pixels together, so no surface is left to
    // draw on.
    code->resize(3, 100);
    code->SetValue("ABC");
    EXPECT_EQ(code->Value(), "ABC");
    EXPECT_TRUE(Blank());
}

TEST_F(CodeElement, CreatedByClassIdentifierAndDrivenByName)
{
    // The class identifiers must be registered before CreateElement can find them.
    RegisterPictureElementClasses();
    Element* element = CreateElement("TavrixVantrel.SCode", "Code1", host.get());
    ASSERT_NE(element, nullptr);
    element->resize(120, 120);
    Variant one[] = {Variant(int32_t(1))};
    element->Invoke("CodeType", automation::InvokeKind::PropertyLet, one);
    EXPECT_EQ(element->Invoke("Value", automation::InvokeKind::PropertyGet, {}).toString(), kBarCodePreset);
    EXPECT_TRUE(PictureOf(element->Invoke("Image", automation::InvokeKind::PropertyGet, {})));
    EXPECT_NE(CreateElement("TavrixVantrel.SImage", "Image1", host.get()), nullptr);
}

TEST_F(CodeElement, PropertiesRoundTrip)
{
    code->Setver(5);
    code->SetECLevel(3);
    code->SetMaskType(4);
    code->SetCode(0);
    code->Setstyle(3);
    code->SetShowData(false);
    code->SetQuietZone(4);
    code->SetValue("not saved");
    code->SetBackColor(Rgb(236, 241, 245));
    code->SetBackColorMember(255);
    PropertyBag bag;
    code->WriteProperties(bag);
    EXPECT_TRUE(bag.Contains("Ver"));
    EXPECT_TRUE(bag.Contains("Style"));
    // Neither the value nor the code type is saved, so a loaded element starts with an empty
    // value.
    EXPECT_FALSE(bag.Contains("Value"));
    EXPECT_FALSE(bag.Contains("CodeType"));

    // A local element with a host parent is destroyed first and leaves the host's children, so it
    // is not deleted twice.
    SCode loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.ver(), 5);
    EXPECT_EQ(loaded.ECLevel(), 3);
    EXPECT_EQ(loaded.MaskType(), 4);
    EXPECT_EQ(loaded.Code(), 0);
    EXPECT_EQ(loaded.style(), 3);
    EXPECT_FALSE(loaded.ShowData());
    EXPECT_EQ(loaded.QuietZone(), 4);
    EXPECT_TRUE(loaded.Value().isEmpty());
    EXPECT_EQ(loaded.BackColor(), Rgb(236, 241, 245)); // the key holds the actual background
    EXPECT_EQ(loaded.BackColorMember(), 0);
}

TEST_F(CodeElement, RendersToPng)
{
    code->resize(170, 170);
    code->SetCodeType(0);
    EXPECT_TRUE(code->grab().save(test_pictures::OutputFolder() + "/scode_qr.png"));
    code->resize(320, 130);
    code->SetCodeType(1);
    EXPECT_TRUE(code->grab().save(test_pictures::OutputFolder() + "/scode_code128.png"));
    // The style changes before the value so that the digits are drawn as EAN-13; the bar code text
    // still held asks nothing meanwhile.
    code->Setstyle(2);
    code->SetValue("490123456789");
    EXPECT_TRUE(code->Picture().save(test_pictures::OutputFolder() + "/scode_ean13_natural.png"));
}

// A quiet zone of a billion modules (a hostile template's MT6) is refused with its message; the
// element keeps the zone it had and still draws its symbol.
TEST_F(CodeElement, HugeQuietZoneIsRefused)
{
    code->SetQuietZone(3);
    // 1001 is the first value above the limit. The loop goes on after a failure, so each zone is
    // tried.
    for (const int zone : {1000000000, -1000000000, 1001}) {
        try {
            code->SetQuietZone(zone);
            ADD_FAILURE() << zone << " was taken";
        } catch (const automation::VbError& e) {
            EXPECT_EQ(e.description, kQuietZoneMessage);
        }
        EXPECT_EQ(code->QuietZone(), 3);
    }
    code->SetQuietZone(1000);
    EXPECT_EQ(code->QuietZone(), 1000);
    PropertyBag bag;
    // Writing to the bag directly gets past the setter's refusal. Loading does not throw for such
    // a zone but lowers it to the maximum.
    bag.WriteProperty("QuietZone", automation::Variant(int32_t(1000000000)), automation::Variant(int32_t(2)));
    SCode loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.QuietZone(), kMaxQuietZone);
}
