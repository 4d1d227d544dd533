/*
 * Sets the stage between two hunt levels: the objects are built, given their handlers and placed
 * at fixed depths, then the cursor is shown. After that the handlers take over: a release leads to
 * the following screen or the shop, and the logo's load event passes the next level's number to
 * unlockLevel(). They hold `game` by reference, so it must outlive them.
 */
#include "game/LevelCompleteScreen.h"

#include "art/ArtworkPlate.h"
#include "art/Backgrounds.h"
#include "art/Logo.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "facts/StageFacts.h"
#include "game/Progress.h"

namespace valdorn {
namespace {

// Depths well below those of the items that stay on from the level (points, sound controls),
// which are drawn in front.
constexpr int kPreviewDepth = 100;
constexpr int kNextDepth = 101;
constexpr int kChooseDepth = 102;
constexpr int kLogoDepth = 103;

constexpr QPointF kNextCentre{349.45, 337.45};    // px
constexpr QPointF kChooseCentre{349.45, 178.45};  // px
constexpr QPointF kLogoOrigin{342.05, 258.8};     // px
constexpr double kLogoScale = 47.3;               // percent

}  // namespace

void LevelCompleteScreen::enter(Game& game, int) {
    // Runs from 2 to 6: after level 5 the preview is photo/level6.jpg and level 6 is unlocked.
    const int next = level_ + 1;
    auto preview = makeBlurredPhoto(game.assets(), QString("photo/level%1.jpg").arg(next),
                                    QRectF(0, 0, kStageWidth, kStageHeight));
    preview->setName(obj::kPreview);
    game.addToStage(preview, kPreviewDepth);

    auto nextPicture = makePlateButton("next picture");
    nextPicture->setName(obj::kNext);
    nextPicture->setPosition(kNextCentre);
    nextPicture->onRelease = [&game] { game.nextScreen(); };
    game.addToStage(nextPicture, kNextDepth);

    auto choose = makePlateButton("choose a level");
    choose->setName(obj::kChoose);
    choose->setPosition(kChooseCentre);
    choose->onRelease = [&game] { game.goToScreen(screens::kShop); };
    game.addToStage(choose, kChooseDepth);

    auto logo = makeLogoButton(game, kLogoOrigin, kLogoScale);
    // Set before addToStage(), so it is in place whenever the logo loads. `next` is copied because
    // the local is gone once enter() returns.
    logo->onLoad = [&game, next] { unlockLevel(game, next); };
    game.addToStage(logo, kLogoDepth);

    game.setCursorVisible(true);
}

}  // namespace valdorn
