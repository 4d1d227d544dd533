// The box blur spreads a pixel evenly over the box along each axis, and only along that axis.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "engine/Filters.h"

namespace valdorn {
namespace {

TEST(BoxBlur, verticalPassSpreadsAPixelOverItsColumnOnly) {
    // Wider than tall and the dot off column 0: a vertical pass that walked the wrong stride would
    // read outside its line or smear into the neighbouring columns.
    QImage picture(9, 7, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(4, 3, qRgba(250, 250, 250, 250));
    boxBlur(picture, 1, 5, 1);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int expected = (x == 4 && y >= 1 && y <= 5) ? 50 : 0;
            EXPECT_EQ(qAlpha(picture.pixel(x, y)), expected) << x << "," << y;
        }
}

// Each output channel is the sum of the box's input channels (those beyond the edge count as 0)
// divided by the box width, rounded down: the blur's definition, computed the slow way.
QImage referenceBlurPass(const QImage& in, int width, bool horizontal) {
    QImage out = in;
    const int before = (width - 1) / 2, after = width - 1 - before;
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int d = -before; d <= after; ++d) {
                const int sx = horizontal ? x + d : x, sy = horizontal ? y : y + d;
                if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) continue;
                const QRgb p = in.pixel(sx, sy);
                sum[0] += qBlue(p), sum[1] += qGreen(p), sum[2] += qRed(p), sum[3] += qAlpha(p);
            }
            out.setPixel(x, y, qRgba(sum[2] / width, sum[1] / width, sum[0] / width, sum[3] / width));
        }
    return out;
}

TEST(BoxBlur, equalsTheSlowDefinitionPixelForPixel) {
    std::mt19937 random(3);
    QImage picture(37, 23, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int a = int(random() % 256);
            picture.setPixel(
                x, y, qRgba(int(random() % (a + 1)), int(random() % (a + 1)), int(random() % (a + 1)), a));
        }
    for (const auto& [wx, wy, passes] : {std::tuple{1, 1, 1}, {2, 3, 1}, {5, 5, 3}, {9, 4, 2}, {30, 40, 1}}) {
        QImage expected = picture;
        for (int i = 0; i < passes; ++i)
            expected = referenceBlurPass(referenceBlurPass(expected, wx, true), wy, false);
        QImage blurred = picture;
        boxBlur(blurred, wx, wy, passes);
        EXPECT_EQ(blurred, expected) << wx << " x " << wy << ", " << passes << " passes";
    }
}

}  // namespace
}  // namespace valdorn
