/*
 * Assembles the controls of a hunt screen and puts each on the stage at its depth from the hunt
 * layout. addLevelHud is the only entry point: each call adds a new menu control, link button and
 * progress bar, then fills in whichever of the points counter and its label the root lacks, and
 * finally adds the logo if the level's row asks for one. The counter is bound to the shared
 * variables, so nothing here has to pass it the score.
 */
#include "hunt/hud/LevelHud.h"

#include "art/ArtworkText.h"
#include "art/Logo.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "hunt/HuntLayout.h"
#include "hunt/LevelTable.h"
#include "hunt/hud/Donebar.h"
#include "hunt/hud/MenuControl.h"

namespace valdorn {
namespace {

constexpr int kLastPointsScreen = 14;       // the points counter and its label live on screens 4..14
constexpr double kLinkLetterSpacing = 2.5;  // px between the letters of "HELP"
constexpr double kPointsFontPx = 20;
const QColor kLinkGreen(0x2e, 0xc8, 0x3c);
const DropShadowFilter kSmallLogoShadow{Qt::black, 5, 5, 45, 2, 1, 1};

std::shared_ptr<Button> makeLinkButton(Game& game) {
    QFont font = fonts::arial(16, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLinkLetterSpacing);
    auto label = makeShape({{fittedTextPath("HELP", font, kLinkLabelBox), kLinkGreen}});
    // Static text beneath the moving rifle: blitted from a picture, not filled glyph by glyph each frame.
    label->setCachedAsPicture(true);
    // Reaches past the label's 57.3 x 15.4 px box on every side, so a click between or just beside
    // the letters still counts.
    auto area = makeShape({fillRect(kLinkButtonArea, Qt::transparent)});
    // The same look in every state: the link does not change on hover.
    auto button = std::make_shared<Button>(label, label, label, area);
    button->setName(obj::kLink);
    // Holds the game by reference, so the game must outlive the button.
    button->onRelease = [&game] { game.openQuestSite(); };
    return button;
}

// Each object is looked up by name on its own, so the names set below are what keep the next level
// from adding a second copy.
void ensurePointsCounter(Game& game) {
    if (!game.root().child(obj::kPointsLabel)) {
        auto label =
            makeShape({{fittedTextPath("POINTS:", fonts::arial(12, true), kPointsLabelBox), Qt::black}});
        label->setName(obj::kPointsLabel);
        label->setCachedAsPicture(true);
        game.addToStage(label, hunt::kPointsLabelDepth, kLastPointsScreen);
    }
    if (!game.root().child(obj::kPoints)) {
        auto counter = std::make_shared<TextField>(fonts::arial(kPointsFontPx), Qt::black, kPointsCounterBox,
                                                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
        counter->setName(obj::kPoints);
        counter->bind(&game.vars(), var::kPunktid);
        counter->setCachedAsPicture(true);  // made again only when the points change
        game.addToStage(counter, hunt::kPointsCounterDepth, kLastPointsScreen);
    }
}

}  // namespace

std::shared_ptr<MenuControl> addLevelHud(Game& game, const LevelRow& level) {
    auto menu = game.addToStage(std::make_shared<MenuControl>(game), hunt::kMenuDepth);
    game.addToStage(makeLinkButton(game), hunt::kLinkDepth);
    game.addToStage(makeDonebar(level.donebarX), hunt::kDonebarDepth);
    ensurePointsCounter(game);
    if (level.smallLogo != SmallLogo::None) {
        auto logo = makeLogoButton(game, kSmallLogoOrigin, kSmallLogoScale);
        logo->setFilters({kSmallLogoShadow});
        // Any value other than None and AboveScope ends up at the below depth, including one added
        // to the enum later.
        game.addToStage(logo, level.smallLogo == SmallLogo::AboveScope ? hunt::kSmallLogoAboveDepth
                                                                       : hunt::kSmallLogoBelowDepth);
    }
    return menu;
}

}  // namespace valdorn
