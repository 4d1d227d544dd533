// Sprites blended straight into the picture: the same pixels as one drawImage() per sprite at its
// opacity (to rounding), in order, and nothing outside the painter's clip.
#include <gtest/gtest.h>

#include <QPainter>
#include <random>
#include <vector>

#include "engine/SpriteBlend.h"

using namespace valdorn;

namespace {

QImage sprite(QRgb colour, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + y) % 3 != 0) image.setPixel(x, y, colour);
    image.setPixel(size / 2, size / 2, qPremultiply(qRgba(255, 255, 255, 90)));
    return image;
}

int largestChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

struct BlendCase {
    const char* name;
    QImage::Format format;
    double painterOpacity;
    bool clipped;
};

class SpriteBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(SpriteBlend, matchesOneDrawImagePerSprite) {
    const BlendCase& c = GetParam();
    const std::vector<QImage> pictures = {sprite(qPremultiply(qRgba(255, 0, 0, 255)), 5),
                                          sprite(qPremultiply(qRgba(0, 80, 255, 200)), 4),
                                          sprite(qPremultiply(qRgba(20, 200, 20, 30)), 6)};
    std::mt19937 random(7);
    std::vector<SpriteDraw> draws;
    draws.reserve(400);
    // Overlapping heaps, some past the picture's edges, some fully transparent.
    for (int i = 0; i < 400; ++i)
        draws.push_back({&pictures[i % 3],
                         QPoint(std::uniform_int_distribution<int>(-4, 60)(random),
                                std::uniform_int_distribution<int>(-4, 44)(random)),
                         std::uniform_int_distribution<int>(0, 100)(random) / 100.0});

    QImage direct(60, 44, c.format), reference(60, 44, c.format);
    for (QImage* image : {&direct, &reference}) {
        image->fill(QColor(30, 60, 90));
        QPainter painter(image);
        painter.setOpacity(c.painterOpacity);
        if (c.clipped) painter.setClipRegion(QRegion(5, 5, 20, 30) + QRegion(40, 10, 15, 15));
        if (image == &direct) {
            drawSprites(painter, draws);
            EXPECT_EQ(painter.opacity(), c.painterOpacity) << "the painter's opacity stays";
        } else {
            for (const SpriteDraw& draw : draws) {
                painter.setOpacity(c.painterOpacity * draw.opacity);
                painter.drawImage(draw.topLeft, *draw.sprite);
            }
        }
    }
    // Qt's vectorised blend rounds its products its own way, a step of one at most per layer; where
    // sprites overlap the steps may add up to two.
    EXPECT_LE(largestChannelDifference(direct, reference), 2);
    if (c.clipped) {
        EXPECT_EQ(direct.pixel(30, 30), QColor(30, 60, 90).rgb()) << "outside the clip";
        EXPECT_EQ(direct.pixel(2, 2), QColor(30, 60, 90).rgb()) << "outside the clip";
    }
}

std::string caseName(const ::testing::TestParamInfo<BlendCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, SpriteBlend,
                         ::testing::Values(BlendCase{"rgb32", QImage::Format_RGB32, 1.0, false},
                                           BlendCase{"premultiplied", QImage::Format_ARGB32_Premultiplied,
                                                     1.0, false},
                                           BlendCase{"faded", QImage::Format_RGB32, 0.6, false},
                                           BlendCase{"clipped", QImage::Format_RGB32, 1.0, true},
                                           BlendCase{"otherFormat", QImage::Format_ARGB32, 0.8, true}),
                         caseName);

}  // namespace
