#include "elements/picture/image_placement.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace elements {

namespace {

int RoundEven(double value) { return int(std::lrint(value)); }

// Centred offset along one axis; `keepOrigin` leaves an overhanging picture at the box origin.
int Centre(int origin, int box, int drawn, bool keepOrigin)
{
    if (keepOrigin && drawn > box)
        return origin;
    return RoundEven(origin + (box - drawn) / 2.0);
}

int RandomOffset(int origin, int box, int drawn, const RandomUnit& random)
{
    if (drawn >= box)
        return origin;
    return origin + int(std::floor(random() * float(box - drawn)));
}

} // namespace

RandomUnit ClockSeededRandom()
{
    auto engine = std::make_shared<std::mt19937>(
        unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

std::optional<QRect> PlaceImage(const QSize& picture, const QRect& box, const ImagePlacement& placement,
                                const RandomUnit& random)
{
    const int iw = picture.width(), ih = picture.height();
    if (iw <= 0 || ih <= 0)
        return std::nullopt;
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();

    int nw = iw, nh = ih, ox = x, oy = y;
    bool randomAllowed = false, keepOrigin = false, centred = false;
    switch (placement.mode) {
    case ImageFit:
        if (placement.rate == 0) {
            const double s = std::min(double(w) / iw, double(h) / ih);
            nw = RoundEven(s * iw);
            nh = RoundEven(s * ih);
        } else {
            nw = RoundEven(double(placement.rate) * iw / 100.0);
            nh = RoundEven(double(placement.rate) * ih / 100.0);
        }
        randomAllowed = centred = true;
        break;
    case ImageStretch:
        nw = w;
        nh = h;
        break;
    case ImageOwnSize:
        randomAllowed = centred = keepOrigin = true;
        break;
    case ImageFitNoEnlarge: {
        const double s = std::min({1.0, double(w) / iw, double(h) / ih});
        nw = RoundEven(s * iw);
        nh = RoundEven(s * ih);
        centred = true;
        break;
    }
    default:
        break;
    }
    if (nw <= 0 || nh <= 0)
        return std::nullopt;

    if (randomAllowed && placement.random != 0) {
        ox = RandomOffset(x, w, nw, random);
        oy = RandomOffset(y, h, nh, random);
    } else if (centred) {
        ox = Centre(x, w, nw, keepOrigin);
        oy = Centre(y, h, nh, keepOrigin);
    }
    return QRect(ox, oy, nw, nh);
}

} // namespace elements
