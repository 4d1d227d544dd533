/*
 * Shows one upgrade and sells its next level. The constant table joins the selling rule of an
 * upgrade to its texts, icon and position, and the panel's current frame is the level owned. A
 * purchase goes from the icon's release to buy(), which writes the shared variables and then moves
 * one frame on; entering that frame calls show(), which redraws what depends on the level. The
 * variables must therefore be written in step with the frame, since the next panel built reads its
 * level from them.
 */
#include "game/UpgradePanel.h"

#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/Upgrades.h"

namespace valdorn {
namespace {

// Where the texts stand, relative to the panel's origin (px; baselines for y).
struct PanelLayout {
    // Shared by the line above the level and the level line itself; the title has its own x.
    double textX;
    double titleX, titleBaseline;
    double needBaseline, levelBaseline;
    double costX, costBaseline;
};

// A panel: the upgrade it sells and how it shows it.
struct UpgradeTable {
    const char* title;  // UTF-8
    // A reference to the rule, so top level, costs and variable are defined in one place only.
    const upgrades::Upgrade& rule;
    UpgradeIcon icon;
    QPointF origin;  // px on the stage
    PanelLayout layout;
};

// One layout and one upgrade a line or three, so that they read as tables.
// clang-format off
constexpr PanelLayout kSizeLayout {.textX = -34, .titleX = -34, .titleBaseline = -13, .needBaseline = 6, .levelBaseline = 23, .costX = 75.4, .costBaseline = 9.4};
constexpr PanelLayout kZoomLayout {.textX = -34, .titleX = -34, .titleBaseline = -15, .needBaseline = 4, .levelBaseline = 21, .costX = 75.4, .costBaseline = 7.45};
constexpr PanelLayout kStyleLayout{.textX = -34, .titleX = -33, .titleBaseline = -15, .needBaseline = 4, .levelBaseline = 21, .costX = 75.4, .costBaseline = 7.45};

// The rows must stand in the order of the Upgrade enum, because table() uses the enum's value as
// the index. The object names in the constructor follow the same order.
constexpr UpgradeTable kUpgrades[] = {
    {.title = "Размер прицела", .rule = upgrades::kScopeSize,  .icon = UpgradeIcon::ScopeSize,  .origin = {223, 295}, .layout = kSizeLayout},
    {.title = "Приближение",    .rule = upgrades::kZoom,       .icon = UpgradeIcon::Zoom,       .origin = {223, 365}, .layout = kZoomLayout},
    {.title = "Стиль прицела",  .rule = upgrades::kScopeStyle, .icon = UpgradeIcon::ScopeStyle, .origin = {489, 295}, .layout = kStyleLayout},
};
// clang-format on

constexpr QPointF kIconCentre{-72.55, 0};  // px: the square x -101.55 to -43.55, y -29 to 29
const QColor kRed(0xe0, 0x16, 0x16);

// Depths inside the panel. They are fixed so that the pieces of a new state go where those of the
// old one were.
enum Depth { kIcon = 1, kTitle, kNeed, kLevelLine, kCost };

const UpgradeTable& table(Upgrade upgrade) {
    return kUpgrades[static_cast<int>(upgrade)];
}

}  // namespace

// The clip gets as many frames as the upgrade has levels, which is what lets a frame number stand
// for a level.
UpgradePanel::UpgradePanel(Game& game, Upgrade upgrade)
    : Clip(table(upgrade).rule.topLevel), game_(game), upgrade_(upgrade) {
    const UpgradeTable& t = table(upgrade);
    static constexpr QLatin1StringView kNames[] = {obj::kZoomSizePanel, obj::kZoomPanel, obj::kScopePanel};
    setName(kNames[static_cast<int>(upgrade)]);
    setPosition(t.origin);
    setFilters({GlowFilter{Qt::white, 2, 2, 4, 1}});
    // The title is the same at every level, so it is added once here and not in show().
    add(StaticText::atBaseline(QString::fromUtf8(t.title), fonts::arial(12), kRed,
                               QPointF(t.layout.titleX, t.layout.titleBaseline)),
        kTitle);
    gotoAndStop(stateFrom(game.vars(), upgrade));
    // Drawn by hand, because the frame handler is attached only on the next line and has not seen
    // the move to the starting frame.
    show(currentFrame());
    onFrameEntered = [this](int frame) { show(frame); };
}

int UpgradePanel::topLevel(Upgrade upgrade) {
    return table(upgrade).rule.topLevel;
}

// Looks for an exact match from 2 upwards. With a top level of 3, a variable of 3 gives state 3,
// while 4, 0 or an unset one gives 1: a value that is too high is not cut down to the top.
int UpgradePanel::stateFrom(const SharedVariables& vars, Upgrade upgrade) {
    const UpgradeTable& t = table(upgrade);
    const Value level = vars.get(t.rule.variable);
    for (int state = 2; state <= t.rule.topLevel; ++state)
        if (isNumber(level, state)) return state;
    return 1;
}

bool UpgradePanel::atMax() const {
    return currentFrame() >= frameCount();
}

int UpgradePanel::cost() const {
    // Steps are looked up by the level they lead to, hence the + 1. The last state must be caught
    // first, as no step leads beyond it.
    return atMax() ? 0 : table(upgrade_).rule.stepTo(currentFrame() + 1).cost;
}

// Both refusals come before the first write, so a purchase that fails changes nothing. With 500
// points and a cost of 300, a panel at level 1 leaves 200 points, stores level 2 and moves to
// frame 2.
void UpgradePanel::buy() {
    if (atMax()) return;
    const upgrades::Step& step = table(upgrade_).rule.stepTo(currentFrame() + 1);
    SharedVariables& vars = game_.vars();
    const Value points = vars.get(var::kPunktid);
    if (!points || *points < step.cost) return;
    vars.set(var::kPunktid, *points - step.cost);
    vars.set(table(upgrade_).rule.variable, currentFrame() + 1);
    // Only a step with a positive zoomlevel touches this variable; the others leave the present
    // zoom as it is.
    if (step.zoomlevel > 0) vars.set(var::kZoomLevel, step.zoomlevel);
    // Comes last: it enters the next frame, whose handler redraws the panel with the new level and
    // price.
    nextFrameAndStop();
}

void UpgradePanel::show(int state) {
    const UpgradeTable& t = table(upgrade_);
    const PanelLayout& l = t.layout;
    const bool max = state >= t.rule.topLevel;

    auto icon = add(makeUpgradeIcon(t.icon, state), kIcon);
    icon->setName(obj::kIcon);
    icon->setPosition(kIconCentre);
    // The top state's icon gets no callback, so a release there does nothing.
    if (!max) icon->onRelease = [this] { buy(); };

    auto need =
        max ? StaticText::atBaseline("MAX", fonts::verdana(12), kRed, QPointF(l.textX, l.needBaseline))
            : StaticText::atBaseline("Требуется очков:", fonts::arial(12), kRed,
                                     QPointF(l.textX, l.needBaseline));
    add(need, kNeed);
    add(StaticText::atBaseline(QString("LEVEL %1").arg(state), fonts::arial(10), kRed,
                               QPointF(l.textX, l.levelBaseline)),
        kLevelLine);
    if (max) {
        // The top state adds nothing at this depth, so the last price must be removed explicitly.
        // A panel built at the top level never had one, hence the test.
        if (auto old = childAtDepth(kCost)) removeChild(old.get());
    } else {
        auto cost = add(StaticText::atBaseline(QString::number(t.rule.stepTo(state + 1).cost),
                                               fonts::arialBlack(18), kRed, QPointF(l.costX, l.costBaseline)),
                        kCost);
        cost->setName(obj::kCost);
    }
}

}  // namespace valdorn
