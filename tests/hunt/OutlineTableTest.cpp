// The figures' outline table: what it gives back is what was stored (at single precision), filled to
// the same pixels as the path it was made from, held poses share their elements, and a path built for
// a place never outlives what the place holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/OutlineFill.h"
#include "hunt/OutlineTable.h"
#include "hunt/StickPose.h"

using namespace valdorn;

namespace {

StickPose rifleman(double lean) {
    StickPose p{};
    p.head = {15 + lean, -130};
    p.headRadius = 34;
    p.neck = {5, -92};
    p.hips = {-10, 50};
    p.leftElbow = {-20, -30};
    p.leftHand = {30, -58};
    p.rightElbow = {40, -42};
    p.rightHand = {92, -62};
    p.leftKnee = {70, 40};
    p.leftFoot = {62, 168};
    p.rightKnee = {-50, 150};
    p.rightFoot = {-124, 165};
    p.rifleButt = {-12, -70};
    p.rifleMuzzle = {132, -82 + lean};
    p.limbWidth = 24;
    p.bodyWidth = 42;
    return p;
}

template <class Outline>
QImage filled(const Outline& outline, const QTransform& place) {
    QImage image(160, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(place);
    EXPECT_TRUE(fillOutline(painter, outline, Qt::black));
    return image;
}

// Filled by KeptOutlines: fresh, then from the coverage it keeps.
QImage filledKept(KeptOutlines& kept, const OutlineElements& outline, const QTransform& place) {
    QImage image(160, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(place);
    EXPECT_TRUE(kept.fill(painter, 0, outline, Qt::black));
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y))));
    return largest;
}

TEST(OutlineTable, givesBackTheStoredElementsAtSinglePrecisionAndFillsTheSamePixels) {
    const QPainterPath body = bodyOutline(rifleman(0.37));
    ASSERT_GT(body.elementCount(), 50);
    OutlineTable table(1);
    table.store(0, body);
    const QPainterPath back = table.path(0);
    EXPECT_EQ(back.fillRule(), Qt::WindingFill);
    ASSERT_EQ(back.elementCount(), body.elementCount());
    for (int i = 0; i < body.elementCount(); ++i) {
        const QPainterPath::Element e = body.elementAt(i), f = back.elementAt(i);
        ASSERT_EQ(f.type, e.type) << i;
        EXPECT_EQ(f.x, double(float(e.x))) << i;
        EXPECT_EQ(f.y, double(float(e.y))) << i;
    }
    // As small as on the stage (kept), larger, and magnified and turned as in the scope: single
    // precision moves an edge by far less than a coverage step.
    for (const QTransform& place :
         {QTransform().translate(40.3, 30.6).scale(0.045, 0.045),
          QTransform().translate(80, 70).scale(0.3, 0.3),
          QTransform().translate(70, 80).rotate(17).scale(1.9, -1.9).translate(-20, 0)}) {
        EXPECT_LE(largestDifference(filled(back, place), filled(body, place)), 1);
        // The stored elements fill exactly as the path built of them, fresh and kept.
        const QImage fromPath = filled(back, place);
        EXPECT_EQ(filled(table.elements(0), place), fromPath);
        KeptOutlines kept(1 << 20, 1);
        for (int fill = 0; fill < 3; ++fill)
            EXPECT_EQ(filledKept(kept, table.elements(0), place), fromPath) << fill;
    }
    EXPECT_TRUE(table.path(0).elementCount() == body.elementCount());  // built once, given again
}

TEST(OutlineTable, heldPosesBesideEachOtherShareTheirElements) {
    const QPainterPath held = bodyOutline(rifleman(0));
    const QPainterPath moved = bodyOutline(rifleman(4));
    OutlineTable table(4);
    table.store(0, held);
    const qint64 one = table.bytes();
    table.store(1, held);
    EXPECT_EQ(table.bytes(), one);
    EXPECT_TRUE(table.same(0, 1));
    table.store(2, moved);
    EXPECT_GT(table.bytes(), one);
    EXPECT_FALSE(table.same(1, 2));
    table.store(3, QPainterPath());
    EXPECT_TRUE(table.isEmpty(3));
    EXPECT_FALSE(table.isEmpty(2));
    EXPECT_TRUE(table.path(3).isEmpty());
}

TEST(OutlineTable, aPlaceStoredAgainNeverGivesThePathBuiltForWhatItHeld) {
    // The new elements are the same size as the old ones, so they may well come to the same address.
    OutlineTable table(1);
    for (double lean : {0.0, 3.0, 6.0, 9.0}) {
        const QPainterPath body = bodyOutline(rifleman(lean));
        table.store(0, body);
        const QPainterPath back = table.path(0);
        ASSERT_EQ(back.elementCount(), body.elementCount());
        EXPECT_EQ(back.elementAt(back.elementCount() - 1).y,
                  double(float(body.elementAt(body.elementCount() - 1).y)))
            << lean;
        EXPECT_EQ(back.boundingRect().toAlignedRect(), body.boundingRect().toAlignedRect()) << lean;
    }
}

TEST(OutlineTable, everyPlaceBuildsItsOwnPathPastTheFewKept) {
    OutlineTable table(20);
    for (size_t i = 0; i < 20; ++i) table.store(i, bodyOutline(rifleman(double(i))));
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < 20; ++i)
            EXPECT_EQ(table.path(i).elementAt(0).x,
                      double(float(bodyOutline(rifleman(double(i))).elementAt(0).x)))
                << i;
}

}  // namespace
