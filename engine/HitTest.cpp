/*
 * Walks the display tree from the root down to find what lies under a stage point. visit() passes
 * through non-interactive objects, last child first, until an interactive one satisfies touches().
 * touches() picks the hit area or the object itself, and shapeTouches() tests that with its
 * descendants. Both walks carry the local-to-stage transform down with them.
 */
#include "engine/HitTest.h"

#include "engine/DisplayObject.h"

namespace valdorn {
namespace {

bool outsideClip(const DisplayObject& object, QPointF stagePoint, const QTransform& localToStage) {
    // The mask is tested in stage coordinates, the clip rectangle in the object's own: with a clip
    // set, a scale of 0 leaves every point outside.
    if (object.mask() && !object.maskShapeOnStage().contains(stagePoint)) return true;
    if (object.clipRect().isNull()) return false;
    bool invertible = false;
    const QPointF local = localToStage.inverted(&invertible).map(stagePoint);
    return !invertible || !object.clipRect().contains(local);
}

bool shapeTouches(const DisplayObject& object, QPointF stagePoint, const QTransform& localToStage,
                  bool ignoreVisibility) {
    if ((!ignoreVisibility && !object.visible()) || (!ignoreVisibility && object.isMask())) return false;
    if (outsideClip(object, stagePoint, localToStage)) return false;
    bool invertible = false;
    const QPointF local = localToStage.inverted(&invertible).map(stagePoint);
    if (invertible && object.hitsContent(local)) return true;
    // Only the object first asked about may be hidden or a mask; children get false here and must
    // be visible.
    for (DisplayObject* child : object.children())
        if (shapeTouches(*child, stagePoint, child->transform() * localToStage, false)) return true;
    return false;
}

DisplayObject* visit(DisplayObject& object, QPointF stagePoint, const QTransform& parentToStage) {
    if (!object.visible() || object.isMask()) return nullptr;
    const QTransform toStage = object.transform() * parentToStage;
    if (outsideClip(object, stagePoint, toStage)) return nullptr;
    // An interactive object answers for its whole subtree: on a miss its children are not tried,
    // and the search goes on behind it.
    if (object.interactive()) return touches(object, stagePoint, toStage) ? &object : nullptr;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (DisplayObject* hit = visit(**it, stagePoint, toStage)) return hit;
    return nullptr;
}

}  // namespace

bool touches(const DisplayObject& object, QPointF stagePoint, const QTransform& localToStage) {
    if (const DisplayObject* area = object.hitArea()) {
        // The hit area stands in the object's own coordinates and counts even where it draws nothing.
        return shapeTouches(*area, stagePoint, area->transform() * localToStage, true);
    }
    return shapeTouches(object, stagePoint, localToStage, true);
}

DisplayObject* interactiveObjectAt(DisplayObject& root, QPointF stagePoint) {
    return visit(root, stagePoint, QTransform());
}

}  // namespace valdorn
