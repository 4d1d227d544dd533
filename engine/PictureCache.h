#pragma once
// Device-resolution copies of bitmaps, so a frame blits instead of transforming pictures again:
//  - small sprites (a particle's 3 x 3 dot) drawn rotated and scaled: one copy per transform, and
//    particles only turn in whole degrees, so a burst needs a few hundred copies at most;
//  - large pictures shown smaller than their pixels (a 2959 x 1661 photograph on a 1286 x 918 area):
//    one copy at the size they are shown, made again only when the window size changes.
// Both are process-wide, bounded, and keyed by the picture's identity and the device transform.

#include <QImage>
#include <QPoint>
#include <QTransform>

#include "engine/PartialPicture.h"

class QPainter;

namespace valdorn::picture_cache {

// The sprite of `image` (drawn into `destination`) under the linear part of `toDevice`, and where its
// top-left corner goes relative to the device position of the local origin.
const QImage& sprite(const QImage& image, const QRectF& destination, const QTransform& toDevice, bool smooth,
                     QPointF& offset);

// `image` scaled to `size` device pixels (nearest-neighbour unless `smooth`, by nearest::scaledPart).
const QImage& scaled(const QImage& image, QSize size, bool smooth);
// `picture` scaled to `size` device pixels, nearest-neighbour, read from it a strip at a time.
const QImage& scaled(const PartialPicture& picture, QSize size);
// `picture` at `size`, its top-left corner at `at` on the untransformed painter: from that copy, or,
// while a ForKeptPicture lives and the copy is not held, band by band, so no device-size copy is made
// only to be let go once the kept picture is made (and held beside it meanwhile).
void drawScaled(QPainter& painter, QPoint at, const PartialPicture& picture, QSize size);

void clear();

// While one lives, the copies newly made serve a picture the renderer keeps (filtered art, art cached
// as a picture), which is drawn from then on instead of them: they go when the last one ends, so a
// device-size copy of a blurred background is not held beside its blurred picture. A copy a frame
// also asks for outside one stays.
class ForKeptPicture {
  public:
    ForKeptPicture();
    ~ForKeptPicture();
    ForKeptPicture(const ForKeptPicture&) = delete;
    ForKeptPicture& operator=(const ForKeptPicture&) = delete;
};

// Bytes held by the copies.
[[nodiscard]] qint64 heldBytes();

// Drops every copy that was not asked for since the last call: called after a screen's first frame,
// it lets go of the copies made for screens and levels left behind.
void dropUnused();

}  // namespace valdorn::picture_cache
