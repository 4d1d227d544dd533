// Sprites blended straight into the picture: the same pixels as one drawImage() per sprite at its
// opacity (to rounding), in order, and nothing outside the painter's clip; a row blended four pixels at
// a time gives exactly the pixels of the portable loop, at every width and opacity.
#include <gtest/gtest.h>

#include <QPainter>
#include <array>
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
    const std::vector<SpritePixels> pictures = {
        SpritePixels(sprite(qPremultiply(qRgba(255, 0, 0, 255)), 5)),
        SpritePixels(sprite(qPremultiply(qRgba(0, 80, 255, 200)), 4)),
        SpritePixels(sprite(qPremultiply(qRgba(20, 200, 20, 30)), 6))};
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
                painter.drawImage(draw.topLeft, draw.sprite->picture);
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

// Sprites of every width from 1 to 9, the clip cutting them to every narrower width: the rows the
// fast path takes whole, in pairs and one by one, at full and partial opacity.
TEST(SpriteBlendWidths, everyWidthAndCutMatchesOneDrawImagePerSprite) {
    std::vector<SpritePixels> pictures;
    for (int width = 1; width <= 9; ++width) {
        QImage image(width, 3, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, 0, qPremultiply(qRgba(255, 40 * (x % 6), 0, 255)));
            if (x % 2 == 0) image.setPixel(x, 1, qPremultiply(qRgba(0, 0, 255, 25 * x + 20)));
            image.setPixel(x, 2, qPremultiply(qRgba(10, 250, 120, 255 - 20 * x)));
        }
        pictures.emplace_back(image);
    }
    std::vector<SpriteDraw> draws;
    for (int i = 0; i < 9 * 31; ++i)
        draws.push_back({&pictures[i % 9], QPoint((i * 7) % 43 - 3, (i * 5) % 29 - 2),
                         i % 4 == 0 ? 1.0 : (i % 97) / 96.0});
    for (const bool clipped : {false, true}) {
        QImage direct(40, 26, QImage::Format_RGB32), reference(40, 26, QImage::Format_RGB32);
        for (QImage* image : {&direct, &reference}) {
            image->fill(QColor(200, 100, 50));
            QPainter painter(image);
            // Strips one to five pixels wide, so every sprite width is cut to every narrower one.
            if (clipped)
                painter.setClipRegion(QRegion(3, 0, 1, 26) + QRegion(6, 2, 2, 20) + QRegion(10, 0, 3, 26) +
                                      QRegion(15, 1, 4, 24) + QRegion(21, 0, 5, 26) + QRegion(30, 3, 9, 9));
            if (image == &direct) {
                drawSprites(painter, draws);
            } else {
                for (const SpriteDraw& draw : draws) {
                    painter.setOpacity(draw.opacity);
                    painter.drawImage(draw.topLeft, draw.sprite->picture);
                }
            }
        }
        EXPECT_LE(largestChannelDifference(direct, reference), 2) << (clipped ? "clipped" : "whole");
        if (clipped) {
            EXPECT_EQ(direct.pixel(4, 10), QColor(200, 100, 50).rgb()) << "outside the clip";
        }
    }
}

// Every width from 0 to 20 (the wide steps, their remainders and none) at every start within a 16-byte line,
// at opacities from none to full, over pixels that include zeros, opaque and transparent ones and bytes above
// their alpha: the same 32-bit words as the portable loop, and nothing written past the row.
TEST(SpriteBlendRow, fastPathGivesThePortablePixelsExactly) {
    std::mt19937 random(11);
    std::uniform_int_distribution<quint32> word;
    const auto pixel = [&](int kind) -> quint32 {
        const quint32 w = word(random);
        switch (kind % 5) {
            case 0:
                return 0;
            case 1:
                return 0xff000000 | w;
            case 2: {
                const QRgb rgba = qRgba(int(w & 0xff), int(w >> 8 & 0xff), int(w >> 16 & 0xff), int(w >> 24));
                return qPremultiply(rgba);
            }
            case 3:
                return w & 0x00ffffff;  // colour without alpha: not premultiplied, must still match
            default:
                return w;
        }
    };
    constexpr std::array<quint32, 7> kAlphas = {0, 1, 77, 128, 200, 254, 255};
    for (int width = 0; width <= 20; ++width)
        for (int start = 0; start < 4; ++start)
            for (const quint32 alpha : kAlphas) {
                std::array<quint32, 24> source{}, fast{}, portable{};
                for (size_t i = 0; i < source.size(); ++i) {
                    source[i] = pixel(int(word(random) % 5));
                    fast[i] = portable[i] = pixel(1 + int(word(random) % 4));
                }
                blendRow(fast.data() + start, source.data() + 3 - start % 3, width, alpha);
                blendRowPortable(portable.data() + start, source.data() + 3 - start % 3, width, alpha);
                EXPECT_EQ(fast, portable) << "width " << width << ", start " << start << ", alpha " << alpha;
            }
    // The portable loop itself: opaque over anything is the source, nothing changes nothing, and
    // a half-transparent white over black rounds as Qt's raster engine does.
    std::array<quint32, 3> target = {0xff102030, 0xff102030, 0xff000000};
    const std::array<quint32, 3> source = {0xffa0b0c0, 0x00000000, 0x80808080};
    blendRowPortable(target.data(), source.data(), 3, 255);
    EXPECT_EQ(target, (std::array<quint32, 3>{0xffa0b0c0, 0xff102030, 0xff808080}));
}

}  // namespace
