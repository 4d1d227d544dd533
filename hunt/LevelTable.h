#pragma once
// What differs between the six hunt levels, as data. Generic code (HuntScreen, LevelController,
// ScopeView, makePhotograph) reads a level's row; nothing else knows level numbers.
//
// Extend a row (targets, pigeons, lamps, hint marker) by adding fields here rather than by testing
// the level number in code.

#include <QPointF>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <iterator>

#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "facts/StageFacts.h"

namespace valdorn {

inline constexpr int kLevelCount = 6;
// A level more or less is more than this number: each level has its hint flag, and the timeline ends
// on the screen after the last level.
static_assert(std::size(var::kHints) == kLevelCount, "one hint flag per level");
static_assert(screens::huntScreen(kLevelCount) + 1 == kFinalScreen,
              "the final screen follows the last level");
static_assert(screens::huntLevel(screens::huntScreen(kLevelCount)) == kLevelCount);

// Every photograph is stretched to exactly this size on the stage, whatever its own pixel size: the
// stage's full width, above the HUD strip.
inline constexpr double kPictureWidth = kStageWidth;  // px
inline constexpr double kPictureHeight = 500;         // px

// Where a level shows the small logo, if at all: over the scope and the strip, or under the scope.
enum class SmallLogo { None, AboveScope, BelowScope };

struct LevelRow {
    int level;                     // 1..kLevelCount
    const char* photographAsset;   // asset name of the level's picture
    const char* photographName;    // the photograph clip, and its copy inside the scope view
    const char* scopeName;         // the scope view
    const char* centreMarkerName;  // the scope's centre marker
    QPointF origin;         // stage px: the photograph clip's origin, also the scope's registration point
    QPointF pictureCorner;  // px, in the photograph clip: the picture's top-left corner
    QPointF scopeStart;     // stage px: the scope view's position on entry
    int requiredTargets;    // K: `n1` .. `nK` must all be down to complete the level
    // The cursor hides as soon as the scope leaves the HUD areas (else only by the timer).
    bool hidesCursorOffHud;
    bool hasOwnCheat;  // the level adds a `cheat` clip of its own
    double donebarX;   // stage px: `donebar`'s origin, placed so exactly K icons are on the stage
    SmallLogo smallLogo;
};

// The picture's top-left lands on the stage at origin + picture corner: (-0.1, 0.1) in level 1, (0, 0)
// elsewhere.
inline constexpr std::array<LevelRow, kLevelCount> kLevels{{
    {.level = 1,
     .photographAsset = "photo/level1.jpg",
     .photographName = "image",
     .scopeName = "zoom",
     .centreMarkerName = "hitu",
     .origin = {354.2, 267.7},
     .pictureCorner = {-354.3, -267.6},
     .scopeStart = {412.95, 266.2},
     .requiredTargets = 5,
     .hidesCursorOffHud = false,
     .hasOwnCheat = false,
     .donebarX = 48.6,
     .smallLogo = SmallLogo::AboveScope},
    {.level = 2,
     .photographAsset = "photo/level2.jpg",
     .photographName = "image2",
     .scopeName = "zoom2",
     .centreMarkerName = "hitu",
     .origin = {350, 250},
     .pictureCorner = {-350, -250},
     .scopeStart = {372, 278.95},
     .requiredTargets = 6,
     .hidesCursorOffHud = false,
     .hasOwnCheat = true,
     .donebarX = 97.6,
     .smallLogo = SmallLogo::BelowScope},
    {.level = 3,
     .photographAsset = "photo/level3.jpg",
     .photographName = "image3",
     .scopeName = "zoom3",
     .centreMarkerName = "hitu3",
     .origin = {350, 250},
     .pictureCorner = {-350, -250},
     .scopeStart = {372, 278.95},
     .requiredTargets = 7,
     .hidesCursorOffHud = true,
     .hasOwnCheat = true,
     .donebarX = 145.6,
     .smallLogo = SmallLogo::None},
    {.level = 4,
     .photographAsset = "photo/level4.jpg",
     .photographName = "image4",
     .scopeName = "zoom4",
     .centreMarkerName = "hitu",
     .origin = {350, 250},
     .pictureCorner = {-350, -250},
     .scopeStart = {372, 278.95},
     .requiredTargets = 8,
     .hidesCursorOffHud = true,
     .hasOwnCheat = true,
     .donebarX = 199.6,
     .smallLogo = SmallLogo::None},
    {.level = 5,
     .photographAsset = "photo/level5.jpg",
     .photographName = "image5",
     .scopeName = "zoom5",
     .centreMarkerName = "hitu",
     .origin = {350, 250},
     .pictureCorner = {-350, -250},
     .scopeStart = {372, 278.95},
     .requiredTargets = 9,
     .hidesCursorOffHud = true,
     .hasOwnCheat = false,
     .donebarX = 249.6,
     .smallLogo = SmallLogo::None},
    {.level = 6,
     .photographAsset = "photo/level6.jpg",
     .photographName = "image6",
     .scopeName = "zoom6",
     .centreMarkerName = "hitu",
     .origin = {350, 250},
     .pictureCorner = {-350, -250},
     .scopeStart = {372, 278.95},
     .requiredTargets = 10,
     .hidesCursorOffHud = true,
     .hasOwnCheat = false,
     .donebarX = 290.6,
     .smallLogo = SmallLogo::None},
}};

// The row of level 1..kLevelCount. Any other level is a caller's bug, caught by an assertion in debug builds;
// release builds fall back on the nearest row.
constexpr const LevelRow& levelRow(int level) {
    Q_ASSERT_X(level >= 1 && level <= kLevelCount, "levelRow", "no such level");
    return kLevels[std::clamp(level, 1, kLevelCount) - 1];
}

}  // namespace valdorn
