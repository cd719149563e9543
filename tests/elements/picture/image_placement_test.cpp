#include <gtest/gtest.h>

#include "elements/picture/image_placement.h"

using namespace elements;

namespace {

RandomUnit Fixed(float value)
{
    return [value] { return value; };
}

} // namespace

TEST(ImagePlacement, WorkedPlacements)
{
    struct Case { QSize picture; QRect box; ImagePlacement placement; QRect drawn; };
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, {ImageFit}, {0, 25, 100, 50}},
        {{50, 20}, {0, 0, 100, 100}, {ImageFit}, {0, 30, 100, 40}},               // fit enlarges
        {{50, 20}, {0, 0, 100, 100}, {ImageFitNoEnlarge}, {25, 40, 50, 20}},      // but mode 4 does not
        {{300, 100}, {0, 0, 100, 100}, {ImageFit, 0, 50}, {-25, 25, 150, 50}},    // rate overhangs, centred
        {{100, 100}, {0, 0, 105, 100}, {ImageFit, 0, 100}, {2, 0, 100, 100}},     // 2.5 rounds to 2
        {{100, 100}, {1, 0, 105, 100}, {ImageFit, 0, 100}, {4, 0, 100, 100}},     // 3.5 rounds to 4
        {{37, 11}, {10, 20, 120, 80}, {ImageStretch}, {10, 20, 120, 80}},
        {{40, 30}, {0, 0, 100, 100}, {ImageOwnSize}, {30, 35, 40, 30}},
        {{140, 30}, {0, 0, 100, 100}, {ImageOwnSize}, {0, 35, 140, 30}},          // wider: kept at x
        {{40, 30}, {0, 0, 100, 100}, {3}, {0, 0, 40, 30}},                        // other modes: own size at origin
        {{40, 30}, {5, 6, 100, 100}, {7}, {5, 6, 40, 30}},
        {{400, 300}, {0, 0, 100, 100}, {ImageFitNoEnlarge, 1, 500}, {0, 12, 100, 75}}, // random and rate ignored; 12.5 to 12
    };
    for (const Case& c : cases) {
        const auto drawn = PlaceImage(c.picture, c.box, c.placement, Fixed(0.5f));
        ASSERT_TRUE(drawn);
        EXPECT_EQ(*drawn, c.drawn) << "mode " << c.placement.mode << " picture " << c.picture.width() << "x"
                                   << c.picture.height();
    }
}

TEST(ImagePlacement, RandomPositionStaysInTheBox)
{
    // 40 x 200 into 100 x 100 at its own size: only x has room, and it takes the first value.
    const ImagePlacement randomOwnSize{ImageOwnSize, 1};
    EXPECT_EQ(PlaceImage({40, 200}, {0, 0, 100, 100}, randomOwnSize, Fixed(0.0f))->topLeft(), QPoint(0, 0));
    EXPECT_EQ(PlaceImage({40, 200}, {0, 0, 100, 100}, randomOwnSize, Fixed(0.999f))->topLeft(), QPoint(59, 0));
    int calls = 0;
    const RandomUnit counting = [&calls] { return ++calls == 1 ? 0.25f : 0.75f; };
    EXPECT_EQ(PlaceImage({100, 50}, {10, 10, 100, 100}, {ImageFit, 1, 100}, counting)->topLeft(), QPoint(10, 22));
    EXPECT_EQ(calls, 1); // no value is drawn for an axis without room

    const RandomUnit clock = ClockSeededRandom();
    for (int i = 0; i < 200; ++i) {
        const QRect drawn = *PlaceImage({40, 200}, {0, 0, 100, 100}, randomOwnSize, clock);
        EXPECT_GE(drawn.x(), 0);
        EXPECT_LE(drawn.x(), 59);
        EXPECT_EQ(drawn.y(), 0);
    }
}

TEST(ImagePlacement, NothingForAPictureWithoutSize)
{
    for (int mode : {0, 1, 2, 4})
        EXPECT_FALSE(PlaceImage({0, 0}, {0, 0, 100, 100}, {mode}, Fixed(0)));
    EXPECT_FALSE(PlaceImage({10, 10}, {0, 0, 0, 0}, {ImageFit}, Fixed(0))); // fits to nothing
}
