// Pictures shown without smoothing: any part of the scaled picture, made on its own from a picture
// read a strip at a time, is that part of the whole scaled picture; each shown pixel is the picture
// pixel under its centre.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>

#include "engine/NearestScale.h"

namespace valdorn {
namespace {

// Every pixel tells its own column and row.
QImage numbered(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, 0xff000000u | uint(x) << 12 | uint(y));
    return image;
}

// Hands out regions in strips of a few rows, and fails a test that asks across a strip's edge.
class StripPicture : public PartialPicture {
  public:
    StripPicture(QImage image, int strip) : whole_(std::move(image)), strip_(strip) {}
    [[nodiscard]] QSize size() const override { return whole_.size(); }
    [[nodiscard]] QImage region(const QRect& area, bool keep) const override {
        EXPECT_EQ(area.top() / strip_, area.bottom() / strip_)
            << "rows " << area.top() << ".." << area.bottom();
        ++reads;
        kept += keep;
        return whole_.copy(area);
    }
    [[nodiscard]] int stripHeight() const override { return strip_; }
    mutable int reads = 0, kept = 0;

  private:
    QImage whole_;
    int strip_;
};

struct ScaleCase {
    QSize picture, shown;
};

class NearestScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NearestScale, anyPartIsThatPartOfTheWhole) {
    const ScaleCase c = GetParam();
    const StripPicture picture(numbered(c.picture), 7);
    const QRect all(QPoint(0, 0), c.shown);
    const QImage whole = nearest::scaledPart(picture, c.shown, all);
    ASSERT_EQ(whole.size(), c.shown);
    for (int y = 0; y < c.shown.height(); ++y)
        for (int x = 0; x < c.shown.width(); x += 3) {
            // The picture pixel under the centre of the shown pixel.
            const int column = int((x + 0.5) * c.picture.width() / c.shown.width());
            const int row = int((y + 0.5) * c.picture.height() / c.shown.height());
            ASSERT_EQ(whole.pixel(x, y), 0xff000000u | uint(column) << 12 | uint(row)) << x << "," << y;
        }
    // Also made one after another in one buffer, small after large and large after small: a part
    // never shows what the buffer held before.
    QImage buffer;
    for (const QRect part : {QRect(0, 0, 1, 1), QRect(c.shown.width() - 9, 3, 9, 20), QRect(11, 13, 40, 37),
                             QRect(0, c.shown.height() - 1, c.shown.width(), 1), QRect(2, 5, 6, 4)}) {
        const QRect inside = part & all;
        EXPECT_EQ(nearest::scaledPart(picture, c.shown, inside), whole.copy(inside))
            << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
        const QImage inBuffer = nearest::scaledPart(picture, c.shown, inside, &buffer);
        EXPECT_EQ(inBuffer, whole.copy(inside)) << "in a buffer: " << inside.x() << "," << inside.y() << " "
                                                << inside.width() << "x" << inside.height();
        EXPECT_EQ(inBuffer.constBits(), buffer.constBits()) << "made in the buffer's memory";
    }
}

TEST_P(NearestScale, bandsHandedOverOneByOneTileTheWholeExactly) {
    const ScaleCase c = GetParam();
    const StripPicture picture(numbered(c.picture), 7);
    const QImage whole = nearest::scaledPart(picture, c.shown, QRect(QPoint(0, 0), c.shown));
    QImage joined(c.shown, QImage::Format_RGB32);
    joined.fill(Qt::red);
    int nextTop = 0;
    nearest::forEachScaledBand(picture, c.shown, [&](const QImage& band, int top) {
        EXPECT_EQ(top, nextTop) << "bands follow each other, none missing, none twice";
        EXPECT_EQ(band.width(), c.shown.width());
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(joined.scanLine(top + y), band.constScanLine(y), size_t(band.width()) * 4);
        nextTop = top + band.height();
    });
    EXPECT_EQ(nextTop, c.shown.height());
    EXPECT_EQ(joined, whole);
}

TEST(NearestScaleBuffer, aPartNoLargerThanTheLastReusesTheBuffersMemory) {
    const StripPicture picture(numbered({300, 200}), 50);
    QImage buffer;
    (void)nearest::scaledPart(picture, {600, 400}, QRect(10, 10, 120, 90), &buffer);
    const uchar* memory = buffer.constBits();
    for (const QRect part : {QRect(0, 0, 120, 90), QRect(300, 200, 40, 80), QRect(5, 390, 120, 10)})
        (void)nearest::scaledPart(picture, {600, 400}, part, &buffer);
    EXPECT_EQ(buffer.constBits(), memory);
    (void)nearest::scaledPart(picture, {600, 400}, QRect(0, 0, 121, 90), &buffer);
    EXPECT_GE(buffer.width(), 121);
    EXPECT_GE(buffer.height(), 90);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NearestScale,
                         ::testing::Values(ScaleCase{{300, 200}, {131, 77}},  // smaller
                                           ScaleCase{{60, 45}, {307, 251}},   // larger
                                           ScaleCase{{97, 120}, {300, 61}},   // wider, shorter
                                           ScaleCase{{50, 50}, {50, 50}}));   // its own size

TEST(NearestScaleStrips, aWalkOverTheWholeReadsEachStripOnceAndKeepsNone) {
    const StripPicture picture(numbered({400, 700}), 100);
    (void)nearest::scaledPart(picture, {150, 200}, QRect(0, 0, 150, 200));
    EXPECT_EQ(picture.reads, 7);
    EXPECT_EQ(picture.kept, 0);
    (void)nearest::scaledPart(picture, {150, 200}, QRect(10, 10, 50, 20));  // a part, as in the scope
    EXPECT_GT(picture.reads, 7);
    EXPECT_EQ(picture.kept, picture.reads - 7) << "every read for the part is kept";

    const StripPicture banded(numbered({400, 700}), 100);
    int largest = 0;
    nearest::forEachScaledBand(banded, {150, 200},
                               [&](const QImage& band, int) { largest = std::max(largest, band.height()); });
    EXPECT_EQ(banded.reads, 7) << "band by band, each strip is read once";
    EXPECT_EQ(banded.kept, 0);
    EXPECT_LE(largest, 29) << "a band holds one strip's rows (100 of 700 shown as 200)";
}

}  // namespace
}  // namespace valdorn
