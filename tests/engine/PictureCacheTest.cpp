// Device-resolution sprites: a sprite blitted where the cache says gives the pixels of the picture
// drawn through the whole transform, though the cache keeps only the sprite's inked part.
#include <gtest/gtest.h>

#include <QPainter>

#include "engine/PictureCache.h"

using namespace valdorn;

namespace {

struct SpriteCase {
    double degrees, scale;
    bool smooth;
};

void PrintTo(const SpriteCase& c, std::ostream* out) {
    *out << c.degrees << " degrees at " << c.scale << (c.smooth ? " smooth" : "");
}

class TurnedSprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(TurnedSprite, blitsTheSamePixelsAsDrawingThroughTheTransform) {
    QImage dot(3, 3, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 9; ++i) dot.setPixel(i % 3, i / 3, i % 2 ? 0xCDCB0000 : 0xFFFF0000);
    const QRectF area(-1.5, -1.5, 3, 3);
    QTransform toDevice;
    toDevice.translate(20, 20);  // whole pixels: the sprite is placed at whole pixels
    toDevice.rotate(GetParam().degrees);
    toDevice.scale(GetParam().scale, GetParam().scale);

    QImage expected(40, 40, QImage::Format_ARGB32_Premultiplied), blitted = expected;
    expected.fill(Qt::transparent);
    blitted.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, GetParam().smooth);
        painter.setTransform(toDevice);
        painter.drawImage(area, dot);
    }
    QPointF offset;
    const QImage& sprite = picture_cache::sprite(dot, area, toDevice, GetParam().smooth, offset);
    {
        QPainter painter(&blitted);
        painter.drawImage(toDevice.map(QPointF(0, 0)) + offset, sprite);
    }
    EXPECT_EQ(blitted, expected);
    // Every edge row and column holds ink: no empty room is kept around it.
    auto inked = [&](int x0, int y0, int dx, int dy, int n) {
        for (int i = 0; i < n; ++i)
            if (qAlpha(sprite.pixel(x0 + i * dx, y0 + i * dy)) > 0) return true;
        return false;
    };
    const int w = sprite.width(), h = sprite.height();
    EXPECT_TRUE(inked(0, 0, 1, 0, w) && inked(0, h - 1, 1, 0, w) && inked(0, 0, 0, 1, h) &&
                inked(w - 1, 0, 0, 1, h));
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedSprite,
                         ::testing::Values(SpriteCase{0, 1, false}, SpriteCase{45, 1.6075, false},
                                           SpriteCase{90, 2, false}, SpriteCase{7, 1.6075, true},
                                           SpriteCase{200, 0.5, false}));

}  // namespace
