/*
 * Draws a picture into a rectangle, taking its pixels from a held image, a picture read in parts
 * or a library name looked up at each use. Painting picks the first route that fits:
 * nearest-neighbour at device size, a prepared copy from the picture cache, or a direct draw
 * through the transform, cut to the source pixels that can be seen. Tinting comes before these
 * routes, so a tinted partial picture is first decoded whole. Routes that work in device pixels
 * switch the painter to the identity transform and put the old one back before returning.
 */
#include "engine/Bitmap.h"

#include <QPainter>
#include <cmath>

#include "engine/AssetLibrary.h"
#include "engine/NearestScale.h"
#include "engine/PictureCache.h"

namespace valdorn {

// The size is read from image_, not from the parameter, which has been moved from by then; this
// relies on image_ being declared before destination_.
Bitmap::Bitmap(QImage image, QRectF destination, bool smooth)
    : image_(std::move(image)),
      destination_(destination.isNull() ? QRectF(QPointF(0, 0), QSizeF(image_.size())) : destination),
      smooth_(smooth) {}

Bitmap::Bitmap(std::shared_ptr<const PartialPicture> picture, QRectF destination)
    : partial_(std::move(picture)),
      destination_(destination.isNull() && partial_ ? QRectF(QPointF(0, 0), QSizeF(partial_->size()))
                                                    : destination),
      smooth_(false) {}

Bitmap::Bitmap(const AssetLibrary& library, QString name, QRectF destination, bool smooth)
    : library_(&library), name_(std::move(name)), destination_(destination), smooth_(smooth) {
    const QImage& picture = library.image(name_);
    // Noted once here so that opaqueArea() can answer later without making the library decode the
    // picture again.
    opaque_ = !picture.isNull() && !picture.hasAlphaChannel();
    if (destination_.isNull()) destination_ = QRectF(QPointF(0, 0), QSizeF(picture.size()));
}

const QImage& Bitmap::image() const {
    if (library_) return library_->image(name_);
    // The decoded whole stays in image_, so later calls skip this step until setImage() replaces
    // it.
    if (image_.isNull() && partial_) image_ = partial_->region(QRect(QPoint(0, 0), partial_->size())).copy();
    return image_;
}

// The destination stays as it was, so a picture of another size is stretched into the old
// rectangle. The other two sources must be cleared, as image() asks the library first and paint()
// tries the partial picture first.
void Bitmap::setImage(QImage image) {
    partial_.reset();
    library_ = nullptr;
    image_ = std::move(image);
    tinted_.forget();
    markChanged();
}

// Judged by the pixel format alone: a picture with an alpha channel gives a null rectangle even if
// every pixel in it is solid.
QRectF Bitmap::opaqueArea() const {
    const bool opaque = partial_   ? partial_->opaque()
                        : library_ ? opaque_
                                   : !image_.isNull() && !image_.hasAlphaChannel();
    return opaque ? destination_ : QRectF();
}

QPainterPath Bitmap::contentShape() const {
    QPainterPath path;
    path.addRect(destination_);
    return path;
}

namespace {

constexpr int kSpritePixels = 256;  // pictures this small are drawn as prepared sprites

// True only for a positive scale with any shift; rotation, shear and mirroring all fail.
bool isAxisAligned(const QTransform& toDevice) {
    return toDevice.m12() == 0 && toDevice.m21() == 0 && toDevice.m11() > 0 && toDevice.m22() > 0;
}

}  // namespace

void Bitmap::paint(QPainter& painter, const PaintContext& context) const {
    if (destination_.isEmpty()) return;
    const bool nearestPath = !smooth_ && isAxisAligned(painter.transform());
    if (partial_ && nearestPath && context.color.isIdentity()) {
        paintNearest(painter, context, *partial_);
        return;
    }
    const QImage& source = image();
    if (source.isNull()) return;
    const QImage* image = &tinted_.under(source, context.color);
    // A 16 x 16 picture has exactly 256 pixels and so goes on to the sprite cache, while 16 x 17
    // is drawn here. Depths other than 32 bits also go on.
    if (nearestPath && image->width() * image->height() > kSpritePixels && image->depth() == 32) {
        paintNearest(painter, context, WholePicture(*image));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
    if (paintFromCache(painter, *image)) return;

    // The part of the destination that can be seen, in local coordinates.
    bool invertible = false;
    const QTransform toLocal = painter.transform().inverted(&invertible);
    QRectF visible = destination_;
    if (invertible && painter.device()) {
        QRectF deviceArea(0, 0, painter.device()->width(), painter.device()->height());
        // The renderer's idea of what can show, not the painter's clip: a frame redrawn only in part
        // must cut the same blocks as a whole one.
        if (!context.visible.isNull()) deviceArea &= context.visible;
        // Under a rotation this is the bounding box of the mapped area, so it may take in too much
        // but cuts off nothing visible.
        visible &= toLocal.mapRect(deviceArea);
        if (context.visible.isNull() && painter.hasClipping()) visible &= painter.clipBoundingRect();
    }
    if (visible.isEmpty()) return;
    if (visible == destination_) {
        painter.drawImage(destination_, *image);
        return;
    }
    // Whole source pixels only.
    const double sx = image->width() / destination_.width();
    const double sy = image->height() / destination_.height();
    // Rounds outwards to whole source pixels. With 100 pixels across a destination 0 to 400, sx is
    // 0.25; a visible span of 130 to 270 gives left 32 and right 68, drawn from 128 to 272.
    const int left = std::max(0, static_cast<int>(std::floor((visible.left() - destination_.left()) * sx)));
    const int top = std::max(0, static_cast<int>(std::floor((visible.top() - destination_.top()) * sy)));
    const int right =
        std::min(image->width(), static_cast<int>(std::ceil((visible.right() - destination_.left()) * sx)));
    const int bottom =
        std::min(image->height(), static_cast<int>(std::ceil((visible.bottom() - destination_.top()) * sy)));
    if (right <= left || bottom <= top) return;
    // Computed back from the whole pixels, not from the visible area, so each source pixel lands
    // where the uncut picture would put it.
    const QRectF target(destination_.left() + left / sx, destination_.top() + top / sy, (right - left) / sx,
                        (bottom - top) / sy);
    painter.drawImage(target, *image, QRect(left, top, right - left, bottom - top));
}

void Bitmap::paintNearest(QPainter& painter, const PaintContext& context,
                          const PartialPicture& picture) const {
    const QTransform toDevice = painter.transform();
    const QRect pixels = toDevice.mapRect(destination_).toRect();
    if (pixels.isEmpty() || !painter.device()) return;
    // The renderer's idea of what can show, not the painter's clip: a frame redrawn only in part must
    // choose the same way as a whole one.
    QRectF deviceArea(0, 0, painter.device()->width(), painter.device()->height());
    if (!context.visible.isNull())
        deviceArea &= context.visible;
    else if (painter.hasClipping())
        deviceArea &= toDevice.mapRect(painter.clipBoundingRect());
    const QRect shown = pixels & deviceArea.toAlignedRect();
    if (shown.isEmpty()) return;
    // From here on coordinates are device pixels, including what clipBoundingRect() returns below;
    // above, the clip still had to be mapped.
    painter.setTransform(QTransform());
    // At least half showing selects the kept copy: of 400 x 300 pixels, 300 x 200 shown qualifies
    // and 200 x 200 does not. The 64-bit products keep large enlargements from overflowing.
    if (2 * qint64(shown.width()) * shown.height() >= qint64(pixels.width()) * pixels.height()) {
        picture_cache::drawScaled(painter, pixels.topLeft(), picture, pixels.size());
    } else {
        // Only what the frame redraws: every pixel's colour is fixed by the two sizes alone, so a
        // smaller part has the same pixels where it is drawn.
        const QRect redrawn =
            painter.hasClipping() ? shown & painter.clipBoundingRect().toAlignedRect() : shown;
        if (!redrawn.isEmpty())
            painter.drawImage(redrawn.topLeft(),
                              nearest::scaledPart(picture, pixels.size(),
                                                  redrawn.translated(-pixels.topLeft()), &partBuffer_));
    }
    painter.setTransform(toDevice);
}

// On false the painter's transform is untouched, so paint() can go on to draw through it.
bool Bitmap::paintFromCache(QPainter& painter, const QImage& image) const {
    const QTransform toDevice = painter.transform();
    const bool axisAligned = isAxisAligned(toDevice);
    QPointF topLeft;
    const QImage* picture = nullptr;
    if (image.width() * image.height() <= kSpritePixels) {
        QPointF offset;
        picture = &picture_cache::sprite(image, destination_, toDevice, smooth_, offset);
        topLeft = toDevice.map(QPointF(0, 0)) + offset;
    } else if (axisAligned) {
        const QRectF area = toDevice.mapRect(destination_);
        // Only pictures shown smaller than their pixels: enlarged ones draw just their visible part.
        if (area.width() >= image.width() || area.height() >= image.height()) return false;
        const QRect pixels = area.toRect();
        picture = &picture_cache::scaled(image, pixels.size(), smooth_);
        topLeft = pixels.topLeft();
    } else {
        return false;
    }
    // Plain transform switches: a full save/restore per sprite costs more than the blit.
    painter.setTransform(QTransform());
    // Rounded to a whole device pixel, so the prepared copy is blitted without being resampled; a
    // slowly moving sprite therefore advances in whole-pixel steps.
    painter.drawImage(QPoint(qRound(topLeft.x()), qRound(topLeft.y())), *picture);
    painter.setTransform(toDevice);
    return true;
}

std::shared_ptr<Bitmap> unsmoothedPicture(const AssetLibrary& assets, const QString& name,
                                          const QRectF& destination) {
    // Asked first because image() would decode the whole picture. The bitmap made further down
    // holds the image itself, which keeps those pixels in memory for as long as it lives.
    if (auto partial = assets.partialPicture(name))
        return std::make_shared<Bitmap>(std::move(partial), destination);
    const QImage& picture = assets.image(name);
    if (picture.isNull()) return nullptr;
    return std::make_shared<Bitmap>(picture, destination, /*smooth=*/false);
}

}  // namespace valdorn
