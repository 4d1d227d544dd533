// The pixels surely inside a clip's outline: never a pixel the clip's edge touches, most of a large
// disc, and nothing at all for outlines that are not convex.
#include <gtest/gtest.h>

#include <QTransform>
#include <cmath>
#include <string>

#include "engine/ShapeInterior.h"

using namespace valdorn;

namespace {

struct DiscCase {
    QPointF centre;
    double radius;
};

class DiscInterior : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscInterior, holdsOnlyPixelsWellInsideAndMostOfTheDisc) {
    const auto [centre, radius] = GetParam();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    const QRegion inside = interiorOf(disc);
    qint64 area = 0;
    for (const QRect& rect : inside) {
        area += qint64(rect.width()) * rect.height();
        // Every corner of every pixel at least half a pixel inside the true circle.
        for (QPointF corner :
             {QPointF(rect.left(), rect.top()), QPointF(rect.right() + 1, rect.top()),
              QPointF(rect.left(), rect.bottom() + 1), QPointF(rect.right() + 1, rect.bottom() + 1)}) {
            EXPECT_LE(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()), radius - 0.5)
                << "pixel rect " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                << rect.height();
        }
    }
    const double disc_area = M_PI * radius * radius;
    if (radius >= 60) {
        EXPECT_GT(double(area), 0.85 * disc_area);
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscInterior,
                         ::testing::Values(DiscCase{{300, 200}, 150}, DiscCase{{300.37, 200.81}, 149.6},
                                           DiscCase{{-20.5, 40.25}, 60}, DiscCase{{50, 50}, 3.2},
                                           DiscCase{{10.5, 10.5}, 0.4}));

TEST(ShapeInterior, aTurnedRectangleKeepsWithinItsEdges) {
    const QTransform turn = QTransform().translate(200.3, 100.6).rotate(17);
    const QRectF rect(0, 0, 180, 90);
    const QRegion inside = interiorOf(turn.map(QPolygonF(rect)));
    ASSERT_FALSE(inside.isEmpty());
    const QTransform back = turn.inverted();
    for (const QRect& band : inside)
        for (QPointF corner :
             {QPointF(band.left(), band.top()), QPointF(band.right() + 1, band.top()),
              QPointF(band.left(), band.bottom() + 1), QPointF(band.right() + 1, band.bottom() + 1)}) {
            const QPointF local = back.map(corner);
            EXPECT_TRUE(rect.adjusted(0.5, 0.5, -0.5, -0.5).contains(local)) << local.x() << "," << local.y();
        }
}

struct BoxCase {
    const char* name;
    QRectF box;
    QRect inside;
};

class BoxInterior : public ::testing::TestWithParam<BoxCase> {};

// Where the rows that judge a band lie on a flat edge (whole-pixel boxes), the edge itself bounds the
// span: the interior is the box less a pixel all round, never more and never a band short.
TEST_P(BoxInterior, isTheBoxLessAPixelAllRound) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(interiorOf(QPolygonF(c.box)), QRegion(c.inside));
    QPainterPath path;
    path.addRect(c.box);
    EXPECT_EQ(interiorOf(path), QRegion(c.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxInterior,
    ::testing::Values(BoxCase{"wholePixels", QRectF(0, 0, 100, 100), QRect(1, 1, 98, 98)},
                      BoxCase{"betweenPixels", QRectF(0.5, 0.25, 100, 100), QRect(2, 2, 97, 97)},
                      BoxCase{"oneBand", QRectF(10, 20, 50, 7), QRect(11, 21, 48, 5)},
                      BoxCase{"tooThin", QRectF(10, 20, 50, 2), QRect()}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

TEST(ShapeInterior, outlinesThatAreNotConvexHaveNone) {
    const QPolygonF ell{{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}};
    QPolygonF twiceRound;  // a five-pointed star drawn in one stroke turns one way but winds twice
    for (int i = 0; i < 5; ++i) {
        const double angle = i * 4 * M_PI / 5;
        twiceRound << QPointF(100 + 80 * std::cos(angle), 100 + 80 * std::sin(angle));
    }
    QPainterPath twoDiscs;
    twoDiscs.addEllipse(QPointF(50, 50), 40, 40);
    twoDiscs.addEllipse(QPointF(200, 50), 40, 40);
    EXPECT_TRUE(interiorOf(ell).isEmpty());
    EXPECT_TRUE(interiorOf(twiceRound).isEmpty());
    EXPECT_TRUE(interiorOf(twoDiscs).isEmpty());
    EXPECT_TRUE(interiorOf(QPolygonF{{0, 0}, {100, 0}}).isEmpty());
}

}  // namespace
