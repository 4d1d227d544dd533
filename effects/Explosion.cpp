/*
 * Fills a burst with randomly scattered particles and puts it on the game root. Count, box,
 * starting speeds and fades are fixed from the tuning at creation, while the speed cap and gravity
 * are read again by the tick handler, which also takes the emptied burst off the root. A hit steps
 * the progress bar first and then bursts at the pointer.
 */
#include "effects/Explosion.h"

#include <algorithm>
#include <cmath>

#include "effects/ExplosionTuning.h"
#include "effects/ParticleBurst.h"
#include "engine/AssetLibrary.h"
#include "engine/Clip.h"
#include "engine/Game.h"
#include "facts/Names.h"

namespace valdorn {
namespace {

// The cap keeps the result at count - 1 even if the product reaches count; a draw of 0.75 with
// count 50 gives 37.5, hence 37.
int randomWhole(Game& game, int count) {
    return std::min(count - 1, static_cast<int>(std::floor(game.services().random() * count)));
}

}  // namespace

ParticleBurst& createExplosion(Game& game, double targetX, double targetY) {
    const int total = static_cast<int>(explosionTuning(game, kParticleTotal));
    const double maxSpeed = explosionTuning(game, kParticleMaxSpeed);
    const double fade = explosionTuning(game, kParticleFadeSpeed);
    const double range = explosionTuning(game, kParticleRange);
    Services& services = game.services();

    std::vector<Particle> particles;
    particles.reserve(static_cast<size_t>(std::max(total, 0)));
    for (int i = 0; i < total; ++i) {
        Particle p{targetX, targetY, 0, 0, 0, 0, 0};
        p.rotation = randomWhole(game, 360);
        p.alpha = 50 + randomWhole(game, 50);
        // Named draws keep the order fixed; calls written inside u1 - u2 could be evaluated either
        // way round.
        const double u1 = services.random(), u2 = services.random();
        const double u3 = services.random(), u4 = services.random();
        const double u5 = services.random();
        p.speedX = (u1 - u2) * maxSpeed;
        p.speedY = (u3 - u4) * maxSpeed;
        p.fadeSpeed = u5 * fade;
        particles.push_back(p);
    }
    QImage dot = game.assets().image("fire.jpg");
    if (dot.isNull()) dot = builtInFireDot();
    const ParticleBox box{targetX - range, targetX + range, targetY - range, targetY + range};
    auto burst = std::make_shared<ParticleBurst>(std::move(dot), box, std::move(particles));

    // A shared pointer captured in the handler would make the burst own itself, so it would never
    // be freed.
    ParticleBurst* self = burst.get();
    burst->onTick = [self, &game] {
        self->update(explosionTuning(game, kParticleMaxSpeed), explosionTuning(game, kGravity));
        if (self->particles().empty()) self->remove();
    };
    Clip& root = game.root();
    root.add(burst, std::max(kParticleFirstDepth, root.nextDepth()));
    burst->setScreenRange(0, kFinalScreen);
    return *burst;
}

void plahvatus(Game& game) {
    if (auto* donebar = game.root().childAs<Clip>(obj::kDonebar)) donebar->nextFrameAndStop();
    createExplosion(game, game.pointer().x(), game.pointer().y());
}

}  // namespace valdorn
