#include "elements/picture/image_element.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "elements/picture/draw_image.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/picture_surface.h"
#include "platform/automation/byte_array.h"
#include "platform/graphics/picture_cache.h"
#include "platform/ui/message_box.h"

namespace elements {

using automation::Variant;

SImage::SImage(QWidget* parent) : FramedPictureElement(parent)
{
    Element::SetForeColor(0);
    setFont(AmbientFont());
}

QStringList SImage::DeclaredEvents() const
{
    return {"Click",   "MouseDown", "MouseMove",  "MouseUp",    "DblClick", "KeyDown",
            "KeyPress", "KeyUp",    "MouseEnter", "MouseLeave", "Resize"};
}

QStringList SImage::PropertyKeys() const
{
    return {"ForeColor", "Enabled",  "Font",       "Status",    "BackColor",    "FilePath", "Embed",
            "ScaleMethod", "Locked", "BorderColor", "BorderStyle", "BackStyle", "ImageStream", "ScaleRate",
            "ScaleLocal", "PrtLeft", "PrtTop",     "PrtWidth",  "PrtHeight",    "PrtFont",  "PrtFontColor",
            "RunCode",   "Rotate",   "SetX",       "SetY",      "Picture"};
}

const automation::MemberTableBase* SImage::KindMembers() const
{
    using S = SImage;
    static const auto table =
        automation::Members<SImage>()
            .property("FilePath", [](S& s) { return Variant(s.FilePath()); },
                      [](S& s, const Variant& v) { s.SetFilePath(v.toString()); })
            .property("Embed", [](S& s) { return Variant(s.Embed()); },
                      [](S& s, const Variant& v) { s.SetEmbed(v.toLong()); })
            .property("ScaleMethod", [](S& s) { return Variant(s.ScaleMethod()); },
                      [](S& s, const Variant& v) { s.SetScaleMethod(v.toLong()); })
            .property("BackStyle", [](S& s) { return Variant(s.BackStyle()); },
                      [](S& s, const Variant& v) { s.SetBackStyle(v.toLong()); })
            .property("ImageStream",
                      [](S& s) { return s.ImageStream() ? automation::BytesToVariant(*s.ImageStream()) : Variant::Null(); },
                      [](S& s, const Variant& v) { s.SetImageStream(automation::BytesFromVariant(v)); })
            .property("Image", [](S& s) { return PictureVariant(s.Image()); })
            .method("Cls", 0, 0, [](S& s, std::span<Variant>) { s.Cls(); return Variant(); })
            .property("ScaleRate", [](S& s) { return Variant(s.ScaleRate()); },
                      [](S& s, const Variant& v) { s.SetScaleRate(int16_t(v.toLong())); })
            .property("ScaleLocal", [](S& s) { return Variant(s.ScaleLocal()); },
                      [](S& s, const Variant& v) { s.SetScaleLocal(v.toLong()); })
            .property("Rotate", [](S& s) { return Variant(s.Rotate()); },
                      [](S& s, const Variant& v) { s.SetRotate(int16_t(v.toLong())); })
            .property("SetX", [](S& s) { return Variant(s.SetX()); },
                      [](S& s, const Variant& v) { s.SetSetX(int16_t(v.toLong())); })
            .property("SetY", [](S& s) { return Variant(s.SetY()); },
                      [](S& s, const Variant& v) { s.SetSetY(int16_t(v.toLong())); })
            .objectProperty("Picture", [](S& s) { return PictureVariant(s.Picture()); },
                            [](S& s, const Variant& v) { s.SetPicture(PictureOf(v).value_or(QImage())); });
    return &table;
}

bool SImage::HasCommonMember(const QString& name) const
{
    static const QStringList absent = {"Value", "Text", "ReadOnly", "Required", "PrtChrSpace"};
    return !absent.contains(name, Qt::CaseInsensitive);
}

// ---- members ----

void SImage::SetBackColor(OleColor color)
{
    Element::SetBackColor(color);
    update();
    PicSource()->update();
}

void SImage::SetFilePath(const QString& path)
{
    if (path != filePath_)
        warnedPath_.clear();
    filePath_ = path;
    PropertyChanged("FilePath");
}

void SImage::SetEmbed(int32_t embed) { StoreProperty(embed_, embed, "Embed"); }

void SImage::SetScaleMethod(int32_t method) { StoreProperty(scaleMethod_, method, "ScaleMethod"); }

void SImage::SetBackStyle(int32_t style) { StoreProperty(backStyle_, style, "BackStyle"); }

void SImage::SetImageStream(const std::optional<QByteArray>& bytes) { StoreProperty(imageStream_, bytes, "ImageStream"); }

void SImage::SetScaleRate(int16_t rate) { StoreProperty(scaleRate_, rate, "ScaleRate"); }

void SImage::SetScaleLocal(int32_t local) { StoreProperty(scaleLocal_, local, "ScaleLocal"); }

void SImage::SetRotate(int16_t degrees) { StoreProperty(rotate_, degrees, "Rotate"); }

void SImage::SetSetX(int16_t pixels) { StoreProperty(setX_, pixels, "SetX"); }

void SImage::SetSetY(int16_t pixels) { StoreProperty(setY_, pixels, "SetY"); }

// ---- drawing ----

void SImage::Refresh()
{
    if (!LargeEnough())
        return;
    PlaceSurface();
    update();
    DrawScreen();
}

SImage::Source SImage::PictureSource()
{
    if (!filePath_.isEmpty() && filePath_ != kEmbeddedPicturePath) {
        if (!QFileInfo(filePath_).isFile()) {
            if (warnedPath_ != filePath_) {
                warnedPath_ = filePath_;
                ui::MsgBox(kPicturePathMessage, ui::vbExclamation);
            }
            return Source::MissingFile;
        }
        warnedPath_.clear();
        return Source::File;
    }
    if (imageStream_ && !imageStream_->isEmpty())
        return Source::Bytes;
    return Source::None;
}

void SImage::DrawOnto(QImage& canvas, Source source, double scale)
{
    auto& cache = graphics::PictureCache::Instance();
    const QImage picture = source == Source::File ? cache.Load(filePath_) : cache.Load(*imageStream_);
    unreadable_ = picture.isNull();
    if (unreadable_)
        return;
    const ImagePlacement placement{int16_t(scaleMethod_), int16_t(scaleLocal_),
                                   int32_t(std::lround(scaleRate_ * scale)), rotate_,
                                   int32_t(std::lround(setX_ * scale)), int32_t(std::lround(setY_ * scale))};
    QPainter painter(&canvas);
    DrawPicture(painter, picture, canvas.rect(), placement);
}

void SImage::DrawScreen()
{
    picture_ = QImage();
    unreadable_ = false;
    PicSource()->Clear(SurfaceBackground());
    const Source source = PictureSource();
    if (source == Source::File || source == Source::Bytes)
        DrawOnto(PicSource()->Canvas(), source, 1.0);
    PicSource()->update();
}

QImage SImage::Image()
{
    const QSize inner = SurfaceRect().size();
    const Source source = PictureSource();
    if (source == Source::MissingFile)
        return {};
    double scale = 1.0;
    if (scaleMethod_ == ImageFit) {
        const double pixels = double(inner.width()) * inner.height();
        scale = std::max(1.0, std::min(kPrintScale, std::sqrt(kMaxPrintPixels / pixels)));
    }
    QImage canvas(int(std::lround(inner.width() * scale)), int(std::lround(inner.height() * scale)),
                  QImage::Format_RGB32);
    canvas.fill(ToQColor(BackColor()));
    if (source == Source::File || source == Source::Bytes)
        DrawOnto(canvas, source, scale);
    return canvas;
}

void SImage::Cls()
{
    picture_ = QImage();
    PicSource()->Clear(SurfaceBackground());
}

// Transparent: the surface shows what the container draws under the element.
QColor SImage::SurfaceBackground() const
{
    return backStyle_ == 0 ? QColor(Qt::transparent) : ToQColor(BackColor());
}

// ---- mouse ----

void SImage::DoubleClicked()
{
    if (Enabled())
        Raise("DblClick");
}

bool SImage::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = Element::eventFilter(watched, event);
    if (watched == PicSource() && event->type() == QEvent::MouseButtonDblClick)
        DoubleClicked();
    return handled;
}

void SImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    Element::mousePressEvent(event);
    DoubleClicked();
}

// ---- persistence ----

bool SImage::ReadOwnProperty(const PropertyBag& bag, const QString& key)
{
    auto read = [&](const Variant& defaultValue) { return bag.ReadProperty(key, defaultValue); };
    if (key == u"ForeColor")
        Element::SetForeColor(read(Variant(int32_t(0))).toLong());
    else if (key == u"FilePath")
        filePath_ = read(Variant(QString())).toString();
    else if (key == u"Embed")
        embed_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"ScaleMethod")
        scaleMethod_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"BackStyle")
        backStyle_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"ImageStream")
        imageStream_ = automation::BytesFromVariant(read(Variant()));
    else if (key == u"ScaleRate")
        scaleRate_ = int16_t(read(Variant(int16_t(0))).toLong());
    else if (key == u"ScaleLocal")
        scaleLocal_ = read(Variant(int32_t(0))).toLong();
    else if (key == u"Rotate")
        rotate_ = int16_t(read(Variant(int16_t(0))).toLong());
    else if (key == u"SetX")
        setX_ = int16_t(read(Variant(int16_t(0))).toLong());
    else if (key == u"SetY")
        setY_ = int16_t(read(Variant(int16_t(0))).toLong());
    else if (key == u"Picture")
        picture_ = PictureOf(read(Variant::Nothing())).value_or(QImage());
    else
        return false;
    return true;
}

bool SImage::WriteOwnProperty(PropertyBag& bag, const QString& key) const
{
    auto write = [&](const Variant& value, const Variant& defaultValue) { bag.WriteProperty(key, value, defaultValue); };
    if (key == u"ForeColor")
        write(Variant(ForeColor()), Variant(int32_t(0)));
    else if (key == u"FilePath")
        write(Variant(filePath_), Variant(QString()));
    else if (key == u"Embed")
        write(Variant(embed_), Variant(int32_t(0)));
    else if (key == u"ScaleMethod")
        write(Variant(scaleMethod_), Variant(int32_t(0)));
    else if (key == u"BackStyle")
        write(Variant(backStyle_), Variant(int32_t(0)));
    else if (key == u"ImageStream")
        write(imageStream_ ? automation::BytesToVariant(*imageStream_) : Variant(), Variant()); // absent when there are none
    else if (key == u"ScaleRate")
        write(Variant(scaleRate_), Variant(int16_t(0)));
    else if (key == u"ScaleLocal")
        write(Variant(scaleLocal_), Variant(int32_t(0)));
    else if (key == u"Rotate")
        write(Variant(rotate_), Variant(int16_t(0)));
    else if (key == u"SetX")
        write(Variant(setX_), Variant(int16_t(0)));
    else if (key == u"SetY")
        write(Variant(setY_), Variant(int16_t(0)));
    else if (key == u"Picture")
        write(PictureVariant(picture_), Variant::Nothing());
    else
        return false;
    return true;
}

} // namespace elements
