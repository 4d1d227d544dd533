// The game surface's frame: drawn again only when something changed, and at the screen's device
// pixel ratio, so a scale factor of 2 is as sharp as a window of twice the size.
#include <gtest/gtest.h>

#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/VectorShape.h"
#include "host/GameSurface.h"

namespace {

using valdorn::fillEllipse;
using valdorn::fillRect;
using valdorn::makeShape;

// No event loop runs in these tests, so the surface's clock never ticks: only the test changes things.
struct SurfaceFrame : ::testing::Test {
    valdorn::AssetLibrary assets;
    GameSurface surface{assets};
    void SetUp() override {
        // Art that shows every kind of edge: a slanted text-like stroke, a disc, a thin line.
        auto art = makeShape({fillRect({0, 0, 700, 550}, QColor(30, 60, 90)),
                              fillEllipse({120.3, 80.7, 333.3, 222.2}, Qt::yellow, QPen(Qt::black, 3.5)),
                              fillRect({10.25, 500.5, 680.5, 0.75}, Qt::white)});
        art->setRotation(3);
        surface.game().root().add(art, 5000);
    }
};

TEST_F(SurfaceFrame, isDrawnAgainOnlyAfterAChange) {
    const qint64 first = surface.frame({700, 550}, 1).cacheKey();
    EXPECT_FALSE(surface.frameOutdated());
    EXPECT_EQ(surface.frame({700, 550}, 1).cacheKey(), first) << "nothing changed: the same picture";
    surface.game().root().add(makeShape({fillRect({0, 0, 50, 50}, Qt::red)}), 5001);
    EXPECT_TRUE(surface.frameOutdated());
    const QImage& changed = surface.frame({700, 550}, 1);
    EXPECT_NE(changed.cacheKey(), first);
    EXPECT_EQ(changed.pixel(20, 20), qRgb(255, 0, 0));
    surface.game().vars().set("punktid", 12);  // a bound points field would show it
    EXPECT_TRUE(surface.frameOutdated());
    surface.frame({700, 550}, 1);
    EXPECT_NE(surface.frame({350, 275}, 1).size(), QSize(700, 550)) << "a new size draws anew";
}

TEST_F(SurfaceFrame, atTwiceTheDensityIsTheSameAsTwiceTheSize) {
    QImage dense = surface.frame({643, 520}, 2).copy();
    EXPECT_EQ(dense.size(), QSize(1286, 1040));
    EXPECT_EQ(dense.devicePixelRatio(), 2);
    dense.setDevicePixelRatio(1);
    surface.game().root().add(makeShape({}), 4999);  // a change that shows nothing: drawn afresh
    const QImage large = surface.frame({1286, 1040}, 1).copy();
    EXPECT_EQ(dense, large);
    const QImage small = surface.frame({643, 520}, 1).scaled(1286, 1040);
    EXPECT_NE(small, large) << "the test must tell a scaled-up frame from a sharp one";
}

}  // namespace
