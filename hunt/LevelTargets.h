#pragma once
// What hides in each photograph, as data: the targets in hint order with their figure kind,
// placement, tint and points; the drawing order of the targets; the two pigeons; the lamps; and where
// the hint marker waits. Positions are photograph pixels from the picture's top-left corner.

#include <array>
#include <span>

#include "hunt/FigureKinds.h"
#include "hunt/LevelTable.h"

namespace valdorn {

struct Tint {
    int mul256 = 256;  // red, green and blue multiplied by mul256 / 256
    double redAdd = 0, greenAdd = 0, blueAdd = 0;
};

struct TargetRow {
    const char* name;
    FigureKind kind;
    double x, y;            // photograph px: the figure's origin (a walking figure's path origin)
    double scaleX, scaleY;  // percent
    double rotation;        // degrees, clockwise
    bool mirrored;
    Tint tint;
    double points;
};

struct PigeonRow {
    const char* name;
    double x, y;   // photograph px
    double scale;  // percent of the pigeon's own size
    bool mirrored;
    Tint tint;
    double points;
};

struct LampRow {
    double x, y;            // photograph px: the light dot
    double scaleX, scaleY;  // percent
};

struct HintMarkerRow {
    double parkX, parkY;  // photograph px, below the picture
    double scale;         // percent
    double glowBlur;      // px, both directions
    double glowStrength;
};

struct LevelTargets {
    std::span<const TargetRow> targets;      // hint order: n1 .. nK
    std::span<const char* const> drawOrder;  // target names, bottom to top
    std::array<PigeonRow, 2> pigeons;        // `tuvitest`, then the level's own
    std::span<const LampRow> lamps;          // in drawing order
    HintMarkerRow hint;
};

// The targets of level 1..kLevelCount. Any other level is a caller's bug, caught by an assertion in debug
// builds; release builds fall back on the nearest level.
const LevelTargets& levelTargets(int level);
// The targets `n1` .. `nK` that must all be down to complete `level` (K: its requiredTargets).
std::span<const TargetRow> requiredTargets(const LevelRow& level);

}  // namespace valdorn
