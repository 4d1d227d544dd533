/*
 * Switches between a MENU button and a panel that asks whether to quit the level. All switching
 * goes through setOpen(), which shows one and hides the other, so the two are not on view
 * together. MENU opens the panel and NO closes it, while YES leaves for the shop screen without
 * touching the open state.
 */
#include "hunt/hud/MenuControl.h"

#include "art/ArtworkText.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"

namespace valdorn {
namespace {

constexpr double kMenuEdge = 1.5;   // px: the darker lower-right edge of the MENU plate
constexpr double kHeaderBand = 22;  // px: the quit panel's header band
constexpr double kOutline = 1;      // px: black outline of the panel and its buttons
const QColor kMenuFace(0x8e, 0x8e, 0x8e);
const QColor kMenuFaceOver(0x62, 0x62, 0x62);
const QColor kMenuShade(0x3c, 0x3c, 0x3c);
const QColor kBrown(0x7a, 0x4a, 0x26);
const QColor kBrownOver(0xa0, 0x6a, 0x3c);
const QColor kBrownHeader(0x58, 0x33, 0x18);

// The word in white capitals, as large as fits inside `box` less `inset` px each side.
Fill lettering(const QString& word, const QRectF& box, double inset) {
    // The proportions are kept, so the tighter of width and height sets the size. In the 22 px
    // header band an inset of 5 leaves 12 px of height.
    return {fittedTextPath(word, fonts::arial(20, true), box.adjusted(inset, inset, -inset, -inset),
                           Qt::KeepAspectRatio),
            Qt::white};
}

std::shared_ptr<VectorShape> menuPlate(const QColor& face) {
    // The face stops 1.5 px short of the right and bottom, where the shade listed before it stays
    // visible as the edge.
    const QRectF lit = kMenuButtonBox.adjusted(0, 0, -kMenuEdge, -kMenuEdge);
    return makeShape(
        {fillRect(kMenuButtonBox, kMenuShade), fillRect(lit, face), lettering("MENU", lit, 3.5)});
}

// A rectangle of `box` with a black outline drawn inside its edges.
Fill outlinedRect(const QRectF& box, const QColor& colour) {
    // A pen straddles its path, so the rectangle shrinks by half the 1 px outline to keep the line
    // inside `box`.
    const double half = kOutline / 2;
    return fillRect(box.adjusted(half, half, -half, -half), colour, QPen(Qt::black, kOutline));
}

std::shared_ptr<VectorShape> answerPlate(const QString& word, const QRectF& box, const QColor& colour) {
    return makeShape({outlinedRect(box, colour), lettering(word, box, 8)});
}

std::shared_ptr<Button> answerButton(const QString& word, const QRectF& box) {
    return std::make_shared<Button>(answerPlate(word, box, kBrown), answerPlate(word, box, kBrownOver),
                                    answerPlate(word, box, kBrownOver), nullptr);
}

std::shared_ptr<VectorShape> quitPanel() {
    const QRectF band(kQuitPanelBox.left(), kQuitPanelBox.top(), kQuitPanelBox.width(), kHeaderBand);
    return makeShape({outlinedRect(kQuitPanelBox, kBrown), outlinedRect(band, kBrownHeader),
                      lettering("ARE YOU SURE YOU WANT QUIT THIS LEVEL?", band, 5)});
}

}  // namespace

MenuControl::MenuControl(Game& game) {
    menu_ = add(std::make_shared<Button>(menuPlate(kMenuFace), menuPlate(kMenuFaceOver),
                                         menuPlate(kMenuFaceOver), nullptr));
    menu_->setName(obj::kMenu);
    // The handlers capture `this`, so the buttons must not be used after the control is gone.
    menu_->onRelease = [this] { setOpen(true); };

    panel_ = add(std::make_shared<DisplayObject>());
    // A plain plate without a handler takes the place of the hidden button while the panel is
    // open. It is added before the panel's art so that it lies beneath it.
    copy_ = panel_->add(menuPlate(kMenuFace));
    panel_->add(quitPanel());
    yes_ = panel_->add(answerButton("YES", kYesButtonBox));
    no_ = panel_->add(answerButton("NO", kNoButtonBox));
    yes_->onRelease = [&game] { game.goToScreen(screens::kShop); };
    no_->onRelease = [this] { setOpen(false); };
    // Has to follow the creation of both the button and the panel, since setOpen() uses both.
    setOpen(false);
}

void MenuControl::setOpen(bool open) {
    open_ = open;
    menu_->setVisible(!open);
    panel_->setVisible(open);
}

}  // namespace valdorn
