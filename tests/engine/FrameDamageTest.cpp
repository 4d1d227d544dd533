// Which device pixels a change damages: where the changed object drew and draws now, with nothing
// far from it; a still tree damages nothing.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "engine/Clip.h"
#include "engine/Renderer.h"
#include "engine/VectorShape.h"

using namespace valdorn;

namespace {

const QSize kSurface(700, 550);  // one device pixel per stage pixel

struct Scene {
    std::shared_ptr<Clip> root = std::make_shared<Clip>();
    std::shared_ptr<VectorShape> a = root->add(makeShape({fillRect({10, 10, 40, 40}, Qt::red)}), 1);
    std::shared_ptr<VectorShape> b = root->add(makeShape({fillRect({30, 30, 40, 40}, Qt::blue)}), 2);
    std::shared_ptr<VectorShape> far = root->add(makeShape({fillRect({500, 400, 50, 50}, Qt::green)}), 3);
};

struct DamageCase {
    const char* change;
    std::function<void(Scene&)> apply;
    std::vector<QPoint> damaged;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.change;
}

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, coversWhereTheObjectDrewAndDrawsAndNothingFar) {
    Scene scene;
    Renderer renderer;
    QImage picture(kSurface, QImage::Format_RGB32);
    QPainter painter(&picture);
    EXPECT_EQ(renderer.renderChanges(painter, *scene.root, kSurface), QRegion(QRect(QPoint(0, 0), kSurface)))
        << "the first frame is drawn whole";
    EXPECT_TRUE(renderer.damage(*scene.root, kSurface).isEmpty()) << "nothing changed";
    GetParam().apply(scene);
    const QRegion damage = renderer.damage(*scene.root, kSurface);
    for (const QPoint& p : GetParam().damaged) EXPECT_TRUE(damage.contains(p)) << p.x() << "," << p.y();
    EXPECT_FALSE(damage.contains(QPoint(525, 425))) << "the far square is untouched";
    EXPECT_FALSE(damage.contains(QPoint(300, 200))) << "empty stage is untouched";
    EXPECT_EQ(renderer.renderChanges(painter, *scene.root, kSurface), damage);
    EXPECT_TRUE(renderer.damage(*scene.root, kSurface).isEmpty()) << "drawn: nothing left to do";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Damage,
    ::testing::Values(
        DamageCase{"a moves", [](Scene& s) { s.a->setPosition(100, 0); }, {{12, 12}, {112, 12}, {148, 48}}},
        DamageCase{"a hides", [](Scene& s) { s.a->setVisible(false); }, {{12, 12}, {48, 48}}},
        DamageCase{"a fades", [](Scene& s) { s.a->setAlpha(50); }, {{12, 12}}},
        DamageCase{
            "a is tinted", [](Scene& s) { s.a->setColorTransform(ColorTransform::tint(128)); }, {{12, 12}}},
        DamageCase{"a changes its fills",
                   [](Scene& s) {
                       s.a->setFills({fillRect({10, 10, 20, 20}, Qt::black)});
                   },
                   {{12, 12}, {48, 48}}},
        DamageCase{"a comes in front of b", [](Scene& s) { s.root->add(s.a, 4); }, {{40, 40}}},
        DamageCase{"a new shape appears",
                   [](Scene& s) {
                       s.root->add(makeShape({fillRect({200, 100, 10, 10}, Qt::black)}), 5);
                   },
                   {{205, 105}}},
        DamageCase{
            "b moves, after a that stays", [](Scene& s) { s.b->setPosition(0, 100); }, {{32, 132}, {68, 68}}},
        DamageCase{"a new shape appears behind every other",
                   [](Scene& s) {
                       s.root->add(makeShape({fillRect({200, 100, 10, 10}, Qt::black)}), 0);
                   },
                   {{205, 105}}},
        DamageCase{"a goes", [](Scene& s) { s.a->remove(); }, {{12, 12}}},
        DamageCase{"a mask cuts b",
                   [](Scene& s) {
                       auto mask = makeShape({fillRect({30, 30, 10, 10}, Qt::black)});
                       s.root->add(mask, 6);
                       s.b->setMask(mask);
                   },
                   {{60, 60}}}));

// A picture kept between frames damages, as it moves, only the bands of rows it paints and within
// each band only from its leftmost to its rightmost painted pixel: an L-shaped piece of art leaves the
// corner it does not paint alone. The frame redrawn there equals one drawn whole.
TEST(Damage, aKeptPictureDamagesOnlyWhereItPaints) {
    auto root = std::make_shared<Clip>();
    auto backdrop = root->add(makeShape({fillRect({0, 0, 700, 550}, QColor(40, 90, 140))}));
    auto corner =
        root->add(makeShape({fillRect({0, 0, 300, 10}, Qt::red), fillRect({0, 0, 10, 300}, Qt::red)}));
    corner->setCachedAsPicture(true);
    corner->setPosition(100, 100);
    Renderer renderer;
    QImage picture(kSurface, QImage::Format_RGB32);
    QPainter painter(&picture);
    renderer.renderChanges(painter, *root, kSurface);
    corner->setPosition(103, 104);
    renderer.renderChanges(painter, *root, kSurface);  // the picture is kept from here on
    corner->setPosition(106, 108);
    const QRegion damage = renderer.damage(*root, kSurface);
    for (QPoint p : {QPoint(105, 350), QPoint(380, 110), QPoint(104, 106)})
        EXPECT_TRUE(damage.contains(p)) << p.x() << "," << p.y();
    EXPECT_FALSE(damage.contains(QPoint(300, 300))) << "inside the corner, where nothing is painted";
    renderer.renderChanges(painter, *root, kSurface);
    painter.end();
    QImage whole(kSurface, QImage::Format_RGB32);
    QPainter wholePainter(&whole);
    Renderer().render(wholePainter, *root, kSurface);
    EXPECT_EQ(picture, whole);
}

// The damage of moving every one of `dots` to `offset` after `root` was drawn once.
QRegion damageAfterMoving(const DisplayObject& root, const std::vector<std::shared_ptr<VectorShape>>& dots,
                          QPointF offset) {
    Renderer renderer;
    QImage picture(kSurface, QImage::Format_RGB32);
    QPainter painter(&picture);
    renderer.renderChanges(painter, root, kSurface);
    for (const auto& dot : dots) dot->setPosition(offset);
    return renderer.damage(root, kSurface);
}

// Changes scattered across the stage are gathered into bands of rows, not into one box around them
// all: the empty middle between a row of changes at the top and one at the bottom is not redrawn.
TEST(Damage, scatteredChangesAreGatheredByRowsNotIntoOneBox) {
    auto root = std::make_shared<Clip>();
    std::vector<std::shared_ptr<VectorShape>> dots;
    for (int i = 0; i < 20; ++i) {
        dots.push_back(root->add(makeShape({fillRect({30.0 * i, 10, 6, 6}, Qt::black)})));
        dots.push_back(root->add(makeShape({fillRect({30.0 * i, 500, 6, 6}, Qt::black)})));
    }
    const QRegion damage = damageAfterMoving(*root, dots, QPointF(2, 1));
    for (QPoint p : {QPoint(3, 12), QPoint(575, 12), QPoint(3, 503), QPoint(575, 503)})
        EXPECT_TRUE(damage.contains(p)) << p.x() << "," << p.y();
    EXPECT_FALSE(damage.contains(QPoint(300, 250))) << "between the rows";
}

TEST(Damage, farApartChangesInTheSameRowsStayApart) {
    auto root = std::make_shared<Clip>();
    std::vector<std::shared_ptr<VectorShape>> dots;
    for (int i = 0; i < 30; ++i)
        dots.push_back(root->add(makeShape({fillRect({8.0 * i, 200, 4, 4}, Qt::black)})));
    dots.push_back(root->add(makeShape({fillRect({650, 200, 4, 4}, Qt::black)})));
    const QRegion damage = damageAfterMoving(*root, dots, QPointF(1, 1));
    for (QPoint p : {QPoint(2, 202), QPoint(234, 202), QPoint(652, 202)})
        EXPECT_TRUE(damage.contains(p)) << p.x() << "," << p.y();
    EXPECT_FALSE(damage.contains(QPoint(450, 202))) << "between them, in the same rows";
}

}  // namespace
