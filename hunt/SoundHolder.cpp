/*
 * Builds stopped clips whose frame actions play sounds as the timeline runs; both makers start
 * from one base clip, and startHolder() sets it going.
 */
#include "hunt/SoundHolder.h"

#include "engine/Game.h"
#include "facts/Names.h"
#include "hunt/hud/EffectsToggle.h"

namespace valdorn {
namespace {

// A cue plays its recording unless the player has switched the effects off; the timeline runs on.
void cue(Game& game, Sound sound) {
    // The mute is read at each cue, so switching the effects off between frames 16 and 18 silences
    // only pigeon sound B.
    if (!effectsMuted(game.vars())) game.playSound(sound);
}

std::shared_ptr<Clip> holder(QLatin1StringView name, int frames) {
    auto clip = std::make_shared<Clip>(frames);
    clip->setName(name);
    Clip* self = clip.get();
    // Captures a raw pointer: a shared one would make the clip own itself and never be freed.
    clip->setFrameAction(1, [self] { self->stop(); });
    clip->stop();
    return clip;
}

}  // namespace

std::shared_ptr<Clip> makeShotHolder(Game& game) {
    auto clip = holder(obj::kShotHolder, kShotHolderFrames);
    clip->setFrameAction(2, [&game] { cue(game, Sound::Shot); });
    return clip;
}

std::shared_ptr<Clip> makePigeonSoundHolder(Game& game) {
    auto clip = holder(obj::kPigeonSoundHolder, kPigeonHolderFrames);
    clip->setFrameAction(16, [&game] { cue(game, Sound::PigeonA); });
    clip->setFrameAction(18, [&game] { cue(game, Sound::PigeonB); });
    return clip;
}

void startHolder(Clip& holder) {
    holder.gotoAndPlay(2);
}

}  // namespace valdorn
