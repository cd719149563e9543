#pragma once
// The picture object the picture and symbol-code elements hand out (their Image and Picture
// members): a bitmap wrapped so hosts and scripts can pass it around by name.

#include <QByteArray>
#include <QImage>

#include <optional>

#include "platform/automation/object.h"

namespace elements {

class StdPicture : public automation::Object {
public:
    explicit StdPicture(QImage image) : image_(std::move(image)) {}
    static automation::ObjectRef Create(const QImage& image);

    QString TypeName() const override { return QStringLiteral("StdPicture"); }
    // Width and Height in HiMetric units (1/100 mm at 96 pixels per inch), Type 1 (bitmap).
    automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                               std::span<automation::Variant> args) override;

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// A picture as a Variant: Nothing for a null image.
automation::Variant PictureVariant(const QImage& image);
// The bitmap behind a Variant holding a picture object; nullopt when it holds none.
std::optional<QImage> PictureOf(const automation::Variant& value);

} // namespace elements
