// Entering, rebuilding and leaving a hunt screen: placement of the photograph, scope and HUD strip,
// the root's Tab poll, the level's own `cheat` clip.
#include "engine/Bitmap.h"
#include "support/HuntFixture.h"

namespace valdorn::testing {
namespace {

class Placement : public HuntTest, public ::testing::WithParamInterface<int> {};

// Runs once per level and compares what was built with the level's row, for the photograph and for
// the scope's copy of it alike.
TEST_P(Placement, theLevelIsBuiltFromItsRow) {
    const int level = GetParam();
    enterLevel(level);
    const LevelRow& row = levelRow(level);
    Clip& photo = photograph();
    EXPECT_EQ(photo.name(), row.photographName);
    EXPECT_EQ(photo.position(), row.origin);
    // Level 1's picture sits a tenth of a pixel off the stage corner; the other levels' pictures
    // start exactly at 0, 0.
    const QRectF expectedPicture = level == 1 ? QRectF(-0.1, 0.1, 700, 500) : QRectF(0, 0, 700, 500);
    const PictureSize size = kPhotoSizes[level - 1];
    for (Clip* picture : {&photo, &scope().copy()}) {
        // The picture has to be the first child, so that the figures are drawn over it; any other
        // type there gives null and stops the test.
        auto* bitmap = dynamic_cast<Bitmap*>(picture->children().front());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_FALSE(bitmap->smooth());
        EXPECT_EQ(bitmap->image().size(), QSize(size.width, size.height)) << "the full-resolution picture";
        for (int i = 1; i <= row.requiredTargets; ++i) EXPECT_TRUE(target(*picture, i).visible());
        // With n1 to nK present, the absence of n(K+1) shows that the level has no figures beyond
        // the required ones.
        EXPECT_EQ(picture->child(QStringLiteral("n%1").arg(row.requiredTargets + 1)), nullptr);
    }
    const QRectF onStage = photo.stageTransform().mapRect(photo.children().front()->contentBounds());
    EXPECT_NEAR(onStage.left(), expectedPicture.left(), 1e-9);
    EXPECT_NEAR(onStage.top(), expectedPicture.top(), 1e-9);
    EXPECT_NEAR(onStage.width(), 700, 1e-9);
    EXPECT_NEAR(onStage.height(), 500, 1e-9);

    EXPECT_EQ(scope().name(), row.scopeName);
    EXPECT_EQ(scope().position(), level == 1 ? QPointF(412.95, 266.2) : QPointF(372, 278.95));
    EXPECT_EQ(scope().centreMarker().name(), level == 3 ? "hitu3" : "hitu");

    // Drawing order on the root: photograph, scope, then the strip over the scope's lower part.
    const auto strip = game().root().childAtDepth(hunt::kHudStripDepth);
    ASSERT_NE(strip, nullptr);
    // The strip spans y 500 to 552, directly below the 500 px high picture.
    EXPECT_EQ(strip->stageTransform().mapRect(strip->subtreeBounds()), QRectF(0, 500, 700.95, 52));
    // Higher depths are drawn later, so photograph < scope < strip lets the strip cover the
    // scope's lower end.
    EXPECT_LT(photo.depth(), scope().depth());
    EXPECT_LT(scope().depth(), strip->depth());
}

// The range excludes its end, so this runs levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(Hunt, Placement, ::testing::Range(1, 7));

class HuntScreen_ : public HuntTest {};

TEST_F(HuntScreen_, enteringAgainRebuildsTheLevelButKeepsThePoints) {
    for (const int via : {screens::kShop, screens::huntScreen(2)}) {  // from the shop, or straight again
        enterLevel(2);
        sim->tick(5);
        // From here to the move, the visit is put in a state that a rebuild must undo: figure 3
        // hidden in both instances, the scope toggled and moved away. Only the points, 7.5, are to
        // survive.
        game().vars().set("punktid", 7.5);
        target(photograph(), 3).setVisible(false);
        target(scope().copy(), 3).setVisible(false);
        sim->press();
        settle(100, 100, 30);
        // On the second pass this is skipped, so level 2 is entered straight from level 2 without
        // another screen to clear it away first.
        if (via == screens::kShop) game().goToScreen(via);
        enterLevel(2);
        EXPECT_TRUE(target(photograph(), 3).visible());
        EXPECT_TRUE(target(scope().copy(), 3).visible());
        EXPECT_EQ(scope().position(), QPointF(372, 278.95));
        EXPECT_EQ(scope().copyScale(), kRestScale);
        // The target scale is checked as well as the current one: were only the current one reset,
        // the scope would start to zoom again on the following ticks.
        EXPECT_EQ(scope().targetScale(), kRestScale);
        EXPECT_EQ(controller().completionCount(), 0);
        EXPECT_EQ(game().vars().get("punktid"), Value(7.5));
        int scopes = 0;
        // Adds 1 for each child with the scope's name; a second one would mean that the earlier
        // visit's scope was left on the root.
        for (DisplayObject* child : game().root().children()) scopes += child->name() == "zoom2";
        EXPECT_EQ(scopes, 1) << "no leftovers of the first visit";
    }
}

TEST_F(HuntScreen_, leavingRemovesTheLevelButKeepsTheRootsState) {
    enterLevel(4);
    sim->tick();
    game().goToScreen(screens::kShop);
    // The root outlives the level, so the photograph, scope, strip and controller each have to be
    // gone from it, looked up by name or by depth.
    for (DisplayObject* child : game().root().children()) {
        EXPECT_NE(child->name(), "image4");
        EXPECT_NE(child->name(), "zoom4");
        EXPECT_NE(child->depth(), hunt::kHudStripDepth);
        EXPECT_NE(child->depth(), hunt::kControllerDepth);
    }
    EXPECT_TRUE(game().root().onTick) << "the Tab poll stays installed";
    // The variable also stays on the root's side: it still reads 1000 after the level has been
    // removed.
    EXPECT_EQ(game().vars().get("time_out"), Value(1000));
}

class LevelCheat : public HuntTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelCheat, levels2To4AddTheirOwnCheatClipForTheLevelOnly) {
    const int level = GetParam();
    enterLevel(level);
    // Both clips are named `cheat`, so their positions are collected to tell the run's own from
    // the level's.
    std::vector<QPointF> cheats;
    for (DisplayObject* child : game().root().children())
        if (child->name() == "cheat") cheats.push_back(child->position());
    const bool own = level >= 2 && level <= 4;
    ASSERT_EQ(cheats.size(), own ? 2u : 1u);
    EXPECT_TRUE(std::count(cheats.begin(), cheats.end(), QPointF(1146.4, 610.85)) == 1) << "the run's own";
    if (own) {
        EXPECT_TRUE(std::count(cheats.begin(), cheats.end(), QPointF(1056.4, 781.8)) == 1);
    }
    game().goToScreen(screens::kShop);
    int left = 0;
    for (DisplayObject* child : game().root().children()) left += child->name() == "cheat";
    // Whether there were two or one, a single `cheat` remains in the shop: the level's own goes
    // with the level.
    EXPECT_EQ(left, 1);
}

INSTANTIATE_TEST_SUITE_P(Hunt, LevelCheat, ::testing::Range(1, 7));

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters, digits or underscores.
struct TabCase {
    const char* name;
    int screen;
};

class TabPoll : public HuntTest, public ::testing::WithParamInterface<TabCase> {
  protected:
    Clip& cheat() { return *game().root().childAs<Clip>("cheat"); }
};

TEST_P(TabPoll, holdingTabRestartsCheatOnEveryTickOnceAHuntScreenWasEntered) {
    // Entering a hunt screen once installs the poll on the root; the screen under test is visited
    // afterwards to show that the poll works there too.
    enterLevel(2);
    sim->tick();
    game().goToScreen(GetParam().screen);
    sim->keyDown(kKeyTab);
    for (int tick = 1; tick <= 60; ++tick) {  // longer than the clip
        sim->tick();
        // The poll restarts the clip on each tick while Tab is down, so it stands at frame 2 every
        // time. Without the restart it would move on to 3, 4 and so forth.
        ASSERT_EQ(cheat().currentFrame(), 2) << "tick " << tick;
        ASSERT_TRUE(cheat().playing());
    }
    sim->keyUp(kKeyTab);
    sim->tick(3);
    // With the key up nothing restarts it: three ticks take it from frame 2 to 5.
    EXPECT_EQ(cheat().currentFrame(), 5) << "released, it plays on";
}

INSTANTIATE_TEST_SUITE_P(Hunt, TabPoll,
                         ::testing::Values(TabCase{"hunt", 4}, TabCase{"shop", screens::kShop},
                                           TabCase{"levelComplete", 5}, TabCase{"final", kFinalScreen}),
                         [](const ::testing::TestParamInfo<TabCase>& p) {
                             return std::string(p.param.name);
                         });

// The counterpart of TabPoll: with no poll installed, only the key press itself restarts the clip.
// Though Tab stays down, three ticks then bring it to frame 5, where a poll would have held it at
// 2.
TEST_F(HuntScreen_, beforeAnyHuntScreenHoldingTabOnlyRestartsCheatOnce) {
    game().goToScreen(screens::kShop);
    sim->keyDown(kKeyTab);
    sim->tick(3);
    EXPECT_EQ(game().root().childAs<Clip>("cheat")->currentFrame(), 5);
}

}  // namespace
}  // namespace valdorn::testing
