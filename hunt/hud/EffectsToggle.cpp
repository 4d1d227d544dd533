/*
 * Builds the effects switch and answers whether the effects are muted. The shared variable holds
 * the lasting state, while the clip's frame mirrors it and decides which parts show. A release
 * reads the frame, writes the variable, then moves the clip to the other frame.
 */
#include "hunt/hud/EffectsToggle.h"

#include "engine/Game.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/hud/SoundControlArt.h"

namespace valdorn {
namespace {

// The left edge is the centre less half the width: 2.55 - 9.025 = -6.475.
constexpr QRectF kLabelBox{2.55 - 18.05 / 2, 15.4 - 10.75 / 2, 18.05, 10.75};  // px, centred at (2.55, 15.4)
constexpr int kOnFrame = 1;
constexpr int kOffFrame = 2;

}  // namespace

bool effectsMuted(const SharedVariables& vars) {
    return isNumber(vars.get(var::kSoundFx), 1);
}

std::shared_ptr<Clip> makeEffectsToggle(Game& game) {
    auto clip = std::make_shared<Clip>(2);
    clip->setName(obj::kEffectsToggle);
    clip->setPosition(kEffectsToggleOrigin);
    clip->setFilters({controlGlow()});
    auto note = clip->add(makeNoteIcon());
    auto label = clip->add(makeControlLabel("FX", kLabelBox));
    auto off = clip->add(makeOffIcon());
    note->setName(obj::kNote);
    label->setName(obj::kLabel);
    off->setName(obj::kOff);

    clip->onFrameEntered = [note = note.get(), label = label.get(), off = off.get()](int frame) {
        note->setVisible(frame == kOnFrame);
        label->setVisible(frame == kOnFrame);
        off->setVisible(frame == kOffFrame);
    };
    clip->stop();
    // Comes after the callback is set, so that the jump to the starting frame can reach it.
    clip->gotoAndStop(effectsMuted(game.vars()) ? kOffFrame : kOnFrame);

    Clip* self = clip.get();
    clip->onRelease = [&game, self] {
        // The frame decides, not the variable, so the two must agree before a click.
        const bool turningOff = self->currentFrame() == kOnFrame;
        game.vars().set(var::kSoundFx, turningOff ? 1 : 0);
        self->gotoAndStop(turningOff ? kOffFrame : kOnFrame);
    };
    return clip;
}

}  // namespace valdorn
