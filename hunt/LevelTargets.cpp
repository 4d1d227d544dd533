/*
 * Holds the figures of the six hunt levels as constant tables and hands them out by level number.
 * One master table ties together each level's targets, their drawing order, two pigeons, lamps and
 * hint marker; levelTargets picks the entry, and requiredTargets cuts from it the targets that
 * must be down, which LevelController checks on every tick. Position carries meaning: target rows,
 * pigeon pairs and master rows must keep their order.
 */
#include "hunt/LevelTargets.h"

#include <algorithm>

namespace valdorn {
namespace {

using K = FigureKind;
constexpr Tint none{};
// One multiplier for all three channels, in 256ths, with nothing added: tint(128) halves a
// channel, so 200 becomes 100, and tint(77) keeps about 30 %.
constexpr Tint tint(int mul) {
    return {.mul256 = mul, .redAdd = 0, .greenAdd = 0, .blueAdd = 0};
}
// Each row that uses this form has mul + add = 256, which fades the figure toward white: with
// tint(205, 51), black 0 becomes 51 while white 255 stays at about 255 (255 * 205 / 256 + 51 =
// 255.2). A larger sum would push light colours past 255.
constexpr Tint tint(int mul, double add) {
    return {.mul256 = mul, .redAdd = add, .greenAdd = add, .blueAdd = add};
}
// Separate amounts also shift the hue: tint(74, 16, 13, 7) adds more red than blue, so dark parts
// turn warmer.
constexpr Tint tint(int mul, double r, double g, double b) {
    return {.mul256 = mul, .redAdd = r, .greenAdd = g, .blueAdd = b};
}

// One row a line, so that the rows read as a table.
// clang-format off
constexpr TargetRow kLevel1[] = {
    {.name = "n1", .kind = K::C, .x = 105.6,  .y = 285.6,  .scaleX = 9.077,  .scaleY = 9.077,  .rotation = 0,     .mirrored = false, .tint = none,      .points = 1},
    {.name = "n2", .kind = K::E, .x = 679.65, .y = 297.2,  .scaleX = 3.262,  .scaleY = 3.262,  .rotation = 0,     .mirrored = false, .tint = tint(102), .points = 1},
    {.name = "n3", .kind = K::D, .x = 31.25,  .y = 260.25, .scaleX = 6.755,  .scaleY = 6.755,  .rotation = 3.9,   .mirrored = false, .tint = none,      .points = 1.5},
    {.name = "n4", .kind = K::B, .x = 249.05, .y = 348,    .scaleX = 19.362, .scaleY = 19.362, .rotation = 0,     .mirrored = false, .tint = tint(77),  .points = 1},
    {.name = "n5", .kind = K::A, .x = 80.5,   .y = 260.6,  .scaleX = 3.455,  .scaleY = 3.455,  .rotation = 94.69, .mirrored = false, .tint = tint(179), .points = 1.5},
};
// The drawing order is kept apart from the rows because requiredTargets relies on the rows
// standing as n1 to nK. Each target of the level appears here exactly once; names are plain
// strings, so the compiler catches neither a misspelling nor one left out.
constexpr const char* kOrder1[] = {"n5", "n4", "n1", "n3", "n2"};

// Names restart at n1 in each level, so a name needs its level: n1 is worth 1 in level 1 and 2
// here. Positions count from the picture's top-left corner, not from the photograph clip's centred
// origin: n1 at (328.7, 313.65) stands 21.3 left of and 63.65 below the centre.
constexpr TargetRow kLevel2[] = {
    {.name = "n1", .kind = K::A, .x = 328.7,  .y = 313.65, .scaleX = 2.834, .scaleY = 2.834, .rotation = -1.33, .mirrored = false, .tint = tint(205), .points = 2},
    {.name = "n2", .kind = K::E, .x = 566.05, .y = 217.75, .scaleX = 1.77,  .scaleY = 1.683, .rotation = 0,     .mirrored = false, .tint = tint(77),  .points = 1.5},
    {.name = "n3", .kind = K::B, .x = 256.25, .y = 333.1,  .scaleX = 3.16,  .scaleY = 3.16,  .rotation = 0,     .mirrored = false, .tint = none,      .points = 1},
    {.name = "n4", .kind = K::D, .x = 195.8,  .y = 354.3,  .scaleX = 2.874, .scaleY = 2.874, .rotation = -1.25, .mirrored = true,  .tint = none,      .points = 2.5},
    {.name = "n5", .kind = K::B, .x = 423.35, .y = 348.05, .scaleX = 3.073, .scaleY = 3.073, .rotation = 0,     .mirrored = false, .tint = tint(154), .points = 1.5},
    {.name = "n6", .kind = K::D, .x = 192.2,  .y = 357.45, .scaleX = 2.824, .scaleY = 2.824, .rotation = -0.31, .mirrored = false, .tint = tint(128), .points = 2.5},
};
// n4 and n6 stand under 4 apart both ways, so their order here settles which covers the other
// where they overlap.
constexpr const char* kOrder2[] = {"n3", "n2", "n5", "n1", "n6", "n4"};

// Points are whole or half numbers in every table, which floating point holds exactly, so sums do
// not drift: these seven come to 13.5, and to 19.5 with the level's two pigeons.
constexpr TargetRow kLevel3[] = {
    {.name = "n1", .kind = K::A, .x = 463.05, .y = 248.4,  .scaleX = 7.038, .scaleY = 7.038, .rotation = -28.35, .mirrored = false, .tint = none,          .points = 2.5},
    {.name = "n2", .kind = K::E, .x = 128.85, .y = 470.55, .scaleX = 1.727, .scaleY = 1.727, .rotation = 0,      .mirrored = false, .tint = tint(128),     .points = 1.5},
    {.name = "n3", .kind = K::B, .x = 53.6,   .y = 283.55, .scaleX = 1.753, .scaleY = 1.753, .rotation = 0,      .mirrored = false, .tint = tint(230, 26), .points = 1.5},
    {.name = "n4", .kind = K::D, .x = 557.65, .y = 119.55, .scaleX = 7.496, .scaleY = 7.496, .rotation = -6.69,  .mirrored = true,  .tint = tint(102),     .points = 3.5},
    {.name = "n5", .kind = K::D, .x = 615.1,  .y = 248.15, .scaleX = 8.331, .scaleY = 8.331, .rotation = -7.17,  .mirrored = false, .tint = tint(128),     .points = 1.5},
    {.name = "n6", .kind = K::D, .x = 96.8,   .y = 193.25, .scaleX = 2.556, .scaleY = 2.556, .rotation = 84.28,  .mirrored = true,  .tint = tint(108),     .points = 1},
    {.name = "n7", .kind = K::A, .x = 201.3,  .y = 469.15, .scaleX = 2.332, .scaleY = 2.332, .rotation = 90.15,  .mirrored = false, .tint = none,          .points = 2},
};
// A new n8 for this level takes a row at the end of kLevel3 and its name in this list; if it must
// be hit to finish, requiredTargets also goes from 7 to 8 and donebarX moves to suit.
constexpr const char* kOrder3[] = {"n2", "n3", "n7", "n6", "n1", "n5", "n4"};

// The Walking rows have scales of 100 and 177.847 where the other kinds here stay below 4, so a
// row's scale must be worked out again when its kind changes.
constexpr TargetRow kLevel4[] = {
    {.name = "n1", .kind = K::A,       .x = 422.75, .y = 336.55, .scaleX = 3.157,   .scaleY = 3.157,   .rotation = -0.22, .mirrored = false, .tint = tint(82),              .points = 3},
    {.name = "n2", .kind = K::Walking, .x = 277.85, .y = 159.6,  .scaleX = 100,     .scaleY = 100,     .rotation = 0,     .mirrored = false, .tint = none,                  .points = 5},
    {.name = "n3", .kind = K::B,       .x = 546.7,  .y = 408.55, .scaleX = 3.352,   .scaleY = 3.352,   .rotation = 0,     .mirrored = false, .tint = none,                  .points = 1.5},
    {.name = "n4", .kind = K::Walking, .x = 652.95, .y = 486.9,  .scaleX = 177.847, .scaleY = 177.847, .rotation = 0,     .mirrored = false, .tint = none,                  .points = 4.5},
    {.name = "n5", .kind = K::C,       .x = 547.35, .y = 79.15,  .scaleX = 2.867,   .scaleY = 2.867,   .rotation = 0.03,  .mirrored = false, .tint = tint(128, 15, 16, 10), .points = 2},
    {.name = "n6", .kind = K::D,       .x = 242.5,  .y = 212.3,  .scaleX = 2.434,   .scaleY = 2.434,   .rotation = 11.13, .mirrored = true,  .tint = tint(230, 26),         .points = 3.5},
    {.name = "n7", .kind = K::A,       .x = 472.2,  .y = 134.8,  .scaleX = 3.919,   .scaleY = 3.919,   .rotation = 1.2,   .mirrored = false, .tint = tint(143),             .points = 1.5},
    {.name = "n8", .kind = K::D,       .x = 295.3,  .y = 219.1,  .scaleX = 3.267,   .scaleY = 3.267,   .rotation = -5.23, .mirrored = false, .tint = tint(128),             .points = 2.5},
};
constexpr const char* kOrder4[] = {"n3", "n5", "n7", "n6", "n1", "n8", "n4", "n2"};

// Scales are positive in every row, and a flipped figure says so by `mirrored`, as n6 and n7 do.
constexpr TargetRow kLevel5[] = {
    {.name = "n1", .kind = K::A,            .x = 400.05, .y = 310.2,  .scaleX = 4.18,   .scaleY = 4.18,   .rotation = 88.77, .mirrored = false, .tint = tint(118),     .points = 3.5},
    {.name = "n2", .kind = K::E,            .x = 86.7,   .y = 346.4,  .scaleX = 1.21,   .scaleY = 1.21,   .rotation = 2.53,  .mirrored = false, .tint = tint(210, 46), .points = 5},
    {.name = "n3", .kind = K::B,            .x = 204.1,  .y = 305.1,  .scaleX = 2.121,  .scaleY = 2.121,  .rotation = 3.3,   .mirrored = false, .tint = tint(92),      .points = 2.5},
    {.name = "n4", .kind = K::Walking,      .x = 166.45, .y = 409.5,  .scaleX = 98.876, .scaleY = 98.876, .rotation = 9.24,  .mirrored = false, .tint = tint(205, 51), .points = 6.5},
    {.name = "n5", .kind = K::PartlyHidden, .x = 535.15, .y = 244.2,  .scaleX = 44.461, .scaleY = 44.461, .rotation = -0.21, .mirrored = false, .tint = tint(154),     .points = 3.5},
    {.name = "n6", .kind = K::D,            .x = 553.15, .y = 319,    .scaleX = 2.737,  .scaleY = 2.737,  .rotation = 0,     .mirrored = true,  .tint = tint(128),     .points = 2.5},
    {.name = "n7", .kind = K::A,            .x = 277.95, .y = 292.95, .scaleX = 2.297,  .scaleY = 2.297,  .rotation = -0.8,  .mirrored = true,  .tint = tint(72),      .points = 4.5},
    {.name = "n8", .kind = K::D,            .x = 193.4,  .y = 415.95, .scaleX = 2.992,  .scaleY = 2.992,  .rotation = -1.49, .mirrored = false, .tint = tint(205, 51), .points = 3},
    {.name = "n9", .kind = K::B,            .x = 31.4,   .y = 363.2,  .scaleX = 2.271,  .scaleY = 2.271,  .rotation = -4.43, .mirrored = false, .tint = none,          .points = 3.5},
};
constexpr const char* kOrder5[] = {"n9", "n2", "n3", "n7", "n6", "n1", "n8", "n5", "n4"};

// Rows run in number order; text order would put n10 right after n1 and, with K below the row
// count, change which targets are required.
constexpr TargetRow kLevel6[] = {
    {.name = "n1",  .kind = K::A, .x = 236.05, .y = 332.85, .scaleX = 1.685, .scaleY = 1.685, .rotation = -0.52, .mirrored = false, .tint = tint(118),           .points = 5.5},
    {.name = "n2",  .kind = K::E, .x = 550.15, .y = 352.35, .scaleX = 2.524, .scaleY = 2.524, .rotation = 0.59,  .mirrored = false, .tint = tint(74, 16, 13, 7), .points = 3.5},
    {.name = "n3",  .kind = K::B, .x = 532.75, .y = 287.45, .scaleX = 1.422, .scaleY = 1.422, .rotation = 0,     .mirrored = false, .tint = tint(230, 26),       .points = 3},
    {.name = "n4",  .kind = K::C, .x = 124.45, .y = 410.9,  .scaleX = 1.752, .scaleY = 1.752, .rotation = 0,     .mirrored = false, .tint = tint(67),            .points = 2.5},
    {.name = "n5",  .kind = K::C, .x = 391.75, .y = 329.2,  .scaleX = 1.666, .scaleY = 1.749, .rotation = 0.05,  .mirrored = false, .tint = tint(128),           .points = 3},
    {.name = "n6",  .kind = K::D, .x = 523.15, .y = 340.8,  .scaleX = 2.117, .scaleY = 2.117, .rotation = -1.12, .mirrored = true,  .tint = none,                .points = 6.5},
    {.name = "n7",  .kind = K::A, .x = 367.6,  .y = 274.9,  .scaleX = 1.863, .scaleY = 1.863, .rotation = 0,     .mirrored = false, .tint = tint(215, 41),       .points = 4.5},
    {.name = "n8",  .kind = K::D, .x = 105.9,  .y = 262.05, .scaleX = 1.506, .scaleY = 1.506, .rotation = -2.73, .mirrored = false, .tint = tint(205),           .points = 6},
    {.name = "n9",  .kind = K::B, .x = 405.8,  .y = 234.5,  .scaleX = 1.555, .scaleY = 1.555, .rotation = 2.81,  .mirrored = false, .tint = tint(184),           .points = 3.5},
    {.name = "n10", .kind = K::A, .x = 284.35, .y = 347.05, .scaleX = 1.798, .scaleY = 1.798, .rotation = -0.49, .mirrored = false, .tint = tint(210, 46),       .points = 5.5},
};
constexpr const char* kOrder6[] = {"n9", "n2", "n3", "n10", "n7", "n6", "n1", "n8", "n4", "n5"};

// Two a level, levels 1 to 6 in turn: `tuvitest`, then the level's own pigeon.
constexpr PigeonRow kPigeons[] = {
    {.name = "tuvitest", .x = 290.35, .y = 94.55,  .scale = 4.854, .mirrored = false, .tint = none,      .points = 2.5},
    {.name = "tuv22",    .x = 422.3,  .y = 233.55, .scale = 4.854, .mirrored = true,  .tint = none,      .points = 2.5},
    {.name = "tuvitest", .x = 59.8,   .y = 360.7,  .scale = 2.328, .mirrored = false, .tint = none,      .points = 4.5},
    {.name = "tuv23",    .x = 210.65, .y = 339.95, .scale = 2.33,  .mirrored = true,  .tint = none,      .points = 3.5},
    {.name = "tuvitest", .x = 432.45, .y = 168.3,  .scale = 4.854, .mirrored = false, .tint = tint(174), .points = 3.5},
    {.name = "tuv24",    .x = 246.9,  .y = 357.35, .scale = 2.768, .mirrored = true,  .tint = none,      .points = 2.5},
    {.name = "tuvitest", .x = 529.4,  .y = 132.2,  .scale = 3.154, .mirrored = false, .tint = tint(154), .points = 3.5},
    {.name = "tuv25",    .x = 407.5,  .y = 80.75,  .scale = 2.768, .mirrored = true,  .tint = none,      .points = 2.5},
    {.name = "tuvitest", .x = 593.9,  .y = 268.15, .scale = 1.456, .mirrored = false, .tint = tint(154), .points = 4.5},
    {.name = "tuv26",    .x = 391.8,  .y = 278.7,  .scale = 2.768, .mirrored = true,  .tint = none,      .points = 3.5},
    {.name = "tuvitest", .x = 460.2,  .y = 311.1,  .scale = 1.456, .mirrored = false, .tint = tint(205), .points = 3.5},
    {.name = "tuv27",    .x = 499.7,  .y = 358.95, .scale = 2.04,  .mirrored = true,  .tint = none,      .points = 3.5},
};
// clang-format on

constexpr LampRow kLamps1[] = {{.x = 607.68, .y = 266.23, .scaleX = 37.064, .scaleY = 37.064}};
// Unequal scales make both lamps wider than tall: in percent, the 11-unit dot of makeLamp comes
// out about 7.7 by 6.4.
constexpr LampRow kLamps5[] = {{.x = 23.15, .y = 337.02, .scaleX = 69.702, .scaleY = 58.243},
                               {.x = 435.05, .y = 382.27, .scaleX = 69.702, .scaleY = 58.243}};
// Level 6 draws its right lamp below its left one.
constexpr LampRow kLamps6[] = {{.x = 482.48, .y = 347.63, .scaleX = 37.064, .scaleY = 37.064},
                               {.x = 386.48, .y = 347.63, .scaleX = 37.064, .scaleY = 37.064}};

constexpr double kSmallMarker = 26.395, kLargeMarker = 40.271;  // percent

// clang-format off
constexpr HintMarkerRow kHint1{.parkX = -35.15, .parkY = 602.05, .scale = kSmallMarker, .glowBlur = 2, .glowStrength = 0.5};
// Park positions have x below 0 and y near 600, while the picture ends at y = 500, so a parked
// marker's origin is off the picture. Levels 2 to 6 differ only in this position; size and glow
// are the same.
constexpr HintMarkerRow kHint2{.parkX = -28.45, .parkY = 607.45, .scale = kLargeMarker, .glowBlur = 5, .glowStrength = 1};
constexpr HintMarkerRow kHint3{.parkX = -31.45, .parkY = 609.45, .scale = kLargeMarker, .glowBlur = 5, .glowStrength = 1};
constexpr HintMarkerRow kHint4{.parkX = -25.45, .parkY = 606.45, .scale = kLargeMarker, .glowBlur = 5, .glowStrength = 1};
constexpr HintMarkerRow kHint5{.parkX = -26.45, .parkY = 601.45, .scale = kLargeMarker, .glowBlur = 5, .glowStrength = 1};
constexpr HintMarkerRow kHint6{.parkX = -24.45, .parkY = 599.45, .scale = kLargeMarker, .glowBlur = 5, .glowStrength = 1};

// Row i belongs to level i + 1 but carries no level number, so a misplaced row gives a level
// another one's targets without any error. Level L takes pigeons 2(L - 1) and the one after: level
// 4 takes 6 and 7.
const std::array<LevelTargets, kLevelCount> kTables{{
    {.targets = kLevel1, .drawOrder = kOrder1, .pigeons = {kPigeons[0], kPigeons[1]},   .lamps = kLamps1, .hint = kHint1},
    {.targets = kLevel2, .drawOrder = kOrder2, .pigeons = {kPigeons[2], kPigeons[3]},   .lamps = {},      .hint = kHint2},
    {.targets = kLevel3, .drawOrder = kOrder3, .pigeons = {kPigeons[4], kPigeons[5]},   .lamps = {},      .hint = kHint3},
    {.targets = kLevel4, .drawOrder = kOrder4, .pigeons = {kPigeons[6], kPigeons[7]},   .lamps = {},      .hint = kHint4},
    {.targets = kLevel5, .drawOrder = kOrder5, .pigeons = {kPigeons[8], kPigeons[9]},   .lamps = kLamps5, .hint = kHint5},
    {.targets = kLevel6, .drawOrder = kOrder6, .pigeons = {kPigeons[10], kPigeons[11]}, .lamps = kLamps6, .hint = kHint6},
}};
// clang-format on

}  // namespace

// Falls back the same way as levelRow, so a wrong number still gives the row and the targets of
// one and the same level: in release builds 0 gives level 1 and 9 gives level 6. The reference
// stays valid for the whole run.
const LevelTargets& levelTargets(int level) {
    Q_ASSERT_X(level >= 1 && level <= kLevelCount, "levelTargets", "no such level");
    // Clamping comes before the cast, as level 0 would otherwise become -1 and then a huge index.
    return kTables[static_cast<size_t>(std::clamp(level, 1, kLevelCount) - 1)];
}

// K equals the row count in all six levels, from 5 to 10, so the whole list comes back; a row
// added after nK without raising K would not be needed to finish. K = 0 would give an empty list,
// which LevelController counts as all down from the first tick.
std::span<const TargetRow> requiredTargets(const LevelRow& level) {
    const std::span<const TargetRow> targets = levelTargets(level.level).targets;
    const auto count = static_cast<size_t>(level.requiredTargets);
    Q_ASSERT_X(count <= targets.size(), "requiredTargets", "more required targets than the level has");
    // Calling `first` with more than the size is undefined, so the smaller count is used where the
    // assertion is compiled out.
    return targets.first(std::min(count, targets.size()));
}

}  // namespace valdorn
