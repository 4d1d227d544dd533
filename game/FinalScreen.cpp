/*
 * Builds the closing screen: background, links block, title, logo, a timed sound clip and two
 * invisible click areas laid over the artwork. Entering the screen creates everything and puts it
 * on the stage at the depths listed below. After that the clip's frame actions run the sound,
 * while the areas' release handlers lead back to the shop or open the quest site.
 */
#include "game/FinalScreen.h"

#include "art/ArtworkLinks.h"
#include "art/ArtworkText.h"
#include "art/Backgrounds.h"
#include "art/Logo.h"
#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "facts/StageFacts.h"

namespace valdorn {
namespace {

enum Depth {
    kBackgroundDepth = 1,
    kLinksBlockDepth,
    kTitleDepth,
    kLogoDepth,
    kClosingSoundDepth,
    kPlayAgainTextDepth,
    kPlayAgainAreaDepth,
    kLinksAreaDepth,
};

constexpr QRectF kTitleBox{46.05, 89.9, 611.7, 22.2};  // px, ink of the title
constexpr QPointF kLogoOrigin{494.8, 443.2};           // px
constexpr double kLogoScale = 66.7;                    // percent
constexpr QPointF kClosingOrigin{79, 650.95};          // px, outside the stage
constexpr QPointF kPlayAgainText{13, 532};             // px: start, baseline
constexpr double kAreaSplit = 498.99;                  // px: links above, play again below
constexpr double kPlayAgainTop = 459.66;               // px: the play-again area's top, under the links area
constexpr double kBeyond = 100;                        // px the areas reach past the stage's edges

// The closing sound's clip: frame 1 (entry) silences everything, frame 30 (29 ticks later) plays
// the closing sound once, frame 32 stops the clip for good.
constexpr int kClosingFrames = 32;
// At 30 ticks a second, the 29 ticks from frame 1 make a pause of about 0.97 s between the silence
// and the closing sound.
constexpr int kClosingSoundFrame = 30;

std::shared_ptr<Clip> makeClosingSound(Game& game) {
    auto clip = std::make_shared<Clip>(kClosingFrames);
    clip->setName(obj::kClosingSound);
    clip->setPosition(kClosingOrigin);
    // The clip keeps its own frame actions, so capturing the shared pointer in one would make the
    // clip own itself and never be freed; the raw pointer is valid whenever the action runs.
    Clip* self = clip.get();
    clip->setFrameAction(1, [&game] { game.stopAllSounds(); });
    clip->setFrameAction(kClosingSoundFrame, [&game] { game.playSound(Sound::Closing); });
    clip->setFrameAction(kClosingFrames, [self] { self->stop(); });
    return clip;
}

std::shared_ptr<VectorShape> invisibleArea(const QString& name, const QRectF& rect) {
    // Qt::transparent makes a solid brush with zero alpha, which VectorShape still counts as a
    // hit. Qt::NoBrush would look the same but let the pointer through.
    auto area = makeShape({fillRect(rect, Qt::transparent)});
    area->setName(name);
    return area;
}

}  // namespace

void FinalScreen::enter(Game& game, int) {
    game.addToStage(makePlankBackground(game.assets().image("texture/planks.jpg")), kBackgroundDepth);
    game.addToStage(makeLinksBlock(game.assets()), kLinksBlockDepth);

    // The title is a glyph outline fitted to its box, not a text object, so it is painted and hit
    // as an ordinary vector shape.
    auto title =
        makeShape({{fittedTextPath("SNIPERS DOWN! MISSION COMPLETE!", fonts::monospace(24, true), kTitleBox),
                    Qt::white}});
    title->setName(obj::kTitle);
    title->setFilters({GlowFilter{Qt::black, 3, 3, 2, 1}, GlowFilter{QColor(0x00, 0x99, 0x00), 5, 5, 2, 2}});
    game.addToStage(title, kTitleDepth);

    auto logo = makeLogo();
    logo->setName(obj::kLogo);
    logo->setPosition(kLogoOrigin);
    logo->setScale(kLogoScale);
    logo->setFilters(
        {GlowFilter{Qt::black, 1.5, 1.5, 2, 1}, DropShadowFilter{Qt::white, 4, 4, 45, 3, 0.8, 2}});
    game.addToStage(logo, kLogoDepth);

    game.addToStage(makeClosingSound(game), kClosingSoundDepth);
    game.addToStage(StaticText::atBaseline("Click here to play again and upgrade your sniper to the max!",
                                           fonts::verdana(12), Qt::white, kPlayAgainText),
                    kPlayAgainTextDepth);

    // The area spans x from -100 to 800 and y from 459.66 to 650, so its top 39.33 px overlap the
    // links area, which ends at 498.99 and has the greater depth.
    auto playAgain = invisibleArea(obj::kPlayAgain, QRectF(-kBeyond, kPlayAgainTop, kStageWidth + 2 * kBeyond,
                                                           kStageHeight + kBeyond - kPlayAgainTop));
    playAgain->onRelease = [&game] { game.goToScreen(screens::kShop); };
    game.addToStage(playAgain, kPlayAgainAreaDepth);

    // The height is measured from the top edge at -100: 498.99 + 100 = 598.99 puts the bottom edge
    // exactly at kAreaSplit.
    auto links = invisibleArea(obj::kLinks,
                               QRectF(-kBeyond, -kBeyond, kStageWidth + 2 * kBeyond, kAreaSplit + kBeyond));
    links->onRelease = [&game] { game.openQuestSite(); };
    game.addToStage(links, kLinksAreaDepth);

    // The screen is left by clicking, so the pointer is shown whatever the previous screen had
    // set.
    game.setCursorVisible(true);
}

}  // namespace valdorn
