/*
 * Builds the title from a photograph, two disc buttons, glowing lettering and the logo, then loads
 * the saved progress. A disc is a Button made of complete pictures for its up, over and down
 * states plus an invisible hit shape. The instructions are simply part of two of those pictures,
 * so the button's change of state shows and hides them and no other code has to. The objects are
 * made around their own origins where they are discs, and in stage coordinates otherwise.
 */
#include "game/TitleScreen.h"

#include "art/ArtworkDisc.h"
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
#include "game/Progress.h"

namespace valdorn {
namespace {

// Stage depths, one for each object that enter() adds directly.
constexpr int kPlayDepth = 2;
constexpr int kHowDepth = 3;
constexpr int kTitleDepth = 4;
constexpr int kLogoDepth = 5;

constexpr QPointF kPlayCentre{612.25, 470.2};               // px: disc x 565.75 to 658.75, y 423.7 to 516.7
constexpr QPointF kHowCentre{482.25, 470.2};                // px: disc x 435.75 to 528.75
constexpr QRectF kTitleBox{102.35, 67.65, 497.3, 45.2};     // px, ink of the lettering
constexpr QRectF kPanelRect{91.05, 138.1, 520.95, 113.05};  // px, on the stage
constexpr QPointF kLogoOrigin{196.9, 465.75};               // px
constexpr double kLogoScale = 64.7;                         // percent

const QColor kDiscUp(0xff, 0x66, 0x00);
// Also the pressed colour: makeDisc() passes it for both the over and the down state.
const QColor kDiscOver(0xcc, 0x00, 0x00);
const QColor kDiscLabel(0xff, 0x00, 0x00);
const QColor kPanelGreen(0x00, 0xff, 0x00);

// The instructions, in the "how" disc's coordinates.
std::shared_ptr<DisplayObject> makeInstructionsPanel() {
    // The panel is a child of the disc, so the disc's centre is subtracted from its stage
    // rectangle. The left edge becomes 91.05 - 482.25 = -391.2 and the top 138.1 - 470.2 = -332.1.
    const QRectF rect = kPanelRect.translated(-kHowCentre);
    auto panel = std::make_shared<DisplayObject>();
    panel->setName(obj::kInstructions);
    panel->add(makeShape({fillRect(rect, QColor(0, 0, 0, 204))}));  // black at 80 %
    QFont wide = fonts::monospace(13);
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    // This block ends 72 px below the panel's top and the line under it starts at 113.05 - 34 =
    // 79.05, so the two boxes stay about 7 px apart.
    panel->add(std::make_shared<StaticText>(
        "Your mission in this hidden object\ngame is to shoot down all the\nsnipers with your mighty rifle.",
        wide, kPanelGreen, QRectF(rect.left(), rect.top() + 10, rect.width(), 62),
        Qt::AlignHCenter | Qt::AlignTop));
    panel->add(makeShape({{fittedTextPath("AIM AND SHOOT WITH YOUR MOUSE. GOOD LUCK!", fonts::stencil(20),
                                          QRectF(rect.left() + 20, rect.bottom() - 34, rect.width() - 40, 19),
                                          Qt::KeepAspectRatio),
                           kPanelGreen}}));
    return panel;
}

// Makes one complete picture of a disc. With the panel included, it comes and goes together with
// that state.
std::shared_ptr<DisplayObject> discState(const QString& name, const QString& label, const QColor& disc,
                                         bool withPanel) {
    auto state = std::make_shared<DisplayObject>();
    state->setName(name);
    state->add(makeDiscFace(label, disc, kDiscLabel));
    if (withPanel) state->add(makeInstructionsPanel());
    return state;
}

// The label serves as both the lettering and the object's name, so changing the text also changes
// the name under which the button is found.
std::shared_ptr<Button> makeDisc(const QString& label, QPointF centre, bool withPanel) {
    QPainterPath area;
    // Centred on the origin, so that setPosition() below puts the middle of the disc on the given
    // centre.
    area.addEllipse(QRectF(-kDiscDiameter / 2, -kDiscDiameter / 2, kDiscDiameter, kDiscDiameter));
    area.addRect(discLabelBounds(label));
    // The panel's rectangle must be moved by the same centre as the disc, or the area that reacts
    // and the panel that is drawn would part.
    if (withPanel) area.addRect(kPanelRect.translated(-centre));
    // With Qt's default odd-even rule, places where two of these shapes overlap would count as
    // outside and leave holes in the hit area.
    area.setFillRule(Qt::WindingFill);
    auto button = std::make_shared<Button>(
        discState(obj::kUp, label, kDiscUp, false), discState(obj::kOver, label, kDiscOver, withPanel),
        discState(obj::kDown, label, kDiscOver, withPanel), makeShape({{area, Qt::transparent}}));
    button->setName(label);
    button->setPosition(centre);
    return button;
}

}  // namespace

void TitleScreen::enter(Game& game, int) {
    ensureTitlePhoto(game);

    // Screen 2 is a spare copy of the title: the title's own objects live on it too.
    auto play = makeDisc(obj::kPlay, kPlayCentre, false);
    play->onRelease = [&game] { game.goToScreen(screens::kShop); };
    game.addToStage(play, kPlayDepth, screens::kSpareTitle);

    // Gets no release callback: this disc only shows its panel, and a click leads nowhere.
    game.addToStage(makeDisc(obj::kHow, kHowCentre, true), kHowDepth, screens::kSpareTitle);

    auto title = makeShape(
        {{fittedTextPath("HIDDEN SNIPERS", fonts::stencil(48), kTitleBox), QColor(0xe0, 0x0a, 0x0a)}});
    title->setName(obj::kTitle);
    // Applied in order: the white glow surrounds the letters, and the dark red one then surrounds
    // letters and white glow together. Swapping them would put the white outermost.
    title->setFilters({GlowFilter{Qt::white, 5, 5, 2, 2}, GlowFilter{QColor(0x99, 0x00, 0x00), 5, 5, 2, 2}});
    game.addToStage(title, kTitleDepth, screens::kSpareTitle);

    game.addToStage(makeLogoButton(game, kLogoOrigin, kLogoScale), kLogoDepth, screens::kSpareTitle);

    loadUnlockedLevel(game);
}

}  // namespace valdorn
