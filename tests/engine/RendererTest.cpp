// The renderer: ShowAll placement with white bands, nearest-neighbour bitmaps at any size, masks,
// colour transforms and cached filtered art that follows its object.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/Bitmap.h"
#include "engine/Clip.h"
#include "engine/Renderer.h"
#include "engine/VectorShape.h"

using namespace valdorn;

namespace {

QImage draw(const DisplayObject& root, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Renderer renderer;
    renderer.render(painter, root, size);
    return image;
}

// The frame drawn whole by a renderer of its own, on a picture of `ground`, as the frames drawn in
// part are compared with.
QImage drawnAfresh(const DisplayObject& root, QSize size, QColor ground = Qt::black) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    Renderer().render(painter, root, size);
    return image;
}
QImage checker(int cells) {
    QImage image(cells, cells, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

struct SurfaceCase {
    QSize size;
    QRect stage;  // where the stage lands on the surface
};

class ShowAll : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(ShowAll, stageIsScaledUniformlyAndCentredWithWhiteBands) {
    auto root = std::make_shared<Clip>();
    root->add(makeShape({fillRect({-50, -50, 800, 650}, Qt::black)}));  // more than the stage
    const QImage image = draw(*root, GetParam().size);
    const QRect stage = GetParam().stage;
    EXPECT_EQ(image.pixel(stage.center()), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(stage.left() + 1, stage.top() + 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(stage.right() - 1, stage.bottom() - 1), qRgb(0, 0, 0));
    if (stage.left() > 1) {
        EXPECT_EQ(image.pixel(stage.left() - 2, stage.center().y()), qRgb(255, 255, 255));
    }
    if (stage.top() > 1) {
        EXPECT_EQ(image.pixel(stage.center().x(), stage.top() - 2), qRgb(255, 255, 255));
    }
    if (stage.right() < image.width() - 2) {
        EXPECT_EQ(image.pixel(stage.right() + 2, stage.center().y()), qRgb(255, 255, 255));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShowAll,
                         ::testing::Values(SurfaceCase{{700, 550}, {0, 0, 700, 550}},
                                           SurfaceCase{{1280, 550}, {290, 0, 700, 550}},  // bands left, right
                                           SurfaceCase{{700, 900}, {0, 175, 700, 550}},  // bands above, below
                                           SurfaceCase{{1280, 1040}, {0, 17, 1280, 1006}}));

class NearestNeighbour : public ::testing::TestWithParam<QSize> {};

TEST_P(NearestNeighbour, unsmoothedBitmapShowsItsPixelsAsSolidBlocks) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(checker(10), QRectF(0, 0, 700, 550), false));
    const QImage image = draw(*root, GetParam());
    const QTransform toSurface = Renderer::showAll(QSizeF(GetParam()));
    std::set<QRgb> colours;
    const QRect stage = toSurface.mapRect(QRectF(0, 0, 700, 550)).toRect().adjusted(1, 1, -1, -1);
    for (int y = stage.top(); y < stage.bottom(); y += 3)
        for (int x = stage.left(); x < stage.right(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));
    // The centre of picture cell (3, 4) shows that cell's colour.
    const QPointF cell = toSurface.map(QPointF(3.5 * 70, 4.5 * 55));
    EXPECT_EQ(image.pixel(cell.toPoint()), qRgb(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NearestNeighbour, ::testing::Values(QSize(700, 550), QSize(1286, 1040)));

TEST(Renderer, smoothedBitmapBlendsBetweenPixels) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(checker(10), QRectF(0, 0, 700, 550), true));
    const QImage image = draw(*root, QSize(1286, 1040));
    std::set<QRgb> colours;
    for (int x = 100; x < 300; ++x) colours.insert(image.pixel(x, 300));
    EXPECT_GT(colours.size(), 2u);
}

TEST(Renderer, enlargedPictureBehindAWindowDrawsOnlyThroughTheWindow) {
    auto root = std::make_shared<Clip>();
    auto holder = root->add(std::make_shared<Clip>());
    auto photo = holder->add(std::make_shared<Bitmap>(checker(100), QRectF(-2000, -2000, 5000, 5000), false));
    auto window = root->add(makeShape({fillEllipse({300, 200, 100, 100}, Qt::white)}));
    holder->setMask(window);
    const QImage image = draw(*root, QSize(700, 550));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(305, 205), qRgb(255, 255, 255));  // box corner, outside the circle
    const QRgb centre = image.pixel(350, 250);
    EXPECT_TRUE(centre == qRgb(255, 0, 0) || centre == qRgb(0, 0, 255));
}

// A clip rectangle inside a round window: one that leaves the window whole changes no pixel (the
// renderer may leave it unset), one that cuts the window still cuts it.
TEST(Renderer, aClipRectangleInsideARoundWindowCutsOnlyWhereItCuts) {
    struct Case {
        QRectF clip;
        int cutLeftOf;  // stage x left of which nothing may show; 0: cuts nothing
    };
    const QRectF windowBox(300.4, 200.3, 100, 100);
    auto scene = [&](const QRectF* clip) {
        auto root = std::make_shared<Clip>();
        auto holder = root->add(std::make_shared<Clip>());
        auto inner = holder->add(std::make_shared<Clip>());
        // A shape, not a picture: a picture draws only what the renderer expects to show anyway.
        inner->add(makeShape({fillRect({-2000, -2000, 5000, 5000}, Qt::blue)}));
        if (clip) inner->setClipRect(*clip);
        holder->setMask(root->add(makeShape({fillEllipse(windowBox, Qt::white)})));
        return root;
    };
    const QSize size(700, 550);  // a device pixel per stage unit
    const QImage unclipped = draw(*scene(nullptr), size);
    for (const Case& c :
         {Case{{290, 190, 130, 130}, 0}, Case{{300, 200, 101, 101}, 0}, Case{{299.7, 199.9, 101.5, 101.3}, 0},
          Case{{350, 150, 200, 200}, 350}, Case{{360.5, 150, 200, 200}, 360}}) {
        const QImage image = draw(*scene(&c.clip), size);
        if (c.cutLeftOf == 0) {
            EXPECT_EQ(image, unclipped) << "clip at " << c.clip.x() << "," << c.clip.y();
            continue;
        }
        for (int y = 205; y < 296; ++y)
            for (int x = 305; x < 396; ++x) {
                if (!QRegion(windowBox.adjusted(3, 3, -3, -3).toRect(), QRegion::Ellipse).contains({x, y}))
                    continue;
                if (x < c.cutLeftOf - 1) {
                    ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255))
                        << x << "," << y << " cut at " << c.cutLeftOf;
                } else if (x > c.cutLeftOf + 1) {
                    ASSERT_EQ(image.pixel(x, y), unclipped.pixel(x, y))
                        << x << "," << y << " cut at " << c.cutLeftOf;
                }
            }
    }
}

TEST(Renderer, colourTransformsMultiplyAndAddDownTheTree) {
    auto root = std::make_shared<Clip>();
    auto outer = root->add(std::make_shared<Clip>());
    outer->setColorTransform(ColorTransform::tint(128));
    auto inner = outer->add(makeShape({fillRect({0, 0, 100, 100}, QColor(200, 100, 0))}));
    inner->setColorTransform(ColorTransform::tint(256, 20, 40, 60));
    const QImage image = draw(*root, QSize(700, 550));
    const QColor seen(image.pixel(50, 50));
    EXPECT_NEAR(seen.red(), 110, 1);   // (200 + 20) / 2
    EXPECT_NEAR(seen.green(), 70, 1);  // (100 + 40) / 2
    EXPECT_NEAR(seen.blue(), 30, 1);   // (0 + 60) / 2
}

TEST(Renderer, cachedFilteredArtFollowsItsObjectAndItsChanges) {
    auto root = std::make_shared<Clip>();
    auto art = root->add(makeShape({fillRect({0, 0, 40, 40}, Qt::black)}));
    art->setFilters({GlowFilter{Qt::red, 8, 8, 2, 1}});
    QImage image(700, 550, QImage::Format_ARGB32_Premultiplied);
    Renderer renderer;
    auto frame = [&] {
        QPainter painter(&image);
        renderer.render(painter, *root, image.size());
    };
    art->setPosition(100, 100);
    frame();
    EXPECT_EQ(image.pixel(120, 120), qRgb(0, 0, 0));
    EXPECT_GT(qRed(image.pixel(141, 120)), qGreen(image.pixel(141, 120)));  // the glow beside it
    art->setPosition(300, 100);
    frame();
    EXPECT_EQ(image.pixel(120, 120), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(320, 120), qRgb(0, 0, 0));
    art->setFills({fillRect({0, 0, 40, 40}, Qt::blue)});
    frame();
    EXPECT_EQ(image.pixel(320, 120), qRgb(0, 0, 255));
}

// Art cached as a picture keeps only the pieces of it that have ink: an L-shaped corner with a far
// blob keeps little of its box. Drawn again from those pieces (moved by whole pixels, faded, masked,
// whole or only where it changed) it gives the pixels of the same art drawn afresh.
TEST(Renderer, keptPictureHoldsOnlyItsInkAndDrawsAsDrawnAfresh) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(checker(16), QRectF(0, 0, 700, 550), false));
    auto art = root->add(makeShape({fillRect({0, 0, 300, 10}, Qt::red), fillRect({0, 0, 10, 300}, Qt::red),
                                    fillEllipse({250, 250, 40, 40}, QColor(0, 200, 0, 160))}));
    art->setCachedAsPicture(true);
    auto window = root->add(makeShape({fillEllipse({150, 100, 400, 400}, Qt::white)}));
    const QSize size(700, 550);  // a device pixel per stage pixel, so moves below are whole pixels
    Renderer kept;
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    art->setPosition(100.3, 80.6);
    kept.render(painter, *root, size);
    EXPECT_GT(kept.keptBytes(), 0);
    EXPECT_LT(kept.keptBytes(), 300 * 300 * 4 / 3) << "the corner's empty inside is kept";

    const std::vector<std::function<void()>> changes{
        [&] { art->setPosition(140.3, 120.6); },
        [&] { art->setAlpha(40); },
        [&] { art->setMask(window); },
        [&] { art->setPosition(90.3, 60.6); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        kept.renderChanges(painter, *root, size);
        const QImage afresh = drawnAfresh(*root, size);
        EXPECT_EQ(picture, afresh) << "after change " << i;
        QImage whole(size, QImage::Format_RGB32);
        QPainter wholePainter(&whole);
        kept.render(wholePainter, *root, size);
        wholePainter.end();
        EXPECT_EQ(whole, afresh) << "drawn whole after change " << i;
        kept.render(painter, *root, size);
    }
}

TEST(Renderer, aKeptBlurFillingMostOfItsPictureReadsItInPlaceAndDrawsAsDrawnAfresh) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(checker(16), QRectF(0, 0, 700, 550), false));
    // Ink across the picture but for its blurred margin: one piece, most of the picture.
    auto art = root->add(makeShape({fillRect({0, 0, 600, 450}, QColor(200, 40, 40)),
                                    fillEllipse({100, 100, 300, 200}, QColor(0, 0, 200, 160))}));
    art->setFilters({BlurFilter{6, 6, 1}}, true);
    const QSize size(700, 550);
    Renderer kept;
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    art->setPosition(40, 30);
    kept.render(painter, *root, size);
    EXPECT_GT(kept.keptBytes(), 600 * 450 * 4);
    EXPECT_LT(kept.keptBytes(), 640 * 490 * 4) << "its ink and the margin around it, no more";
    for (const QPointF at : {QPointF(47, 30), QPointF(47, 52), QPointF(20, 11)}) {
        art->setPosition(at);
        kept.renderChanges(painter, *root, size);
        const QImage afresh = drawnAfresh(*root, size);
        EXPECT_TRUE(picture == afresh) << "at " << at.x() << "," << at.y();
    }
}

// What an opaque picture seen through a round window hides is not drawn: small art wholly beneath the
// window is left out, and the photograph beneath is drawn only around it. Every pixel still shows the
// photograph, the picture in the window or a blend of the two at the window's edge, never the ground.
class RecordingBitmap : public Bitmap {
  public:
    using Bitmap::Bitmap;
    void paint(QPainter& painter, const PaintContext& context) const override {
        clip = painter.hasClipping() ? painter.clipRegion() : QRegion(QRect(0, 0, 100000, 100000));
        ++paints;
        Bitmap::paint(painter, context);
    }
    mutable QRegion clip;  // device pixels: the test's stage is one pixel per unit
    mutable int paints = 0;
};

QImage solid(QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// An opaque blue view seen through a round window 200 units across, both added to `holder`, as the
// scope holds the level's copy. Returns the window, at the holder's origin until placed.
std::shared_ptr<VectorShape> addOpaqueViewThroughRoundWindow(Clip& holder) {
    auto view = holder.add(std::make_shared<Clip>());
    view->add(std::make_shared<Bitmap>(solid(Qt::blue), QRectF(-1000, -1000, 3000, 3000), false));
    auto window = holder.add(makeShape({fillEllipse({0, 0, 200, 200}, Qt::white)}));
    view->setMask(window);
    return window;
}

TEST(Renderer, whatAnOpaqueRoundWindowHidesIsNotDrawn) {
    auto root = std::make_shared<Clip>();
    auto photograph = std::make_shared<RecordingBitmap>(solid(Qt::red), QRectF(0, 0, 700, 550), false);
    root->add(photograph);
    auto beneath = std::make_shared<RecordingBitmap>(solid(Qt::red), QRectF(280, 180, 20, 20), false);
    root->add(beneath);
    auto straddling = std::make_shared<RecordingBitmap>(solid(Qt::red), QRectF(180, 180, 60, 20), false);
    root->add(straddling);
    auto window = addOpaqueViewThroughRoundWindow(*root);
    const QSize size(700, 550);  // a device pixel per stage unit

    // Only red, blue or their blend: wherever the photograph was left out wrongly the ground shows.
    auto expectNoGround = [&](const QImage& image, const char* when) {
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qGreen(p) != 0 || std::abs(qRed(p) + qBlue(p) - 255) > 2) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << when;
    };
    Renderer renderer;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    for (QPointF at :
         {QPointF(190.3, 90.6), QPointF(201, 100), QPointF(200.5, 60.25), QPointF(420.8, 300.1)}) {
        window->setPosition(at);
        photograph->paints = beneath->paints = straddling->paints = 0;
        renderer.renderChanges(painter, *root, size);
        const int photographPaints = photograph->paints, beneathPaints = beneath->paints,
                  straddlingPaints = straddling->paints;
        const QRegion photographClip = photograph->clip;
        const QImage afresh = drawnAfresh(*root, size, Qt::green);
        expectNoGround(afresh, "drawn whole");
        EXPECT_EQ(picture, afresh) << "drawn where it changed, window at " << at.x() << "," << at.y();
        const QPoint centre = (at + QPointF(100, 100)).toPoint();
        if (at.x() < 300) {
            // The small picture beneath the window's middle is not drawn, the one across its edge is.
            EXPECT_EQ(beneathPaints, 0);
            EXPECT_EQ(straddlingPaints, 1);
            ASSERT_EQ(photographPaints, 1);
            EXPECT_FALSE(photographClip.contains(centre)) << "the photograph is drawn beneath the window";
            EXPECT_TRUE(photographClip.contains(centre + QPoint(0, 99)))
                << "the photograph is left out at the window's edge, where it blends";
        }
    }
}

// A window that stands while something else changes keeps what it hides from one plan to the next;
// moved, and moved back, it hides what it covers there, and only that.
TEST(Renderer, aStandingWindowHidesTheSameFromPlanToPlanAndAMovedOneWhatItNowCovers) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(solid(Qt::red), QRectF(0, 0, 700, 550), false));
    auto underFirst = std::make_shared<RecordingBitmap>(solid(Qt::red), QRectF(280, 180, 20, 20), false);
    auto underSecond = std::make_shared<RecordingBitmap>(solid(Qt::red), QRectF(480, 330, 20, 20), false);
    root->add(underFirst);
    root->add(underSecond);
    auto elsewhere = root->add(makeShape({fillRect({0, 0, 10, 10}, Qt::yellow)}));
    auto window = addOpaqueViewThroughRoundWindow(*root);
    const QSize size(700, 550);
    const QPointF first(190.3, 90.6), second(390.7, 240.2);

    Renderer renderer;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    struct Frame {
        QPointF window;
        double elsewhereX;
        bool firstHidden, secondHidden;
    };
    // Each frame changes something, so each is planned anew; in the second and the fourth only the
    // yellow square moves.
    const Frame frames[] = {{first, 20, true, false},
                            {first, 40, true, false},
                            {second, 40, false, true},
                            {second, 60, false, true},
                            {first, 60, true, false}};
    for (const Frame& frame : frames) {
        window->setPosition(frame.window);
        elsewhere->setPosition(frame.elsewhereX, 500);
        underFirst->paints = underSecond->paints = 0;
        renderer.render(painter, *root, size);
        const int firstPaints = underFirst->paints, secondPaints = underSecond->paints;
        const QImage afresh = drawnAfresh(*root, size, Qt::green);
        const std::string when = "window at " + std::to_string(frame.window.x()) + ", square at " +
                                 std::to_string(frame.elsewhereX);
        EXPECT_EQ(picture, afresh) << when;
        EXPECT_EQ(firstPaints, frame.firstHidden ? 0 : 1) << when;
        EXPECT_EQ(secondPaints, frame.secondHidden ? 0 : 1) << when;
    }
}

// Blurred art seen through a moving window (the lamp's glow in the scope): its picture is made and
// blurred once, whole, and each frame drawn from it matches a frame drawn afresh.
class CountingShape : public VectorShape {
  public:
    using VectorShape::VectorShape;
    void paint(QPainter& painter, const PaintContext& context) const override {
        ++paints;
        VectorShape::paint(painter, context);
    }
    mutable int paints = 0;
};

TEST(Renderer, blurredArtBehindAMovingWindowIsBlurredOnce) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(checker(16), QRectF(0, 0, 700, 550), false));
    auto holder = root->add(std::make_shared<Clip>());
    QRadialGradient light(QPointF(350, 280), 110);
    light.setColorAt(0, QColor(255, 221, 68, 200));
    light.setColorAt(1, QColor(255, 221, 68, 0));
    auto glow = std::make_shared<CountingShape>(std::vector<Fill>{fillEllipse({240, 200, 220, 160}, light)});
    glow->setFilters({BlurFilter{12, 12, 1}});
    holder->add(glow);
    auto window = root->add(makeShape({fillEllipse({0, 0, 190, 190}, Qt::white)}));
    holder->setMask(window);
    const QSize size(1286, 1040);
    Renderer renderer;
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (QPointF at :
         {QPointF(230.5, 160.25), QPointF(262.3, 171.8), QPointF(300, 210), QPointF(215.7, 240.1)}) {
        window->setPosition(at);
        renderer.renderChanges(painter, *root, size);
        const QImage afresh = drawnAfresh(*root, size);
        EXPECT_EQ(picture, afresh) << "window at " << at.x() << "," << at.y();
    }
    // Once by the renderer that moves the window, once by each renderer drawing afresh.
    EXPECT_EQ(glow->paints, 1 + 4);
}

// Art that covers nothing itself (a shape with soft edges) is left out only where the opaque
// picture in the window after it hides every pixel it could touch.
TEST(Renderer, artBeneathAnOpaqueWindowIsLeftOutOnlyWhenWhollyHidden) {
    auto root = std::make_shared<Clip>();
    auto beneath = std::make_shared<CountingShape>(std::vector<Fill>{fillRect({270, 170, 40, 30}, Qt::red)});
    auto acrossTheEdge =
        std::make_shared<CountingShape>(std::vector<Fill>{fillRect({150, 170, 60, 30}, Qt::red)});
    auto beside = std::make_shared<CountingShape>(std::vector<Fill>{fillRect({500, 400, 30, 30}, Qt::red)});
    for (const auto& shape : {beneath, acrossTheEdge, beside}) root->add(shape);
    auto window = addOpaqueViewThroughRoundWindow(*root);
    const QSize size(700, 550);  // a device pixel per stage unit
    for (QPointF at : {QPointF(190.3, 90.6), QPointF(201, 100), QPointF(185.5, 85.25)}) {
        window->setPosition(at);
        beneath->paints = acrossTheEdge->paints = beside->paints = 0;
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        Renderer().render(painter, *root, size);
        EXPECT_EQ(beneath->paints, 0) << "window at " << at.x() << "," << at.y();
        EXPECT_EQ(acrossTheEdge->paints, 1) << "window at " << at.x() << "," << at.y();
        EXPECT_EQ(beside->paints, 1) << "window at " << at.x() << "," << at.y();
    }
}

// A kept picture (a cross in the round window) whose box reaches past the window's edge but whose
// ink lies inside it is left out beneath the photograph seen through the window; one whose ink
// reaches the window's blended edge (the window's backing) is still drawn there. Frames drawn in part, as the
// window moves, match frames drawn afresh, which draw both.
TEST(Renderer, aKeptPictureWhoseInkTheWindowHidesIsLeftOutAndOneAtItsEdgeIsNot) {
    auto root = std::make_shared<Clip>();
    root->add(std::make_shared<Bitmap>(solid(Qt::red), QRectF(0, 0, 700, 550), false));
    auto scope = root->add(std::make_shared<Clip>());
    auto inside = scope->add(
        makeShape({fillRect({20, 95, 160, 10}, Qt::yellow), fillRect({95, 20, 10, 160}, Qt::yellow)}));
    auto atTheEdge = scope->add(makeShape({fillEllipse({0, 0, 200, 200}, Qt::green)}));
    for (const auto& backing : {inside, atTheEdge}) backing->setCachedAsPicture(true);
    addOpaqueViewThroughRoundWindow(*scope);
    const QSize size(700, 550);
    Renderer renderer;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Whole pixels apart: a kept picture moved by a fraction lands on whole pixels, a fresh one does not.
    for (QPointF at :
         {QPointF(190.3, 90.6), QPointF(201.3, 100.6), QPointF(215.3, 85.6), QPointF(420.3, 300.6)}) {
        scope->setPosition(at);
        renderer.renderChanges(painter, *root, size);
        const QImage afresh = drawnAfresh(*root, size);
        EXPECT_EQ(picture, afresh) << "window at " << at.x() << "," << at.y();
        const QPoint edge(static_cast<int>(at.x()), static_cast<int>(at.y() + 100));
        EXPECT_GT(qGreen(afresh.pixel(edge)), 0) << "the backing shows at the window's blended edge";
    }
}

// Beneath a picture that paints every pixel opaque the renderer leaves out the white: wherever it
// claims too much, what the surface held before would show. Drawn on two different grounds, every
// frame must come out the same.
struct CoverCase {
    const char* name;
    std::function<void(DisplayObject& holder, DisplayObject& root)> arrange;
    QImage::Format format = QImage::Format_RGB32;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

class OpaqueCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OpaqueCover, noPixelOfTheGroundBeneathShows) {
    QImage picture = checker(16).convertToFormat(GetParam().format);
    if (picture.hasAlphaChannel()) picture.setPixel(8, 8, qRgba(0, 0, 0, 0));
    auto root = std::make_shared<Clip>();
    auto holder = root->add(std::make_shared<Clip>());
    holder->add(std::make_shared<Bitmap>(picture, QRectF(0.3, 0.7, 160.4, 120.2), false));
    holder->setPosition(-40.25, 60.5);
    GetParam().arrange(*holder, *root);
    for (QSize size : {QSize(700, 550), QSize(1286, 1040), QSize(333, 777)}) {
        auto onGround = [&](QColor ground) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(ground);
            QPainter painter(&image);
            Renderer renderer;
            renderer.render(painter, *root, size);
            return image;
        };
        const QImage magenta = onGround(Qt::magenta), green = onGround(Qt::green);
        EXPECT_EQ(magenta, green) << GetParam().name << " at " << size.width() << "x" << size.height();
        const QPoint inside = Renderer::showAll(QSizeF(size)).map(QPointF(20, 120)).toPoint();
        const QRgb seen = magenta.pixel(inside);
        EXPECT_NE(seen, qRgb(255, 255, 255)) << GetParam().name;  // the picture is drawn there
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, OpaqueCover,
    ::testing::Values(
        CoverCase{"between pixels", [](DisplayObject&, DisplayObject&) {}},
        CoverCase{"turned", [](DisplayObject& holder, DisplayObject&) { holder.setRotation(7); }},
        CoverCase{"half transparent", [](DisplayObject& holder, DisplayObject&) { holder.setAlpha(50); }},
        CoverCase{"tinted",
                  [](DisplayObject& holder, DisplayObject&) {
                      ColorTransform fade;
                      fade.alphaAdd = -128;
                      holder.setColorTransform(fade);
                  }},
        CoverCase{"masked",
                  [](DisplayObject& holder, DisplayObject& root) {
                      auto window = root.add(makeShape({fillEllipse({0, 100, 90, 90}, Qt::white)}));
                      holder.setMask(window);
                  }},
        CoverCase{"with transparent pixels", [](DisplayObject&, DisplayObject&) {},
                  QImage::Format_ARGB32_Premultiplied}),
    [](const ::testing::TestParamInfo<CoverCase>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
