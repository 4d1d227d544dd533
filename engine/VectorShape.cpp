/*
 * Draws a list of filled and stroked paths, recoloured by the paint context's colour transform,
 * and answers pointer hits against the same paths. Painting takes the fills in list order, so
 * later ones cover earlier ones. Two caches are filled lazily from const methods: stroke outlines
 * by fill index, and tinted texture images for one tint at a time. Both depend on the fills, so
 * replacing or adding fills empties them before marking the object changed.
 */
#include "engine/VectorShape.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace valdorn {
namespace {

// Only the stops are recoloured; the copy keeps the gradient's type, geometry and spread.
QGradient tintedGradient(const QGradient& gradient, const ColorTransform& color) {
    QGradient copy = gradient;
    QGradientStops stops = gradient.stops();
    for (auto& stop : stops) stop.second = color.apply(stop.second);
    copy.setStops(stops);
    return copy;
}

}  // namespace

VectorShape::VectorShape(std::vector<Fill> fills) : fills_(std::move(fills)) {}

void VectorShape::setFills(std::vector<Fill> fills) {
    fills_ = std::move(fills);
    // Needed even when the number of fills stays the same: stroke() compares only sizes, so
    // swapping two fills for two others would leave it answering with the old outlines.
    strokes_.clear();
    tintedTextures_.clear();
    markChanged();
}

void VectorShape::addFill(Fill fill) {
    fills_.push_back(std::move(fill));
    strokes_.clear();
    tintedTextures_.clear();
    markChanged();
}

QBrush VectorShape::tinted(const QBrush& brush, const ColorTransform& color) const {
    if (color.isIdentity()) return brush;
    QBrush out = brush;
    switch (brush.style()) {
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern:
        case Qt::ConicalGradientPattern: {
            out = QBrush(tintedGradient(*brush.gradient(), color));
            // A brush built from a gradient starts with an identity transform, so the original's
            // placement has to be carried over.
            out.setTransform(brush.transform());
            break;
        }
        case Qt::TexturePattern: {
            // The image's cache key says nothing about the tint, so a new tint must empty the map
            // or the old colours would be returned.
            if (!(textureTint_ == color)) {
                tintedTextures_.clear();
                textureTint_ = color;
            }
            // Tinted textures are made once per tint: the tint of static art never changes per tick.
            const QImage source = brush.textureImage();
            auto cached = tintedTextures_.find(source.cacheKey());
            if (cached == tintedTextures_.end())
                cached = tintedTextures_.emplace(source.cacheKey(), color.apply(source)).first;
            const QImage& tintedImage = cached->second;
            out.setTextureImage(tintedImage);
            out.setTransform(brush.transform());
            break;
        }
        case Qt::NoBrush:
            break;
        default:
            out.setColor(color.apply(brush.color()));
    }
    return out;
}

void VectorShape::paint(QPainter& painter, const PaintContext& context) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothTextures_);
    for (const Fill& fill : fills_) {
        QPen pen = fill.pen;
        if (pen.style() != Qt::NoPen) pen.setColor(context.color.apply(pen.color()));
        painter.setPen(pen);
        painter.setBrush(tinted(fill.brush, context.color));
        painter.drawPath(fill.path);
    }
}

const QPainterPath& VectorShape::stroke(size_t fill) const {
    // Precondition: `fill` is a valid index into fills_. The returned reference points into
    // strokes_, so it holds only until the fills change.
    if (strokes_.size() != fills_.size()) strokes_.assign(fills_.size(), std::nullopt);
    std::optional<QPainterPath>& outline = strokes_[fill];
    if (!outline) outline = QPainterPathStroker(fills_[fill].pen).createStroke(fills_[fill].path);
    return *outline;
}

bool VectorShape::hitsContent(QPointF local) const {
    for (size_t i = 0; i < fills_.size(); ++i) {
        const Fill& fill = fills_[i];
        // The brush's style decides, not its colour, so a fully transparent solid brush still
        // catches the pointer. The interior is tested first, which avoids building a stroke
        // outline when it already hits.
        if (fill.brush.style() != Qt::NoBrush && fill.path.contains(local)) return true;
        if (fill.pen.style() != Qt::NoPen && stroke(i).contains(local)) return true;
    }
    return false;
}

QRectF VectorShape::contentBounds() const {
    QRectF bounds;
    for (const Fill& fill : fills_) {
        // Half of a stroke lies outside its path: a 10 by 10 rectangle with a pen 4 wide gives
        // bounds of 14 by 14.
        const double pad = fill.pen.style() == Qt::NoPen ? 0 : fill.pen.widthF() / 2;
        const QRectF b = fill.path.boundingRect().adjusted(-pad, -pad, pad, pad);
        bounds = bounds.isEmpty() ? b : bounds.united(b);
    }
    return bounds;
}

QPainterPath VectorShape::contentShape() const {
    QPainterPath shape;
    for (const Fill& fill : fills_) shape.addPath(fill.path);
    return shape;
}

Fill fillRect(const QRectF& rect, const QBrush& brush, const QPen& pen) {
    QPainterPath path;
    path.addRect(rect);
    return {path, brush, pen};
}

Fill fillEllipse(const QRectF& rect, const QBrush& brush, const QPen& pen) {
    QPainterPath path;
    path.addEllipse(rect);
    return {path, brush, pen};
}

Fill fillPolygon(const QPolygonF& polygon, const QBrush& brush, const QPen& pen) {
    QPainterPath path;
    path.addPolygon(polygon);
    // Without this a polygon whose last point differs from its first would be stroked with one
    // edge missing.
    path.closeSubpath();
    return {path, brush, pen};
}

std::shared_ptr<VectorShape> makeShape(std::vector<Fill> fills) {
    return std::make_shared<VectorShape>(std::move(fills));
}

}  // namespace valdorn
