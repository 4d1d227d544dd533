#pragma once
// The three upgrades the shop sells and what each of their levels does in the hunt: one home for the
// rule, read by the shop's panels (game/UpgradePanel) and by the scope (hunt/ScopeView). Every upgrade
// starts at level 1 (its variable unset); a purchase moves the variable one level up, to at most
// `topLevel`, and only a variable that holds exactly 2..topLevel counts as that level.

#include <QLatin1StringView>
#include <array>
#include <cstddef>

#include "facts/Names.h"
#include "hunt/ScopeArt.h"

namespace valdorn::upgrades {

// The purchase from one level to the next, and what the new level does.
struct Step {
    int cost;            // points
    double zoomlevel;    // percent the purchase writes to `zoomlevel`; 0: it leaves it alone
    double scopeGrowth;  // units the scope's window and art grow at the new level
};

struct Upgrade {
    QLatin1StringView variable;  // the level variable
    int topLevel;                // the level after the last purchase
    std::array<Step, 5> steps;   // steps[i]: from level i + 1 to i + 2
    [[nodiscard]] constexpr const Step& stepTo(int level) const { return steps[std::size_t(level - 2)]; }
};

// clang-format off
inline constexpr Upgrade kScopeSize{.variable = var::kZoomSize, .topLevel = 6, .steps = {{
    {.cost = 25, .zoomlevel = 0, .scopeGrowth = 7}, {.cost = 35, .zoomlevel = 0, .scopeGrowth = 16},
    {.cost = 42, .zoomlevel = 0, .scopeGrowth = 23}, {.cost = 51, .zoomlevel = 0, .scopeGrowth = 30},
    {.cost = 66, .zoomlevel = 0, .scopeGrowth = 40}}}};
inline constexpr Upgrade kZoom{.variable = var::kZoomIn, .topLevel = 6, .steps = {{
    {.cost = 12, .zoomlevel = 250, .scopeGrowth = 0}, {.cost = 21, .zoomlevel = 300, .scopeGrowth = 0},
    {.cost = 31, .zoomlevel = 350, .scopeGrowth = 0}, {.cost = 42, .zoomlevel = 400, .scopeGrowth = 0},
    {.cost = 50, .zoomlevel = 500, .scopeGrowth = 0}}}};
// Each level is one of the scope's styles.
inline constexpr Upgrade kScopeStyle{.variable = var::kScope, .topLevel = 4, .steps = {{
    {.cost = 7, .zoomlevel = 0, .scopeGrowth = 0}, {.cost = 12, .zoomlevel = 0, .scopeGrowth = 0},
    {.cost = 19, .zoomlevel = 0, .scopeGrowth = 0}}}};
// clang-format on

// Percent, the copy aimed: `zoomlevel` as the loading screen sets it, and while it is unset.
inline constexpr double kDefaultZoomLevel = 200;

// Every purchase has a price and there is one per level below the top; the styles are the scope's.
constexpr bool pricedUpToTop(const Upgrade& upgrade) {
    if (upgrade.topLevel < 2 || std::size_t(upgrade.topLevel - 1) > upgrade.steps.size()) return false;
    for (int level = 2; level <= upgrade.topLevel; ++level)
        if (upgrade.stepTo(level).cost <= 0) return false;
    return true;
}
static_assert(pricedUpToTop(kScopeSize) && pricedUpToTop(kZoom) && pricedUpToTop(kScopeStyle));
static_assert(kScopeStyle.topLevel == kScopeStyles, "one style level per scope style");
static_assert(kZoom.stepTo(kZoom.topLevel).zoomlevel > kDefaultZoomLevel);

}  // namespace valdorn::upgrades
