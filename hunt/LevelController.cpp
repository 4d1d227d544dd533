/*
 * Each tick moves the scope, decides from its new position whether scope and cursor show, then
 * counts toward the timed cursor hide and the end of the level. The steps share the scope, the
 * game's cursor and two counters, and the last step leaves the level.
 */
#include "hunt/LevelController.h"

#include "engine/Game.h"
#include "facts/ScreenIds.h"
#include "hunt/HuntLayout.h"
#include "hunt/LevelTargets.h"
#include "hunt/ScopeView.h"

namespace valdorn {

LevelController::LevelController(Game& game, const LevelRow& level, std::shared_ptr<Clip> photograph,
                                 std::shared_ptr<ScopeView> scope)
    : game_(game), level_(level), photograph_(std::move(photograph)), scope_(std::move(scope)) {
    onTick = [this] { tick(); };
}

void LevelController::tick() {
    // The scope moves first because the next step tests where its marker stands now. The cursor
    // timer runs after that step, so its hide wins for one tick even over the HUD.
    scope_->step(game_.pointer());
    applyScopeVisibility();
    runCursorTimer();
    watchCompletion();
}

void LevelController::applyScopeVisibility() {
    const DisplayObject& marker = scope_->centreMarker();
    const QRectF box = marker.stageTransform().mapRect(marker.contentBounds());
    const QRectF& menu = menuState() == MenuState::Open ? hunt::kMenuOpenBox : hunt::kMenuClosedBox;
    if (box.intersects(hunt::kHudStrip) || box.intersects(menu)) {
        scope_->setVisible(false);
        setCursor(true);
        return;
    }
    scope_->setVisible(true);
    if (level_.hidesCursorOffHud) setCursor(false);
}

void LevelController::runCursorTimer() {
    if (cursorPhase_ == kCursorTimerPeriod - 1) setCursor(false);
    cursorPhase_ = (cursorPhase_ + 1) % kCursorTimerPeriod;
}

void LevelController::watchCompletion() {
    if (!allTargetsDown()) return;
    // 108 ticks only count; the 109th leaves, in level 2 from screen 6 to screen 7.
    if (++completion_ >= kCompletionDelay) game_.goToScreen(screens::huntScreen(level_.level) + 1);
}

bool LevelController::allTargetsDown() const {
    for (const TargetRow& row : requiredTargets(level_)) {
        const DisplayObject* target = photograph_->child(QLatin1StringView(row.name));
        // A missing target can never be hit, so the level cannot be complete.
        if (!target || target->visible()) return false;
    }
    return true;
}

// The cursor is told only of changes: the host's cursor call is not free, and this runs every tick.
void LevelController::setCursor(bool visible) {
    if (game_.cursorVisible() != visible) game_.setCursorVisible(visible);
}

}  // namespace valdorn
