// Mouse routing between ticks: a release runs only on the object that took the press, roll and drag
// events follow the pointer, every press reaches every mouse-down handler, buttons show their states.
#include <gtest/gtest.h>

#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/RecordingServices.h"
#include "engine/Screen.h"
#include "engine/VectorShape.h"

using namespace valdorn;

namespace {

// Two black squares share the rows y 0..100: a covers x 0..100 and b covers x 200..300, so a point
// such as (150, 50) lies in the gap and hits neither. Their handlers append "name:event" to one
// log, which lets a test check the order of events across both squares.
class InputRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        game.start();
        for (const char* name : {"a", "b"}) {
            // The name is wrapped in a QString because == on two plain char pointers would compare
            // addresses, not text.
            auto shape = makeShape({fillRect(
                QString(name) == "a" ? QRectF(0, 0, 100, 100) : QRectF(200, 0, 100, 100), Qt::black)});
            shape->setName(name);
            // The name is captured by value: it points to a string literal, which outlives the
            // loop, while the loop variable itself does not.
            shape->onRelease = [this, name] { log.push_back(QString(name) + ":release"); };
            shape->onRollOver = [this, name] { log.push_back(QString(name) + ":rollOver"); };
            shape->onRollOut = [this, name] { log.push_back(QString(name) + ":rollOut"); };
            shape->onDragOver = [this, name] { log.push_back(QString(name) + ":dragOver"); };
            shape->onDragOut = [this, name] { log.push_back(QString(name) + ":dragOut"); };
            game.root().add(shape, QString(name) == "a" ? 1 : 2);
        }
    }
    // Hands over the events logged so far and empties the log, so a later call would return just
    // what came after.
    QStringList take() {
        QStringList out = log;
        log.clear();
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the assets and services that
    // the game is given exist before it and outlast it.
    AssetLibrary assets;
    RecordingServices services;
    Game game{services, assets};
    QStringList log;
};

TEST_F(InputRouting, releaseOverThePressedObjectRunsItsHandler) {
    game.pointerMoved({50, 50});
    game.pointerPressed();
    game.pointerReleased();
    EXPECT_EQ(take(), (QStringList{"a:rollOver", "a:release"}));
}

TEST_F(InputRouting, releaseAfterLeavingAndComingBackStillCounts) {
    game.pointerMoved({50, 50});
    game.pointerPressed();
    // x 150 is in the gap, so a, which took the press, gets a dragOut; coming back with the button
    // still held gives it a dragOver instead of a second rollOver.
    game.pointerMoved({150, 50});
    game.pointerMoved({60, 60});
    game.pointerReleased();
    EXPECT_EQ(take(), (QStringList{"a:rollOver", "a:dragOut", "a:dragOver", "a:release"}));
}

TEST_F(InputRouting, releaseOutsideThePressedObjectRunsNothing) {
    game.pointerMoved({50, 50});
    game.pointerPressed();
    game.pointerMoved({250, 50});  // onto b with the button held
    game.pointerReleased();
    // b gets a rollOver, not a dragOver, since the press was not its own, and the release adds no
    // event for either square.
    EXPECT_EQ(take(), (QStringList{"a:rollOver", "a:dragOut", "b:rollOver"}));
}

TEST_F(InputRouting, pressOnNothingThenReleaseOnAnObjectRunsNothing) {
    game.pointerMoved({150, 50});
    game.pointerPressed();
    game.pointerMoved({50, 50});
    game.pointerReleased();
    // The press landed in the gap, so a is rolled over even with the button held, but has no press
    // to complete.
    EXPECT_EQ(take(), (QStringList{"a:rollOver"}));
}

TEST_F(InputRouting, rollEventsFollowThePointerWithTheButtonUp) {
    game.pointerMoved({50, 50});
    // Still inside a, so this move logs nothing.
    game.pointerMoved({55, 55});
    game.pointerMoved({250, 50});
    game.pointerMoved({400, 400});
    EXPECT_EQ(take(), (QStringList{"a:rollOver", "a:rollOut", "b:rollOver", "b:rollOut"}));
}

TEST_F(InputRouting, anObjectMovingUnderAStillPointerIsRolledOverAtTheTick) {
    // Starts in the gap, so nothing is logged before b slides under the pointer.
    game.pointerMoved({150, 50});
    game.root().child("b")->setPosition(-60, 0);  // now spans x 140..240
    game.tick();
    EXPECT_EQ(take(), (QStringList{"b:rollOver"}));
}

TEST_F(InputRouting, everyPressReachesEveryMouseDownHandlerWhateverIsUnderThePointer) {
    // The handlers hold this local by reference and the squares outlive the test body, so no press
    // may be sent after it ends.
    int downs = 0;
    game.root().child("a")->onMouseDown = [&] { ++downs; };
    game.root().child("b")->onMouseDown = [&] { ++downs; };
    game.pointerMoved({600, 500});
    game.pointerPressed();
    game.pointerPressed();  // a second press without release is not a new press
    game.pointerReleased();
    // Two handlers times one press; had the repeated press counted, this would be 4.
    EXPECT_EQ(downs, 2);
}

TEST_F(InputRouting, hiddenObjectTakesNoClicks) {
    game.root().child("a")->setVisible(false);
    game.pointerMoved({50, 50});
    game.pointerPressed();
    game.pointerReleased();
    // An empty log shows that hiding a stops its rollOver as well as its release.
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(InputRouting, buttonShowsUpOverAndDownStates) {
    auto up = makeShape({fillRect({0, 0, 10, 10}, Qt::red)});
    auto over = makeShape({fillRect({0, 0, 10, 10}, Qt::green)});
    auto down = makeShape({fillRect({0, 0, 10, 10}, Qt::blue)});
    auto button = std::make_shared<Button>(up, over, down, makeShape({fillRect({0, 0, 10, 10}, Qt::black)}));
    // The 10 by 10 shapes now cover 500..510 both ways, so (505, 505) is inside and (400, 400) is
    // outside.
    button->setPosition(500, 500);
    game.root().add(button, 10);
    EXPECT_EQ(button->state(), Button::State::Up);
    game.pointerMoved({505, 505});
    EXPECT_EQ(button->state(), Button::State::Over);
    EXPECT_TRUE(over->visible());
    EXPECT_FALSE(up->visible());
    game.pointerPressed();
    EXPECT_EQ(button->state(), Button::State::Down);
    game.pointerMoved({400, 400});
    EXPECT_EQ(button->state(), Button::State::Up);
    game.pointerMoved({505, 505});
    // The button is still held from the press made on this object, so coming back shows Down, not
    // Over.
    EXPECT_EQ(button->state(), Button::State::Down);
    game.pointerReleased();
    EXPECT_EQ(button->state(), Button::State::Over);
}

TEST_F(InputRouting, aButtonWithOnePictureForEveryStateShowsItInEveryState) {
    auto look = makeShape({fillRect({0, 0, 10, 10}, Qt::red)});
    // One shape stands for three states, so a state change that showed the new look and then hid
    // the others would hide this one too.
    auto button = std::make_shared<Button>(look, look, look, nullptr);
    button->setPosition(500, 500);
    game.root().add(button, 10);
    EXPECT_TRUE(look->visible());
    game.pointerMoved({505, 505});
    EXPECT_TRUE(look->visible());
    game.pointerPressed();
    EXPECT_TRUE(look->visible());
    game.pointerReleased();
    EXPECT_TRUE(look->visible());
}

TEST_F(InputRouting, keysAreHeldUntilReleasedAndReachKeyHandlers) {
    std::vector<int> keys;
    game.root().child("a")->onKeyDown = [&](int code) { keys.push_back(code); };
    game.keyDown(kKeyTab);
    EXPECT_TRUE(game.isKeyDown(kKeyTab));
    EXPECT_FALSE(game.isKeyDown(kKeySpace));
    game.keyUp(kKeyTab);
    EXPECT_FALSE(game.isKeyDown(kKeyTab));
    // One entry: the keyUp does not reach the onKeyDown handler.
    EXPECT_EQ(keys, std::vector<int>{kKeyTab});
}

TEST_F(InputRouting, anObjectRemovedWhilePressedIsForgotten) {
    game.pointerMoved({50, 50});
    game.pointerPressed();
    game.root().child("a")->remove();
    game.pointerReleased();
    // The pointer is still where a was, yet the removed square gets neither a release nor a
    // rollOut.
    EXPECT_EQ(take(), (QStringList{"a:rollOver"}));
}

}  // namespace
