#pragma once
// The burst's five tuning values. Every hunt screen writes them to the game root's shared state on
// entry, always the same numbers; the burst reads them from there, so a value changed on the root
// changes the next burst (and, for the speed cap and gravity, the next update of every particle).

namespace valdorn {

class Game;

struct ExplosionTuningValue {
    const char* name;
    double value;
};

// Particles per burst.
inline constexpr ExplosionTuningValue kParticleTotal{.name = "particleTotal", .value = 500};
// Px per tick; also gravity's cut-off.
inline constexpr ExplosionTuningValue kParticleMaxSpeed{.name = "particleMaxSpeed", .value = 7};
// Alpha per tick, upper bound.
inline constexpr ExplosionTuningValue kParticleFadeSpeed{.name = "particleFadeSpeed", .value = 20};
// Px, half side of a particle's box.
inline constexpr ExplosionTuningValue kParticleRange{.name = "particleRange", .value = 25};
// Px per tick, per tick.
inline constexpr ExplosionTuningValue kGravity{.name = "gravity", .value = 0.5};

inline constexpr ExplosionTuningValue kExplosionTuning[] = {kParticleTotal, kParticleMaxSpeed,
                                                            kParticleFadeSpeed, kParticleRange, kGravity};

// Writes the five values to the root.
void installExplosionState(Game& game);

// A tuning value as the root holds it now; its table value while none is written (a burst outside
// the hunt screens, which is never made by the game itself).
double explosionTuning(const Game& game, const ExplosionTuningValue& value);

}  // namespace valdorn
