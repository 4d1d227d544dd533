// A hunt level whose photograph is read in tiles looks, pixel for pixel, like the same level
// with the photograph decoded whole: on the stage, in the scope at rest and aimed, at a window smaller
// and larger than the stage, and when only the changes are redrawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include "data/Jpeg.h"
#include "data/TiledJpeg.h"
#include "engine/Renderer.h"
#include "facts/ScreenIds.h"
#include "support/HuntFixture.h"

namespace valdorn::testing {
namespace {

struct TiledCase {
    int level;
    QSize surface;
};

void PrintTo(const TiledCase& c, std::ostream* out) {
    *out << "level " << c.level << " at " << c.surface.width() << "x" << c.surface.height();
}

QByteArray photographBytes(int level) {
    QFile file(QStringLiteral(VALDORN5_SOURCE_DIR "/assets/data/photo/level%1.jpg").arg(level));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class TiledPhotograph : public ::testing::TestWithParam<TiledCase> {
  protected:
    void SetUp() override {
        const int level = GetParam().level;
        const QByteArray bytes = photographBytes(level);
        ASSERT_FALSE(bytes.isEmpty());
        auto decoded = jpeg::decode(bytes);
        ASSERT_TRUE(decoded) << decoded.error().toStdString();
        auto tiled = jpeg::TiledJpeg::open(bytes);
        ASSERT_TRUE(tiled) << tiled.error().toStdString();
        const QString name = QString::fromLatin1(levelRow(level).photographAsset);
        wholeAssets.addImage(name, *decoded);
        tiledAssets.addImage(name, *decoded);
        tiledAssets.addPartialPicture(name, *tiled);
        for (Simulation* sim : {&whole, &tiled_}) {
            sim->game().vars().set("zoomlevel", 500);
            sim->game().goToScreen(screens::huntScreen(level));
        }
    }

    void both(const std::function<void(Simulation&)>& step) {
        step(whole);
        step(tiled_);
    }

    // The tiled level drawn whole, and by its changes onto the previous frame, against the whole
    // photograph's frame.
    void expectSameFrame(const char* when) {
        const QSize size = GetParam().surface;
        const QImage expected = whole.render(size.width(), size.height());
        EXPECT_EQ(differingPixels(tiled_.render(size.width(), size.height()), expected), 0)
            << "drawn whole, " << when;
        {
            QPainter painter(&kept);
            partial.renderChanges(painter, tiled_.game().root(), size);
        }
        EXPECT_EQ(differingPixels(kept, expected), 0) << "drawn by its changes, " << when;
    }

    AssetLibrary wholeAssets = huntAssets();
    AssetLibrary tiledAssets = huntAssets();
    Simulation whole{wholeAssets};
    Simulation tiled_{tiledAssets};
    Renderer partial;
    QImage kept{GetParam().surface, QImage::Format_RGB32};
};

TEST_P(TiledPhotograph, drawsThePixelsOfThePhotographDecodedWhole) {
    both([](Simulation& sim) {
        sim.move(120, 90);
        sim.tick(40);
    });
    expectSameFrame("the scope at rest");
    // Aimed at 500 %, then swept across the picture and back while aiming and not.
    both([](Simulation& sim) {
        sim.press();
        sim.tick(30);
    });
    expectSameFrame("aimed");
    for (int step = 0; step < 12; ++step) {
        both([step](Simulation& sim) {
            sim.move(40 + 55 * step, 470 - 38 * step);
            if (step == 6) sim.release();
            sim.tick(3);
        });
        expectSameFrame("sweeping");
    }
}

// The final screen's thumbnails: sampled from the tiles, then made small, they look like those made
// from the whole photographs (a few levels apart where sampling picked other pixels), never missing.
TEST(TiledThumbnails, lookLikeThoseOfTheWholePhotographs) {
    AssetLibrary wholeAssets = huntAssets(), tiledAssets = huntAssets();
    for (int level = 1; level <= 6; ++level) {
        const QByteArray bytes = photographBytes(level);
        auto decoded = jpeg::decode(bytes);
        auto tiled = jpeg::TiledJpeg::open(bytes);
        ASSERT_TRUE(decoded && tiled);
        const QString name = QString::fromLatin1(levelRow(level).photographAsset);
        wholeAssets.addImage(name, *decoded);
        tiledAssets.addImage(name, *decoded);
        tiledAssets.addPartialPicture(name, *tiled);
    }
    Simulation whole(wholeAssets), tiled(tiledAssets);
    QImage frames[2];
    int i = 0;
    for (Simulation* sim : {&whole, &tiled}) {
        sim->game().goToScreen(kFinalScreen);
        sim->tick(5);
        frames[i++] = sim->render(1286, 1040);
    }
    qint64 total = 0;
    int far = 0;
    for (int y = 0; y < 1040; ++y)
        for (int x = 0; x < 1286; ++x) {
            const QRgb a = frames[0].pixel(x, y), b = frames[1].pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            total += d;
            far += d > 60;
        }
    EXPECT_LT(double(total) / (1286 * 1040), 0.5) << "levels apart, on average over the frame";
    EXPECT_LT(far, 500) << "pixels far apart";
}

INSTANTIATE_TEST_SUITE_P(Levels, TiledPhotograph,
                         ::testing::Values(TiledCase{6, {1286, 1040}}, TiledCase{6, {700, 550}},
                                           TiledCase{1, {1286, 1040}}, TiledCase{2, {2400, 1900}}));

}  // namespace
}  // namespace valdorn::testing
