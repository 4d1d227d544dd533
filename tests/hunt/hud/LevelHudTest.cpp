// The level's HUD: the progress bar by level, the menu control and its quit panel, the link, the
// small logo, and the points counter that stays on from screen 4 to 14.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/TextObjects.h"
#include "facts/ScreenIds.h"
#include "hunt/hud/Donebar.h"
#include "hunt/hud/LevelHud.h"
#include "hunt/hud/MenuControl.h"
#include "support/ShotTestSupport.h"

namespace valdorn::testing {
namespace {

// Shared lookups for the HUD tests. The bar and the menu are searched for on the root at each
// call, so a test that leaves and re-enters a level does not keep hold of an old object.
class LevelHud : public ShotTest {
  protected:
    void SetUp() override { sim->tick(60); }
    void enter(int level) {
        enterLevel(level);
        sim->tick();
    }
    // The result is dereferenced unchecked, so this may be called only while a level is on; in the
    // shop there is no such child.
    Clip& donebar() { return *game().root().childAs<Clip>("donebar"); }
    // The control is found by its depth, not by a name. As with the bar, it must be on the stage
    // when this is called.
    MenuControl& menu() {
        return *dynamic_cast<MenuControl*>(game().root().childAtDepth(hunt::kMenuDepth).get());
    }
    // Left edges (stage px, to 0.01) of the bar's icons that are shown and lie at least partly on the stage.
    std::vector<double> iconsOnStage() {
        // Positions are listed in the order of the bar's children, which the tests expect to run
        // from left to right. Icons that have slid out past the left edge are left out, and
        // rounding to 0.01 lets a test compare the whole list for equality.
        std::vector<double> lefts;
        for (DisplayObject* icon : donebar().children()) {
            const QRectF r = icon->stageTransform().mapRect(QRectF(0, 0, 36, 36));
            if (icon->visible() && r.right() > 0) lefts.push_back(std::round(r.left() * 100) / 100);
        }
        return lefts;
    }
    void clickCentre(const QRectF& box) { sim->click(box.center().x(), box.center().y()); }
};

struct BarCase {
    int level;
    int icons;         // on the stage at the start: the level's required targets
    double firstLeft;  // stage px
};

class DonebarByLevel : public LevelHud, public ::testing::WithParamInterface<BarCase> {};

// In level 6 the first icon stands at 0.7, so the tenth is expected at 0.7 + 9 * 50 = 450.7 and
// must still end before the points counter. The count is asserted first, as an empty list has no
// last element to read.
TEST_P(DonebarByLevel, startsWithOneIconPerRequiredTargetFiftyPixelsApart) {
    enter(GetParam().level);
    const auto lefts = iconsOnStage();
    ASSERT_EQ(static_cast<int>(lefts.size()), GetParam().icons);
    EXPECT_EQ(lefts.size(), static_cast<size_t>(currentLevelRow().requiredTargets));
    for (size_t i = 0; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i], GetParam().firstLeft + 50 * i, 0.01);
    EXPECT_LT(lefts.back() + kDonebarIconSize, kPointsCounterBox.left());
    // The icons stand on the strip at y 508.05..544.0.
    const QRectF last = donebar().children().back()->stageTransform().mapRect(QRectF(0, 0, 36, 36));
    EXPECT_NEAR(last.top(), 508.05, 0.01);
    EXPECT_NEAR(last.bottom(), 544.0, 0.01);
}

// The left margin differs from level to level, so it is listed for each one and not derived from
// the number of icons.
INSTANTIATE_TEST_SUITE_P(Levels, DonebarByLevel,
                         ::testing::Values(BarCase{1, 5, 8.7}, BarCase{2, 6, 7.7}, BarCase{3, 7, 5.7},
                                           BarCase{4, 8, 9.7}, BarCase{5, 9, 9.7}, BarCase{6, 10, 0.7}));

// Each hit moves the bar on by one frame, from 1 to 3 here. Level 1 starts with icons at 8.7,
// 58.7, 108.7, 158.7 and 208.7, and the last two must be gone while the others keep their places.
TEST_F(LevelHud, twoHitsTakeAwayTheTwoRightmostIconsAndTheOthersStay) {
    enter(1);
    shootPhotograph([this] { return targetPoint(1); });
    shootPhotograph([this] { return targetPoint(2); });
    ASSERT_EQ(donebar().currentFrame(), 3);
    const std::vector<double> expected{8.7, 58.7, 108.7};
    EXPECT_EQ(iconsOnStage(), expected);
}

// Ten icons need eleven frames, the last one empty. Ten steps reach frame 11, and the two further
// ones must neither wrap round to a full bar nor run past the end.
TEST_F(LevelHud, stepsOnTheLastFrameChangeNothingAndReenteringFillsTheBarAgain) {
    enter(6);
    for (int i = 0; i < 12; ++i) donebar().nextFrameAndStop();
    EXPECT_EQ(donebar().currentFrame(), 11);
    EXPECT_TRUE(iconsOnStage().empty());
    game().goToScreen(screens::kShop);
    enter(6);
    EXPECT_EQ(donebar().currentFrame(), 1);
    EXPECT_EQ(iconsOnStage().size(), 10u);
}

// The panel is checked through the YES button's parent, which has to be hidden while the menu is
// closed. Answering NO must leave the player in the same level.
TEST_F(LevelHud, menuOpensTheQuitPanelAndNoClosesIt) {
    enter(2);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_FALSE(menu().yesButton().parent()->visible());
    clickCentre(kMenuButtonBox);
    ASSERT_TRUE(menu().isOpen());
    clickCentre(kNoButtonBox);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_EQ(game().screen(), screens::huntScreen(2));
}

// The second click lands on the same spot, where the open panel shows its own MENU. The tick after
// it gives a delayed reaction the chance to show before the state is checked.
TEST_F(LevelHud, theMenuCopyOnTheOpenPanelDoesNothing) {
    enter(2);
    clickCentre(kMenuButtonBox);
    clickCentre(kMenuButtonBox);
    sim->tick();
    EXPECT_TRUE(menu().isOpen());
    EXPECT_EQ(game().screen(), screens::huntScreen(2));
}

// The points are read before quitting and must be above zero, or the comparison afterwards would
// also pass for a level that had earned nothing. The missing bar shows that the HUD went with the
// level.
TEST_F(LevelHud, yesAbandonsTheLevelForTheShopKeepingThePoints) {
    enter(1);
    shootPhotograph([this] { return targetPoint(1); });
    const double earned = points();
    ASSERT_GT(earned, 0);
    clickCentre(kMenuButtonBox);
    clickCentre(kYesButtonBox);
    EXPECT_EQ(game().screen(), screens::kShop);
    EXPECT_EQ(points(), earned);
    EXPECT_EQ(game().root().child("donebar"), nullptr);
}

struct ScopeCase {
    const char* where;
    QPointF pointer;  // stage px; the scope settles its centre here
    bool menuOpen;
    bool scopeShown;
};

class ScopeOverMenu : public LevelHud, public ::testing::WithParamInterface<ScopeCase> {};

// The menu is opened directly, not by a click, so the pointer goes straight to the place under
// test. The same point (150, 300) hides the scope with the panel open and shows it with the panel
// closed, so the box must follow the menu's present state.
TEST_P(ScopeOverMenu, theScopeHidesOverTheMenuControlsBoxAsDrawnNow) {
    enter(3);
    menu().setOpen(GetParam().menuOpen);
    settle(GetParam().pointer.x(), GetParam().pointer.y());
    EXPECT_EQ(scope().visible(), GetParam().scopeShown);
    // With the scope hidden the player needs the ordinary cursor back to hit the buttons.
    if (!GetParam().scopeShown) {
        EXPECT_TRUE(game().cursorVisible());
    }
}

// The open box reaches from the MENU button to the panel: x -0.15..504.5, y 203.7..500.2.
INSTANTIATE_TEST_SUITE_P(Boxes, ScopeOverMenu,
                         ::testing::Values(ScopeCase{"besideThePanelOpen", {150, 300}, true, false},
                                           ScopeCase{"besideThePanelClosed", {150, 300}, false, true},
                                           ScopeCase{"onThePanelOpen", {350, 250}, true, false},
                                           ScopeCase{"rightOfTheOpenBox", {520, 300}, true, true},
                                           ScopeCase{"aboveTheOpenBox", {150, 190}, true, true}),
                         [](const auto& test) { return std::string(test.param.where); });

struct PointsCase {
    double value;
    const char* shown;
};

class PointsCounter : public LevelHud, public ::testing::WithParamInterface<PointsCase> {};

// The variable changes after the counter has been created and no tick follows, so the text has to
// reflect the new value at once.
TEST_P(PointsCounter, showsPunktidInItsShortestForm) {
    enter(1);
    game().vars().set("punktid", GetParam().value);
    EXPECT_EQ(game().root().childAs<TextField>("points")->text(), GetParam().shown);
}

// A whole number is shown without a decimal part, and a negative total keeps its sign.
INSTANTIATE_TEST_SUITE_P(Values, PointsCounter,
                         ::testing::Values(PointsCase{2.5, "2.5"}, PointsCase{-2, "-2"},
                                           PointsCase{12, "12"}));

// Pointers are compared, not texts, because a counter removed and built again would look the same.
// The bar, the link and the menu serve as the contrast: they must be gone on the level-complete
// screen.
TEST_F(LevelHud, pointsAndTheirLabelStayTheSameObjectsIntoTheLevelCompleteScreenAndTheNextLevel) {
    enter(1);
    DisplayObject* counter = game().root().child("points");
    DisplayObject* label = game().root().child("points_label");
    ASSERT_TRUE(counter && label);
    game().goToScreen(screens::huntScreen(1) + 1);
    EXPECT_EQ(game().root().child("points"), counter);
    EXPECT_EQ(game().root().child("points_label"), label);
    for (const char* perLevel : {"donebar", "link"})
        EXPECT_EQ(game().root().child(perLevel), nullptr) << perLevel;
    EXPECT_EQ(game().root().childAtDepth(hunt::kMenuDepth), nullptr);
    enter(2);
    EXPECT_EQ(game().root().child("points"), counter);
    EXPECT_EQ(game().root().childAtDepth(hunt::kPointsCounterDepth).get(), counter);
}

// The way leads through the level-complete screen, where both objects survive, so it is the step
// to the shop that has to remove them.
TEST_F(LevelHud, pointsAndTheirLabelAreGoneInTheShop) {
    enter(1);
    game().goToScreen(screens::huntScreen(1) + 1);
    game().goToScreen(screens::kShop);
    EXPECT_EQ(game().root().childAtDepth(hunt::kPointsCounterDepth), nullptr);
    EXPECT_EQ(game().root().childAtDepth(hunt::kPointsLabelDepth), nullptr);
}

// Taking 20 px off the bottom edge moves the centre up by 10 px, which puts the click above the
// label.
TEST_F(LevelHud, helpOpensTheQuestSiteAndLeavesTheGameAsItIs) {
    enter(4);
    clickCentre(kLinkButtonArea.adjusted(0, 0, 0, -20));  // above the label, still in the clickable box
    EXPECT_EQ(sim->services().urlsOpened(), 1);
    EXPECT_EQ(game().screen(), screens::huntScreen(4));
}

struct LogoCase {
    int level;
    int depth;  // 0: no small logo
};

// The logo has to fill the same box in levels 1 and 2, though its depth differs between them.
class SmallLogo : public LevelHud, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(SmallLogo, standsTopLeftInLevelsOneAndTwoOnlyAndOpensTheQuestSite) {
    enter(GetParam().level);
    DisplayObject* logo = game().root().child("logo");
    // Levels without the logo end here, since the remaining checks need an object to look at.
    if (GetParam().depth == 0) {
        EXPECT_EQ(logo, nullptr);
        return;
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->depth(), GetParam().depth);
    const QRectF box = logo->stageTransform().mapRect(logo->contentBounds());
    EXPECT_NEAR(box.left(), 0.5, 0.1);
    EXPECT_NEAR(box.right(), 95.5, 0.1);
    EXPECT_NEAR(box.top(), 0.9, 0.1);
    EXPECT_NEAR(box.bottom(), 35.5, 0.1);
    // The handler is called directly, so this checks what the logo does and not how a click
    // reaches it.
    logo->onRelease();
    EXPECT_EQ(sim->services().urlsOpened(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallLogo,
                         ::testing::Values(LogoCase{1, hunt::kSmallLogoAboveDepth},
                                           LogoCase{2, hunt::kSmallLogoBelowDepth}, LogoCase{3, 0},
                                           LogoCase{6, 0}));

}  // namespace
}  // namespace valdorn::testing
