/*
 * Keeps the unlocked level in step between the save store, which lasts, and the shared variable
 * `pask`, which the screens read. Loading copies store to variable, unlocking writes both, and
 * clearing touches the store alone.
 */
#include "game/Progress.h"

#include "engine/Game.h"
#include "engine/TextObjects.h"
#include "facts/Names.h"

namespace valdorn {

void loadUnlockedLevel(Game& game) {
    game.vars().set(var::kLetsCallItCookie, 1);
    const Value stored = game.services().saveStore().counter();
    // The text field shows `pask`; setting its text sets the variable.
    if (auto* field = game.root().childAs<TextField>(obj::kCounterText))
        field->setText(formatValue(stored));
    else
        game.vars().set(var::kPask, stored);
}

void unlockLevel(Game& game, int level) {
    SaveStore& store = game.services().saveStore();
    // An equal value passes and is simply written again; a stored 5 with `level` 3 returns here.
    if (isGreater(store.counter(), level)) return;
    if (isGreater(game.vars().get(var::kPask), level)) return;
    store.setCounter(level);
    game.vars().set(var::kPask, level);
}

void clearSaveData(Game& game) {
    game.services().saveStore().setCounter(1);
}

}  // namespace valdorn
