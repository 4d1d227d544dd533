// What a still game costs: a still pointer over a still screen is not hit tested again, a stroke's
// outline is made once, children are listed without copying, decoded pictures go once nothing
// holds them, device-size copies go once no frame asks for them (or once the kept picture they were
// made for is made; one not held yet is drawn into it band by band), and a frame drawn serially runs
// on one of the pool's threads.
#include <gtest/gtest.h>

#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <stdexcept>

#include "engine/AssetLibrary.h"
#include "engine/Bitmap.h"
#include "engine/Game.h"
#include "engine/PictureCache.h"
#include "engine/RecordingServices.h"
#include "engine/Renderer.h"
#include "engine/SerialPaint.h"
#include "engine/VectorShape.h"

using namespace valdorn;

namespace {

// A square that counts how often the pointer is tested against it.
class CountingSquare : public DisplayObject {
  public:
    mutable int tests = 0;
    [[nodiscard]] bool hitsContent(QPointF local) const override {
        ++tests;
        return QRectF(0, 0, 100, 100).contains(local);
    }
    [[nodiscard]] QRectF contentBounds() const override { return {0, 0, 100, 100}; }
};

struct StillScreen : ::testing::Test {
    RecordingServices services;
    AssetLibrary assets;
    Game game{services, assets};
    std::shared_ptr<CountingSquare> square = game.root().add(std::make_shared<CountingSquare>());
    int rollOvers = 0;
    void SetUp() override {
        square->onRollOver = [this] { ++rollOvers; };
        game.pointerMoved({50, 50});
    }
};

TEST_F(StillScreen, aStillPointerOverAStillTreeIsNotTestedAgain) {
    ASSERT_EQ(rollOvers, 1);
    const int tested = square->tests;
    for (int i = 0; i < 30; ++i) game.tick();
    EXPECT_EQ(square->tests, tested);
    EXPECT_EQ(rollOvers, 1);
}

TEST_F(StillScreen, aMoveOfThePointerOrOfAnyObjectTestsAgain) {
    int tested = square->tests;
    game.pointerMoved({51, 50});
    EXPECT_GT(square->tests, tested);
    tested = square->tests;
    game.root().add(makeShape({fillRect({500, 500, 10, 10}, Qt::red)}));  // elsewhere
    game.tick();
    EXPECT_GT(square->tests, tested) << "any change anywhere may change what is under the pointer";
    int rollOuts = 0;
    square->onRollOut = [&] { ++rollOuts; };
    square->setPosition(200, 0);  // slides away from under the still pointer
    game.tick();
    EXPECT_EQ(rollOuts, 1);
}

TEST_F(StillScreen, handlersGivenWithoutOtherChangeAreSeenAfterTheNextInput) {
    auto plain = game.root().add(std::make_shared<CountingSquare>());  // in front, takes nothing yet
    game.tick();
    int overPlain = 0;
    plain->onRollOver = [&] { ++overPlain; };
    game.keyDown('a');
    EXPECT_EQ(overPlain, 1);
}

TEST(StrokeOutline, isMadeOnceAndFollowsNewFills) {
    auto ring = makeShape({fillEllipse({0, 0, 100, 100}, Qt::NoBrush, QPen(Qt::black, 10))});
    EXPECT_TRUE(ring->hitsContent({2, 50}));
    EXPECT_FALSE(ring->hitsContent({50, 50}));
    EXPECT_TRUE(ring->hitsContent({98, 50}));
    ring->setFills({fillEllipse({0, 0, 50, 50}, Qt::NoBrush, QPen(Qt::black, 4))});
    EXPECT_FALSE(ring->hitsContent({98, 50}));
    EXPECT_TRUE(ring->hitsContent({1, 25}));
    ring->addFill(fillRect({200, 200, 10, 10}, Qt::NoBrush, QPen(Qt::black, 2)));
    EXPECT_TRUE(ring->hitsContent({200, 205}));
}

TEST(ChildList, followsAddsRemovalsAndReplacementsInDepthOrder) {
    auto root = std::make_shared<DisplayObject>();
    auto a = root->add(std::make_shared<DisplayObject>(), 5);
    auto b = root->add(std::make_shared<DisplayObject>(), 1);
    auto c = root->add(std::make_shared<DisplayObject>(), 3);
    EXPECT_EQ(root->children(), (std::vector<DisplayObject*>{b.get(), c.get(), a.get()}));
    auto d = root->add(std::make_shared<DisplayObject>(), 3);  // replaces c
    root->removeChild(b.get());
    EXPECT_EQ(root->children(), (std::vector<DisplayObject*>{d.get(), a.get()}));
    const quint64 before = root->revision();
    root->removeAllChildren();
    EXPECT_TRUE(root->children().empty());
    EXPECT_GT(root->revision(), before);
}

QImage solid(QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(EncodedPicture, isDecodedOnFirstUseAndReleasedWhenNothingHoldsIt) {
    AssetLibrary library;
    int decodes = 0;
    library.addEncodedImage("photo", "bytes", [&](const QByteArray& encoded) {
        EXPECT_EQ(encoded, "bytes");
        ++decodes;
        return solid(Qt::red);
    });
    EXPECT_TRUE(library.hasImage("photo"));
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(library.image("photo").pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(library.image("photo").size(), QSize(8, 8));
    EXPECT_EQ(decodes, 1);
    {
        const QImage held = library.image("photo");  // a bitmap on screen holds it
        library.releaseUnusedPictures();
        EXPECT_FALSE(library.image("photo").isNull());
        EXPECT_EQ(decodes, 1);
    }
    library.releaseUnusedPictures();
    EXPECT_FALSE(library.image("photo").isNull());
    EXPECT_EQ(decodes, 2);

    library.releaseUnusedPictures();
    EXPECT_EQ(library.imageForOnce("photo").size(), QSize(8, 8));
    EXPECT_EQ(decodes, 3);
    library.releaseUnusedPictures();
    EXPECT_FALSE(library.image("photo").isNull());
    EXPECT_EQ(decodes, 4) << "a picture for once is not kept";
}

TEST(EncodedPicture, decodedPicturesAreNeverReleased) {
    AssetLibrary library;
    library.addImage("texture", solid(Qt::blue));
    library.releaseUnusedPictures();
    EXPECT_EQ(library.image("texture").pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(library.imageForOnce("texture").pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(library.image("missing").isNull());
    EXPECT_TRUE(library.imageForOnce("missing").isNull());
}

// Art kept by the renderer as a picture needs its library picture only to make that picture: the
// bitmap does not hold it, so the library lets it go while the kept picture serves the frames, and
// decodes it again only when the art must be drawn anew (at another size), with the same pixels.
TEST(EncodedPicture, isLetGoWhileArtKeptAsAPictureNeedsItNot) {
    QImage art(40, 120, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter(&art).fillRect(QRect(10, 0, 20, 120), QColor(200, 30, 60, 180));
    AssetLibrary library;
    int decodes = 0;
    library.addEncodedImage("rifle", "bytes", [&](const QByteArray&) {
        ++decodes;
        return art.copy();
    });
    auto root = std::make_shared<DisplayObject>();
    auto fromLibrary = root->add(std::make_shared<Bitmap>(library, "rifle", QRectF(0, 0, 80, 240)));
    fromLibrary->setCachedAsPicture(true);
    Renderer renderer;
    auto frame = [&](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.render(painter, *root, size);
        return image;
    };
    auto afresh = [&](QSize size) {
        auto held = std::make_shared<DisplayObject>();
        held->add(std::make_shared<Bitmap>(art, QRectF(0, 0, 80, 240)))->setPosition(fromLibrary->position());
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        Renderer().render(painter, *held, size);
        return image;
    };
    EXPECT_EQ(frame({700, 550}), afresh({700, 550}));
    EXPECT_EQ(decodes, 1);
    library.releaseUnusedPictures();
    fromLibrary->setPosition(33, 51);  // whole pixels: the kept picture is drawn as it is
    EXPECT_EQ(frame({700, 550}), afresh({700, 550}));
    EXPECT_EQ(decodes, 1) << "the kept picture serves the moved art";
    EXPECT_EQ(frame({1286, 1040}), afresh({1286, 1040}));
    EXPECT_EQ(decodes, 2) << "let go after the first frame, decoded again";
}

// A picture in parts that keeps every part it is asked to keep.
class KeepingPicture : public PartialPicture {
  public:
    mutable int keptParts = 0;
    [[nodiscard]] QSize size() const override { return {64, 64}; }
    [[nodiscard]] QImage region(const QRect& area, bool keep) const override {
        if (keep) ++keptParts;
        QImage part(area.size(), QImage::Format_RGB32);
        part.fill(Qt::gray);
        return part;
    }
    [[nodiscard]] int stripHeight() const override { return 16; }
    void forgetParts() const override { keptParts = 0; }
};

TEST(PictureParts, stayWhileAScreenHoldsThePictureAndGoAtTheNextScreen) {
    AssetLibrary library;
    library.addPartialPicture("photo/level1.jpg", std::make_shared<KeepingPicture>());
    // Held by the screen left behind and by the next one alike (level 1's photograph, the shop's blur).
    const std::shared_ptr<const PartialPicture> held = library.partialPicture("photo/level1.jpg");
    const auto& picture = static_cast<const KeepingPicture&>(*held);
    (void)held->region(QRect(0, 0, 16, 16));
    library.releaseUnusedPictures();
    EXPECT_EQ(picture.keptParts, 1) << "held: its parts serve the frames to come";
    library.forgetPictureParts();
    EXPECT_EQ(picture.keptParts, 0);
}

TEST(DeviceCopies, stayWhileFramesAskForThemAndGoAfterAFrameThatDidNot) {
    const QImage photo = solid(Qt::green).scaled(64, 64);
    const qint64 first = picture_cache::scaled(photo, {16, 16}, false).cacheKey();
    picture_cache::dropUnused();  // asked for since the last sweep: stays
    EXPECT_EQ(picture_cache::scaled(photo, {16, 16}, false).cacheKey(), first);
    picture_cache::dropUnused();
    picture_cache::dropUnused();  // not asked for since the last sweep: goes
    const QImage& again = picture_cache::scaled(photo, {16, 16}, false);
    EXPECT_NE(again.cacheKey(), first);
    EXPECT_EQ(again.size(), QSize(16, 16));
}

TEST(DeviceCopies, madeOnlyForAKeptPictureGoOnceItIsMade) {
    QImage photo(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(4 * x, 4 * y, 90));
    const std::vector<Filter> blur{BlurFilter{2, 2, 1}};
    struct Case {
        const char* drawn;
        std::vector<Filter> filters;
        bool filtersKept;
        bool cachedAsPicture;
        bool copyStays;
    };
    const Case cases[] = {
        {"plain: every frame draws from the copy", {}, true, false, true},
        {"blurred anew every frame", blur, false, false, true},
        {"blurred once and kept", blur, true, false, false},
        {"kept as a picture", {}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        picture_cache::clear();
        auto root = std::make_shared<DisplayObject>();
        auto bitmap = root->add(std::make_shared<Bitmap>(photo, QRectF(0, 0, 700, 550), false));
        bitmap->setFilters(c.filters, c.filtersKept);
        bitmap->setCachedAsPicture(c.cachedAsPicture);
        Renderer renderer;
        QImage frame(1400, 1100, QImage::Format_RGB32);
        QPainter painter(&frame);
        renderer.render(painter, *root, frame.size());
        EXPECT_EQ(picture_cache::heldBytes() >= 1400 * 1100 * 4, c.copyStays);
        // Inside the picture pixel (10, 10), further from its edges than the blur reaches.
        EXPECT_EQ(frame.pixel(229, 180), qRgb(40, 40, 90)) << "the frame shows the picture";
    }
}

// A photograph in strips whose every pixel differs, which notes what it was asked for.
class NotingPicture : public PartialPicture {
  public:
    mutable int keptReads = 0;
    mutable int tallest = 0;
    [[nodiscard]] QSize size() const override { return {160, 120}; }
    [[nodiscard]] QImage region(const QRect& area, bool keep) const override {
        keptReads += keep;
        tallest = std::max(tallest, area.height());
        QImage part(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                part.setPixel(x, y, qRgb((area.x() + x) * 3 % 256, (area.y() + y) * 5 % 256, 90));
        return part;
    }
    [[nodiscard]] int stripHeight() const override { return 16; }
    [[nodiscard]] bool opaque() const override { return true; }
};

TEST(DeviceCopies, aKeptBlurOfAPhotographInPartsIsDrawnBandByBandWithTheSamePixels) {
    auto photo = std::make_shared<NotingPicture>();
    auto frameOf = [&](bool copyHeld) {
        picture_cache::clear();
        if (copyHeld) (void)picture_cache::scaled(*photo, {1400, 1100});
        auto root = std::make_shared<DisplayObject>();
        auto bitmap = root->add(std::make_shared<Bitmap>(photo, QRectF(0, 0, 700, 550)));
        bitmap->setFilters({BlurFilter{4, 4, 1}}, true);
        Renderer renderer;
        QImage frame(1400, 1100, QImage::Format_RGB32);
        QPainter painter(&frame);
        photo->keptReads = photo->tallest = 0;
        renderer.render(painter, *root, frame.size());
        return frame;
    };
    const QImage fromCopy = frameOf(true);
    const QImage inBands = frameOf(false);
    EXPECT_LT(picture_cache::heldBytes(), 1400 * 1100 * 4) << "nothing held for it once it is made";
    EXPECT_EQ(photo->keptReads, 0) << "a walk over the whole keeps none of the photograph's parts";
    EXPECT_LE(photo->tallest, 16 + 2) << "read a strip at a time";
    EXPECT_TRUE(inBands == fromCopy) << "the kept picture has the pixels the copy would have given it";
}

TEST(SerialPaint, runsOnOneOfThePoolsThreadsSoQtDrawsWithoutHandingOff) {
    bool inPool = false;
    QThread* thread = nullptr;
    QImage image(600, 600, QImage::Format_RGB32);
    paintSerially([&] {
        thread = QThread::currentThread();
        inPool = QThreadPool::globalInstance()->contains(thread);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::white);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRectF(0, 0, 600, 600));
    });
    EXPECT_TRUE(inPool);
    EXPECT_NE(thread, QThread::currentThread());
    EXPECT_EQ(image.pixel(300, 300), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_THROW(paintSerially([] { throw std::runtime_error("lost"); }), std::runtime_error);
}

}  // namespace
