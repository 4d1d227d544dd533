/*
 * Paints a tree of display objects, parent before children, passing transform, opacity and colour
 * down as arguments while the visible area travels in a shared Frame that each masked level
 * narrows and then puts back. render sets up that Frame and enters draw, which works out an
 * object's inherited state and chooses between drawContent, straight onto the target, and
 * drawFiltered, by way of an off-screen image. filteredPicture goes back into drawContent with a
 * Frame of its own, so filtered objects can nest. Only cache_ lives on between frames:
 * drawFiltered reads and fills it, and render sweeps it last.
 */
#include "engine/Renderer.h"

#include <QPainter>
#include <cmath>

#include "engine/DisplayObject.h"

namespace valdorn {

// Belongs to one paint target: the surface, or the off-screen picture of a filtered object, whose
// coordinates start at that picture's corner. The scale is the stage's in both cases, so filters
// and text keep their size.
struct Renderer::Frame {
    QPainter& painter;
    QTransform stageToDevice;
    double scale;
    QRectF deviceArea;
    // Where drawing can still show: the surface, narrowed by every mask and clip rectangle on the way
    // down. Objects wholly outside it are skipped.
    QRectF visibleArea;
};

QTransform Renderer::showAll(QSizeF surface) {
    // The tighter direction decides. Were the stage 800 by 600 and the surface 1600 by 900, the
    // scale would be min(2, 1.5) = 1.5, the picture 1200 wide and each side band 200.
    const double scale = std::min(surface.width() / kStageWidth, surface.height() / kStageHeight);
    QTransform t;
    // QTransform applies the later call to points first, so points are scaled and then moved, and
    // the shift stays in surface pixels.
    t.translate((surface.width() - kStageWidth * scale) / 2, (surface.height() - kStageHeight * scale) / 2);
    t.scale(scale, scale);
    return t;
}

void Renderer::render(QPainter& painter, const DisplayObject& root, QSize surface) {
    painter.save();
    painter.resetTransform();
    painter.fillRect(QRect(QPoint(0, 0), surface), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QTransform stageToDevice = showAll(QSizeF(surface));
    // What lies outside the stage is not part of the game: the bands stay white.
    const QRectF stageOnDevice = stageToDevice.mapRect(QRectF(0, 0, kStageWidth, kStageHeight));
    painter.setClipRect(stageOnDevice);
    Frame frame{painter, stageToDevice, stageToDevice.m11(), stageOnDevice, stageOnDevice};
    draw(frame, root, stageToDevice, 1.0, ColorTransform{});
    painter.restore();

    // Forget pictures of objects that no longer exist.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.owner.expired(); });
}

// Returns with frame.visibleArea as it was on entry; siblings drawn afterwards depend on that.
void Renderer::draw(Frame& frame, const DisplayObject& object, const QTransform& parentToDevice,
                    double opacity, const ColorTransform& color) {
    // Drops the whole subtree. A mask is never painted itself; it only lends its shape to the
    // object it masks.
    if (!object.visible() || object.isMask()) return;
    // Alpha is a percentage and multiplies down the tree: 50 under a parent at 0.5 gives 0.25.
    opacity *= object.alpha() / 100.0;
    if (opacity <= 0) return;
    const QTransform toDevice = object.transform() * parentToDevice;
    const ColorTransform total =
        object.colorTransform().isIdentity() ? color : color.compose(object.colorTransform());

    QPainter& painter = frame.painter;
    const bool masked = object.mask() != nullptr || !object.clipRect().isNull();
    const QRectF outerVisible = frame.visibleArea;
    if (masked) {
        painter.save();
        painter.resetTransform();
        if (object.mask()) {
            // The mask's shape is in stage coordinates, so it goes through the frame's transform
            // and not through the object's own.
            const QPainterPath shape = frame.stageToDevice.map(object.maskShapeOnStage());
            painter.setClipPath(shape, Qt::IntersectClip);
            frame.visibleArea &= shape.boundingRect();
        }
        if (!object.clipRect().isNull()) {
            // The clip rectangle is in the object's coordinates. Setting it under the object's
            // transform keeps a rotated clip exact, while visibleArea takes only its bounding box,
            // which is enough for skipping.
            painter.setTransform(toDevice);
            painter.setClipRect(object.clipRect(), Qt::IntersectClip);
            painter.resetTransform();
            frame.visibleArea &= toDevice.mapRect(object.clipRect());
        }
    }
    if (!object.filters().empty())
        drawFiltered(frame, object, toDevice, opacity, total);
    else
        drawContent(frame, object, toDevice, opacity, total);
    if (masked) {
        painter.restore();
        frame.visibleArea = outerVisible;
    }
}

void Renderer::drawContent(Frame& frame, const DisplayObject& object, const QTransform& toDevice,
                           double opacity, const ColorTransform& color) {
    QPainter& painter = frame.painter;
    const QRectF own = object.contentBounds();
    if (frame.visibleArea.isEmpty()) return;
    if (!own.isEmpty() && toDevice.mapRect(own).intersects(frame.visibleArea)) {
        painter.setTransform(toDevice);
        painter.setOpacity(opacity);
        object.paint(painter, PaintContext{color, frame.scale});
    } else if (own.isEmpty()) {
        // Empty bounds cannot be tested against the visible area, so the object is painted rather
        // than skipped.
        painter.setTransform(toDevice);
        painter.setOpacity(opacity);
        object.paint(painter, PaintContext{color, frame.scale});
    }
    // Children are visited even when the object's own content was out of sight, since they may lie
    // elsewhere.
    for (DisplayObject* child : object.children()) draw(frame, *child, toDevice, opacity, color);
}

void Renderer::drawFiltered(Frame& frame, const DisplayObject& object, const QTransform& toDevice,
                            double opacity, const ColorTransform& color) {
    if (frame.visibleArea.isEmpty()) return;
    QPointF topLeft;
    QImage picture;
    // Leaving the translation out lets an object that merely moved keep its picture.
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    CachedPicture* cached = nullptr;
    if (object.filtersCached()) {
        auto it = cache_.find(&object);
        // The key is a bare address that a new object may reuse, so the owner must still be alive.
        // Colour is painted into the picture and has to match; opacity is applied on drawing, so a
        // fade needs no new picture.
        if (it != cache_.end() && !it->second.owner.expired() && it->second.revision == object.revision() &&
            it->second.linear == linear && it->second.color == color &&
            (!it->second.clamped ||
             (it->second.placement == toDevice && it->second.visible == frame.visibleArea))) {
            cached = &it->second;
        }
    }
    if (cached) {
        picture = cached->picture;
        // With the origin at 100 and the picture's left edge at 90 the stored offset is -10; once
        // the origin moves to 130 the edge lands at 120.
        topLeft = cached->offset + QPointF(toDevice.dx(), toDevice.dy());
    } else {
        bool clamped = false;
        picture = filteredPicture(frame, object, toDevice, color, topLeft, clamped);
        if (object.filtersCached()) {
            cache_[&object] = CachedPicture{object.weak_from_this(),
                                            object.revision(),
                                            linear,
                                            toDevice,
                                            clamped,
                                            frame.visibleArea,
                                            color,
                                            picture,
                                            topLeft - QPointF(toDevice.dx(), toDevice.dy())};
        }
    }
    if (picture.isNull()) return;
    QPainter& painter = frame.painter;
    painter.resetTransform();
    painter.setOpacity(opacity);
    // Whole device pixels: a cached picture moved by a fraction would blur.
    painter.drawImage(QPointF(std::round(topLeft.x()), std::round(topLeft.y())), picture);
}

QImage Renderer::filteredPicture(const Frame& outer, const DisplayObject& object, const QTransform& toDevice,
                                 const ColorTransform& color, QPointF& topLeft, bool& clamped) {
    const double scale = outer.scale;
    const double margin = filterMargin(object.filters()) * scale;
    const QRectF whole = toDevice.mapRect(object.subtreeBounds()).adjusted(-margin, -margin, margin, margin);
    // Never more than can be seen through the masks on the way down, plus what the filters pull in
    // from beside it.
    const QRectF area = whole & outer.visibleArea.adjusted(-margin, -margin, margin, margin);
    clamped = area != whole;
    if (area.isEmpty()) return {};
    // Grows outward to whole pixels: an area from 10.4 to 20.2 becomes 10 to 21.
    const QRect pixels = area.toAlignedRect();
    topLeft = pixels.topLeft();
    QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends this painter before the filters work on the finished pixels.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF all(QPointF(0, 0), QSizeF(pixels.size()));
        Frame inner{painter, QTransform(), scale, all, all};
        const QTransform shifted = toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top());
        inner.stageToDevice = outer.stageToDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top());
        // Calls drawContent and not draw, which would apply the object's alpha and mask a second
        // time and come back here for its filters without end.
        drawContent(inner, object, shifted, 1.0, color);
    }
    applyFilters(picture, object.filters(), scale);
    return picture;
}

}  // namespace valdorn
