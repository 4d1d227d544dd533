/*
 * Builds the row of level buttons and the faint row behind it from the same faces and the same
 * spacing. The shared variable `pask` is read once, when the select is made, and becomes the
 * clip's frame; the frame handler turns that number into visible and hidden buttons. A later
 * change of `pask` therefore needs a new select or another frame jump to show.
 */
#include "game/LevelSelect.h"

#include "art/ArtworkLevelButton.h"
#include "engine/Game.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "hunt/LevelTable.h"

namespace valdorn {
namespace {

constexpr QPointF kOrigin{350, 125};                     // px
constexpr double kFirstButtonX = 150, kButtonStep = 80;  // px, centres on the stage
constexpr double kMarkerOffset = 2;  // px: the markers stand a little right of the buttons
constexpr double kMarkerAlpha = 25;  // percent
constexpr double kHoverScale = 68 / kLevelButtonSide * 100;  // percent: 68 px wide while pointed at

// Level 1 stands at 150 and level 6 at 150 + 80 x 5 = 550, so the row is centred on x = 350.
double buttonX(int level) {
    return kFirstButtonX + kButtonStep * (level - 1);
}

std::shared_ptr<Clip> makeLevelButton(Game& game, int level) {
    auto button = std::make_shared<Clip>();
    button->setName(obj::levelButton(level));
    button->add(makeLevelButtonFace(level));
    button->setPosition(buttonX(level) - kOrigin.x(), 0);
    // A raw pointer, because the handlers are stored in the button itself: a shared one would keep
    // the button alive for good.
    Clip* self = button.get();
    auto resize = [self](double percent) {
        self->setScale(percent);
        // The select's glow is a cached picture of all its buttons.
        if (DisplayObject* select = self->parent()) select->markChanged();
    };
    button->onRollOver = [resize] { resize(kHoverScale); };
    button->onRollOut = button->onDragOver = button->onDragOut = [resize] { resize(100); };
    button->onRelease = [&game, level] {
        // Silence comes before the move, so nothing the hunt screen starts on entry is cut off.
        game.stopAllSounds();
        game.goToScreen(screens::huntScreen(level));
    };
    return button;
}

}  // namespace

// The result lies between 1 and `kLevelCount` whatever `pask` holds, so it is a valid frame of the
// select; a value of 7 falls back to 1.
int activeLevelButtons(const Value& pask) {
    for (int level = 2; level <= kLevelCount; ++level)
        if (isNumber(pask, level)) return level;
    return 1;
}

std::shared_ptr<Clip> makeLevelSelect(Game& game) {
    auto select = std::make_shared<Clip>(kLevelCount);
    select->setName(obj::kLevelSelect);
    select->setPosition(kOrigin);
    select->setFilters({GlowFilter{QColor(255, 255, 255, 200), 6, 6, 1.5, 2}});
    std::vector<Clip*> buttons;
    for (int level = 1; level <= kLevelCount; ++level)
        buttons.push_back(select->add(makeLevelButton(game, level)).get());
    select->onFrameEntered = [buttons](int frame) {
        // Frame 3 shows indices 0 to 2, which are levels 1 to 3.
        for (int i = 0; i < kLevelCount; ++i) buttons[i]->setVisible(i < frame);
    };
    select->gotoAndStop(activeLevelButtons(game.vars().get(var::kPask)));
    // Called by hand so the buttons match the frame from the start, even if the jump goes to the
    // frame the clip is already on.
    select->onFrameEntered(select->currentFrame());
    return select;
}

// The parent stays at the stage's origin, so the markers take stage coordinates: level 2 stands at
// x = 230 + 2 = 232. Level 1 needs none, as its button is shown on each frame.
std::shared_ptr<DisplayObject> makeLockedMarkers() {
    auto markers = std::make_shared<DisplayObject>();
    for (int level = 2; level <= kLevelCount; ++level) {
        auto marker = markers->add(makeLevelButtonFace(level));
        marker->setPosition(buttonX(level) + kMarkerOffset, kOrigin.y());
        marker->setAlpha(kMarkerAlpha);
    }
    return markers;
}

}  // namespace valdorn
