#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

namespace elements {

// Placement modes of the picture drawing helpers.
enum ImageMode : int16_t {
    ImageFit = 0,              // keep the aspect ratio and fit the box (or the rate's own size)
    ImageStretch = 1,          // fill the box
    ImageOwnSize = 2,          // the picture's own size
    ImageFitNoEnlarge = 4,     // as fit, but a small picture keeps its own size
};

// How a picture is placed in its box: mode; random position (nonzero) in modes 0 and 2; rate in
// percent of the picture's own size (mode 0; 0 fits the box); rotation in degrees, clockwise about
// the surface origin; shift in pixels after the rotation.
struct ImagePlacement {
    int32_t mode = ImageFit;
    int32_t random = 0;
    int32_t rate = 0;
    int32_t rotation = 0;
    int32_t shiftX = 0;
    int32_t shiftY = 0;
};

// Uniform values in [0, 1) for random placement.
using RandomUnit = std::function<float()>;
RandomUnit ClockSeededRandom();

// The rectangle the picture is drawn into, before rotation and shift; nothing for a picture of
// no size or a drawn size of zero. Sizes and centring round half to even.
std::optional<QRect> PlaceImage(const QSize& picture, const QRect& box, const ImagePlacement& placement,
                                const RandomUnit& random);

} // namespace elements
