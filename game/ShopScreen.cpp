/*
 * Builds the shop by putting freshly made objects on the game's stage, one depth apiece. The small
 * makers above enter() return finished objects, and enter() decides where they go. What happens
 * afterwards runs through callbacks and shared variables: the menu button changes screen, the
 * clear control resets the saved level, and the upgrade panels spend points that the bound text
 * field shows. The level select must be made before the clear control, which keeps a weak pointer
 * to it.
 */
#include "game/ShopScreen.h"

#include "art/ArtworkText.h"
#include "art/Backgrounds.h"
#include "art/Logo.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "game/LevelSelect.h"
#include "game/Progress.h"
#include "game/UpgradePanel.h"

namespace valdorn {
namespace {

// Stage depths, running without a gap from 2 to 16. A new entry in the middle moves those after it
// up by one, which is harmless as long as the stage calls here use the names.
enum Depth {
    kLogoDepth = 2,
    kMarkersDepth,
    kLevelSelectDepth,
    kLevelsLabelDepth,
    kClearDepth,
    kClearNoteDepth,
    kMenuDepth,
    kUpgradesLabelDepth,
    kPointsLabelDepth,
    kPointsDepth,
    kNoteDepth,
    kSizePanelDepth,
    kZoomPanelDepth,
    kStylePanelDepth,
    kMusicDepth,
};

constexpr QPointF kLogoOrigin{504.85, 477.05};             // px
constexpr double kLogoScale = 64.7;                        // percent
constexpr QRectF kLevelsLabelBox{121, 49, 78, 16};         // px, ink of "Levels:"
constexpr QRectF kClearPlate{2, 558, 142, 18};             // px, below the stage
constexpr QRectF kClearNoteBox{25.5, 573.4, 96.3, 8.45};   // px
// Spans x 405.95 to 579.95 and y 171 to 191. It is both the box the label is fitted into and the
// button's hit area.
constexpr QRectF kMenuPlate{405.95, 171, 174, 20};         // px
constexpr QPointF kMenuOverShift{2.55, 0.6};               // px: the label's shift while pointed at
constexpr QPointF kUpgradesLabel{119, 246.65};             // px: start, baseline
constexpr QPointF kPointsLabel{121, 436.65};               // px
constexpr QRectF kPointsBox{120.95, 442.15, 52.2, 29.35};  // px
constexpr QPointF kNote{221.95, 247.7};                    // px
constexpr QPointF kMusicStarter{28, 671.95};               // px, outside the stage
constexpr int kMusicStartFrame = 3;  // the starter's frame 1 is the entry tick: music two ticks later
constexpr int kShopMusicRepeats = 32767;
constexpr double kDimmed = 0.3;  // brightness of the clear control's text

// The start point is the left end of the text on its baseline, not its top left corner.
std::shared_ptr<DisplayObject> whiteLabel(const QString& text, const QFont& font, QPointF start) {
    return StaticText::atBaseline(text, font, Qt::white, start);
}

// The label is drawn as an outline fitted into the plate less its margins: 174 - 16 = 158 px wide
// and 20 - 6 = 14 px high, keeping its proportions.
std::shared_ptr<Button> makeMenuButton(Game& game) {
    const QPainterPath label = fittedTextPath("Return to main menu", fonts::arial(16, true),
                                              kMenuPlate.adjusted(8, 3, -8, -3), Qt::KeepAspectRatio);
    auto up = makeShape({{label, Qt::white}});
    auto over = makeShape({{label.translated(kMenuOverShift), Qt::white}});
    auto down = makeShape({{label.translated(kMenuOverShift), Qt::white}});
    // The hit area is the whole plate and does not move with the label, so the shift cannot take
    // the target away from under the pointer.
    auto button =
        std::make_shared<Button>(up, over, down, makeShape({fillRect(kMenuPlate, Qt::transparent)}));
    button->setName(obj::kMenu);
    // The callback holds the game by reference, so the button must not outlive it.
    button->onRelease = [&game] { game.goToScreen(screens::kTitle); };
    return button;
}

// Takes the level select weakly because the release callback is stored in the control: a shared
// pointer there would keep the level select alive for as long as the control.
std::shared_ptr<DisplayObject> makeClearControl(Game& game, const std::weak_ptr<Clip>& levelSelect) {
    auto control = std::make_shared<DisplayObject>();
    control->setName(obj::kClear);
    control->add(makeShape({fillRect(kClearPlate, QColor(0x1a, 0x1a, 0x1a))}));
    auto text =
        control->add(std::make_shared<StaticText>("Clear save game data. ", fonts::verdana(11), Qt::white,
                                                  kClearPlate, Qt::AlignHCenter | Qt::AlignVCenter));
    // Only the three colour multipliers change, so white text goes from 255 to about 76 per
    // channel without turning translucent.
    ColorTransform dim;
    dim.redMul = dim.greenMul = dim.blueMul = kDimmed;
    text->setColorTransform(dim);
    control->setHitArea(makeShape({fillRect(kClearPlate, Qt::transparent)}));
    control->onRelease = [&game, levelSelect] {
        // The level select already on screen has to be moved back to frame 1 by hand, to agree
        // with the cleared save. If it is gone, the save data is cleared all the same.
        if (auto select = levelSelect.lock()) select->gotoAndStop(1);
        clearSaveData(game);
    };
    return control;
}

// A clip used as a timer: its frames count the ticks, and the last one starts the music.
std::shared_ptr<Clip> makeMusicStarter(Game& game) {
    auto starter = std::make_shared<Clip>(kMusicStartFrame);
    starter->setName(obj::kShopMusic);
    starter->setPosition(kMusicStarter);
    // A raw pointer, because a shared pointer to the clip inside the clip's own action would be a
    // cycle that never frees it.
    Clip* self = starter.get();
    starter->setFrameAction(kMusicStartFrame, [&game, self] {
        game.playSound(Sound::ShopMusic, kShopMusicRepeats);
        // Without the stop the clip would run round to frame 3 again and start the music a second
        // time.
        self->stop();
    });
    return starter;
}

}  // namespace

// The screen the player comes from is ignored, so the shop is built the same way from anywhere.
void ShopScreen::enter(Game& game, int) {
    game.setCursorVisible(true);
    game.stopAllSounds();

    ensureTitlePhoto(game);
    game.addToStage(makeLogoButton(game, kLogoOrigin, kLogoScale), kLogoDepth);
    game.addToStage(makeLockedMarkers(), kMarkersDepth);
    auto levelSelect = game.addToStage(makeLevelSelect(game), kLevelSelectDepth);
    game.addToStage(
        makeShape({{fittedTextPath("Levels:", fonts::arial(20, true), kLevelsLabelBox), Qt::white}}),
        kLevelsLabelDepth);
    game.addToStage(makeClearControl(game, levelSelect), kClearDepth);
    auto clearNote = std::make_shared<StaticText>("Once you click, its gone!", fonts::verdana(8), Qt::white,
                                                  kClearNoteBox, Qt::AlignHCenter | Qt::AlignVCenter);
    game.addToStage(clearNote, kClearNoteDepth);
    game.addToStage(makeMenuButton(game), kMenuDepth);
    game.addToStage(whiteLabel("Обновления:", fonts::arial(18), kUpgradesLabel), kUpgradesLabelDepth);
    game.addToStage(whiteLabel("Очки:", fonts::arial(18), kPointsLabel), kPointsLabelDepth);

    auto points = std::make_shared<TextField>(fonts::arialBlack(18), Qt::white, kPointsBox,
                                              Qt::AlignLeft | Qt::AlignTop);
    points->setName(obj::kPoints);
    // Bound to the variable instead of filled in once, so a purchase, which writes the variable in
    // UpgradePanel::buy(), needs no call to this field.
    points->bind(&game.vars(), var::kPunktid);
    game.addToStage(points, kPointsDepth);
    game.addToStage(
        whiteLabel("(Очки и обновления не сохраняются при закрытии игры)", fonts::arial(10), kNote),
        kNoteDepth);

    // The panels read their level from the shared variables in their constructors, so they have to
    // be made anew on entry to show the current state.
    game.addToStage(std::make_shared<UpgradePanel>(game, Upgrade::ScopeSize), kSizePanelDepth);
    game.addToStage(std::make_shared<UpgradePanel>(game, Upgrade::Zoom), kZoomPanelDepth);
    game.addToStage(std::make_shared<UpgradePanel>(game, Upgrade::ScopeStyle), kStylePanelDepth);
    game.addToStage(makeMusicStarter(game), kMusicDepth);
}

}  // namespace valdorn
