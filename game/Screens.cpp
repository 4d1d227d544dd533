/*
 * Assembles the whole game: makeGame() registers a screen object under each screen number, starts
 * the game and hands it to the caller.
 */
#include "game/Screens.h"

#include "engine/Game.h"
#include "facts/ScreenIds.h"
#include "game/FinalScreen.h"
#include "game/LevelCompleteScreen.h"
#include "game/LoadingScreen.h"
#include "game/ShopScreen.h"
#include "game/TitleScreen.h"
#include "hunt/HuntScreen.h"
#include "hunt/LevelTable.h"

namespace valdorn {
namespace {

// Screen 2 holds the title's objects unchanged and has no actions; nothing leads to it.
class SpareScreen : public Screen {
  public:
    void enter(Game&, int) override {}
};

}  // namespace

std::unique_ptr<Game> makeGame(Services& services, const AssetLibrary& assets) {
    auto game = std::make_unique<Game>(services, assets);
    game->setScreen(screens::kLoading, std::make_unique<LoadingScreen>());
    game->setScreen(screens::kTitle, std::make_unique<TitleScreen>());
    game->setScreen(screens::kSpareTitle, std::make_unique<SpareScreen>());
    game->setScreen(screens::kShop, std::make_unique<ShopScreen>());
    // Each hunt level is followed by its completion screen under the next number: level 1 takes 4
    // and 5, level 5 takes 12 and 13. Level 6 takes 14 and has no completion screen, as the final
    // screen is number 15.
    for (int level = 1; level <= kLevelCount; ++level) {
        game->setScreen(screens::huntScreen(level), std::make_unique<HuntScreen>(level));
        if (level < kLevelCount)
            game->setScreen(screens::huntScreen(level) + 1, std::make_unique<LevelCompleteScreen>(level));
    }
    game->setScreen(kFinalScreen, std::make_unique<FinalScreen>());
    // Comes last, so that the start and each later move find their screen registered.
    game->start();
    return game;
}

}  // namespace valdorn
