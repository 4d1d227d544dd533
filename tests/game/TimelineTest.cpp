// The timeline of 16 screens: entry actions of each transition, objects living across screen ranges,
// the unlocked level, and clearing the save data.
#include <gtest/gtest.h>

#include "engine/AssetLibrary.h"
#include "engine/Clip.h"
#include "engine/Game.h"
#include "facts/ScreenIds.h"
#include "game/Progress.h"
#include "game/Simulation.h"

using namespace valdorn;

namespace {

// Drives a simulated game from screen to screen and compares the sounds, cursor, save store and
// script variables with what each entry should leave behind. Tests build on the fixture: they may
// fill the store first, call start() to get past loading to the title, then move with goToScreen()
// and look at the results. The unlocked level lives in two places, the store's counter and the
// variable "pask", which the title fills from the store, so the moment a test sets either one
// matters. The parameterised suites run the same steps over a table of transitions and a table of
// unlock cases.
class Timeline : public ::testing::Test {
  protected:
    // Starts the game with the store as the test prepared it, and lets loading finish.
    void start() {
        // The simulation holds a pointer to the store, so the store is declared before it and is
        // destroyed after it.
        simulation = std::make_unique<Simulation>(assets, 7, &store);
        simulation->tick(60);
    }
    Game& game() { return simulation->game(); }
    // The sounds recorded since the last call, by name.
    QStringList sounds() {
        QStringList names;
        for (const auto& event : simulation->services().takeSounds()) names << event.sound;
        return names;
    }

    AssetLibrary assets;
    MemorySaveStore store;
    std::unique_ptr<Simulation> simulation;
};

TEST_F(Timeline, startsOnLoadingAndPlaysOnToTheTitleWithTheStartUpValues) {
    start();
    EXPECT_EQ(game().screen(), screens::kTitle);
    EXPECT_EQ(game().vars().get("punktid"), 0);
    EXPECT_EQ(game().vars().get("zoomlevel"), 200);
    EXPECT_FALSE(game().vars().isSet("pask"));
    EXPECT_NE(game().root().child("counter_text"), nullptr);
    EXPECT_NE(game().root().child("cheat"), nullptr);
}

struct Transition {
    int from, to;
    bool stopsSounds;
    bool showsCursor;
    std::optional<int> unlocks;  // the level the entry unlocks
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from Timeline.
class EveryTransition : public Timeline, public ::testing::WithParamInterface<Transition> {};

TEST_P(EveryTransition, runsTheEntryActionsOfTheScreenItLeadsTo) {
    const Transition t = GetParam();
    start();
    game().goToScreen(t.from);
    // Cleared only after arriving at t.from, because that entry may itself unlock a level or load
    // "pask"; leftovers would hide or imitate what t.to does.
    store.setCounter(std::nullopt);
    game().vars().unset("pask");
    game().setCursorVisible(false);
    // Throws away the sounds recorded so far, so that a "stop-all" found below comes from the
    // entry to t.to.
    sounds();
    game().goToScreen(t.to);
    EXPECT_EQ(game().screen(), t.to);
    EXPECT_EQ(sounds().contains("stop-all"), t.stopsSounds);
    // Checked in one direction only: a false showsCursor makes no claim about the cursor.
    if (t.showsCursor) {
        EXPECT_TRUE(game().cursorVisible());
    }
    if (t.unlocks) {
        EXPECT_EQ(store.counter(), *t.unlocks);
        EXPECT_EQ(game().vars().get("pask"), *t.unlocks);
    } else if (t.to != screens::kTitle) {
        EXPECT_FALSE(store.counter().has_value());
    }
}

// Builds 31 rows: three fixed ones, five for each of levels 1 to 5, and three for level 6. Leaving
// hunt 1 for the screen after it unlocks level 2, while level 6 leads to the final screen and
// unlocks nothing.
std::vector<Transition> allTransitions() {
    std::vector<Transition> list = {
        {1, 3, true, true, {}}, {3, 1, false, false, {}}, {15, 3, true, true, {}}};
    for (int level = 1; level <= 6; ++level) {
        const int hunt = screens::huntScreen(level);
        list.push_back({3, hunt, false, false, {}});
        list.push_back({hunt, 3, true, true, {}});
        if (level < 6) {
            list.push_back({hunt, hunt + 1, false, true, level + 1});
            list.push_back({hunt + 1, hunt + 2, false, false, {}});
            list.push_back({hunt + 1, 3, true, true, {}});
        } else {
            list.push_back({hunt, kFinalScreen, true, true, {}});
        }
    }
    return list;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryTransition, ::testing::ValuesIn(allTransitions()));

TEST_F(Timeline, objectsLiveOnTheirRangeOfScreensAndKeepTheirState) {
    start();
    game().goToScreen(screens::huntScreen(1));
    auto control = std::make_shared<Clip>(9);
    control->setName("control");
    game().addToStage(control, 900, 14);
    // Gives the clip a state that a newly made copy would not share; the pointer and frame checks
    // below then show that the same object crossed the screens.
    control->gotoAndStop(9);
    game().goToScreen(5);
    game().goToScreen(6);
    ASSERT_EQ(game().root().child("control"), control.get());
    EXPECT_EQ(control->currentFrame(), 9);
    // Screen 3 lies before the range the clip was given, so going back removes it; the test's own
    // shared_ptr keeps it readable afterwards.
    game().goToScreen(3);
    EXPECT_EQ(game().root().child("control"), nullptr);
    EXPECT_FALSE(control->onStage());
    // Screen-only objects go with their screen; the lifelong ones stay.
    auto local = game().addToStage(std::make_shared<Clip>(), 901);
    game().goToScreen(1);
    EXPECT_FALSE(local->onStage());
    EXPECT_NE(game().root().child("cheat"), nullptr);
}

TEST_F(Timeline, aScreenChangeAskedForDuringATickHappensAtTheEndOfThatTick) {
    start();
    int ticksSeen = 0;
    auto watcher = std::make_shared<Clip>();
    watcher->onTick = [&] {
        // Asks from inside the third tick; a change put off to the following tick would make the
        // count below before + 4. The loop's limit of 10 ticks keeps a lost request from hanging
        // the test.
        if (++ticksSeen == 3) game().goToScreen(3);
    };
    game().addToStage(watcher, 950);
    const qint64 before = game().tickCount();
    while (game().screen() != 3 && game().tickCount() < before + 10) simulation->tick();
    EXPECT_EQ(game().tickCount(), before + 3);
    EXPECT_EQ(ticksSeen, 3);
}

// An empty optional means no counter in the store, or "pask" unset.
struct UnlockCase {
    const char* what;
    std::optional<double> storedBefore;
    std::optional<double> paskBefore;
    int completedLevel;
    std::optional<double> storedAfter;
    std::optional<double> paskAfter;
};

class Unlock : public Timeline, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, neverLowersTheUnlockedLevel) {
    const UnlockCase c = GetParam();
    start();
    // Set after start(), since entering the title loads "pask" from the store and would undo a
    // case where the two differ.
    store.setCounter(c.storedBefore);
    game().vars().set("pask", c.paskBefore);
    game().goToScreen(screens::huntScreen(c.completedLevel) + 1);
    EXPECT_EQ(store.counter(), c.storedAfter) << c.what;
    EXPECT_EQ(game().vars().get("pask"), c.paskAfter) << c.what;
}

// N is the completed level plus one. Either value above N blocks both writes: with level 2 done N
// is 3, so a "pask" of 4 leaves the store at 1, and a store of 4 leaves "pask" unset.
INSTANTIATE_TEST_SUITE_P(Cases, Unlock,
                         ::testing::Values(UnlockCase{"new store, level 1 done", {}, {}, 1, 2, 2},
                                           UnlockCase{"counter 5, replay level 1", 5, 5, 1, 5, 5},
                                           UnlockCase{"counter 5, level 5 done", 5, 5, 5, 6, 6},
                                           UnlockCase{"counter equal to N is not greater", 3, 3, 2, 3, 3},
                                           UnlockCase{"pask above N, store behind", 1, 4, 2, 1, 4},
                                           UnlockCase{"store above N, pask unset", 4, {}, 2, 4, {}}));

// A screen number outside the timeline is a caller's bug: a debug build stops on it, a release build
// ignores it and stays on the screen it is on.
TEST_F(Timeline, aScreenOutsideTheTimelineStopsDebugBuildsAndIsIgnoredOtherwise) {
    // Runs the death test's child by starting the test program afresh rather than continuing from
    // a bare fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    start();
    for (int number : {-1, kScreenCount}) {
        // The two numbers lie just outside either end of the valid range. In a debug build the
        // call dies in a child process; in a release build it runs here, so the next line checks
        // that it was ignored.
        EXPECT_DEBUG_DEATH(game().goToScreen(number), "no such screen") << number;
        EXPECT_EQ(game().screen(), screens::kTitle) << number;
    }
}

TEST_F(Timeline, levelSixLeadsToTheFinalScreenAndWritesNothing) {
    start();
    store.setCounter(6);
    game().goToScreen(screens::huntScreen(6));
    game().goToScreen(kFinalScreen);
    EXPECT_EQ(game().screen(), 15);
    EXPECT_EQ(store.counter(), 6);
}

TEST_F(Timeline, titleReloadsThePaskFromTheStoreOnEveryEntry) {
    // Must precede start(), whose passage to the title does the loading.
    store.setCounter(4);
    start();
    EXPECT_EQ(game().vars().get("pask"), 4);
    EXPECT_EQ(game().vars().get("lets_call_it_cookie"), 1);
    game().goToScreen(3);
    // Memory says 6 and the store says nothing; the title must take the store's side and unset the
    // variable, not keep the higher value.
    game().vars().set("pask", 6);
    store.setCounter(std::nullopt);
    game().goToScreen(1);
    EXPECT_FALSE(game().vars().isSet("pask"));
}

TEST_F(Timeline, clearingTheSaveDataSetsTheCounterToOneAndLeavesPaskUntilTheTitle) {
    store.setCounter(5);
    start();
    game().goToScreen(3);
    clearSaveData(game());
    EXPECT_EQ(store.counter(), 1);
    EXPECT_EQ(game().vars().get("pask"), 5);
    // Passes through a hunt and back to show that neither entry refreshes "pask"; only the title
    // brings it down from 5 to the stored 1.
    game().goToScreen(screens::huntScreen(1));
    game().goToScreen(3);
    EXPECT_EQ(game().vars().get("pask"), 5);
    game().goToScreen(1);
    EXPECT_EQ(game().vars().get("pask"), 1);
}

}  // namespace
