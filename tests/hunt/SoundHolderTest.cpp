// Sound holders cue their recordings from their own timeline, tick by tick, and restart cleanly.
#include <gtest/gtest.h>

#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/RecordingServices.h"
#include "hunt/SoundHolder.h"

using namespace valdorn;

namespace {

// Both holders sit side by side on the root of a bare game, so a test can start either one without
// entering a level.
class SoundHolders : public ::testing::Test {
  protected:
    void SetUp() override {
        game.start();
        shot = game.root().add(makeShotHolder(game), 10);
        pigeon = game.root().add(makePigeonSoundHolder(game), 11);
    }
    // The recorder is given the number of the coming tick before the game runs it, so a cue is
    // stamped with the tick it sounds in. A sound started between ticks carries the number of the
    // last finished one.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            services.setTick(game.tickCount() + 1);
            game.tick();
        }
    }
    // (tick, sound) of everything played since the last call.
    std::vector<std::pair<qint64, QString>> played() {
        std::vector<std::pair<qint64, QString>> list;
        for (const auto& e : services.takeSounds()) list.emplace_back(e.tick, e.sound);
        return list;
    }

    // The game takes references to the services and assets, so they are declared before it and
    // outlive it.
    AssetLibrary assets;
    RecordingServices services;
    Game game{services, assets};
    std::shared_ptr<Clip> shot, pigeon;
};

TEST_F(SoundHolders, restAndPlayNothingUntilStarted) {
    tick(100);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(shot->currentFrame(), 1);
}

// Both start after tick 5: the shot sounds at 5, the pigeon's cues at 5 + 14 = 19 and 5 + 16 = 21.
TEST_F(SoundHolders, aPigeonHitGivesTheShotAtOnceAndThePigeonSoundsFourteenAndSixteenTicksLater) {
    tick(5);
    startHolder(*pigeon);
    startHolder(*shot);
    tick(70);
    using P = std::pair<qint64, QString>;
    EXPECT_EQ(played(), (std::vector<P>{{5, "shot"}, {19, "pigeon-a"}, {21, "pigeon-b"}}));
    EXPECT_EQ(shot->currentFrame(), 1);
    EXPECT_FALSE(shot->playing());
}

// Starting puts the holder on frame 2 at once, so 58 ticks reach frame 60 and the next one returns
// it to frame 1, stopped.
TEST_F(SoundHolders, theShotHolderIsBackAtRestFiftyNineTicksLater) {
    startHolder(*shot);
    tick(58);
    EXPECT_EQ(shot->currentFrame(), 60);
    tick();
    EXPECT_EQ(shot->currentFrame(), 1);
    EXPECT_FALSE(shot->playing());
}

// By tick 10 the pigeon holder has not reached its first cue. Restarting sends it back to frame 2,
// so nothing sounds at 14 or 16 and the cues come at 24 and 26. The shot sounds on starting, hence
// twice.
TEST_F(SoundHolders, restartingMovesPendingCuesAndOverlapsShots) {
    startHolder(*pigeon);
    startHolder(*shot);
    tick(10);
    startHolder(*pigeon);
    startHolder(*shot);
    startHolder(*shot);  // still on frame 2: nothing new
    tick(30);
    using P = std::pair<qint64, QString>;
    EXPECT_EQ(played(), (std::vector<P>{{0, "shot"}, {10, "shot"}, {24, "pigeon-a"}, {26, "pigeon-b"}}));
}

// The fixture still owns the holder after the removal, so the silence comes from its leaving the
// root, not from its destruction.
TEST_F(SoundHolders, cuesNotYetReachedAreLostWithTheHolder) {
    startHolder(*pigeon);
    tick(10);
    pigeon->remove();
    tick(20);
    EXPECT_TRUE(played().empty());
}

}  // namespace
