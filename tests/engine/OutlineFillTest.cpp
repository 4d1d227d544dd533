// Outlines of overlapping parts filled by our own rasterizer: the pixels of Qt's own fill of the same
// path (to coverage rounding) under any placement and clip; exact on whole-pixel edges; and a part
// drawn under a clip is that part of the fill drawn whole, pixel for pixel, whatever was filled before.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <span>
#include <vector>

#include "engine/OutlineFill.h"

namespace valdorn {
namespace {

// A seated stick figure with a rifle, about 335 x 350 units around its origin, as the hunt draws them:
// a head and thick round-ended limbs, each its own subpath, overlapping, filled by the winding rule.
QPainterPath figure() {
    struct Limb {
        std::vector<QPointF> joints;
        double width;
    };
    const std::vector<Limb> limbs = {{{{-10, -62}, {5, 110}}, 44},
                                     {{{0, -110}, {-10, -62}}, 19},
                                     {{{-10, -62}, {-45, 20}, {-5, -15}}, 24},
                                     {{{-10, -62}, {20, 5}, {70, -40}}, 24},
                                     {{{5, 110}, {85, 55}, {130, 160}}, 26},
                                     {{{5, 110}, {75, 80}, {140, 170}}, 26},
                                     {{{-105, 45}, {-8, -4}}, 22},
                                     {{{-105, 45}, {225, -105}}, 11}};
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addEllipse(QPointF(0, -110), 36, 36);
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    for (const Limb& limb : limbs) {
        QPainterPath line;
        line.moveTo(limb.joints.front());
        for (const QPointF& joint : std::span(limb.joints).subspan(1)) line.lineTo(joint);
        stroker.setWidth(limb.width);
        outline.addPath(stroker.createStroke(line));
    }
    return outline;
}

const QColor kBackground(190, 170, 140);

int largestChannelDifference(const QImage& a, const QImage& b, QPoint* where = nullptr) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > worst && where) *where = {x, y};
            worst = std::max(worst, d);
        }
    return worst;
}

QTransform placed(double x, double y, double sx, double sy, double degrees = 0) {
    QTransform t;
    t.translate(x, y);
    t.rotate(degrees);
    t.scale(sx, sy);
    return t;
}

enum class ClipKind { none, rect, region, path };

struct FillCase {
    const char* name;
    QTransform placement;
    ClipKind clip;
    QColor colour;
    double opacity;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// The painter as the renderer sets it up: antialiased, placed, clipped.
void prepare(QPainter& painter, const FillCase& c) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(c.opacity);
    switch (c.clip) {
        case ClipKind::none:
            break;
        case ClipKind::rect:  // its left edge cuts through the figure: what lies left still counts
            painter.setClipRect(QRect(205, 60, 150, 300));
            break;
        case ClipKind::region:  // a partial redraw's pieces
            painter.setClipRegion(QRegion(150, 40, 90, 70) + QRegion(230, 200, 160, 45) +
                                  QRegion(60, 300, 300, 35));
            break;
        case ClipKind::path: {  // the scope's round window
            QPainterPath round;
            round.addEllipse(QPointF(215.5, 205.25), 150, 150);
            painter.setClipPath(round);
            break;
        }
    }
    painter.setTransform(c.placement);
}

// The same shape with its curves cut by Qt into lines far finer than a pixel. Qt's fill of the path
// itself cuts curves coarsely (its chords stray by about a tenth of a pixel at a large head, 25/255 in
// the pixels beside it); ours cuts them within a twentieth, so we compare with Qt's fill of the curve.
QPainterPath finelyCut(const QPainterPath& path) {
    const QTransform magnified = QTransform::fromScale(64, 64);
    QPainterPath cut;
    cut.setFillRule(path.fillRule());
    for (const QPolygonF& polygon : path.toSubpathPolygons(magnified)) {
        cut.addPolygon(magnified.inverted().map(polygon));
        cut.closeSubpath();
    }
    return cut;
}

QImage filled(const FillCase& c, const QPainterPath& path, bool ours, QImage image) {
    QPainter painter(&image);
    prepare(painter, c);
    if (ours) {
        EXPECT_TRUE(fillOutline(painter, path, c.colour));
        EXPECT_EQ(painter.transform(), c.placement) << "the painter's transform stays";
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.colour);
        painter.drawPath(path);
    }
    painter.end();
    return image;
}

QImage background(QSize size = {430, 420}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

class OutlineFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(OutlineFill, matchesQtsFillOfTheSameShape) {
    const FillCase& c = GetParam();
    const QPainterPath cut = finelyCut(figure());
    const QImage qts = filled(c, cut, false, background());
    ASSERT_NE(qts, background()) << "something is drawn";
    QPoint where;
    // The same points: both place them at 64ths of a pixel and round each pixel's area to 255ths, a
    // 255th each way, and a 255th more where an opacity or a soft clip scales the colour again.
    EXPECT_LE(largestChannelDifference(filled(c, cut, true, background()), qts, &where), 3)
        << "lines at " << where.x() << "," << where.y();
    // The curves cut by us: Qt's points and ours lie apart on the curve and each rounds its own to
    // 64ths (up to a 128th of a pixel each way: 2/255 of an edge pixel each), and our chords stray by
    // up to a 128th (2/255 more).
    EXPECT_LE(largestChannelDifference(filled(c, figure(), true, background()), qts, &where), 6)
        << "curves at " << where.x() << "," << where.y();
}

// A frame redrawn in part draws the figure under a clip of only that part: it must give exactly the
// pixels the whole fill has there, whatever this thread filled before, and leave the rest untouched.
TEST_P(OutlineFill, aPartDrawnUnderAClipIsThatPartOfTheWhole) {
    const FillCase& c = GetParam();
    const QImage whole = filled(c, figure(), true, background());
    const std::vector<QRegion> parts = {QRegion(0, 0, 215, 420), QRegion(214, 0, 216, 420),
                                        QRegion(0, 205, 430, 3), QRegion(203, 197, 1, 1),
                                        QRegion(120, 90, 40, 300) + QRegion(300, 10, 25, 25)};
    for (const QRegion& part : parts) {
        // Something large filled before: its sums must not linger.
        filled(FillCase{"before", placed(100, 100, 2, 2), ClipKind::none, Qt::blue, 1}, figure(), true,
               background());
        QImage image = background();
        {
            QPainter painter(&image);
            prepare(painter, c);
            painter.resetTransform();
            painter.setClipRegion(part, Qt::IntersectClip);
            painter.setTransform(c.placement);
            ASSERT_TRUE(fillOutline(painter, figure(), c.colour));
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb expected = part.contains(QPoint(x, y)) ? whole.pixel(x, y) : kBackground.rgb();
                ASSERT_EQ(image.pixel(x, y), expected)
                    << x << "," << y << " in the part at " << part.boundingRect().x() << ","
                    << part.boundingRect().y();
            }
    }
}

const QColor kBlack(0, 0, 0), kCapRed(0xcc, 0x10, 0x10);

INSTANTIATE_TEST_SUITE_P(
    Placements, OutlineFill,
    ::testing::Values(
        FillCase{"tiny", placed(60.3, 50.6, 0.03, 0.03), ClipKind::none, kBlack, 1},
        FillCase{"small", placed(100.3, 90.7, 0.2, 0.2), ClipKind::none, kBlack, 1},
        FillCase{"medium", placed(200.25, 210.5, 0.6, 0.6), ClipKind::none, kBlack, 1},
        FillCase{"large", placed(190, 230, 1.2, 1.2), ClipKind::none, kBlack, 1},
        FillCase{"rotated", placed(210.4, 200.1, 0.8, 0.8, 33), ClipKind::none, kBlack, 1},
        FillCase{"mirrored", placed(215.7, 205.2, -0.9, 0.9), ClipKind::none, kBlack, 1},
        FillCase{"partlyOffTheDevice", placed(25.5, 400.8, 1.1, 1.1), ClipKind::none, kBlack, 1},
        FillCase{"clipRect", placed(200.25, 210.5, 1, 1), ClipKind::rect, kBlack, 1},
        FillCase{"clipRegion", placed(200.25, 210.5, 1, 1), ClipKind::region, kBlack, 1},
        FillCase{"clipPath", placed(200.25, 210.5, 1.3, 1.3), ClipKind::path, kBlack, 1},
        FillCase{"redHalfSeen", placed(180.6, 190.3, 0.7, -0.7, 10), ClipKind::none, kCapRed, 0.5}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

// Edges on whole pixels cover whole pixels: exactly the colour inside, nothing outside, overlaps
// counted once, as Qt fills them.
TEST(OutlineFillExact, rectanglesOnWholePixels) {
    QPainterPath rects;
    rects.setFillRule(Qt::WindingFill);
    rects.addRect(3, 4, 10, 7);
    rects.addRect(8, 2, 5, 12);  // overlaps the first
    QPainterPath reversed;       // runs the other way round: still one cover
    reversed.moveTo(20, 5);
    reversed.lineTo(20, 9);
    reversed.lineTo(26, 9);
    reversed.lineTo(26, 5);
    rects.addPath(reversed);
    QImage ours = background({30, 20}), qts = ours;
    for (QImage* image : {&ours, &qts}) {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(1, -1);
        if (image == &ours) {
            ASSERT_TRUE(fillOutline(painter, rects, kCapRed));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kCapRed);
            painter.drawPath(rects);
        }
    }
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const bool inside = rects.contains(QPointF(x - 1 + 0.5, y + 1 + 0.5));
            ASSERT_EQ(ours.pixel(x, y), inside ? kCapRed.rgb() : kBackground.rgb()) << x << "," << y;
        }
    EXPECT_EQ(ours, qts);
}

// What it does not handle it leaves to Qt, drawing nothing itself.
TEST(OutlineFillExact, leavesWhatItDoesNotHandleUntouched) {
    QPainterPath oddEven = figure();
    oddEven.setFillRule(Qt::OddEvenFill);
    QImage image = background({100, 100});
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(50, 50);
        painter.scale(0.2, 0.2);
        EXPECT_FALSE(fillOutline(painter, oddEven, kBlack));
        painter.setRenderHint(QPainter::Antialiasing, false);
        EXPECT_FALSE(fillOutline(painter, figure(), kBlack)) << "Qt fills it aliased";
    }
    EXPECT_EQ(image, background({100, 100}));
}

// Outlines kept where the painter stands and filled again from what was kept, in another colour and
// under each part of a partial redraw, give exactly the pixels fillOutline() gives there: kept under
// one clip, they still hold what another lets through. Moved by a fraction of a pixel, or on another
// device, they are filled afresh and what was kept goes; outlines too large are never kept.
TEST(KeptOutlines, fillAgainWithTheFillsPixels) {
    const std::vector<FillCase> cases = {
        {"tiny", placed(60.3, 50.6, 0.03, 0.03), ClipKind::none, kBlack, 1},
        {"rotated", placed(210.4, 200.1, 0.035, 0.035, 33), ClipKind::rect, kBlack, 1},
        {"mirroredUnderAPath", placed(215.7, 205.2, -0.04, 0.04), ClipKind::path, kBlack, 1},
        {"partlyOffTheDevice", placed(2.5, 410.8, 0.045, 0.045), ClipKind::region, kBlack, 0.5}};
    const std::vector<QRegion> parts = {QRegion(0, 0, 430, 420), QRegion(0, 0, 215, 420),
                                        QRegion(0, 205, 430, 3) + QRegion(55, 40, 10, 12),
                                        QRegion(203, 197, 4, 4) + QRegion(0, 400, 20, 20)};
    const QPainterPath outline = figure();
    for (const FillCase& c : cases) {
        KeptOutlines kept(1 << 20, 4);
        QImage scratch = background();
        {
            QPainter painter(&scratch);
            prepare(painter, c);
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(kept.fill(painter, 3, outline, c.colour)) << c.name;
        }
        const qint64 keptBytes = kept.bytes();
        EXPECT_GT(keptBytes, 0) << c.name << " is kept once filled twice in one place";
        for (const QColor& colour : {kBlack, kCapRed})
            for (const QRegion& part : parts) {
                QImage expected = background(), again = background();
                for (QImage* image : {&expected, &again}) {
                    QPainter painter(image);
                    prepare(painter, FillCase{c.name, c.placement, ClipKind::none, colour, c.opacity});
                    painter.resetTransform();
                    painter.setClipRegion(part);
                    painter.setTransform(c.placement);
                    if (image == &expected) {
                        ASSERT_TRUE(fillOutline(painter, outline, colour));
                    } else {
                        ASSERT_TRUE(kept.fill(painter, 3, outline, colour));
                        EXPECT_EQ(painter.transform(), c.placement) << "the painter's transform stays";
                    }
                }
                if (&part == &parts.front()) {
                    ASSERT_NE(expected, background()) << c.name << " is drawn";
                }
                EXPECT_EQ(again, expected) << c.name << " in the part at " << part.boundingRect().x() << ","
                                           << part.boundingRect().y();
            }
        EXPECT_EQ(kept.bytes(), keptBytes) << c.name << " is summed once";
    }

    KeptOutlines kept(1 << 20, 4);
    auto fillTwice = [&](QImage& image, const QTransform& placement) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(placement);
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(kept.fill(painter, 0, outline, kBlack));
    };
    QImage image = background(), larger = background({500, 420});
    fillTwice(image, placed(100.5, 100.5, 0.04, 0.04));
    ASSERT_GT(kept.bytes(), 0);
    QImage moved = background();
    {
        QPainter painter(&moved);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(placed(100.75, 100.5, 0.04, 0.04));
        ASSERT_TRUE(kept.fill(painter, 0, outline, kBlack));
        EXPECT_EQ(kept.bytes(), 0) << "moved, what was kept goes";
    }
    const FillCase movedCase{"moved", placed(100.75, 100.5, 0.04, 0.04), ClipKind::none, kBlack, 1};
    EXPECT_EQ(moved, filled(movedCase, outline, true, background())) << "moved, it is filled afresh";
    fillTwice(larger, placed(100.75, 100.5, 0.04, 0.04));
    EXPECT_GT(kept.bytes(), 0) << "kept again on the larger device";
    fillTwice(image, placed(200, 200, 0.6, 0.6));
    EXPECT_EQ(kept.bytes(), 0) << "too large to keep";
}

}  // namespace
}  // namespace valdorn
