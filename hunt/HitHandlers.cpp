/*
 * Gives the level's targets and pigeons their release handlers in both instances of the
 * photograph, so a hit in either one changes both. Children are matched by name, which must
 * therefore be the same in the two instances. Each handler first checks the level scale, then adds
 * points, updates the figure or bird and starts the sound holders.
 */
#include "hunt/HitHandlers.h"

#include "effects/Explosion.h"
#include "engine/Game.h"
#include "facts/Names.h"
#include "hunt/LevelTable.h"
#include "hunt/LevelTargets.h"
#include "hunt/Pigeon.h"
#include "hunt/SoundHolder.h"

namespace valdorn {
namespace {

// While the level scale is 1, a release scores nothing and changes nothing.
bool pressAimed(const Game& game) {
    return isNumber(game.vars().get(var::kLevelScale), 1);
}

void addPoints(Game& game, double points) {
    // An unset score counts as 0.
    game.vars().set(var::kPunktid, game.vars().get(var::kPunktid).value_or(0) + points);
}

void startHolderNamed(Game& game, QLatin1StringView name) {
    if (auto* holder = game.root().childAs<Clip>(name)) startHolder(*holder);
}

}  // namespace

void wireHitHandlers(Game& game, const LevelRow& level, Clip& photograph, Clip& copy) {
    const LevelTargets& table = levelTargets(level.level);
    // Handlers hold plain pointers: both instances live and go with the same screen as the handlers.
    Clip* onStage = &photograph;
    Clip* inScope = &copy;
    for (const TargetRow& target : table.targets) {
        const QString name = QString::fromLatin1(target.name);
        // Name and points are captured by value, so the handler does not refer back to the table
        // row.
        auto hit = [&game, onStage, inScope, name, points = target.points] {
            if (pressAimed(game)) return;
            addPoints(game, points);
            // Looked up again at the hit; an instance without this child is skipped.
            for (Clip* instance : {inScope, onStage})
                if (DisplayObject* figure = instance->child(name)) figure->setVisible(false);
            startHolderNamed(game, obj::kShotHolder);
            plahvatus(game);
        };
        for (Clip* instance : {onStage, inScope})
            if (DisplayObject* figure = instance->child(name)) figure->onRelease = hit;
    }
    for (const PigeonRow& pigeon : table.pigeons) {
        const QString name = QString::fromLatin1(pigeon.name);
        auto hit = [&game, onStage, inScope, name, points = pigeon.points] {
            if (pressAimed(game)) return;
            addPoints(game, points);
            // A child of another type does not fly, yet its points and sounds still count.
            for (Clip* instance : {inScope, onStage})
                if (auto* bird = dynamic_cast<Pigeon*>(instance->child(name))) bird->startFlight();
            startHolderNamed(game, obj::kPigeonSoundHolder);
            startHolderNamed(game, obj::kShotHolder);
        };
        for (Clip* instance : {onStage, inScope})
            if (DisplayObject* bird = instance->child(name)) bird->onRelease = hit;
    }
}

}  // namespace valdorn
