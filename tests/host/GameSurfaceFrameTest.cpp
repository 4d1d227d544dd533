// The game surface's frame: drawn again only when something changed, and at the screen's device
// pixel ratio, so a scale factor of 2 is as sharp as a window of twice the size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/Renderer.h"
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

// Shown in a window, the surface draws into the window's own pixels: only what changed each time, so
// what the window holds must equal a whole redraw of the same stage, wherever the surface sits in
// the window and after each kind of change.
TEST_F(SurfaceFrame, inAWindowHoldsTheSamePixelsAsAWholeRedraw) {
    QWidget window;
    window.resize(420, 330);
    surface.setParent(&window);
    // The surface belongs to the fixture: taken back before the window would delete it.
    struct TakenBack {
        QWidget& child;
        ~TakenBack() { child.setParent(nullptr); }
    } takenBack{surface};
    surface.setGeometry(5, 7, 400, 300);
    auto disc = makeShape({fillEllipse({0, 0, 90, 70}, Qt::red, QPen(Qt::blue, 2))});
    surface.game().root().add(disc, 5001);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto expectWholeRedraw = [&](const char* step) {
        SCOPED_TRACE(step);
        // Paints waiting, and the ones they ask for in turn, are done before looking.
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QSize pixels = surface.size();
        QImage whole(pixels, QImage::Format_RGB32);
        {
            QPainter painter(&whole);
            valdorn::Renderer().render(painter, surface.game().root(), pixels);
        }
        EXPECT_TRUE(shown.copy(QRect(surface.pos(), pixels)) == whole);
    };
    expectWholeRedraw("shown");
    for (int step = 1; step <= 4; ++step) {
        disc->setX(60.0 * step);
        disc->setY(25.0 * step);
        // A paint asked for a corner only still draws, and then sends, all that changed.
        surface.update(QRect(0, 0, 2, 2));
        expectWholeRedraw("moved");
    }
    surface.setGeometry(9, 3, 360, 320);
    expectWholeRedraw("resized");
    // The picture the surface keeps for itself, then the window's again.
    disc->setX(10);
    EXPECT_TRUE(surface.frame(surface.size(), 1).copy() == [&] {
        QImage whole(surface.size(), QImage::Format_RGB32);
        QPainter painter(&whole);
        valdorn::Renderer().render(painter, surface.game().root(), surface.size());
        return whole;
    }());
    disc->setX(200);
    surface.update(QRect(0, 0, 2, 2));
    expectWholeRedraw("after the surface's own picture");
}

// A hidden surface draws nothing until a frame is prepared for it; from then on the frame keeps up
// with the game's ticks, so the window opens on the game as it is, not as it was when prepared.
TEST_F(SurfaceFrame, hiddenKeepsAPreparedFrameUpToDate) {
    const auto changeAndTick = [&](double x) {
        surface.game().root().add(makeShape({fillRect({x, 40, 30, 30}, Qt::green)}), 5002);
        EXPECT_TRUE(surface.frameOutdated());
        // Ticks run from the surface's own clock while events are handled.
        QTest::qWait(200);
    };
    changeAndTick(20);
    EXPECT_TRUE(surface.frameOutdated()) << "drawn while hidden, with no frame to prepare";

    surface.prepareFrame({350, 275}, 1);
    EXPECT_FALSE(surface.frameOutdated());
    changeAndTick(300);
    EXPECT_FALSE(surface.frameOutdated()) << "the prepared frame fell behind";
    QImage whole(350, 275, QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        valdorn::Renderer().render(painter, surface.game().root(), whole.size());
    }
    EXPECT_TRUE(surface.frame({350, 275}, 1).copy() == whole);
}
