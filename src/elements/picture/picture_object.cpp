#include "elements/picture/picture_object.h"

#include "platform/automation/member_table.h"

#include <cmath>

namespace elements {

using automation::Variant;

namespace {

int32_t HiMetric(int pixels) { return int32_t(std::lround(pixels * 2540.0 / 96.0)); }

} // namespace

automation::ObjectRef StdPicture::Create(const QImage& image) { return std::make_shared<StdPicture>(image); }

Variant StdPicture::Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args)
{
    static const auto table = automation::Members<StdPicture>()
                                  .property("Width", [](StdPicture& p) { return Variant(HiMetric(p.image_.width())); })
                                  .property("Height", [](StdPicture& p) { return Variant(HiMetric(p.image_.height())); })
                                  .property("Type", [](StdPicture&) { return Variant(int16_t(1)); });
    return table.invoke(*this, member, kind, args);
}

Variant PictureVariant(const QImage& image)
{
    if (image.isNull())
        return Variant::Nothing();
    return Variant(StdPicture::Create(image));
}

std::optional<QImage> PictureOf(const Variant& value)
{
    const Variant& v = value.deref();
    if (!v.isObject())
        return std::nullopt;
    auto picture = std::dynamic_pointer_cast<StdPicture>(v.toObject());
    if (!picture)
        return std::nullopt;
    return picture->image();
}

} // namespace elements
