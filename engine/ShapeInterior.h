#pragma once
// The whole device pixels surely inside a clip's outline: there the clip lets a picture through
// untouched, so a fully opaque picture drawn through it hides whatever lies beneath. Kept a pixel in
// from the edge all round, since the clip's smoothing and its own cut of curves into lines may differ
// from ours there by a fraction of a pixel.
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

namespace valdorn {

// Rows are taken in bands of this many; each band's interior is one rectangle.
constexpr int kInteriorBandRows = 8;

// Empty unless the outline is convex (one closed outline turning one way only, once round): a band's
// interior is then the span its top and bottom rows share.
QRegion interiorOf(const QPolygonF& outline);
QRegion interiorOf(const QPainterPath& path);

}  // namespace valdorn
