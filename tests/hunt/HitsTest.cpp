// Shots: the two-click rule, release over the pressed figure only, both instances hidden at once,
// overlapping figures, walking and partly hidden figures, pigeons.
#include <gtest/gtest.h>

#include <optional>

#include "engine/HitTest.h"
#include "hunt/Pigeon.h"
#include "support/ShotTestSupport.h"

namespace valdorn::testing {
namespace {

class Hits : public ShotTest {
  protected:
    // Each test of this fixture starts 60 ticks into the run, on level 1, with one tick of the
    // level already done.
    void SetUp() override {
        sim->tick(60);
        enterLevel(1);
        sim->tick();
    }
    // Takes the sounds cued since the last call and returns their names in order, so a bare call
    // discards whatever came before the step under test.
    QStringList soundsSince() {
        QStringList names;
        for (const auto& e : sim->services().takeSounds()) names << e.sound;
        return names;
    }
};

TEST_F(Hits, theFirstClickAimsAndOnlyTheSecondHitsThroughTheWindow) {
    const QPointF n1 = targetPoint(1);
    settle(n1.x(), n1.y());
    ASSERT_EQ(interactiveObjectAt(game().root(), n1), &target(copy(), 1));  // the magnified twin is on top
    soundsSince();
    sim->press();
    sim->release();
    EXPECT_TRUE(target(photograph(), 1).visible());
    EXPECT_EQ(points(), 0);
    // A press toggles `levelscale`: this first one takes it from 0 to 1 and hits nothing, the
    // second takes it back to 0 and can hit.
    EXPECT_EQ(game().vars().get("levelscale"), 1);
    sim->tick(8);
    sim->press();
    sim->release();
    // The shot went through the window at the copy's figure, yet the photograph's twin must fall
    // with it; aHitOnThePhotographHidesTheCopyToo checks the other direction.
    EXPECT_FALSE(target(copy(), 1).visible());
    EXPECT_FALSE(target(photograph(), 1).visible());
    EXPECT_EQ(points(), 1);  // n1 is worth exactly 1
    EXPECT_EQ(soundsSince(), QStringList{"shot"});
    // A hidden target takes no clicks: the same place again gives nothing.
    EXPECT_NE(interactiveObjectAt(game().root(), n1), &target(copy(), 1));
    // A full double click, so that one of its clicks would count as a shot; the total must still
    // stay at 1.
    doubleClick(8);
    EXPECT_EQ(points(), 1);
}

TEST_F(Hits, pressOnAFigureThenReleaseElsewhereHitsNothing) {
    const QPointF n3 = targetPoint(3);
    settle(n3.x(), n3.y());
    // This pair uses up the aiming click, so the next press is one that could hit and only the
    // place of its release decides.
    sim->press();
    sim->release();
    sim->tick(8);
    sim->press();
    sim->move(n3.x() + 120, n3.y());
    sim->release();
    EXPECT_TRUE(target(photograph(), 3).visible());
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(game().vars().get("levelscale"), 0);  // the press still toggled the scope
}

TEST_F(Hits, aHitOnThePhotographHidesTheCopyToo) {
    shootPhotograph(targetPoint(5));
    EXPECT_FALSE(target(photograph(), 5).visible());
    EXPECT_FALSE(target(copy(), 5).visible());
    EXPECT_EQ(points(), 1.5);
}

TEST_F(Hits, aPigeonPaysFliesInBothInstancesAndCuesItsSounds) {
    auto* bird = photograph().childAs<Pigeon>("tuvitest");
    auto* twin = copy().childAs<Pigeon>("tuvitest");
    soundsSince();
    shootPhotograph(bodyPoint(*bird));
    // Read before any further tick, so the shot itself gets offset 0 and the pigeon's sounds are
    // counted from it.
    const qint64 shotTick = game().tickCount();
    EXPECT_EQ(points(), 2.5);
    EXPECT_EQ(bird->currentFrame(), 2);
    EXPECT_EQ(twin->currentFrame(), 2);
    // Twenty ticks reach past the last expected cue, at offset 16; both birds must still be on the
    // same frame by then.
    sim->tick(20);
    EXPECT_EQ(bird->currentFrame(), twin->currentFrame());
    std::vector<std::pair<qint64, QString>> sounds;
    for (const auto& e : sim->services().takeSounds()) sounds.emplace_back(e.tick - shotTick, e.sound);
    using P = std::pair<qint64, QString>;
    EXPECT_EQ(sounds, (std::vector<P>{{0, "shot"}, {14, "pigeon-a"}, {16, "pigeon-b"}}));
    // Pigeons are no targets: nothing of the level's completion moved.
    EXPECT_EQ(controller().completionCount(), 0);
}

class HitsInLevel : public ShotTest {
  protected:
    void enter(int level) {
        sim->tick(60);
        enterLevel(level);
        sim->tick();
    }
};

TEST_F(HitsInLevel, levelTwosN4LiesOverN6) {
    enter(2);
    DisplayObject& n4 = target(photograph(), 4);
    DisplayObject& n6 = target(photograph(), 6);
    // The two figures move; wait, with the scope parked, for a frame where they overlap.
    settle(350, 540, 40);
    std::optional<QPointF> both;
    // Each tick tries points around n6 in steps of 0.1 px, up to 4 px each way, and keeps the
    // first one that both figures touch. After 180 ticks without one the search gives up and the
    // assertion below fails.
    for (int tick = 0; tick < 180 && !both; ++tick, sim->tick()) {
        const QPointF around = targetPoint(6);
        for (double dx = -4; dx <= 4 && !both; dx += 0.1)
            for (double dy = -4; dy <= 4 && !both; dy += 0.1) {
                const QPointF p = around + QPointF(dx, dy);
                if (touches(n4, p, n4.stageTransform()) && touches(n6, p, n6.stageTransform())) both = p;
            }
    }
    ASSERT_TRUE(both.has_value());
    sim->move(both->x(), both->y());
    doubleClick();
    // One shot takes only the upper figure, n4. The lower one stands until it gets a shot of its
    // own, and the two together pay 5.
    EXPECT_FALSE(target(photograph(), 4).visible());
    EXPECT_TRUE(target(photograph(), 6).visible());
    shootPhotograph([this] { return targetPoint(6); });
    EXPECT_FALSE(target(photograph(), 6).visible());
    EXPECT_EQ(points(), 5);
}

TEST_F(HitsInLevel, theWalkingFigureIsHitOnItsMirroredStretch) {
    enter(4);
    auto& walker = *target(photograph(), 2).asClip();
    while (walker.currentFrame() < 200) sim->tick();
    // A negative scaleX is the mirrored way back, which lasts to the path's last frame, 292;
    // starting from about frame 200 leaves some 90 frames for the shot.
    ASSERT_LT(walker.children().front()->scaleX(), 0);
    shootPhotograph([this] { return targetPoint(2); });
    // Checked again after the shot: a path that had restarted meanwhile would be unmirrored, and
    // the hit would prove nothing about mirroring.
    ASSERT_LT(walker.children().front()->scaleX(), 0);
    EXPECT_FALSE(target(photograph(), 2).visible());
    EXPECT_EQ(points(), 5);
}

TEST_F(HitsInLevel, levelFoursN4CannotBeHitBeyondThePhotographsRightEdge) {
    enter(4);
    auto& walker = *target(photograph(), 4).asClip();
    ASSERT_LT(walker.currentFrame(), 10);
    const QPointF beyond = targetPoint(4);
    ASSERT_GT(beyond.x(), 700);
    // At y = 540 the pointer is over the HUD strip and the scope is hidden, so its copy cannot
    // answer the lookup below.
    settle(350, 540, 40);
    EXPECT_EQ(interactiveObjectAt(game().root(), beyond), nullptr);
    while (walker.currentFrame() < 120) sim->tick();  // now well on the picture
    ASSERT_LT(targetPoint(4).x(), 695);
    // The lambda leaves the place to be worked out inside the helper, because the figure walks on
    // with the ticks and a point taken here could be stale.
    shootPhotograph([this] { return targetPoint(4); });
    EXPECT_FALSE(target(photograph(), 4).visible());
}

TEST_F(HitsInLevel, levelFivesN5IsHitOnlyThroughItsWindow) {
    enter(5);
    DisplayObject& n5 = target(photograph(), 5);
    // Four of the figure's own units below its origin, mapped to stage px: a part of the body that
    // the window cuts off.
    const QPointF belowWindow = n5.stageTransform().map(QPointF(0, 4));
    shootPhotograph(belowWindow);
    EXPECT_TRUE(n5.visible());
    shootPhotograph(targetPoint(5));
    EXPECT_FALSE(n5.visible());
    EXPECT_EQ(points(), 3.5);
}

}  // namespace
}  // namespace valdorn::testing
