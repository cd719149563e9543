#pragma once
// SImage, the picture element ("图片"): shows a picture file, or a picture file's bytes stored with
// the template, fitted, stretched or at its own size, centred or at random, rotated and shifted,
// and gives it as a bitmap for printing (Image).

#include <QByteArray>
#include <QImage>

#include <optional>

#include "elements/picture/framed_picture_element.h"

namespace elements {

// FilePath of a picture whose bytes are held in ImageStream.
inline const QString kEmbeddedPicturePath = QStringLiteral("嵌入图片");
// Warning for a FilePath that names no file.
inline const QString kPicturePathMessage = QStringLiteral("图片路径有误，请检查！");

class SImage : public FramedPictureElement {
    Q_OBJECT

public:
    explicit SImage(QWidget* parent = nullptr);

    QString ClassName() const override { return QStringLiteral("SImage"); }
    QStringList DeclaredEvents() const override;
    QStringList PropertyKeys() const override;

    // Sets the background of the element and of PicSource together.
    void SetBackColor(OleColor color) override;
    // Full redraw, as on a size change.
    void Refresh() override;

    QString FilePath() const { return filePath_; }
    void SetFilePath(const QString& path);
    int32_t Embed() const { return embed_; }
    void SetEmbed(int32_t embed);
    int32_t ScaleMethod() const { return scaleMethod_; }
    void SetScaleMethod(int32_t method);
    int32_t BackStyle() const { return backStyle_; }
    void SetBackStyle(int32_t style);
    // The bytes of a whole picture file; nullopt when there are none (Null).
    const std::optional<QByteArray>& ImageStream() const { return imageStream_; }
    void SetImageStream(const std::optional<QByteArray>& bytes);
    int16_t ScaleRate() const { return scaleRate_; }
    void SetScaleRate(int16_t rate);
    int32_t ScaleLocal() const { return scaleLocal_; }
    void SetScaleLocal(int32_t local);
    int16_t Rotate() const { return rotate_; }
    void SetRotate(int16_t degrees);
    int16_t SetX() const { return setX_; }
    void SetSetX(int16_t pixels);
    int16_t SetY() const { return setY_; }
    void SetSetY(int16_t pixels);

    // The print image: in fit mode rendered at printer resolution (bounded in size), otherwise at
    // the screen's. Null, after the warning, when FilePath names no file.
    QImage Image();
    // Clears PicSource and drops Picture.
    void Cls();

    // The last drawing found a picture file or bytes it cannot decode (a WMF file, say): the
    // surface stays blank.
    bool PictureUnreadable() const { return unreadable_; }

    // Pixels of the print image per screen pixel in fit mode, and the most pixels it may hold.
    static constexpr double kPrintScale = 600.0 / 96.0;
    static constexpr double kMaxPrintPixels = 24e6;

protected:
    const automation::MemberTableBase* KindMembers() const override;
    bool HasCommonMember(const QString& name) const override;
    bool ReadOwnProperty(const PropertyBag& bag, const QString& key) override;
    bool WriteOwnProperty(PropertyBag& bag, const QString& key) const override;

    bool FillsBackground() const override { return backStyle_ != 0; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Source { None, File, Bytes, MissingFile };
    Source PictureSource();
    // Draws the picture onto the canvas with the element's placement, `scale` screen pixels per
    // canvas pixel along each axis (the print image's resolution).
    void DrawOnto(QImage& canvas, Source source, double scale);
    void DrawScreen();
    QColor SurfaceBackground() const;
    void DoubleClicked();

    QString filePath_;
    int32_t embed_ = 0;
    int32_t scaleMethod_ = 0;
    int32_t backStyle_ = 0;
    std::optional<QByteArray> imageStream_;
    int16_t scaleRate_ = 0;
    int32_t scaleLocal_ = 0;
    int16_t rotate_ = 0;
    int16_t setX_ = 0;
    int16_t setY_ = 0;

    QString warnedPath_; // a missing file is reported once, not on every redraw or printed page
    bool unreadable_ = false;
};

} // namespace elements
