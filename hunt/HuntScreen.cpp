#include "hunt/HuntScreen.h"

#include "effects/CheatClip.h"
#include "effects/ExplosionTuning.h"
#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/HintHotspot.h"
#include "hunt/HitHandlers.h"
#include "hunt/HuntLayout.h"
#include "hunt/LevelController.h"
#include "hunt/Photograph.h"
#include "hunt/ScopeView.h"
#include "hunt/SoundHolder.h"
#include "hunt/hud/EffectsToggle.h"
#include "hunt/hud/LevelHud.h"
#include "hunt/hud/MenuControl.h"
#include "hunt/hud/MusicControl.h"

namespace valdorn {
namespace {

constexpr double kStoneWallScale = 0.773;            // the texture repeats at 77.3 %
constexpr QPointF kLevelCheatOrigin{1056.4, 781.8};  // stage px, off the stage
constexpr double kTimeOutMs = 1000;                  // `time_out`, kept as the game's state

std::shared_ptr<VectorShape> makeHudStrip(const QImage& stoneWall) {
    QBrush brush(QColor(96, 92, 86));
    if (!stoneWall.isNull()) {
        brush = QBrush(stoneWall);
        brush.setTransform(QTransform::fromScale(kStoneWallScale, kStoneWallScale));
    }
    auto strip = makeShape({fillRect(QRectF(QPointF(0, 0), hunt::kHudStrip.size()), brush)});
    strip->setPosition(hunt::kHudStrip.topLeft());
    strip->setSmoothTextures(false);
    // Kept as a picture at device size: the rifle and the particles redraw parts of it every frame,
    // and a blit costs far less than filling through the scaled texture.
    strip->setCachedAsPicture(true);
    return strip;
}

// The music controls live on screens 4..14: made when a level is entered from the shop (which starts
// track 1), kept with their state from a level through its complete screen into the next.
void addSoundControls(Game& game) {
    if (game.root().child(obj::kMusicControl)) return;
    game.addToStage(makeMusicControl(game), hunt::kMusicControlDepth, hunt::kLastScreenOfLevelItems);
    game.addToStage(makeEffectsToggle(game), hunt::kEffectsToggleDepth, hunt::kLastScreenOfLevelItems);
}

}  // namespace

void HuntScreen::installRootState(Game& game) {
    game.vars().set(var::kTimeOut, kTimeOutMs);
    installExplosionState(game);
    game.root().onTick = [&game] {
        if (!game.isKeyDown(kKeyTab)) return;
        if (Clip* cheat = dynamic_cast<Clip*>(game.root().child(obj::kCheat))) cheat->gotoAndPlay(2);
    };
}

void HuntScreen::enter(Game& game, int) {
    installRootState(game);
    const LevelRow& level = levelRow(level_);

    auto photograph = makePhotograph(level, game.assets());
    photograph->setPosition(level.origin);
    game.addToStage(photograph, hunt::kPhotographDepth);

    auto copy = makePhotograph(level, game.assets(), PhotographRole::ScopeCopy);
    auto scope = std::make_shared<ScopeView>(game, level, copy);
    game.addToStage(scope, hunt::kScopeDepth);
    game.addToStage(makeShotHolder(game), hunt::kShotHolderDepth);
    game.addToStage(makePigeonSoundHolder(game), hunt::kPigeonSoundHolderDepth);
    wireHitHandlers(game, level, *photograph, *copy);

    game.addToStage(makeHudStrip(game.assets().image("texture/stonewall.jpg")), hunt::kHudStripDepth);
    auto controller = game.addToStage(std::make_shared<LevelController>(game, level, photograph, scope),
                                      hunt::kControllerDepth);
    game.addToStage(makeHintHotspot(game, level, *photograph), hunt::kHintHotspotDepth);
    std::weak_ptr<MenuControl> menu = addLevelHud(game, level);
    controller->setMenuStateSource([menu] {
        const auto control = menu.lock();
        return control && control->isOpen() ? LevelController::MenuState::Open
                                            : LevelController::MenuState::Closed;
    });
    addSoundControls(game);

    if (level.hasOwnCheat) {
        auto cheat = makeCheatClip();
        cheat->setPosition(kLevelCheatOrigin);
        game.addToStage(cheat, hunt::kLevelCheatDepth);
    }
}

}  // namespace valdorn
