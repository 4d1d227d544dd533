/*
 * Keeps the tree of display objects and records what changed in it. A change to an object's own
 * drawing raises its own revision and then the subtree revision up to the root, while a change of
 * placement or look starts at the parent, since the object's drawing about its own origin stays
 * the same. Attaching and removing keep the depth map, the flat child list, the parent pointers
 * and the on-stage flags in step. Load handlers run from inside attaching, so the tree is
 * consistent before they start.
 */
#include "engine/DisplayObject.h"

#include <QPainter>

namespace valdorn {

DisplayObject::~DisplayObject() {
    // Children may be held elsewhere and outlive this object, so their back pointers must not
    // dangle.
    for (auto& [depth, child] : children_) child->parent_ = nullptr;
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::markChanged() {
    ++ownRevision_;
    markSubtreeChanged();
}

void DisplayObject::markSubtreeChanged() {
    ++changeCount_;
    for (DisplayObject* node = this; node; node = node->parent_) ++node->revision_;
}

void DisplayObject::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    transformDirty_ = true;
    parentChanged();
}

void DisplayObject::setScale(double xPercent, double yPercent) {
    if (xPercent == scaleX_ && yPercent == scaleY_) return;
    scaleX_ = xPercent;
    scaleY_ = yPercent;
    transformDirty_ = true;
    parentChanged();
}

void DisplayObject::setRotation(double degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformDirty_ = true;
    parentChanged();
}

void DisplayObject::setAlpha(double percent) {
    if (percent == alpha_) return;
    alpha_ = percent;
    parentChanged();
}

void DisplayObject::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    parentChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& color) {
    if (color == color_) return;
    color_ = color;
    parentChanged();
}

const QTransform& DisplayObject::transform() const {
    // Built on first use after a change. Qt puts each call in front of the earlier ones, so a
    // point is scaled, then rotated, then moved: at position (10, 0), scale 200 and rotation 90,
    // the local point (1, 0) goes to (2, 0), (0, 2) and finally (10, 2).
    if (transformDirty_) {
        QTransform t;
        t.translate(x_, y_);
        if (rotation_ != 0) t.rotate(rotation_);
        t.scale(scaleX_ / 100.0, scaleY_ / 100.0);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

QTransform DisplayObject::stageTransform() const {
    QTransform t = transform();
    // Qt applies the left factor first, so multiplying by each parent on the right works outwards
    // from the object to the root.
    for (const DisplayObject* p = parent_; p; p = p->parent_) t *= p->transform();
    return t;
}

void DisplayObject::setFilters(std::vector<Filter> filters, bool cached) {
    filters_ = std::move(filters);
    filtersCached_ = cached;
    markChanged();
}

void DisplayObject::setCachedAsPicture(bool cached) {
    if (cached == cachedAsPicture_) return;
    cachedAsPicture_ = cached;
    markChanged();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // A count rather than a flag, because one object may mask several others and stays a mask
    // until the last one lets go.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
    markChanged();
}

void DisplayObject::setClipRect(const QRectF& rect) {
    if (rect == clipRect_) return;
    clipRect_ = rect;
    markChanged();
}

void DisplayObject::setHitArea(std::shared_ptr<DisplayObject> area) {
    hitArea_ = std::move(area);
    markChanged();
}

QPainterPath DisplayObject::maskShapeOnStage() const {
    // An empty path also results from a mask without a shape, so check mask() to tell the two
    // apart.
    if (!mask_) return {};
    QTransform placement = mask_->transform();
    if (mask_->parent_)
        placement = mask_->stageTransform();
    else if (parent_)
        placement *= parent_->stageTransform();
    return placement.map(mask_->subtreeShape());
}

void DisplayObject::attachChild(const std::shared_ptr<DisplayObject>& child, int depth) {
    if (!child || child.get() == this) return;
    // Leaving the old parent first also empties the child's former slot here, so moving it within
    // the same parent, or to the depth it already has, works.
    if (child->parent_) child->remove();
    auto existing = children_.find(depth);
    if (existing != children_.end()) {
        existing->second->setOnStage(false);
        existing->second->parent_ = nullptr;
    }
    child->depth_ = depth;
    child->parent_ = this;
    children_[depth] = child;
    syncChildList();
    markSubtreeChanged();
    // Comes last because it may run load handlers, which should find the child already listed and
    // linked to its parent.
    if (onStage_) child->setOnStage(true);
}

void DisplayObject::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) return;
    auto it = children_.find(child->depth_);
    // The stored depth finds the slot; the pointer comparison makes sure it still holds this
    // child.
    if (it == children_.end() || it->second.get() != child) return;
    std::shared_ptr<DisplayObject> keep = it->second;  // alive until detached
    children_.erase(it);
    syncChildList();
    keep->parent_ = nullptr;
    markSubtreeChanged();
    keep->setOnStage(false);
}

void DisplayObject::removeAllChildren() {
    // The local map keeps the children alive until each is detached, while this object already
    // shows none.
    auto old = std::move(children_);
    children_.clear();
    childList_.clear();
    markSubtreeChanged();
    for (auto& [depth, child] : old) {
        child->parent_ = nullptr;
        child->setOnStage(false);
    }
}

void DisplayObject::remove() {
    if (parent_) parent_->removeChild(this);
}

int DisplayObject::nextDepth() const {
    // Depths 1, 2 and 7 give 8; gaps are not filled.
    return children_.empty() ? 1 : children_.rbegin()->first + 1;
}

void DisplayObject::syncChildList() {
    childList_.clear();
    childList_.reserve(children_.size());
    for (const auto& [depth, child] : children_) childList_.push_back(child.get());
}

std::shared_ptr<DisplayObject> DisplayObject::childAtDepth(int depth) const {
    auto it = children_.find(depth);
    return it == children_.end() ? nullptr : it->second;
}

DisplayObject* DisplayObject::child(const QString& name) const {
    for (const auto& [depth, child] : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

namespace {

// Walks down `path` from `node`, keeping the constness of the start.
template <class Node>
Node* walk(Node* node, const QString& path) {
    // Skipping empty parts makes "a//b" the same as "a/b" and lets an empty path return the start
    // node.
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

}  // namespace

DisplayObject* DisplayObject::find(const QString& path) {
    return walk(this, path);
}

const DisplayObject* DisplayObject::find(const QString& path) const {
    return walk(this, path);
}

bool DisplayObject::interactive() const {
    return onRelease || onRollOver || onRollOut || onDragOver || onDragOut;
}

void DisplayObject::paint(QPainter&, const PaintContext&) const {}

bool DisplayObject::hitsContent(QPointF) const {
    return false;
}

QRectF DisplayObject::subtreeBounds() const {
    QRectF bounds = contentBounds();
    for (const auto& [depth, child] : children_) {
        if (!child->visible_ || child->isMask()) continue;
        // Mapping a rotated rectangle gives the upright one around it, so the result can be larger
        // than what is drawn.
        const QRectF b = child->transform().mapRect(child->subtreeBounds());
        // Empty bounds are left out, so a child that draws nothing does not stretch the result to
        // where it stands.
        if (!b.isEmpty()) bounds = bounds.isEmpty() ? b : bounds.united(b);
    }
    return bounds;
}

QPainterPath DisplayObject::subtreeShape() const {
    QPainterPath shape = contentShape();
    for (const auto& [depth, child] : children_) {
        if (!child->visible_) continue;
        shape.addPath(child->transform().map(child->subtreeShape()));
    }
    return shape;
}

void DisplayObject::joinedStage() {
    if (onLoad) onLoad();
}

void DisplayObject::setOnStage(bool onStage) {
    if (onStage_ == onStage) return;
    // Set before the handlers run: a child they attach here then joins the stage through
    // attachChild(), and a repeated call with the same value stops at the test above.
    onStage_ = onStage;
    // Copy: a load handler may add or remove children.
    std::vector<std::shared_ptr<DisplayObject>> list;
    // The copied pointers also keep the children alive during the loop; one that a handler has
    // moved away is skipped by the parent test.
    for (auto& [depth, child] : children_) list.push_back(child);
    for (auto& child : list)
        if (child->parent_ == this) child->setOnStage(onStage);
    if (onStage) joinedStage();
}

}  // namespace valdorn
