/*
 * Builds a level's clickable hint control and its release handler. The run's hint flag is read
 * once, while building, to decide whether the control shows, and is written on release. Targets
 * and marker are looked up by name at the click, so the handler acts on what stands then.
 */
#include "hunt/HintHotspot.h"

#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/LevelTable.h"
#include "hunt/LevelTargets.h"

namespace valdorn {
namespace {

constexpr QRectF kArea{554.7, 502.2, 64.25, 14.25};  // stage px

QLatin1StringView flagOf(const LevelRow& level) {
    return var::kHints[level.level - 1];
}

}  // namespace

std::shared_ptr<Clip> makeHintHotspot(Game& game, const LevelRow& level, Clip& photograph) {
    auto hotspot = std::make_shared<Clip>();
    hotspot->setName(obj::kShowMe);
    hotspot->setPosition(kArea.topLeft());
    const QRectF area(QPointF(0, 0), kArea.size());
    // A fully transparent fill draws nothing but lets the whole rectangle, not just the letters,
    // take the click.
    hotspot->add(makeShape({fillRect(area, QColor(0, 0, 0, 0))}));
    QFont font = fonts::stencil(11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    hotspot->add(std::make_shared<StaticText>("SHOW ME", font, Qt::black, area, Qt::AlignCenter))
        ->setCachedAsPicture(true);  // static text the rifle passes over: blitted, not laid out again
    hotspot->setVisible(!isNumber(game.vars().get(flagOf(level)), 1));

    // The handler is stored in the hotspot itself, so a shared pointer captured here would keep
    // the hotspot alive forever.
    Clip* self = hotspot.get();
    Clip* picture = &photograph;
    hotspot->onRelease = [&game, self, picture, flag = flagOf(level), targets = requiredTargets(level)] {
        game.vars().set(flag, 1);
        for (const TargetRow& row : targets) {
            DisplayObject* target = picture->child(QLatin1StringView(row.name));
            // With `n1` and `n2` hidden and `n3` standing, the loop passes two rows and marks
            // `n3`.
            if (!target || !target->visible()) continue;
            if (auto* marker = picture->childAs<Clip>(obj::kHint)) {
                // Both are children of the photograph, so the position carries over without
                // conversion.
                marker->setPosition(target->position());
                marker->gotoAndPlay(2);
            }
            self->setVisible(false);
            game.vars().set(var::kPunktid, game.vars().get(var::kPunktid).value_or(0) - kHintCost);
            return;
        }
    };
    return hotspot;
}

}  // namespace valdorn
