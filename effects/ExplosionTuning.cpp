/*
 * Writes the burst's tuning table into the game's variables and reads a value back, falling back
 * to the table's number.
 */
#include "effects/ExplosionTuning.h"

#include "engine/Game.h"

namespace valdorn {

void installExplosionState(Game& game) {
    for (const ExplosionTuningValue& value : kExplosionTuning) game.vars().set(value.name, value.value);
}

double explosionTuning(const Game& game, const ExplosionTuningValue& value) {
    return game.vars().get(value.name).value_or(value.value);
}

}  // namespace valdorn
